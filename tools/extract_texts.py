#!/usr/bin/env python3
"""Extracts the verbatim interface texts from the design documents.

Writes the reviewed copy that the text-table test compares the built-in table
against: one line per text id 0..1612,

    id <TAB> key <TAB> text

where key is "-" when the documents leave the key open (reserved ids) and text
is either the document's text in double quotes, written as the documents write
it (control bytes and the double-quote character as \\xNN), or "*" when the
documents leave the wording to the implementer.

Run once at development time:
    tools/extract_texts.py /path/to/design/documents > tests/data/verbatim_texts.tsv
The build never runs it.
"""
import re
import sys
from pathlib import Path

NUMTEXTS = 1613
FREE = None  # text left to the implementer


def load_parts(folder):
    """Maps a chapter number ("11.105") to its lines, over every document."""
    parts = {}
    for path in sorted(Path(folder).glob("*.md")):
        current = None
        for line in path.read_text(encoding="utf-8").splitlines():
            m = re.match(r"# Part (\d+\.\d+):", line)
            if m:
                current = m.group(1)
                parts.setdefault(current, [])
            elif line.startswith("# "):
                current = None
            if current:
                parts[current].append(line)
    return parts


def split_cells(row):
    """Cells of a table row; "\\|" inside a cell is a literal bar."""
    cells = re.split(r"(?<!\\)\|", row.strip())[1:-1]
    return [c.strip().replace("\\|", "|") for c in cells]


def quoted(cell):
    return re.findall(r'"((?:[^"\\]|\\.)*)"', cell)


def expand_keys(cell):
    """"`A`", "`A`, `B`", "`A1` to `A9`" -> list of keys."""
    keys = re.findall(r"`([A-Z][A-Z0-9_]*)`", cell)
    if " to " in cell and len(keys) == 2:
        a, b = keys
        ma, mb = re.match(r"(.*?)(\d+)$", a), re.match(r"(.*?)(\d+)$", b)
        assert ma and mb and ma.group(1) == mb.group(1), cell
        width = len(ma.group(2)) if ma.group(2).startswith("0") else 0
        return [f"{ma.group(1)}{n:0{width}d}" for n in range(int(ma.group(2)), int(mb.group(2)) + 1)]
    return keys


def expand_ids(cell):
    cell = cell.replace("–", "-")
    m = re.fullmatch(r"(\d+)\s*-\s*(\d+)", cell)
    if m:
        return list(range(int(m.group(1)), int(m.group(2)) + 1))
    if re.fullmatch(r"\d+(\s*,\s*\d+)*", cell):
        return [int(x) for x in re.split(r"\s*,\s*", cell)]
    return None


class Table:
    def __init__(self):
        self.keys = {}
        self.texts = {}
        self.conflicts = []

    def key(self, i, k):
        assert self.keys.get(i, k) == k, (i, k, self.keys[i])
        self.keys[i] = k

    def text(self, i, t, where):
        if t is FREE:
            self.texts.setdefault(i, FREE)
            return
        old = self.texts.get(i)
        if old is not None and old != t:
            self.conflicts.append((i, old, t, where))
            return
        self.texts[i] = t

    def id_of(self, key):
        for i, k in self.keys.items():
            if k == key:
                return i
        return None


def generic_rows(table, lines, where):
    """Rows of the form | ids | keys | text(s) | ..."""
    for line in lines:
        if not line.startswith("|"):
            continue
        cells = split_cells(line)
        if len(cells) < 3:
            continue
        ids = expand_ids(cells[0])
        keys = expand_keys(cells[1]) if "`" in cells[1] else []
        if not ids or not keys or len(ids) != len(keys):
            continue
        for i, k in zip(ids, keys):
            table.key(i, k)
        texts = quoted(cells[2])
        if cells[2].startswith("the empty text"):
            texts = [""] * len(ids)
        if len(texts) == len(ids):
            for i, t in zip(ids, texts):
                table.text(i, t, where)
        elif len(texts) == 1 and "(one space each)" in cells[2] or cells[2] == '"--"':
            for i in ids:
                table.text(i, texts[0], where)
        elif re.fullmatch(r'"-" for (\w+)-(\w+), "--" for (\w+)-(\w+) .*', cells[2]):
            # The localization credits: "-" for the first four slots, "--" after.
            for n, i in enumerate(ids):
                table.text(i, "-" if n < 4 else "--", where)
        else:
            for i in ids:
                table.text(i, FREE, where)


def front_and_network(table, parts):
    for p in ("11.101", "11.102", "11.103", "11.105", "11.107"):
        generic_rows(table, parts[p], p)


