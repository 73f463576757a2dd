#!/usr/bin/env python3
"""font_chars.py OUT ROOT...: writes to OUT every character the game can show, one text for pyftsubset.

That is every non-ASCII character in the game's content and code (scenes, prefabs, tables, question banks,
SVG labels and the strings in the sources) under the ROOT folders (tests, tools and build output left out), printable ASCII, and the 3755 common
characters of GB 2312's first level, so a name the player types is drawn too.
"""
import pathlib
import sys

TEXT_SUFFIXES = {".json", ".txt", ".svg", ".cpp", ".h"}
# Folders whose texts never reach the screen.
SKIPPED = {".git", "build", "node_modules", "tests", "bench", "fuzz", "tools", "scripts", "packaging", "cmake"}


def common_hanzi():
    # GB 2312 level 1: rows 16 to 55 (bytes 0xB0 to 0xD7), 94 cells a row; row 55 stops at cell 89.
    chars = []
    for row in range(0xB0, 0xD8):
        for cell in range(0xA1, 0xFF):
            try:
                chars.append(bytes([row, cell]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return chars


def main():
    out, roots = sys.argv[1], sys.argv[2:]
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update(common_hanzi())
    chars.update("，。、；：？！“”‘’（）《》【】…—·「」『』　％＋－×÷＝＜＞①②③④⑤⑥⑦⑧⑨⑩")
    for root in roots:
        for path in pathlib.Path(root).rglob("*"):
            if SKIPPED.intersection(path.relative_to(root).parts):
                continue
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                text = path.read_text(encoding="utf-8", errors="ignore")
                chars.update(c for c in text if ord(c) >= 0x80 and c.isprintable())
    pathlib.Path(out).write_text("".join(sorted(chars)), encoding="utf-8")
    print(f"{len(chars)} characters")


if __name__ == "__main__":
    main()
