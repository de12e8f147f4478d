"""The ZIP that scripts/dist made: exactly the shipped folder, with UTF-8 names that
Windows' Explorer reads as such, and the stripped build of the program.

usage: zip_check.py OUT VERSION   (OUT: the BRISANTA_BUILD folder scripts/dist wrote to)"""
import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = pathlib.Path(sys.argv[1])
VERSION = sys.argv[2]
UTF8_NAMES = 0x800


def shipped() -> dict[str, pathlib.Path]:
    """The shipped files by their names in the folder: the data files of System and manual
    (data/README.md describes them and is not shipped) and the program."""
    data = ROOT / "data"
    files = {p.relative_to(data).as_posix(): p
             for folder in ("System", "manual") for p in (data / folder).rglob("*") if p.is_file()}
    files["Brisanta.exe"] = OUT / "dist" / "Brisanta.exe"
    return files


def coff_header(exe: bytes) -> tuple[int, int, int, list[str]]:
    """A PE image's time stamp, its COFF symbol table's offset and count, and its section names."""
    pe = struct.unpack_from("<I", exe, 0x3C)[0]
    assert exe[pe:pe + 4] == b"PE\0\0"
    sections, stamp, symbols_at, symbols, optional = struct.unpack_from("<2xHIIIH", exe, pe + 4)
    table = pe + 24 + optional
    names = [exe[table + 40 * i:table + 40 * i + 8].rstrip(b"\0").decode() for i in range(sections)]
    return stamp, symbols_at, symbols, names


class DistZip(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.zip = zipfile.ZipFile(OUT / f"Brisanta-{VERSION}-win64.zip")

    @classmethod
    def tearDownClass(cls):
        cls.zip.close()

    def test_holds_exactly_the_shipped_files(self):
        self.assertIsNone(self.zip.testzip())
        files = shipped()
        self.assertEqual(sorted(self.zip.namelist()), sorted(files))
        self.assertEqual(len(files), 5)
        for name, path in files.items():
            self.assertEqual(self.zip.read(name), path.read_bytes(), name)
        folder = OUT / "dist"
        self.assertEqual(sorted(p.relative_to(folder).as_posix() for p in folder.rglob("*")
                                if p.is_file()), sorted(files))

    def test_japanese_names_are_flagged_utf8(self):
        japanese = [info for info in self.zip.infolist() if not info.filename.isascii()]
        self.assertEqual(sorted(i.filename for i in japanese),
                         ["manual/基本編(操作マニュアル).pdf", "manual/詳細編(副読本).pdf"])
        for info in japanese:
            self.assertTrue(info.flag_bits & UTF8_NAMES, info.filename)
        # The local headers agree with the central directory.
        raw = (OUT / f"Brisanta-{VERSION}-win64.zip").read_bytes()
        for info in japanese:
            flags, = struct.unpack_from("<H", raw, info.header_offset + 6)
            length, = struct.unpack_from("<H", raw, info.header_offset + 26)
            self.assertTrue(flags & UTF8_NAMES)
            self.assertEqual(raw[info.header_offset + 30:][:length], info.filename.encode("utf-8"))

    def test_the_program_is_the_stripped_clean_build(self):
        shipped_exe = self.zip.read("Brisanta.exe")
        stamp, symbols_at, symbols, sections = coff_header(shipped_exe)
        self.assertEqual((symbols_at, symbols), (0, 0))
        self.assertFalse([s for s in sections if s.startswith((".debug", "/"))], sections)
        # Stripped again with the same time stamp, the clean build gives the same bytes.
        built = OUT / "dist-build" / "win" / "app" / "Brisanta.exe"
        with tempfile.TemporaryDirectory() as tmp:
            stripped = pathlib.Path(tmp) / "Brisanta.exe"
            subprocess.run(["x86_64-w64-mingw32-strip", "-o", str(stripped), str(built)], check=True,
                           env={**os.environ, "SOURCE_DATE_EPOCH": str(stamp)})
            self.assertEqual(shipped_exe, stripped.read_bytes())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
