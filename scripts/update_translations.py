#!/usr/bin/env python3
"""Keeps the German translation sources resources/translations/*_de.ts in step with
the program's texts.

Every text the user sees is a localized text with an owner, a name and an English
default; at run time it is looked up with context = owner, source = English default,
disambiguation (the .ts "comment") = name. This script finds every such text where it
is declared:

  - `ONDR_SAY(Owner, Name, "English")` and `ONDR_SAY_MEMBER(Owner, Name, "English")`
    in the .h and .cpp files under src/ (adjacent string literals are joined, escapes
    are decoded as the compiler does);
  - the rows of the window tables, src/**/*.controls (column 6 the text key
    "Owner.Name", column 7 the English text; a tab panel lists one key per tab,
    separated by "|", and its captions separated by "\\r"; "\\n" breaks a line);
  - window tables written in C++ as `ControlSpec` rows
    `{"Name", "Kind", "parent", QRect(...), "anchors", "Owner.Name", "English", "properties", tab}`;
  - text sets written in C++ as `TextSetRow` arrays, `TextSetRow kTexts[] = {...}` with rows
    `{"Owners", "Name", "English"}`: a set holds the texts of several owners that show the
    same names; a row holds for the "|"-separated owners it names, a row with no owners
    ("") for every owner of the set that no other row of the name names, and a row with
    `nullptr` for English says that its owners lack the name. The set's owners are the
    ones its rows name;
  - src/texts/texts.tsv ("Owner.Name<TAB>English", "\\n" a line break), the table
    behind the generated text modules.

It then updates the translation files, without ever dropping a translation:

  - a new text becomes an unfinished entry (empty translation) with its owner as
    context, its English as source and its name as comment;
  - an entry whose text still exists under the same owner and name but with another
    English becomes unfinished: the new English is its source, the former one its
    <oldsource>, and the former translation stays in place as a hint for the
    translator (unfinished entries are not compiled into the program, which shows the
    English text until the entry is finished again);
  - an entry whose text no longer exists is marked type="vanished" (an unfinished one
    type="obsolete") and comes back as it was if the text returns. Only an unfinished
    entry that never had a translation is removed. `--drop-vanished` removes the
    entries marked vanished or obsolete once a developer has looked at them.

Which file a text goes to: an entry stays in the file it is in. A new text of an owner
that has entries goes to the file that holds most of that owner's entries (on a tie,
to the owner's area file if it is one of them, else to the first by name). The texts
of a new owner go to `<area>_de.ts`, where area is the first folder below src/ of the
file that declares the owner's first text (a C++ declaration counts before a window
table; src/texts/texts.tsv and files directly in src/ count as area "texts"); the
areas "pages" and "healthreport" share the files "mainwindow" and "health". A new
file is picked up by the build (src/resources/CMakeLists.txt compiles every *.ts
there, leaving unfinished entries out).

The helper program `ondrhelper1` (src/helper/) is built on its own with a translation
file of its own: its texts, declared in the same way, are kept in
resources/helper/ondrhelper1_de.ts and never in the program's files, nor the
program's in its file.

    python3 scripts/update_translations.py           update the files, report changes
    python3 scripts/update_translations.py --check   change nothing; exit 1 and list every
                                                     text without a finished German
                                                     translation and every stale entry
    python3 scripts/update_translations.py --list    print every text found (owner, name,
                                                     English as a JSON line each)

A developer adds a text like this:

  1. Declare it once: an `ONDR_SAY`/`ONDR_SAY_MEMBER` line next to the code that shows
     it, a row in texts.tsv (then run scripts/generate_texts.py), or a text key and
     English text in the row of a window table.
  2. Run `python3 scripts/update_translations.py`; it adds the text to its .ts file as
     an unfinished entry and says which file.
  3. Translate it: write the German into the entry's <translation> and remove
     `type="unfinished"` (or use Qt Linguist, `linguist resources/translations/X_de.ts`).
     Keep the German short enough for the box it is shown in, and keep leading
     blanks, line breaks, placeholders such as <.ListLabel> and a blank before a
     closing " ?" or " !" as the English has them.
  4. `python3 scripts/update_translations.py --check` (also run by the test
     texts_translations_current_test) must pass.

Changing an English text works the same way: run the script, then revise the German
of the entries it lists as unfinished.
"""
import argparse
import json
import pathlib
import re
import sys
import xml.etree.ElementTree as ET
from collections import Counter, defaultdict
from dataclasses import dataclass, field
from typing import Dict, List, Optional, Tuple

