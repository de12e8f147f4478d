"""The signatures of the signed distribution (scripts/dist with the test's throw-away
certificate): the program in the shipped folder and in the ZIP, the setup program, and the
uninstaller that a silent install wrote (kept by the installer test).

usage: signature_check.py OUT VERSION CERTIFICATE.pem"""
import pathlib
import subprocess
import sys
import unittest
import zipfile

OUT = pathlib.Path(sys.argv[1])
VERSION = sys.argv[2]
CERTIFICATE = sys.argv[3]
SETUP = OUT / f"Brisanta-{VERSION}-setup.exe"
UNINSTALLER = OUT / "uninstall-as-installed.exe"


def verify(path) -> subprocess.CompletedProcess:
    return subprocess.run(["osslsigncode", "verify", "-CAfile", CERTIFICATE, "-in", str(path)],
                          capture_output=True, text=True)


class Signatures(unittest.TestCase):
    def test_the_program_the_setup_program_and_the_installed_uninstaller_verify(self):
        # The copy must come from installing this setup program, not from an earlier run.
        self.assertTrue(UNINSTALLER.exists(), "run the installer test first")
        self.assertGreaterEqual(UNINSTALLER.stat().st_mtime, SETUP.stat().st_mtime)
        with zipfile.ZipFile(OUT / f"Brisanta-{VERSION}-win64.zip") as z:
            self.assertEqual(z.read("Brisanta.exe"), (OUT / "dist" / "Brisanta.exe").read_bytes())
        for path in (OUT / "dist" / "Brisanta.exe", SETUP, UNINSTALLER):
            with self.subTest(path.name):
                result = verify(path)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertIn("Signature verification: ok", result.stdout)

    def test_a_changed_byte_fails_the_check(self):
        changed = OUT / "changed.exe"
        exe = bytearray(SETUP.read_bytes())
        exe[0x400] ^= 0xFF
        changed.write_bytes(exe)
        try:
            self.assertNotEqual(verify(changed).returncode, 0)
        finally:
            changed.unlink()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
