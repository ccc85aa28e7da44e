"""Text for --reflow made from prose of a paragraph a line: each paragraph
wrapped into lines again, at places where joining them gives the paragraph
back, and the paragraphs parted by empty lines. Lines that --reflow leaves
as they stand are left out: list items, quotations and indented lines, table
rows and code, and all after a signature's separator. Then the result of
--reflow holds each paragraph re-broken, and is checked against it as the
other modes' results are against their lines."""
import re

from line_rules import SPACE, char_width, is_narrow

# A line that begins like this would be a list item, a quotation or
# indented: --reflow (with the --indent it implies) carries its prefix onto
# the lines it goes on with, so it is left out here.
PREFIXED = re.compile(r"[ >＞・･•※○●◆■◇□★☆①-⑳]|[-*+] |[0-9０-９]+(?:[.)] |[．）、])|\(\d+\)|（[0-9０-９]+）")

# Where source lines are wrapped, roughly: widths taken in turn.
WRAP_WIDTHS = (30, 44, 58, 24, 66)


# Two spaces or more inside a line (but after a sentence), or a tab: a table
# row or code, which --reflow leaves as it stands.
SENTENCE_END = ".!?:;)]\"'。．！？）」』"


def is_table_row(line):
    text = line.strip(" \t")
    if "\t" in text:
        return True
    for m in re.finditer(r"  +", text):
        if text[m.start() - 1] not in SENTENCE_END:
            return True
    return False


# A signature's separator: nothing after it is joined.
def is_separator(line):
    return line in ("--", "-- ")


def can_reflow(line):
    return bool(line) and not PREFIXED.match(line) and not is_table_row(line)


def is_kana_or_kanji(char):
    return "\u3041" <= char <= "\u30fa" or "\u4e00" <= char <= "\u9fff"


def joins_back(line, p):
    """True when a source line break before line[p] is joined back into
    line: between two kana or kanji (nothing goes in), or in place of one
    space between two narrow characters, a letter after it (one space goes
    back in)."""
    if is_kana_or_kanji(line[p - 1]) and is_kana_or_kanji(line[p]):
        return True
    return (line[p] == SPACE and p + 1 < len(line) and is_narrow(line[p - 1])
            and line[p + 1].isascii() and line[p + 1].isalpha())


def wrap(line, target):
    """The paragraph `line` as source lines of about `target` bytes."""
    lines, begin, used = [], 0, 0
    for p in range(1, len(line)):
        used += char_width(line[p - 1])
        if used >= target and joins_back(line, p):
            lines.append(line[begin:p])
            begin = p + 1 if line[p] == SPACE else p
            used = 0
    lines.append(line[begin:])
    return lines


def reflow_text(lines):
    """The paragraphs of `lines` that --reflow can take, the lines expected
    back (each paragraph, an empty line between them), and the text to feed
    it."""
    if any(is_separator(line) for line in lines):
        lines = lines[:[is_separator(line) for line in lines].index(True)]
    paragraphs = [line for line in lines if can_reflow(line)]
    expected, source = [], []
    for k, paragraph in enumerate(paragraphs):
        if k:
            expected.append("")
            source.append("")
        expected.append(paragraph)
        source += wrap(paragraph, WRAP_WIDTHS[k % len(WRAP_WIDTHS)])
    return expected, "".join(line + "\n" for line in source)