LANGUAGE = "de"
LANGUAGE_TAG = "de_DE"
# Areas (first folder below src/) that share the translation file of another area.
AREA_FILES = {"pages": "mainwindow", "healthreport": "health"}
NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\Z")
DECLARING = ("ONDR_SAY", "ONDR_SAY_MEMBER")
DEFINE = re.compile(r"#\s*define\s+(\w+)")


class ExtractionError(Exception):
    pass


@dataclass
class Text:
    owner: str
    name: str
    english: str
    where: str  # "path:line" of its first declaration
    order: int  # declarations in order: C++ macros, texts.tsv, .controls tables, C++ tables

    @property
    def key(self) -> str:
        return f"{self.owner}.{self.name}"

    @property
    def triple(self) -> Tuple[str, str, str]:
        return (self.owner, self.name, self.english)


# --- C++ sources ---------------------------------------------------------------------

SIMPLE_ESCAPES = {"n": b"\n", "t": b"\t", "r": b"\r", "\\": b"\\", '"': b'"', "'": b"'", "?": b"?",
                  "a": b"\a", "b": b"\b", "f": b"\f", "v": b"\v"}


def decode_literal_body(body: str, where: str) -> bytes:
    """The bytes of an ordinary string literal's body (the source is UTF-8)."""
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out += c.encode("utf-8")
            i += 1
            continue
        if i + 1 >= len(body):
            raise ExtractionError(f"{where}: unterminated escape")
        e = body[i + 1]
        if e in SIMPLE_ESCAPES:
            out += SIMPLE_ESCAPES[e]
            i += 2
        elif e == "x":
            m = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
            if not m:
                raise ExtractionError(f"{where}: bad \\x escape")
            out.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
        elif e in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(int(m.group(0), 8) & 0xFF)
            i += 1 + len(m.group(0))
        elif e in "uU":
            size = 4 if e == "u" else 8
            digits = body[i + 2:i + 2 + size]
            if not re.fullmatch(r"[0-9A-Fa-f]{%d}" % size, digits):
                raise ExtractionError(f"{where}: bad \\{e} escape")
            out += chr(int(digits, 16)).encode("utf-8")
            i += 2 + size
        else:
            raise ExtractionError(f"{where}: unknown escape \\{e}")
    return bytes(out)


@dataclass
class Token:
    kind: str  # "id", "str", "num", "punct"
    value: object
    line: int


def tokenize(source: str, path: str) -> List[Token]:
    """C++ tokens with comments and preprocessor lines left out; string literals carry
    their decoded bytes."""
    tokens: List[Token] = []
    i, line, n = 0, 1, len(source)
    line_start = True
    while i < n:
        c = source[i]
        if c == "\n":
            line += 1
            line_start = True
            i += 1
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if line_start and c == "#":
            # A preprocessor directive (a macro's own definition among them), with its
            # continuation lines.
            start, first_line = i, line
            while i < n and source[i] != "\n":
                if source[i] == "\\" and i + 1 < n and source[i + 1] == "\n":
                    line += 1
                    i += 1
                i += 1
            defined = DEFINE.match(source, start, i)
            if defined and defined.group(1) not in DECLARING and \
                    re.search(r"\b(ONDR_SAY|ONDR_SAY_MEMBER|LocalizedText)\b", source[defined.end():i]):
                raise ExtractionError(f"{path}:{first_line}: macro {defined.group(1)} declares texts that cannot "
                                      "be extracted; write ONDR_SAY or ONDR_SAY_MEMBER lines instead")
            continue
        line_start = False
        if source.startswith("//", i):
            while i < n and source[i] != "\n":
                i += 1
            continue
        if source.startswith("/*", i):
            end = source.find("*/", i + 2)
            if end < 0:
                raise ExtractionError(f"{path}:{line}: unterminated comment")
            line += source.count("\n", i, end)
            i = end + 2
            continue
        m = re.compile(r'(?:u8|u|U|L)?R"([^ ()\\\t\n]{0,16})\(').match(source, i)
        if m:
            closing = ")" + m.group(1) + '"'
            end = source.find(closing, m.end())
            if end < 0:
                raise ExtractionError(f"{path}:{line}: unterminated raw string")
            tokens.append(Token("str", source[m.end():end].encode("utf-8"), line))
            line += source.count("\n", i, end)
            i = end + len(closing)
            continue
        m = re.compile(r'(?:u8|u|U|L)?"').match(source, i)
        if m:
            j = m.end()
            while j < n and source[j] != '"':
                if source[j] == "\n":
                    raise ExtractionError(f"{path}:{line}: line break in a string literal")
                j += 2 if source[j] == "\\" else 1
            if j >= n:
                raise ExtractionError(f"{path}:{line}: unterminated string literal")
            tokens.append(Token("str", decode_literal_body(source[m.end():j], f"{path}:{line}"), line))
            i = j + 1
            continue
        m = re.compile(r"(?:u8|u|U|L)?'").match(source, i)
        if m:
            j = m.end()
            while j < n and source[j] != "'":
                j += 2 if source[j] == "\\" else 1
            tokens.append(Token("punct", "char", line))
            i = j + 1
            continue
        if c.isalpha() or c == "_":
            j = i + 1
            while j < n and (source[j].isalnum() or source[j] == "_"):
                j += 1
            tokens.append(Token("id", source[i:j], line))
            i = j
            continue
        if c.isdigit():
            j = i + 1
            while j < n and (source[j].isalnum() or source[j] in "'._"):
                j += 1
            tokens.append(Token("num", source[i:j], line))
            i = j
            continue
        tokens.append(Token("punct", c, line))
        i += 1
    return tokens


