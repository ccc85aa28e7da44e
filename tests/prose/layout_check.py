"""Checks a result of kamiori against the text it was given: each line of
the result is mapped back to where it lies in its line of the input, and
each break it made is held to the rules (line_rules.py).

The properties, each reported under its name:
  bytes        the result is the input with line breaks put in and the
               spaces at them taken out, nothing else changed (a text
               line's indentation goes when its first word does not fit
               after it: the break falls at the indentation's end)
  break_space  no space of a break is left at a line's end or start
  space_line   no line of only spaces (or nothing) is made
  word_split   no run of narrow characters is split, unless the unit it
               is in is wider than a line
  bracket      no opening mark ends a line, no closing one begins one
  kinsoku      no character that never begins a line begins one; with
               --kinsoku jis no doubled dash is split
  phrase       (--phrases) every break at a phrase boundary, a space or a
               word's edge
  early        no line ends while the next unit, with its closing marks,
               would still have fitted
  width        no line is wider than the width but for a hung mark (not
               with --fit) or a single character wider than the width
A rule that a break does not keep is excused when the stretch between the
places around it that keep that rule is wider than a line: there was no
better place.
"""
from dataclasses import dataclass, field

from line_rules import ANY_HANGS, SPACE, LineRules

PROPERTIES = ("bytes", "break_space", "space_line", "word_split", "bracket",
              "kinsoku", "phrase", "early", "width")


@dataclass
class Fault:
    prop: str
    line_index: int     # the line of the input (for --reflow, the paragraph)
    why: str
    output: list = field(default_factory=list)  # the result's lines at fault


@dataclass
class Break:
    """A break the result made, for second opinions (ICU)."""
    line_index: int
    line: str
    start: int          # where the next line begins, in characters of `line`


def output_lines(text):
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return lines


def align_line(line, outs, j):
    """The result's lines from outs[j] on that hold `line`, as spans
    (a, b) of it, and the index after them; or a message where they do not."""
    pieces, start = [], 0
    while True:
        if j >= len(outs):
            return None, j, "the result ends before this line does"
        o = outs[j]
        if not pieces and line[:len(o)] != o:
            # A text line's indentation goes with a break that falls at its
            # end (check_line judges whether it had to).
            indentation = len(line) - len(line.lstrip(SPACE))
            if 0 < indentation and line[indentation:indentation + len(o)] == o:
                start = indentation
        if line[start:start + len(o)] != o:
            return None, j, f"expected {line[start:start + len(o) + 8]!r}"
        end = start + len(o)
        pieces.append((start, end))
        j += 1
        if end == len(line):
            return pieces, j, None
        run_end = end
        while run_end < len(line) and line[run_end] == SPACE:
            run_end += 1
        if j >= len(outs):
            return None, j, "the result ends inside this line"
        following = outs[j]
        start = next((q for q in range(run_end, end - 1, -1)
                      if line[q:q + len(following)] == following), None)
        if start is None:
            return None, j, f"after {line[:end][-12:]!r} expected {line[run_end:run_end + len(following) + 8]!r}"


def resync(inputs, outs, i, j):
    """The next input line and result line that begin alike, past a fault."""
    for i2 in range(i + 1, len(inputs)):
        if not inputs[i2]:
            continue
        for j2 in range(j, min(len(outs), j + 400)):
            if outs[j2] and inputs[i2].startswith(outs[j2]):
                return i2, j2
        return None
    return None


def check_text(inputs, result, mode, width, boundaries):
    """Faults and breaks of `result`, kamiori's output for the lines
    `inputs` under `mode` at `width`; boundaries[i] are the phrase model's
    boundaries in inputs[i] (code point indices)."""
    faults, breaks = [], []
    outs = output_lines(result)
    i, j = 0, 0
    while i < len(inputs):
        pieces, j_next, why = align_line(inputs[i], outs, j)
        if pieces is None:
            faults.append(Fault("bytes", i, why, outs[max(0, j_next - 1):j_next + 1]))
            at = resync(inputs, outs, i, j_next)
            if at is None:
                return faults, breaks
            i, j = at
            continue
        rules = LineRules(inputs[i], mode, boundaries[i] if boundaries else ())
        check_line(rules, pieces, width, i, faults, breaks)
        i, j = i + 1, j_next
    if j < len(outs):
        faults.append(Fault("bytes", len(inputs) - 1, "the result goes on after the input's end", outs[j:j + 2]))
    return faults, breaks


def check_line(rules, pieces, width, index, faults, breaks):
    line, mode = rules.line, rules.mode
    texts = [line[a:b] for a, b in pieces]

    def fault(prop, t, why, count=2):
        faults.append(Fault(prop, index, why, texts[t:t + count]))

    if pieces[0][0] > 0:
        first_word = texts[0].split(SPACE)[0]
        if rules.width(0, pieces[0][0] + len(first_word)) <= width:
            fault("bytes", 0, f"the indentation went, though {first_word!r} fitted after it", 1)
    for t, (a, b) in enumerate(pieces):
        first, last = t == 0, t == len(pieces) - 1
        if first and indented_past(rules, width) and not texts[t].strip(SPACE):
            continue
        if len(pieces) > 1 and not texts[t].strip(SPACE):
            fault("space_line", max(0, t - 1), f"line {t + 1} of this input line holds only {b - a} spaces", 3)
            continue
        if not last and texts[t].endswith(SPACE):
            fault("break_space", t, "a line ends with a space at a break")
        if not first and texts[t].startswith(SPACE):
            fault("break_space", t - 1, "a line begins with a space at a break")
        end = max(a, rules.content_end) if last else b
        used = rules.width(a, end)
        hung = (not mode.fit and end > a and line[end - 1] in ANY_HANGS and rules.width(a, end - 1) <= width)
        if used > width and not hung and end - a > 1:
            fault("width", t, f"a line {used} wide", 1)
        if not last:
            check_break(rules, pieces, t, width, fault, breaks, index)


def indented_past(rules, width):
    """True when the line's indentation alone is as wide as a line: then no
    layout keeps every rule, and its first line may hold spaces alone."""
    return rules.width(0, len(rules.line) - len(rules.line.lstrip(SPACE))) >= width


def check_break(rules, pieces, t, width, fault, breaks, index):
    line, mode = rules.line, rules.mode
    a, b = pieces[t]
    place = rules.place_at(b, pieces[t + 1][0])
    if place is None:
        return
    breaks.append(Break(index, line, place.start))

    def excused(keeps):
        begin, finish = rules.unit_around(place, keeps)
        return rules.width(begin, finish) > width

    def kinsoku(p):
        return p.bracket_ok and p.kinsoku_ok

    def word(p):
        return kinsoku(p) and p.word_ok

    around = f"{line[max(0, place.end - 6):place.end]!r} | {line[place.start:place.start + 6]!r}"
    if not place.bracket_ok:
        if not excused(kinsoku):
            fault("bracket", t, f"a break between {around}")
    elif not place.kinsoku_ok:
        if not excused(kinsoku):
            fault("kinsoku", t, f"a break between {around}")
    elif not place.word_ok:
        if not excused(word):
            fault("word_split", t, f"a break inside a word: {around}")
    elif not place.allowed(mode):
        if not excused(lambda p: p.allowed(mode)):
            fault("phrase", t, f"a break off the phrase boundaries: {around}")
    else:
        following = rules.next_allowed(place)
        if rules.width(place.start, following) <= width and rules.fits(a, following, width):
            fault("early", t, f"{line[place.start:following]!r} would have fitted: "
                              f"{rules.width(a, following)} of {width}")
