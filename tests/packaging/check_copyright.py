#!/usr/bin/env python3
"""Checks a copyright file in Debian's machine-readable format (DEP-5).

    check_copyright.py COPYRIGHT SOURCE-DIR LICENCE...

The file must parse into paragraphs of known fields, start with the format
header, give every Files paragraph its Copyright and License, give the text
of every licence it names, and name each LICENCE given (SPDX short names).
Its Expat text must be the project's LICENSE, and every Files pattern must
match something in SOURCE-DIR or in /usr/include (where the header-only
libraries built into the programs come from).
"""
import glob
import os
import re
import sys

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
HEADER_FIELDS = {"Format", "Upstream-Name", "Upstream-Contact", "Source",
                 "Disclaimer", "Comment", "License", "Copyright", "Files-Excluded"}
FILES_FIELDS = {"Files", "Copyright", "License", "Comment"}
LICENSE_FIELDS = {"License", "Comment"}
INCLUDE_DIR = "/usr/include"


def parse(text):
    """Paragraphs as lists of (field, first line, continuation lines)."""
    paragraphs, current = [], []
    for number, line in enumerate(text.split("\n"), 1):
        if not line.strip():
            if current:
                paragraphs.append(current)
            current = []
        elif line[0] in " \t":
            if not current:
                raise ValueError(f"line {number}: continuation without a field")
            current[-1][2].append(line[1:])
        else:
            match = re.match(r"([!-9;-~][!-9;-~]*):(.*)$", line)
            if not match:
                raise ValueError(f"line {number}: not 'Field: value': {line!r}")
            field = match.group(1)
            if any(f == field for f, _, _ in current):
                raise ValueError(f"line {number}: {field} twice in one paragraph")
            current.append((field, match.group(2).strip(), []))
    if current:
        paragraphs.append(current)
    return [{f: (first, rest) for f, first, rest in p} for p in paragraphs]


def licence_names(value):
    """The short names of a License field's first line ("A or B", "A and B")."""
    return [n for n in re.split(r"\s+(?:or|and)\s+", value) if n and n != "with"]


def text_of(rest):
    """A multi-line field's text: ' .' lines are empty lines."""
    return "\n".join("" if line.strip() == "." else line for line in rest).strip()


def main(path, source_dir, wanted):
    problems = []
    paragraphs = parse(open(path, encoding="utf-8").read())
    header, body = paragraphs[0], paragraphs[1:]
    if header.get("Format", ("",))[0] != FORMAT:
        problems.append(f"the first paragraph's Format is not {FORMAT}")
    if not header.get("Upstream-Name", ("",))[0]:
        problems.append("no Upstream-Name")
    problems += [f"header: unknown field {f}" for f in header if f not in HEADER_FIELDS]

    used, texts = set(), {}
    files_paragraphs = [p for p in body if "Files" in p]
    if not files_paragraphs or files_paragraphs[0]["Files"][0] != "*":
        problems.append("the first Files paragraph is not Files: *")
    for p in body:
        kind, allowed = ("Files", FILES_FIELDS) if "Files" in p else ("License", LICENSE_FIELDS)
        problems += [f"{kind} paragraph: unknown field {f}" for f in p if f not in allowed]
        if "License" not in p or not p["License"][0]:
            problems.append(f"a {kind} paragraph without a License name")
            continue
        names = licence_names(p["License"][0])
        if kind == "Files":
            if not p.get("Copyright", ("",))[0]:
                problems.append(f"Files: {p['Files'][0]}: no Copyright")
            used.update(names)
            for pattern in (p["Files"][0] + " " + " ".join(p["Files"][1])).split():
                if not (glob.glob(os.path.join(source_dir, pattern))
                        or glob.glob(os.path.join(INCLUDE_DIR, pattern))):
                    problems.append(f"Files: {pattern} matches nothing")
        if p["License"][1]:
            if len(names) != 1:
                problems.append(f"a licence text under several names: {p['License'][0]}")
            elif names[0] in texts:
                problems.append(f"two texts of {names[0]}")
            texts[names[0]] = text_of(p["License"][1])

    problems += [f"no text of the licence {n}" for n in sorted(used - texts.keys())]
    problems += [f"a text of {n}, which no Files paragraph names" for n in sorted(texts.keys() - used)]
    problems += [f"does not name the licence {n}" for n in wanted if n not in used]

    project = open(os.path.join(source_dir, "LICENSE"), encoding="utf-8").read()
    permission = project[project.find("Permission is hereby granted"):].strip()
    if texts.get("Expat") != permission:
        problems.append("its Expat text is not the permission text of LICENSE")

    for problem in problems:
        print(f"{path}: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    try:
        sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3:]))
    except ValueError as e:
        sys.exit(f"{sys.argv[1]}: not DEP-5: {e}")