def joined_strings(tokens: List[Token], i: int) -> Tuple[Optional[bytes], int]:
    """Adjacent string literals from tokens[i] on, joined; (None, i) if there is none."""
    if i >= len(tokens) or tokens[i].kind != "str":
        return None, i
    data = b""
    while i < len(tokens) and tokens[i].kind == "str":
        data += tokens[i].value
        i += 1
    return data, i


def is_punct(tokens: List[Token], i: int, value: str) -> bool:
    return i < len(tokens) and tokens[i].kind == "punct" and tokens[i].value == value


def utf8(data: bytes, where: str) -> str:
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        raise ExtractionError(f"{where}: text is not UTF-8")


def macro_texts(tokens: List[Token], path: str) -> List[Tuple[str, str, str, int]]:
    found = []
    for i, token in enumerate(tokens):
        if token.kind == "id" and token.value == "LocalizedText" and is_punct(tokens, i + 1, "(") and \
                i + 2 < len(tokens) and tokens[i + 2].kind == "str":
            raise ExtractionError(f"{path}:{token.line}: LocalizedText called with a written-out text; declare "
                                  "it with ONDR_SAY or ONDR_SAY_MEMBER so that it can be extracted")
        if token.kind != "id" or token.value not in DECLARING:
            continue
        where = f"{path}:{token.line}"
        j = i + 1
        ok = is_punct(tokens, j, "(") and j + 4 < len(tokens)
        if ok:
            owner, name = tokens[j + 1], tokens[j + 3]
            ok = owner.kind == "id" and is_punct(tokens, j + 2, ",") and name.kind == "id" and \
                is_punct(tokens, j + 4, ",")
        if ok:
            text, k = joined_strings(tokens, j + 5)
            ok = text is not None and is_punct(tokens, k, ")")
        if not ok:
            raise ExtractionError(f"{where}: {token.value} needs (Owner, Name, \"English\") with a string literal")
        found.append((owner.value, name.value, utf8(text, where), token.line))
    return found


def skip_expression(tokens: List[Token], i: int) -> int:
    """Index of the ',' or closing bracket that ends the expression starting at i."""
    depth = 0
    while i < len(tokens):
        t = tokens[i]
        if t.kind == "punct":
            if t.value in "({[":
                depth += 1
            elif t.value in ")}]":
                if depth == 0:
                    return i
                depth -= 1
            elif t.value == "," and depth == 0:
                return i
        i += 1
    return i


