#!/usr/bin/python3
"""Writes a Japanese manual page as plain prose, a paragraph a line:

    manpage_text.py /usr/share/man/ja/man8/zic.8.gz corpus/manpages-ja/zic.8.txt

groff sets the page (man macros, UTF-8, no hyphenation, lines far longer
than any paragraph), so that each paragraph comes out as one line. Before
it, a source line break between two Japanese characters is joined (roff
would put a space there, which a Japanese reader never sees); around it,
each tag gets a line of its own, a link is its address alone and nothing
is indented. After it the page's header and footer and the empty lines go.
Examples set as they stand keep their own indentation.
"""
import gzip
import re
import subprocess
import sys

# Set before the title: no indentation, sections at the left margin.
REGISTERS = """.nr IN 0
.nr SN 0
"""

# After the title, which loads the man macros' own definitions of these:
# a tag (.TP, .IP) on a line of its own, the body on the next; a link
# (.UR, .UE) as its address.
MACROS = r""".de TP
.PP
.it 1 tag-end
..
.de tag-end
.br
..
.de IP
.PP
.if !'\\$1'' \&\\$1 \c
..
.de UR
\\$1\c
..
.de UE
\&\\$1
..
"""

ESCAPES = re.compile(r"\\f[BIRP]|\\f\(..|\\&|\\%|\\:")


def is_japanese(char):
    return ("\u3000" <= char <= "\u30ff" or "\u3400" <= char <= "\u9fff"
            or "\uff00" <= char <= "\uffef")


def is_text(line):
    return bool(line) and line[0] not in ".'"


def join_japanese_lines(lines):
    """Source lines of text joined where both sides of the break are Japanese."""
    out = []
    for line in lines:
        text = ESCAPES.sub("", line)
        if out and is_text(text) and is_japanese(text[0]):
            previous = ESCAPES.sub("", out[-1])
            if is_text(previous) and is_japanese(previous[-1]):
                out[-1] += line
                continue
        out.append(line)
    return out


def main(page, target):
    source = gzip.open(page, "rt", encoding="utf-8").read().split("\n")
    lines = join_japanese_lines([line for line in source if not line.startswith('.\\"')])
    title = next(i for i, line in enumerate(lines) if line.startswith(".TH "))
    roff = REGISTERS + "\n".join(lines[:title + 1]) + "\n" + MACROS + "\n".join(lines[title + 1:])
    encoded = subprocess.run(["preconv", "-e", "utf-8"], input=roff.encode(),
                             capture_output=True, check=True).stdout
    text = subprocess.run(["groff", "-man", "-Tutf8", "-rLL=30000n", "-rHY=0", "-P-cbou"],
                          input=encoded, capture_output=True, check=True).stdout.decode()
    lines = [line.rstrip() for line in text.split("\n")]
    # The first and the last non-empty lines are the header and the footer.
    kept = [line for line in lines if line][1:-1]
    with open(target, "w", encoding="utf-8") as f:
        f.write("".join(line + "\n" for line in kept))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
