"""The shipped workbook data/System/KOV.sys: what tools/make-workbook makes, and, with its
first byte restored, a macro-enabled workbook package that a real reader opens."""
import io
import pathlib
import posixpath
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zipfile

import openpyxl

ROOT = pathlib.Path(__file__).resolve().parents[2]
SHIPPED = ROOT / "data" / "System" / "KOV.sys"
MACRO_MAIN = "application/vnd.ms-excel.sheet.macroEnabled.main+xml"
CT = "{http://schemas.openxmlformats.org/package/2006/content-types}"
REL = "{http://schemas.openxmlformats.org/package/2006/relationships}"


def header_constant(name: str) -> int:
    header = (ROOT / "handoff" / "Workbook.h").read_text(encoding="utf-8")
    return int(re.search(name + r"\s*=\s*(0x[0-9A-Fa-f]+)", header).group(1), 16)


def runnable() -> bytes:
    data = bytearray(SHIPPED.read_bytes())
    data[0] = header_constant("RunnableFirstByte")
    return bytes(data)


class ShippedWorkbook(unittest.TestCase):
    def test_is_what_the_generator_makes_every_time(self):
        with tempfile.TemporaryDirectory() as tmp:
            outputs = []
            for name in ("a.sys", "b.sys"):
                out = pathlib.Path(tmp) / name
                subprocess.run([sys.executable, str(ROOT / "tools" / "make-workbook"), str(out)],
                               check=True)
                outputs.append(out.read_bytes())
        self.assertEqual(outputs[0], outputs[1])
        self.assertEqual(outputs[0], SHIPPED.read_bytes(), "data/System/KOV.sys is out of date")

    def test_stored_form_differs_from_the_package_only_in_its_first_byte(self):
        stored = SHIPPED.read_bytes()
        self.assertEqual(stored[0], header_constant("StoredFirstByte"))
        package = runnable()
        self.assertEqual(package[:4], b"PK\x03\x04")
        self.assertEqual(package[1:], stored[1:])

    def test_every_part_has_a_content_type_and_every_relationship_a_part(self):
        with zipfile.ZipFile(io.BytesIO(runnable())) as package:
            self.assertIsNone(package.testzip())
            names = set(package.namelist())
            self.assertEqual(package.namelist()[0], "[Content_Types].xml")
            types = ET.fromstring(package.read("[Content_Types].xml"))
            defaults = {d.get("Extension"): d.get("ContentType") for d in types.iter(CT + "Default")}
            overrides = {o.get("PartName"): o.get("ContentType") for o in types.iter(CT + "Override")}
            self.assertEqual(overrides.get("/xl/workbook.xml"), MACRO_MAIN)
            for part in overrides:
                self.assertIn(part.lstrip("/"), names)
            for name in names:
                self.assertTrue("/" + name in overrides or name.rsplit(".", 1)[-1] in defaults, name)
            self.assertNotIn("xl/vbaProject.bin", names)

            rels = [n for n in names if n.endswith(".rels")]
            self.assertIn("_rels/.rels", rels)
            self.assertIn("xl/_rels/workbook.xml.rels", rels)
            for rel in rels:
                source_dir = posixpath.dirname(posixpath.dirname(rel))
                for r in ET.fromstring(package.read(rel)).iter(REL + "Relationship"):
                    target = posixpath.normpath(posixpath.join(source_dir, r.get("Target")))
                    self.assertIn(target, names, f"{rel} -> {r.get('Target')}")
            # Each part is well-formed XML.
            for name in names:
                ET.fromstring(package.read(name))

    def test_a_reader_opens_it_and_the_sheet_names_the_selection_file_and_the_results(self):
        book = openpyxl.load_workbook(io.BytesIO(runnable()), keep_vba=True)
        self.assertEqual(len(book.worksheets), 1)
        self.assertEqual(book.properties.created.year, 2010)
        text = "\n".join(str(cell) for row in book.worksheets[0].iter_rows(values_only=True)
                         for cell in row if cell is not None)
        for phrase in ("System\\SelectedCity.dat", "地域名", "[プログラムのフォルダ][作業フォルダ]",
                       "6桁の市町村コード、市町村名、値1、値2、値3、値4", "空白で区切る",
                       "結果の出力先", "作業フォルダ"):
            self.assertIn(phrase, text)


if __name__ == "__main__":
    unittest.main(verbosity=2)