def control_spec_rows(tokens: List[Token], path: str) -> List[Tuple[str, str, int]]:
    """(text keys, English texts, line) of every ControlSpec row written in C++."""
    rows = []
    for i, token in enumerate(tokens):
        if not is_punct(tokens, i, "{"):
            continue
        j = i + 1
        strings = []
        for _ in range(3):  # name, kind, parent
            s, j = joined_strings(tokens, j)
            if s is None or not is_punct(tokens, j, ","):
                break
            strings.append(s)
            j += 1
        if len(strings) != 3:
            continue
        j = skip_expression(tokens, j)  # the geometry
        if not is_punct(tokens, j, ","):
            continue
        cells = []
        j += 1
        for _ in range(4):  # anchors, key, text, properties
            s, j = joined_strings(tokens, j)
            if s is None or not is_punct(tokens, j, ","):
                break
            cells.append(s)
            j += 1
        if len(cells) != 4:
            continue
        if is_punct(tokens, j, "-"):
            j += 1
        if j + 1 >= len(tokens) or tokens[j].kind != "num" or not is_punct(tokens, j + 1, "}"):
            continue
        where = f"{path}:{token.line}"
        rows.append((utf8(cells[1], where), utf8(cells[2], where), token.line))
    return rows


def text_set_texts(tokens: List[Token], path: str) -> List[Tuple[str, str, str, int]]:
    """(owner, name, English, line) of every text of every `TextSetRow` array written in C++."""
    found = []
    for i, token in enumerate(tokens):
        if token.kind != "id" or token.value != "TextSetRow":
            continue
        if not (i + 5 < len(tokens) and tokens[i + 1].kind == "id" and is_punct(tokens, i + 2, "[") and
                is_punct(tokens, i + 3, "]") and is_punct(tokens, i + 4, "=") and is_punct(tokens, i + 5, "{")):
            continue
        rows = []  # (owners, name, English or None, line)
        j = i + 6
        while not is_punct(tokens, j, "}"):
            where = f"{path}:{tokens[j].line if j < len(tokens) else token.line}"
            cells: List[Optional[bytes]] = []
            ok = is_punct(tokens, j, "{")
            j += 1
            for column in range(3):
                if not ok:
                    break
                if column == 2 and j < len(tokens) and tokens[j].kind == "id" and tokens[j].value == "nullptr":
                    cells.append(None)
                    j += 1
                else:
                    text, j = joined_strings(tokens, j)
                    ok = text is not None
                    cells.append(text)
                ok = ok and is_punct(tokens, j, "," if column < 2 else "}")
                j += 1
            if not ok:
                raise ExtractionError(f"{where}: a text set row is {{\"Owners\", \"Name\", \"English\" or nullptr}}")
            owners = [o for o in utf8(cells[0], where).split("|") if o] if cells[0] else []
            name = utf8(cells[1], where)
            for owner in owners + [name]:
                if not NAME.match(owner):
                    raise ExtractionError(f"{where}: \"{owner}\" is not a name")
            rows.append((owners, name, None if cells[2] is None else utf8(cells[2], where), where))
            if is_punct(tokens, j, ","):
                j += 1
        set_owners: List[str] = []
        named: Dict[str, set] = defaultdict(set)
        for owners, name, _, where in rows:
            for owner in owners:
                if owner in named[name]:
                    raise ExtractionError(f"{where}: two rows of {name} name {owner}")
                named[name].add(owner)
                if owner not in set_owners:
                    set_owners.append(owner)
        for owners, name, english, where in rows:
            if not owners and sum(1 for o, n, _, _ in rows if not o and n == name) > 1:
                raise ExtractionError(f"{where}: two rows of {name} hold for every owner")
            if english is None:
                continue
            line = int(where.rsplit(":", 1)[1])
            for owner in owners or [o for o in set_owners if o not in named[name]]:
                found.append((owner, name, english, line))
    return found


# --- tables ---------------------------------------------------------------------------

def split_key(key: str, where: str) -> Tuple[str, str]:
    owner, dot, name = key.partition(".")
    if not dot or not NAME.match(owner) or not NAME.match(name):
        raise ExtractionError(f"{where}: text key \"{key}\" is not Owner.Name")
    return owner, name


def table_texts(keys: str, english: str, where: str) -> List[Tuple[str, str, str]]:
    """The texts of one table row: one per key of a "|"-separated list, captions "\\r"-separated."""
    if not keys:
        return []
    key_list = keys.split("|")
    text_list = english.split("\r")
    if len(key_list) != len(text_list):
        raise ExtractionError(f"{where}: {len(key_list)} text keys but {len(text_list)} English texts")
    return [split_key(k, where) + (t,) for k, t in zip(key_list, text_list)]


