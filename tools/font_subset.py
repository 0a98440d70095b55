#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cuts the game's font down to the characters it draws.

    font_subset.py FONT INDEX OUT CONTENT_DIR SOURCE_DIR

FONT's face INDEX (a face of a collection) keeps the glyphs of: printable ASCII, every string
of every JSON file under CONTENT_DIR, and every string or character literal of the C++ files
under SOURCE_DIR (the menus, notices and messages written in code). OUT is replaced only when
its bytes change, so that a source edit without new characters rebuilds nothing after it.
"""

import json
import os
import re
import sys
import tempfile
from pathlib import Path

from fontTools import subset

# Comments are skipped; numbers are taken whole so that 1'000 opens no character literal.
CPP_TOKEN = re.compile(
    r"""//[^\n]*
      | /\*.*?\*/
      | (?:u8|u|U|L)?R"(?P<delim>[^()\\\s]{0,16})\((?P<raw>.*?)\)(?P=delim)"
      | (?:u8|u|U|L)?"(?P<string>(?:\\.|[^"\\\n])*)"
      | (?:u8|u|U|L)?'(?P<char>(?:\\.|[^'\\\n])*)'
      | \b[0-9][0-9A-Za-z_.']*""",
    re.VERBOSE | re.DOTALL,
)
ESCAPE = re.compile(r"\\(?:u([0-9A-Fa-f]{4})|U([0-9A-Fa-f]{8})|.)", re.DOTALL)


def unescape(literal):
    """The characters a C++ literal's text stands for; only \\u and \\U name one beyond ASCII."""

    def one(m):
        code = m.group(1) or m.group(2)
        return chr(int(code, 16)) if code else ""

    return ESCAPE.sub(one, literal)


def cpp_literals(text):
    for m in CPP_TOKEN.finditer(text):
        if m.group("raw") is not None:
            yield m.group("raw")
        elif m.group("string") is not None:
            yield unescape(m.group("string"))
        elif m.group("char") is not None:
            yield unescape(m.group("char"))


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from json_strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)


def drawn_characters(content_dir, source_dir):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in sorted(Path(content_dir).rglob("*.json")):
        for s in json_strings(json.loads(path.read_text(encoding="utf-8"))):
            chars.update(s)
    for path in sorted(Path(source_dir).rglob("*")):
        if path.suffix in (".cpp", ".h"):
            for s in cpp_literals(path.read_text(encoding="utf-8")):
                chars.update(s)
    # Line breaks and tabs lay text out; they are never drawn.
    return {c for c in chars if c >= " " and c != "\x7f"}


def main(argv):
    if len(argv) != 6:
        sys.exit(__doc__.strip())
    font, index, out, content_dir, source_dir = argv[1:]
    chars = drawn_characters(content_dir, source_dir)
    options = subset.Options()
    options.font_number = int(index)
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars))
    subsetter.subset(loaded)
    missing = [c for c in chars if ord(c) not in loaded.getBestCmap()]
    if missing:
        sys.exit(f"{font} has no glyph for: {''.join(sorted(missing))}")
    out = Path(out)
    out.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.NamedTemporaryFile(dir=out.parent, delete=False) as tmp:
        subset.save_font(loaded, tmp.name, options)
    fresh = Path(tmp.name).read_bytes()
    if out.exists() and out.read_bytes() == fresh:
        os.unlink(tmp.name)
    else:
        os.chmod(tmp.name, 0o644)
        os.replace(tmp.name, out)


if __name__ == "__main__":
    main(sys.argv)