def career(table, parts):
    lines = parts["11.104"]
    generic_rows(table, lines, "11.104")
    for line in lines:
        if not line.startswith("|"):
            continue
        cells = split_cells(line)
        ids = expand_ids(cells[0])
        # Unlockables: | caption id, hint id | `KEY` | "caption" | "hint" |
        if ids and len(ids) == 2 and len(cells) == 4:
            key = expand_keys(cells[1])[0]
            cap, hint = quoted(cells[2])[0], quoted(cells[3])[0]
            table.key(ids[0], key)
            table.key(ids[1], key + "HINT")
            table.text(ids[0], cap, "11.104")
            table.text(ids[1], hint, "11.104")
        # Medals: | index | name id | `KEY` | "name" | hint id | `HINTKEY` | "hint" |
        if len(cells) == 7 and cells[1].isdigit():
            table.key(int(cells[1]), expand_keys(cells[2])[0])
            table.text(int(cells[1]), quoted(cells[3])[0], "11.104")
            table.key(int(cells[4]), expand_keys(cells[5])[0])
            table.text(int(cells[4]), quoted(cells[6])[0], "11.104")


def key_names(table, parts):
    lines = parts["11.106"]
    body = "\n".join(lines)
    generic_rows(table, lines, "11.106")
    m = re.search(r"The keyboard keys, ids 11-154, in id order:\s*\n\s*\n(.*?)\n", body)
    keyboard = re.findall(r"`(DIK_[A-Z0-9_]+)`", m.group(1))
    assert len(keyboard) == 144, len(keyboard)
    own = []
    for line in lines:
        cells = split_cells(line) if line.startswith("|") else []
        if len(cells) == 3 and cells[0] and re.fullmatch(r"1[5-9]\d-1[5-9]\d", cells[0]):
            own += expand_keys(cells[1])
    assert len(own) == 44, len(own)
    names = ["DIK_NONE", "DIK_UNKNOWN"] + keyboard + own
    for i, k in enumerate(names, start=9):
        table.key(i, k)
        if i not in table.texts or table.texts[i] is FREE:
            table.text(i, k[len("DIK_"):], "11.106 rule")


def countries(table, parts):
    body = "\n".join(parts["11.106"])
    m = re.search(r"which fix the order:\s*\n\s*\n([A-Z ]+)\n", body)
    codes = m.group(1).split()
    assert len(codes) == 240, len(codes)
    for n, code in enumerate(codes, start=200):
        table.key(n, "COUNTRY" + code)
        table.text(n, FREE, "11.106")


def intro(table, parts):
    body = "\n".join(parts["11.107"])
    m = re.search(r"the parts and their lines in id order are (.*?) \(23 lines, ids 692-714\)", body)
    keys = []
    for group in re.split(r"[;,]", m.group(1)):
        keys += expand_keys(group)
    assert len(keys) == 23, keys
    for i, k in enumerate(keys, start=692):
        table.key(i, k)
        table.text(i, FREE, "11.107")


def wave_titles(table, parts):
    body = "\n".join(parts["11.105"])
    for key, i in re.findall(r"`(WAVE[A-Z0-9]+)` \((\d+)\)", body):
        table.key(int(i), key)
        table.text(int(i), FREE, "11.105")
    # The wave and boss chapters quote their titles beside the key.
    pattern = re.compile(r'`(WAVE[A-Z0-9]+)`\s*(?:\(\d+\)\s*)?[(,]?\s*"([^"]*)"')
    for chapter, lines in sorted(parts.items()):
        major = int(chapter.split(".")[0])
        if major not in (9, 10):
            continue
        for key, text in pattern.findall("\n".join(lines)):
            i = table.id_of(key)
            if i is not None and table.texts.get(i) is FREE:
                table.texts[i] = text
            elif i is not None:
                table.text(i, text, chapter)


def reserved(table):
    for i in [460, 594, 595] + list(range(1038, 1129)) + list(range(1603, 1613)):
        table.text(i, FREE, "11.101 reserved")


def main():
    parts = load_parts(sys.argv[1])
    table = Table()
    front_and_network(table, parts)
    career(table, parts)
    intro(table, parts)
    wave_titles(table, parts)
    key_names(table, parts)
    countries(table, parts)
    generic_rows(table, parts["11.106"], "11.106")
    reserved(table)
    for i, old, new, where in table.conflicts:
        print(f"conflict at {i}: text table has {old!r}, {where} has {new!r}", file=sys.stderr)
    missing = [i for i in range(NUMTEXTS) if i not in table.texts]
    if missing:
        sys.exit(f"ids without an entry: {missing}")
    for i in range(NUMTEXTS):
        t = table.texts[i]
        print(f"{i}\t{table.keys.get(i, '-')}\t{'*' if t is FREE else chr(34) + t + chr(34)}")


if __name__ == "__main__":
    main()
