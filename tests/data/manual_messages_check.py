"""The manuals against the program: every text the manuals quote in 「」 is one the program
or its installer shows (or one of the few listed below that Windows or the spreadsheet
application shows), every row of the detailed manual's message tables is a message of the
program as the user sees it, and every message of the program has its row there."""
import pathlib
import re
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
MANUALS = [ROOT / "docs" / "manual" / "basic.md", ROOT / "docs" / "manual" / "detailed.md"]
SOURCE_FOLDERS = ["app", "catalogue", "handoff", "forms", "runtime", "resources"]
INSTALLER = ROOT / "installer" / "Brisanta.nsi"
WILD = None  # a part of a text that the program fills in when it shows it

# The calls whose first argument is a message the user reads: the message dialogs, and the
# errors, which the error report shows.
DIALOG_CALLS = {"MessageDlg", "ShowMessage"}
ERROR_CALLS = {"Exception", "RaiseLastOSError"}
# The input/output error given a message of its own takes it after the error's code.
CODED_ERROR_CALLS = {"EInOutError"}
# RaiseLastOSError adds the system call's name and code in brackets after its sentence.
SYSTEM_CALL_TAIL = ["（", WILD, "）。"]
# The input/output error's messages, one for each code, are returned by this function.
ERROR_TEXT_FUNCTION = "MessageFor"

# Texts the manuals quote that are not the program's or its installer's: Windows', the
# spreadsheet application's, the shipped files', the application title (the program
# file's name) and names the manuals give examples with.
FOREIGN = {
    # Windows
    "Unicode 対応ではないプログラムの言語", "地域", "管理", "日本語（日本）",
    "ベータ: ワールドワイド言語サポートで Unicode UTF-8 を使用", "ディスプレイ", "拡大/縮小",
    "Windows によって PC が保護されました", "詳細情報", "実行", "プロパティ", "全般",
    "セキュリティ", "許可する", "ブロックの解除", "再試行", "いいえ",
    "インストールされているアプリ", "アプリと機能", "プログラムと機能", "すべてのアプリ",
    "詳細", "読み取り専用", "このアプリはブロックされています", "保存", "フォルダーの参照",
    "完了", "インターネットから来たファイル", "ANSI",
    # the spreadsheet application
    "保護ビュー", "編集を有効にする", "コンテンツの有効化", "上書き保存", "名前を付けて保存",
    "信頼できる場所", "CSV（コンマ区切り）",
    # the application title, before the first completion
    "Brisanta",
    # the catalogue's source, as the edition and the notices name it
    "全国地方公共団体コード", "出典：総務省「全国地方公共団体コード」",
    # examples
    "é", "道央圏", "［", "］",
}


# --- the program's sources -----------------------------------------------------------

TOKEN = re.compile(
    r"""(?P<string>(?:L|u8|u|U)?"(?:\\.|[^"\\])*")"""
    r"""|(?P<char>(?:L|u8|u|U)?'(?:\\.|[^'\\])*')"""
    r"""|(?P<name>[A-Za-z_][A-Za-z0-9_]*(?:::[A-Za-z_][A-Za-z0-9_]*)*)"""
    r"""|(?P<number>[0-9][0-9A-Za-z_.']*)"""
    r"""|(?P<op>->|::|\S)""",
    re.S,
)
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "0": "\0", "\\": "\\", '"': '"', "'": "'"}


def strip_comments(text):
    """The source without its comments; strings and characters are kept as they are."""
    out, i = [], 0
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|(?:L|u8|u|U)?"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
    for m in pattern.finditer(text):
        out.append(text[i:m.start()])
        token = m.group(0)
        out.append(" " if token.startswith("/") else token)
        i = m.end()
    out.append(text[i:])
    return "".join(out)


def unquote(literal):
    body = literal[literal.index('"') + 1:-1]
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), body)


def tokens(text):
    return [(m.lastgroup, m.group(0)) for m in TOKEN.finditer(strip_comments(text))]


def argument(toks, start):
    """The tokens of the first argument of the call whose "(" is at start, and its end."""
    depth, i = 0, start + 1
    while i < len(toks):
        kind, value = toks[i]
        if value in "([{":
            depth += 1
        elif value in ")]}":
            if depth == 0:
                return toks[start + 1:i]
            depth -= 1
        elif value == "," and depth == 0:
            return toks[start + 1:i]
        i += 1
    return toks[start + 1:]


def pieces(expression, constants):
    """A text expression as its parts: literal texts, and WILD for what is filled in. None
    when the expression is no text of its own (a name, or a text that starts with one)."""
    parts, current, depth = [], [], 0
    for kind, value in expression + [("op", "+")]:
        if value in "([{":
            depth += 1
        elif value in ")]}":
            depth -= 1
        if value == "+" and depth == 0:
            if current and all(k == "string" for k, _ in current):
                parts.append("".join(unquote(v) for _, v in current))
            elif len(current) == 1 and current[0][1] in constants:
                parts.append(constants[current[0][1]])
            else:
                parts.append(WILD)
            current = []
        else:
            current.append((kind, value))
    if not parts or parts[0] is WILD:
        return None
    return parts