def controls_file_texts(path: pathlib.Path, shown: str) -> List[Tuple[str, str, str, int]]:
    found = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        if len(cells) not in (9, 10):
            raise ExtractionError(f"{shown}:{number}: {len(cells)} columns instead of 9 or 10")
        # As scripts/generate_controls.py writes it into C++: "\r" separates captions,
        # "\n" breaks a line.
        english = cells[6].replace("\\r", "\r").replace("\\n", "\n")
        for owner, name, text in table_texts(cells[5], english, f"{shown}:{number}"):
            found.append((owner, name, text, number))
    return found


def tsv_unescape(text: str) -> str:
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text) and text[i + 1] in "n\\":
            out.append("\n" if text[i + 1] == "n" else "\\")
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def tsv_texts(path: pathlib.Path, shown: str) -> List[Tuple[str, str, str, int]]:
    found = []
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        if not line:
            continue
        key, sep, text = line.partition("\t")
        if not sep:
            raise ExtractionError(f"{shown}:{number}: no tab")
        found.append(split_key(key, f"{shown}:{number}") + (tsv_unescape(text), number))
    return found


# --- extraction -----------------------------------------------------------------------

@dataclass
class Extraction:
    texts: List[Text] = field(default_factory=list)
    # owner -> where its first declaration is (for the file of a new owner)
    first_place: Dict[str, str] = field(default_factory=dict)
    errors: List[str] = field(default_factory=list)


@dataclass
class TranslationSet:
    """The texts of one program and the translation files that hold them."""
    sources: str                  # the folder of its sources, from the project folder
    folder: str                   # the folder of its translation files
    pattern: str                  # its translation files there
    excluded: Tuple[str, ...] = ()  # folders below sources that belong to another set
    only_file: Optional[str] = None  # the file of every new text (else by owner and area)


SETS = (
    TranslationSet("src", "resources/translations", f"*_{LANGUAGE}.ts", excluded=("src/helper",)),
    TranslationSet("src/helper", "resources/helper", f"ondrhelper1_{LANGUAGE}.ts",
                   only_file=f"ondrhelper1_{LANGUAGE}.ts"),
)


def extract(root: pathlib.Path, text_set: TranslationSet = SETS[0]) -> Extraction:
    src = root / text_set.sources
    excluded = [root / folder for folder in text_set.excluded]
    result = Extraction()
    seen: Dict[Tuple[str, str, str], Text] = {}
    by_key: Dict[str, Text] = {}

    def add(owner: str, name: str, english: str, shown: str, line: int) -> None:
        where = f"{shown}:{line}"
        result.first_place.setdefault(owner, shown)
        triple = (owner, name, english)
        if triple in seen:
            return
        other = by_key.get(f"{owner}.{name}")
        if other is not None:
            hint = "; after editing texts.tsv run scripts/generate_texts.py" if "texts.tsv" in where else ""
            result.errors.append(f"{where}: {owner}.{name} is \"{english}\" here but \"{other.english}\" at "
                                 f"{other.where}; one key names one text{hint}")
            return
        text = Text(owner, name, english, where, len(result.texts))
        seen[triple] = text
        by_key[text.key] = text
        result.texts.append(text)

    def shown(path: pathlib.Path) -> str:
        return path.relative_to(root).as_posix()

    def of_set(paths) -> List[pathlib.Path]:
        return sorted(p for p in paths if p.is_file() and not any(p.is_relative_to(e) for e in excluded))

    cpp_files = of_set(p for p in src.rglob("*") if p.suffix in (".h", ".cpp"))
    token_lists = []
    for path in cpp_files:
        try:
            tokens = tokenize(path.read_text(encoding="utf-8"), shown(path))
            token_lists.append((path, tokens))
            for owner, name, english, line in macro_texts(tokens, shown(path)):
                add(owner, name, english, shown(path), line)
        except ExtractionError as error:
            result.errors.append(str(error))
    table = root / "src" / "texts" / "texts.tsv"
    if of_set([table]) and table.is_relative_to(src):
        try:
            for owner, name, english, line in tsv_texts(table, shown(table)):
                add(owner, name, english, shown(table), line)
        except ExtractionError as error:
            result.errors.append(str(error))
    for path in of_set(src.rglob("*.controls")):
        try:
            for owner, name, english, line in controls_file_texts(path, shown(path)):
                add(owner, name, english, shown(path), line)
        except ExtractionError as error:
            result.errors.append(str(error))
    for path, tokens in token_lists:
        try:
            for keys, english, line in control_spec_rows(tokens, shown(path)):
                for owner, name, text in table_texts(keys, english, f"{shown(path)}:{line}"):
                    add(owner, name, text, shown(path), line)
        except ExtractionError as error:
            result.errors.append(str(error))
    for path, tokens in token_lists:
        try:
            for owner, name, english, line in text_set_texts(tokens, shown(path)):
                add(owner, name, english, shown(path), line)
        except ExtractionError as error:
            result.errors.append(str(error))
    return result


