"""The shipped data/System/CityList.csv is what tools/make-catalogue writes from its pinned
sources for its default day, 1 October 2010 (the tool checks on every run that the history
gives today's source for 8 July 2024), and it holds that day's municipalities: the counts
published for it and the rows that have changed since."""
import collections
import pathlib
import subprocess
import tempfile
import unittest

from catalogue_fixture import ROOT, TOOL, rows_of

SHIPPED = ROOT / "data" / "System" / "CityList.csv"


class ShippedCatalogueTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.shipped = SHIPPED.read_bytes()
        cls.rows = {r[3]: r for r in rows_of(cls.shipped)}

    def test_the_tool_writes_it_byte_for_byte(self):
        with tempfile.TemporaryDirectory() as folder:
            out = pathlib.Path(folder) / "CityList.csv"
            result = subprocess.run(["/usr/bin/python3", str(TOOL), "--out", str(out)],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(out.read_bytes(), self.shipped)

    def test_it_holds_the_published_counts_of_1_october_2010(self):
        kinds = collections.Counter(r[5] for r in self.rows.values())
        self.assertEqual(kinds, {"市": 786, "町": 757, "村": 184, "区": 23})

    def test_the_rows_that_changed_after_that_day_are_as_they_stood(self):
        # code -> name, reading, kind; the nine merged since, the seven made a city since,
        # 熊本市 before its designation and 篠山市 before its rename.
        expected = {
            "034223": ("藤沢町", "2"), "093211": ("西方町", "2"), "093670": ("岩舟町", "2"),
            "112267": ("鳩ケ谷市", "1"), "234818": ("一色町", "2"), "234826": ("吉良町", "2"),
            "234834": ("幡豆町", "2"), "323047": ("東出雲町", "2"), "324019": ("斐川町", "2"),
            "173444": ("野々市町", "2"), "233048": ("長久手町", "2"), "114456": ("白岡町", "2"),
            "124028": ("大網白里町", "2"), "033057": ("滝沢村", "3"), "044237": ("富谷町", "2"),
            "403059": ("那珂川町", "2"), "432016": ("熊本市", "1"), "282219": ("篠山市", "1"),
        }
        for code, (name, kind) in expected.items():
            with self.subTest(name):
                self.assertEqual((self.rows[code][2], self.rows[code][6], self.rows[code][7]),
                                 (name, kind, "0"))
        for later in ("431001", "032166", "042161", "112461", "122394", "172120", "232386",
                      "402311"):
            self.assertNotIn(later, self.rows)


if __name__ == "__main__":
    unittest.main()
