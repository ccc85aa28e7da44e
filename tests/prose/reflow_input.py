"""Text for --reflow made from prose of a paragraph a line: each paragraph
wrapped into lines again, all of a file at one width, at places where
joining them gives the paragraph back, and the paragraphs parted by empty
lines. Lines that --reflow leaves as they stand are left out: list items,
quotations and indented lines, table rows and code, and all after a
signature's separator. Then the result of --reflow holds each paragraph
re-broken, and is checked against it as the other modes' results are
against their lines.

Where the wrapper could not fill a line (the next place where it may end a
line lies too far on), --reflow reads the line as ended on purpose and keeps
the break: the line with the first unit of the next one (where the line-end
rules would first let a line end) is narrower than the widest line so far
that went on, by more than the two bytes of a full-width mark. The expected
paragraph is parted there too."""
import re
import unicodedata

from line_rules import SPACE, LineRules, char_width, is_narrow

# A line that begins like this would be a list item, a quotation or
# indented: --reflow (with the --indent it implies) carries its prefix onto
# the lines it goes on with, so it is left out here.
PREFIXED = re.compile(r"[ >＞・･•※○●◆■◇□★☆①-⑳]|[-*+] |[0-9０-９]+(?:[.)] |[．）、])|\(\d+\)|（[0-9０-９]+）")

# The widths source lines are wrapped at: one a file, taken in turn.
WRAP_WIDTHS = (30, 44, 58, 24, 66)

# --reflow reads this far ahead in a paragraph (UTF-8 bytes, from the start
# of the line it judges) for the widest line.
PARAGRAPH_LOOK_BYTES = 16384
# A full-width mark's width, which a line ended by a wrapper may lack.
MARK_WIDTH = 2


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


def is_wide(char):
    """East Asian Wide or Fullwidth: two such characters join with nothing
    between them."""
    return unicodedata.east_asian_width(char) in ("W", "F")


def joins_back(line, p):
    """True when a source line break before line[p] is joined back into
    line: between two wide characters (nothing goes in), or in place of one
    space between two narrow characters, a letter after it (one space goes
    back in)."""
    if is_wide(line[p - 1]) and is_wide(line[p]):
        return True
    return (line[p] == SPACE and p + 1 < len(line) and is_narrow(line[p - 1])
            and line[p + 1].isascii() and line[p + 1].isalpha())


def width_of(text):
    return sum(char_width(c) for c in text)


def wrap(line, target, mode):
    """The paragraph `line` as source lines of at most `target` bytes, each
    ending at the last place that fits where joins_back holds and the
    line-end rules allow a break (or, where none does, the first one after),
    and whether each line break stands at a space (which the wrap takes
    out)."""
    allowed = {place.end for place in LineRules(line, mode).places if place.allowed(mode)}
    # No line goes on with what reads as a list item or a quotation.
    places = [p for p in range(1, len(line)) if p in allowed and joins_back(line, p)
              and not PREFIXED.match(line, p + 1 if line[p] == SPACE else p)]
    lines, spaced, begin, used = [], [], 0, 0
    widths = [0]
    for c in line:
        widths.append(widths[-1] + char_width(c))
    while True:
        fitting = [p for p in places if p > begin and widths[p] - widths[begin] <= target]
        later = [p for p in places if p > begin]
        if widths[len(line)] - widths[begin] <= target or not later:
            lines.append(line[begin:])
            return lines, spaced
        p = fitting[-1] if fitting else later[0]
        lines.append(line[begin:p])
        spaced.append(line[p] == SPACE)
        begin = p + 1 if line[p] == SPACE else p


def first_unit(line, mode):
    """The width of the line's first unit: up to the first place where the
    line-end rules let a line end, or the whole line."""
    rules = LineRules(line, mode)
    for place in rules.places:
        if place.allowed(mode):
            return rules.width(0, place.end)
    return width_of(line.rstrip(SPACE))


def breakable(line, mode):
    """A wrapper could have broken the line: the rules let it end inside."""
    return any(place.allowed(mode) for place in LineRules(line, mode).places)


def kept_breaks(paragraphs, mode):
    """For each paragraph's source lines, the breaks between them (after
    line i) that --reflow keeps: those after a line ended early."""
    wrap_width = 0
    kept = []
    for lines, spaced in paragraphs:
        starts = [0]
        for line in lines:
            starts.append(starts[-1] + len(line.encode()) + 1)
        counts = [i for i in range(len(lines) - 1) if breakable(lines[i], mode)]
        keeps = set()
        for i in range(len(lines) - 1):
            # The lines read by then: those that begin before the next line's
            # start and the look-ahead past it.
            ahead = [j for j in counts if starts[j + 1] < starts[i + 1] + PARAGRAPH_LOOK_BYTES]
            widest = max([wrap_width] + [width_of(lines[j].rstrip(SPACE)) for j in ahead])
            joined = width_of(lines[i].rstrip(SPACE)) + (1 if spaced[i] else 0) + first_unit(lines[i + 1], mode)
            if joined + MARK_WIDTH < widest:
                keeps.add(i)
        wrap_width = max([wrap_width] + [width_of(lines[j].rstrip(SPACE)) for j in counts])
        kept.append(keeps)
    return kept


def reflow_text(lines, target, mode):
    """The paragraphs of `lines` that --reflow can take, the lines expected
    back under `mode` (each paragraph, parted where a break is kept, an
    empty line between paragraphs), and the text to feed it, wrapped at
    `target`."""
    if any(is_separator(line) for line in lines):
        lines = lines[:[is_separator(line) for line in lines].index(True)]
    wrapped = [wrap(line, target, mode) for line in lines if can_reflow(line)]
    # A paragraph that does not fit the width but on a line that could have
    # been broken, where joins_back would not give it back, is left out: a
    # wrapper would have broken that line, and no line is as wide.
    wrapped = [(pieces, spaced) for pieces, spaced in wrapped
               if all(width_of(piece) <= target or not breakable(piece, mode) for piece in pieces)]
    expected, source = [], []
    for k, ((pieces, spaced), keeps) in enumerate(zip(wrapped, kept_breaks(wrapped, mode))):
        if k:
            expected.append("")
            source.append("")
        part = pieces[0]
        for i in range(1, len(pieces)):
            if i - 1 in keeps:
                expected.append(part)
                part = pieces[i]
            else:
                part += (SPACE if spaced[i - 1] else "") + pieces[i]
        expected.append(part)
        source += pieces
    return expected, "".join(line + "\n" for line in source)