def area_file(place: str) -> str:
    parts = place.split("/")
    area = parts[1] if len(parts) > 2 and parts[0] == "src" else "texts"
    return f"{AREA_FILES.get(area, area)}_{LANGUAGE}.ts"


# --- translation files ----------------------------------------------------------------

@dataclass
class Entry:
    context: str
    source: str
    comment: str
    translation: str = ""
    type: str = ""  # "", "unfinished", "vanished", "obsolete"
    oldsource: Optional[str] = None
    extracomment: Optional[str] = None
    translatorcomment: Optional[str] = None

    @property
    def key(self) -> str:
        return f"{self.context}.{self.comment}"

    @property
    def triple(self) -> Tuple[str, str, str]:
        return (self.context, self.comment, self.source)

    def finished(self) -> bool:
        return self.type == "" and self.translation != ""

    def gone(self) -> bool:
        return self.type in ("vanished", "obsolete")


def read_ts(path: pathlib.Path) -> List[Entry]:
    entries = []
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as error:
        raise ExtractionError(f"{path.name}: {error}")
    for context in root.findall("context"):
        name = context.findtext("name", default="")
        for message in context.findall("message"):
            if message.get("numerus") == "yes":
                raise ExtractionError(f"{path.name}: plural entries are not supported ({name})")
            translation = message.find("translation")
            entries.append(Entry(
                context=name,
                source=message.findtext("source", default=""),
                comment=message.findtext("comment", default=""),
                translation=(translation.text or "") if translation is not None else "",
                type=translation.get("type", "") if translation is not None else "unfinished",
                oldsource=message.findtext("oldsource"),
                extracomment=message.findtext("extracomment"),
                translatorcomment=message.findtext("translatorcomment"),
            ))
    return entries


def escape(text: str) -> str:
    text = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    # Characters an XML reader would not give back as they are.
    return "".join(f"&#{ord(c)};" if (ord(c) < 32 and c not in "\n\t") else c for c in text).replace(
        "\t", "&#9;")


def write_ts(entries: List[Entry]) -> str:
    contexts: Dict[str, List[Entry]] = {}
    for entry in entries:
        contexts.setdefault(entry.context, []).append(entry)
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>", f'<TS version="2.1" language="{LANGUAGE_TAG}">']
    for context, messages in contexts.items():
        out += ["<context>", f"    <name>{escape(context)}</name>"]
        for m in messages:
            out.append("    <message>")
            out.append(f"        <source>{escape(m.source)}</source>")
            if m.oldsource is not None and m.type == "unfinished":
                out.append(f"        <oldsource>{escape(m.oldsource)}</oldsource>")
            out.append(f"        <comment>{escape(m.comment)}</comment>")
            if m.extracomment is not None:
                out.append(f"        <extracomment>{escape(m.extracomment)}</extracomment>")
            if m.translatorcomment is not None:
                out.append(f"        <translatorcomment>{escape(m.translatorcomment)}</translatorcomment>")
            kind = f' type="{m.type}"' if m.type else ""
            out.append(f"        <translation{kind}>{escape(m.translation)}</translation>")
            out.append("    </message>")
        out.append("</context>")
    out.append("</TS>")
    return "\n".join(out) + "\n"


# --- merging --------------------------------------------------------------------------

@dataclass
class Merge:
    files: Dict[str, List[Entry]]  # file name -> its entries, in their new order
    added: List[Tuple[str, Entry]] = field(default_factory=list)     # new texts
    changed: List[Tuple[str, Entry]] = field(default_factory=list)   # English changed
    revived: List[Tuple[str, Entry]] = field(default_factory=list)   # vanished text is back
    retired: List[Tuple[str, Entry]] = field(default_factory=list)   # marked vanished now
    removed: List[Tuple[str, Entry]] = field(default_factory=list)   # left out of the file