class Program:
    """The texts and messages in the program's sources."""

    def __init__(self):
        self.texts = []  # every text as written, a list of parts each
        self.layout_texts = []  # the windows' captions and labels
        self.dialog_messages = []
        self.error_messages = []
        files = [p for folder in SOURCE_FOLDERS for p in sorted((ROOT / folder).rglob("*"))
                 if p.suffix in (".cpp", ".h")]
        parsed = [tokens(p.read_text(encoding="utf-8")) for p in files]
        constants = {}
        for toks in parsed:
            for i, (kind, value) in enumerate(toks):
                if kind == "name" and toks[i + 1:i + 4] == [("op", "["), ("op", "]"), ("op", "=")]:
                    run = []
                    for k, v in toks[i + 4:]:
                        if k != "string":
                            break
                        run.append(unquote(v))
                    if run:
                        constants[value] = "".join(run)
        for path, toks in zip(files, parsed):
            self._read(toks, constants)
            if path.parts[-2] == "resources":
                self.layout_texts += [[unquote(v)] for k, v in toks if k == "string"]

    def _read(self, toks, constants):
        i = 0
        while i < len(toks):
            kind, value = toks[i]
            if kind == "string":
                run = []
                while i < len(toks) and toks[i][0] == "string":
                    run.append(unquote(toks[i][1]))
                    i += 1
                self.texts.append(["".join(run)])
                continue
            if kind == "name" and i + 1 < len(toks) and toks[i + 1][1] == "(":
                name = value.split("::")[-1]
                if name in DIALOG_CALLS | ERROR_CALLS | CODED_ERROR_CALLS:
                    first = argument(toks, i + 1)
                    if name in CODED_ERROR_CALLS:
                        comma = i + 2 + len(first)
                        first = argument(toks, comma) if toks[comma][1] == "," else []
                    parts = pieces(first, constants)
                    if parts:
                        if name == "RaiseLastOSError":
                            parts = parts + SYSTEM_CALL_TAIL
                        kept = self.dialog_messages if name in DIALOG_CALLS else self.error_messages
                        kept.append(parts)
                        self.texts.append(parts)
                elif name == ERROR_TEXT_FUNCTION:
                    self._read_returns(toks, i + 1, constants)
            i += 1

    def _read_returns(self, toks, start, constants):
        """The texts that the function defined at start returns (a declaration has none)."""
        i = start + len(argument(toks, start)) + 2
        while i < len(toks) and toks[i][1] not in ("{", ";"):
            i += 1
        if i == len(toks) or toks[i][1] == ";":
            return
        depth = 0
        for j in range(i, len(toks)):
            value = toks[j][1]
            depth += value == "{"
            depth -= value == "}"
            if depth == 0:
                return
            if value == "return":
                end = j + 1
                while toks[end][1] != ";":
                    end += 1
                parts = pieces(toks[j + 1:end], constants)
                if parts:
                    self.error_messages.append(parts)
                    self.texts.append(parts)

    def shown(self, parts):
        """A message as the error report shows it: with "." after a last character that
        comes after "." (a number filled in at the end comes after it too)."""
        last = parts[-1]
        if last is WILD or (last and last[-1] > "."):
            return parts + ["."]
        return parts

    def messages(self):
        return self.dialog_messages + [self.shown(p) for p in self.error_messages]


def installer_texts():
    """The installer's texts, with its definitions put in and its variables filled in."""
    source = INSTALLER.read_text(encoding="utf-8")
    defines = dict(re.findall(r'^!define\s+(\w+)\s+"([^"]*)"', source, re.M))

    def expand(text, depth=0):
        if depth < 5:
            text = re.sub(r"\$\{(\w+)\}", lambda m: expand(defines.get(m.group(1), "…"), depth + 1), text)
        return text

    texts = []
    for literal in re.findall(r'"([^"\n]*)"', source):
        text = expand(literal).replace("$\\r$\\n", "\n")
        parts = re.split(r"\$[A-Za-z_][\w.]*|…", text)
        joined = []
        for n, part in enumerate(parts):
            if n:
                joined.append(WILD)
            joined.append(part)
        texts.append(joined)
    return texts


# --- the manuals ---------------------------------------------------------------------

def prose(path):
    """The manual's text without its code: no fenced blocks, no code spans."""
    text = path.read_text(encoding="utf-8")
    text = re.sub(r"^```.*?^```", "", text, flags=re.S | re.M)
    return re.sub(r"`[^`\n]*`", "", text)