def file_for(owner: str, first_place: Dict[str, str], owner_files: Dict[str, Counter],
             only_file: Optional[str] = None) -> str:
    """The file of a new text: where most of its owner's entries are, else by area."""
    if only_file:
        return only_file
    by_area = area_file(first_place.get(owner, "src/texts/"))
    counts = owner_files.get(owner)
    if not counts:
        return by_area
    best = max(counts.values())
    tied = sorted(name for name, count in counts.items() if count == best)
    return by_area if by_area in tied else tied[0]


def merge(texts: List[Text], first_place: Dict[str, str], files: Dict[str, List[Entry]],
          drop_vanished: bool = False, only_file: Optional[str] = None) -> Merge:
    """Brings the entries of the files in step with the texts (the entries are changed
    in place)."""
    result = Merge(files={})
    current = {text.triple: text for text in texts}
    owner_of: Dict[int, Tuple[str, str, str]] = {}  # id(entry) -> the text it now serves
    served = set()

    # 1. Entries of an unchanged text (the first one, in file order, if there are two).
    for name in sorted(files):
        for entry in files[name]:
            if entry.triple not in current or entry.triple in served:
                continue
            served.add(entry.triple)
            owner_of[id(entry)] = entry.triple
            if entry.gone():
                entry.type = "" if entry.type == "vanished" else "unfinished"
                result.revived.append((name, entry))
            if entry.type == "" and entry.translation == "":
                entry.type = "unfinished"

    # 2. A text whose English changed takes over the entry of its owner and name
    #    (a live one before one marked vanished).
    spare: Dict[str, List[Tuple[str, Entry]]] = defaultdict(list)
    for name in sorted(files):
        for entry in files[name]:
            if id(entry) not in owner_of and entry.triple not in current:
                spare[entry.key].append((name, entry))
    for candidates in spare.values():
        candidates.sort(key=lambda candidate: candidate[1].gone())
    new_texts: List[Text] = []
    for text in texts:
        if text.triple in served:
            continue
        candidates = spare.get(text.key)
        if not candidates:
            new_texts.append(text)
            continue
        name, entry = candidates.pop(0)
        entry.oldsource = entry.source
        entry.source = text.english
        entry.type = "unfinished"
        served.add(text.triple)
        owner_of[id(entry)] = text.triple
        result.changed.append((name, entry))

    # 3. Entries of no text are marked, never dropped while they hold a translation.
    for name in sorted(files):
        kept = []
        for entry in files[name]:
            if id(entry) in owner_of:
                kept.append(entry)
            elif entry.translation == "" or (drop_vanished and entry.gone()):
                result.removed.append((name, entry))
            else:
                if not entry.gone():
                    entry.type = "vanished" if entry.type == "" else "obsolete"
                    result.retired.append((name, entry))
                kept.append(entry)
        result.files[name] = kept

    # 4. New texts, each after the nearest text of its owner declared before it.
    owner_files: Dict[str, Counter] = defaultdict(Counter)
    for name, entries in result.files.items():
        for entry in entries:
            if not entry.gone():
                owner_files[entry.context][name] += 1
    order = {text.triple: text.order for text in texts}
    for text in new_texts:
        name = file_for(text.owner, first_place, owner_files, only_file)
        entries = result.files.setdefault(name, [])
        entry = Entry(text.owner, text.english, text.name, "", "unfinished")
        same = [(index, order.get(other.triple)) for index, other in enumerate(entries)
                if other.context == text.owner]
        earlier = [(rank, index) for index, rank in same if rank is not None and rank < text.order]
        if earlier:
            position = max(earlier)[1] + 1
        elif any(rank is not None for _, rank in same):
            position = same[0][0]
        elif same:
            position = same[-1][0] + 1
        else:
            position = len(entries)
        entries.insert(position, entry)
        owner_files[text.owner][name] += 1
        result.added.append((name, entry))
    return result


# --- main -----------------------------------------------------------------------------

def describe(name: str, entry: Entry) -> str:
    return f"{name}: {entry.key} \"{entry.source}\"".replace("\n", "\\n")


def problems_of(result: Merge, places: Dict[Tuple[str, str, str], str]) -> List[str]:
    """Every text without a finished translation and every stale entry."""
    problems = []
    added = {id(entry) for _, entry in result.added}
    changed = {id(entry) for _, entry in result.changed}
    retired = {id(entry) for _, entry in result.retired}
    for name, entries in sorted(result.files.items()):
        for entry in entries:
            where = places.get(entry.triple, "")
            if id(entry) in added:
                problems.append(f"{describe(name, entry)} ({where}): no entry")
            elif id(entry) in changed:
                problems.append(f"{describe(name, entry)} ({where}): English changed from "
                                f"\"{entry.oldsource}\", translation to revise".replace("\n", "\\n"))
            elif id(entry) in retired and entry.triple in places:
                problems.append(f"{describe(name, entry)}: stale, a second entry of the same text")
            elif id(entry) in retired:
                problems.append(f"{describe(name, entry)}: stale, the text no longer exists")
            elif entry.gone():
                problems.append(f"{describe(name, entry)}: stale, marked {entry.type} "
                                "(remove with --drop-vanished once reviewed)")
            elif not entry.finished():
                problems.append(f"{describe(name, entry)} ({where}): translation "
                                f"{'unfinished' if entry.translation else 'missing'}")
    for name, entry in result.removed:
        problems.append(f"{describe(name, entry)}: stale, an untranslated entry of no text")
    return sorted(problems)


def main(argv: List[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true",
                        help="change nothing; fail listing every text without a finished translation "
                             "and every stale entry")
    parser.add_argument("--list", action="store_true", help="print every text found, one JSON object a line")
    parser.add_argument("--drop-vanished", action="store_true",
                        help="remove the entries marked vanished or obsolete")
    parser.add_argument("--root", default=str(pathlib.Path(__file__).resolve().parent.parent),
                        help="the project folder (default: the one holding this script)")
    args = parser.parse_args(argv)
    root = pathlib.Path(args.root)

    extractions = [(text_set, extract(root, text_set)) for text_set in SETS]
    errors = [error for _, extraction in extractions for error in extraction.errors]
    for error in errors:
        print(f"error: {error}", file=sys.stderr)
    if errors:
        return 2
    if args.list:
        for _, extraction in extractions:
            for text in extraction.texts:
                print(json.dumps({"owner": text.owner, "name": text.name, "english": text.english,
                                  "where": text.where}, ensure_ascii=False))
        return 0

    merged = []
    for text_set, extraction in extractions:
        folder = root / text_set.folder
        files: Dict[str, List[Entry]] = {}
        try:
            for path in sorted(folder.glob(text_set.pattern)):
                files[path.name] = read_ts(path)
        except ExtractionError as error:
            print(f"error: {error}", file=sys.stderr)
            return 2
        result = merge(extraction.texts, extraction.first_place, files, args.drop_vanished and not args.check,
                       text_set.only_file)
        merged.append((folder, extraction, result))

    if args.check:
        problems = []
        for folder, extraction, result in merged:
            problems += problems_of(result, {text.triple: text.where for text in extraction.texts})
            # A committed file must be what the script writes, so that a run for real changes nothing.
            for name, entries in sorted(result.files.items()):
                path = folder / name
                if not path.exists() or path.read_text(encoding="utf-8") != write_ts(entries):
                    problems.append(f"{path.relative_to(root).as_posix()}: not as the script writes it")
        if problems:
            print(f"{len(problems)} translation problem(s); run python3 scripts/update_translations.py, "
                  "then translate its unfinished entries:")
            for problem in problems:
                print("  " + problem)
            return 1
        print(f"{sum(len(extraction.texts) for _, extraction, _ in merged)} texts, "
              "each with its finished German translation.")
        return 0

    unfinished = 0
    for folder, _, result in merged:
        for name, entries in sorted(result.files.items()):
            path = folder / name
            content = write_ts(entries)
            if not path.exists() or path.read_text(encoding="utf-8") != content:
                folder.mkdir(parents=True, exist_ok=True)
                path.write_text(content, encoding="utf-8")
                print(f"wrote {path.relative_to(root).as_posix()}")
        for label, changes in (("new", result.added), ("changed", result.changed), ("back", result.revived),
                               ("vanished", result.retired), ("removed", result.removed)):
            for name, entry in changes:
                print(f"  {label:8} {describe(name, entry)}")
        unfinished += sum(1 for entries in result.files.values() for e in entries
                          if not e.gone() and not e.finished())
    if unfinished:
        print(f"{unfinished} entries wait for their German translation (type=\"unfinished\").")
    return 0

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