def quotes(text):
    """The outermost 「」 quotes of a text; quotes within a quote are part of it."""
    found, depth, start = [], 0, 0
    for i, c in enumerate(text):
        if c == "「":
            if depth == 0:
                start = i + 1
            depth += 1
        elif c == "」" and depth:
            depth -= 1
            if depth == 0:
                found.append(text[start:i])
    return found


def own_names():
    """The manuals' own names that they refer to: their headings and the labels of the
    edition table under the title."""
    names = set()
    for path in MANUALS:
        text = path.read_text(encoding="utf-8")
        for m in re.finditer(r"^#+\s+(?:\d+\.\s*)?(.*?)(?:\s*\{[^}]*\})?$", text, re.M):
            names.add(m.group(1).strip())
        edition = text.split("::: edition", 1)[1].split(":::", 1)[0]
        names.update(re.findall(r"^\| ([^|]+?) \|", edition, re.M))
    return names


def message_rows():
    """The first cells of the rows of the tables in the detailed manual's message list."""
    text = MANUALS[1].read_text(encoding="utf-8")
    section = text.split("\n# メッセージ一覧", 1)[1].split("\n# ", 1)[0]
    rows = []
    for line in section.splitlines():
        if line.startswith("|") and not re.match(r"\|[-| ]+\|$", line):
            rows.append(line.strip("|").split(" | ")[0].strip())
    # Each table's first row names its columns.
    return [r for r in rows if r not in ("メッセージ",)]


# --- matching ------------------------------------------------------------------------

def pattern(parts):
    return "".join(".+?" if p is WILD else re.escape(p) for p in parts)


def written(parts):
    return "".join("…" if p is WILD else p for p in parts)


def quoted(text):
    """What the manual writes as a list of parts: "…" stands for a part left out."""
    parts = []
    for n, part in enumerate(text.split("…")):
        if n:
            parts.append(WILD)
        parts.append(part)
    return parts


def same(manual, parts):
    """Whether the manual's text is the program's, either way round: the manual may leave
    out what the program writes ("…"), and give an example of what the program fills in."""
    manual = manual.strip()
    # The layout's texts may stand indented; a button's "&" marks its access key.
    parts = [p if p is WILD else p.replace("&", "") for p in parts]
    if parts[0] is not WILD:
        parts[0] = parts[0].lstrip()
    if parts[-1] is not WILD:
        parts[-1] = parts[-1].rstrip()
    return bool(re.fullmatch(pattern(quoted(manual)).replace(".+?", ".*?"), written(parts), re.S)
                or re.fullmatch(pattern(parts), manual, re.S))


def part_of(quote, parts):
    """Whether the quote is a piece of a longer caption or label of a window."""
    return len(quote) >= 4 and "…" not in quote and any(
        p is not WILD and quote in p for p in parts)


class ManualMessages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.program = Program()
        cls.installer = installer_texts()

    def test_the_sources_give_messages_of_each_kind(self):
        # Without this, a change in how the program writes its messages would leave nothing
        # for the other checks to compare.
        self.assertIn(["資料の作成が終了しました。"], self.program.dialog_messages)
        self.assertIn(["ファイルが見つかりません"], self.program.error_messages)
        self.assertIn(["I/O エラー ", WILD], self.program.error_messages)
        self.assertIn(["ウィンドウを作成できませんでした"] + SYSTEM_CALL_TAIL, self.program.error_messages)
        self.assertIn(["プログラムの内部で予期しないエラーが発生しました"], self.program.error_messages)
        self.assertTrue(any(p[0] == "フォルダー「" for p in self.program.dialog_messages))

    def test_every_quote_is_a_text_the_user_sees(self):
        # A text of a letter or less of its own (a path, a separator) matches nothing.
        known = [t for t in self.program.texts + self.program.messages() + self.installer
                 if len("".join(p for p in t if p is not WILD).strip()) >= 2]
        own = own_names() | FOREIGN
        for path in MANUALS:
            for quote in quotes(prose(path)):
                with self.subTest(manual=path.name, quote=quote):
                    if quote in own or not quote.replace("…", "").strip():
                        continue
                    self.assertTrue(
                        any(same(quote, t) for t in known)
                        or any(part_of(quote, t) for t in self.program.layout_texts),
                        "the manual quotes a text that neither the program nor its installer "
                        "shows; if Windows or the spreadsheet application shows it, add it to FOREIGN")

    def test_every_row_of_the_message_list_is_a_message(self):
        messages = self.program.messages()
        for row in message_rows():
            if row == "この表にないメッセージ":
                continue
            with self.subTest(row=row):
                self.assertTrue(any(same(row, m) for m in messages),
                                "the message list has a row for a message the program does not show")

    def test_every_message_has_its_row(self):
        rows = message_rows()
        for message in self.program.messages():
            with self.subTest(message=written(message)):
                self.assertTrue(any(same(row, message) for row in rows),
                                "the detailed manual's message list has no row for this message")


if __name__ == "__main__":
    unittest.main()
