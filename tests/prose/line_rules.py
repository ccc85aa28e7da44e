"""Where a line of text may end, as the rules for --words, --phrases and
--reflow say, written from their description and not from the engine: the
classes of characters, the widths they count, and for one line of the input
each place a break may fall, with the rules it keeps.

A place is a pair (end, start) of character indices: the line before it
ends at `end` and the next one begins at `start`. At ASCII spaces the place
is the whole run of them (the spaces go); elsewhere end == start.
"""
from dataclasses import dataclass

SPACE = " "

OPENING = set("（「『【〔［｛〈《([{〘〖〝‘“｢")
CLOSING = set("）」』】〕］｝〉》)]}〙〗〟’”｣")
STRAIGHT_QUOTES = set("\"'")

# Characters that never begin a line, besides the closing brackets: the
# marks the window hangs, or the sets of JIS X 4051 with --kinsoku jis.
NO_START = {
    "window": set("、。,."),
    "jis": set("ゝゞヽヾ々〻ーｰ"
               "ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
               "・：；！？‼⁇⁈⁉:;!?、。，．｡､,."
               "‐〜～゠–")
           | {chr(c) for c in range(0x31F0, 0x3200)}
           | {chr(c) for c in range(0xFF67, 0xFF70)},
}
# With --kinsoku jis two of these in a row stay together.
DOUBLED = set("…‥—―")
# Marks that may hang past the width at a line's end (not with --fit).
HANGS = {"window": set("、。）,.)"), "jis": set("、。，．,.）)")}
ANY_HANGS = HANGS["window"] | HANGS["jis"]


def is_narrow(char):
    """A character of a word: ASCII letters, digits and punctuation, and the
    Latin letters of U+00C0..U+024F but for × and ÷."""
    code = ord(char)
    return 0x21 <= code <= 0x7E or (0xC0 <= code <= 0x24F and code not in (0xD7, 0xF7))


def char_width(char):
    """Code page 932 bytes: 2 when the character's form is double-byte (its
    lead byte 81..9F or E0..EF), else 1; one without a form counts 1.
    Python's codec also writes forms that read back as another character
    (〜 as ～'s 81 60); kamiori counts those 1, as it does one without a
    form (check_prose.py asks it about every character of the corpus)."""
    try:
        form = char.encode("cp932")
    except UnicodeEncodeError:
        return 1
    if form.decode("cp932") != char:
        return 1
    return 2 if len(form) == 2 and (0x81 <= form[0] <= 0x9F or 0xE0 <= form[0] <= 0xEF) else 1


def opens(line, i):
    """True when line[i] is an opening bracket or quote (a straight quote
    after a space or at the line's start)."""
    c = line[i]
    return c in OPENING or (c in STRAIGHT_QUOTES and (i == 0 or line[i - 1] == SPACE))


def closes(line, i):
    """True when line[i] is a closing bracket or quote (a straight quote not
    after a space)."""
    c = line[i]
    return c in CLOSING or (c in STRAIGHT_QUOTES and i > 0 and line[i - 1] != SPACE)


@dataclass(frozen=True)
class Mode:
    """What a run of kamiori was asked: the options the rules depend on."""
    phrases: bool = False
    fit: bool = False
    kinsoku: str = "window"
    reflow: bool = False

    def options(self):
        out = ["--reflow"] if self.reflow else ["--phrases"] if self.phrases else ["--words"]
        if self.fit:
            out.append("--fit")
        if self.kinsoku != "window":
            out += ["--kinsoku", self.kinsoku]
        return out

    def __str__(self):
        return " ".join(self.options())


@dataclass(frozen=True)
class Place:
    end: int
    start: int
    bracket_ok: bool   # no opening mark ends the line, no closing one begins the next
    kinsoku_ok: bool   # no character that never begins a line begins it; no doubled dash split
    word_ok: bool      # not inside a run of narrow characters
    phrase_ok: bool    # at a phrase boundary, a space or a word's edge

    def allowed(self, mode):
        return self.bracket_ok and self.kinsoku_ok and self.word_ok and (self.phrase_ok or not mode.phrases)


class LineRules:
    """One line of the input under one mode: its places, in order, and the
    widths of its stretches."""

    def __init__(self, line, mode, phrase_boundaries=()):
        self.line = line
        self.mode = mode
        self.n = len(line)
        self.content_end = len(line.rstrip(SPACE))
        self.prefix = [0]
        for c in line:
            self.prefix.append(self.prefix[-1] + char_width(c))
        self.boundaries = self._adjusted(phrase_boundaries)
        self.places = self._places()
        self.by_end = {p.end: p for p in self.places}

    def width(self, a, b):
        return self.prefix[b] - self.prefix[a]

    def _closing_mark(self, i):
        return closes(self.line, i) or self.line[i] in NO_START[self.mode.kinsoku] or self.line[i] in ANY_HANGS

    def _adjusted(self, boundaries):
        """Phrase boundaries, one right after an opening mark moved before
        it and one right before a closing mark moved after it."""
        out = set()
        for b in boundaries:
            while 0 < b < self.n and opens(self.line, b - 1):
                b -= 1
            while 0 < b < self.n and self._closing_mark(b):
                b += 1
            if 0 < b < self.n:
                out.add(b)
        return out

    def _places(self):
        line, places = self.line, []
        i = 1
        while i < self.n:
            if line[i] == SPACE:
                j = i
                while j < self.n and line[j] == SPACE:
                    j += 1
                if line[i - 1] != SPACE and j < self.n:
                    places.append(self._place(i, j))
                i = j + 1
                continue
            if line[i - 1] != SPACE:
                places.append(self._place(i, i))
            i += 1
        return places

    def _place(self, end, start):
        line, mode = self.line, self.mode
        before, after = line[end - 1], line[start]
        bracket_ok = not opens(line, end - 1) and not closes(line, start)
        kinsoku_ok = (after not in NO_START[mode.kinsoku] or self._begins_word(start)) and not (
            mode.kinsoku == "jis" and end == start and before == after and after in DOUBLED)
        at_space = end < start
        word_ok = at_space or not (is_narrow(before) and is_narrow(after))
        phrase_ok = at_space or is_narrow(before) != is_narrow(after) or end in self.boundaries
        return Place(end, start, bracket_ok, kinsoku_ok, word_ok, phrase_ok)

    def _begins_word(self, i):
        """True when line[i] begins a word of two or more narrow characters:
        its marks (the dot of ".interp", "...") are the word's, not marks
        that hang."""
        return (is_narrow(self.line[i]) and i + 1 < self.n and is_narrow(self.line[i + 1])
                and (i == 0 or not is_narrow(self.line[i - 1])))

    def place_at(self, end, start):
        """The place of a break the output made, its kept spaces passed over
        (those are a fault of their own), or None where it is no place at all
        (inside the indentation or the line's own trailing spaces)."""
        while end > 0 and self.line[end - 1] == SPACE:
            end -= 1
        while start < self.n and self.line[start] == SPACE:
            start += 1
        return self.by_end.get(end) if end > 0 and start < self.n else None

    def unit_around(self, place, keeps):
        """The stretch between the places before and after `place` that keep
        the rules `keeps` picks: the unit that a break at `place` cuts."""
        begin, finish = 0, self.content_end
        for p in self.places:
            if p.end < place.end and keeps(p):
                begin = p.start
            elif p.end > place.end and keeps(p):
                finish = p.end
                break
        return begin, finish

    def next_allowed(self, place):
        """Where the line could end next after `place`: the next allowed
        place's end, or the end of the line's text."""
        for p in self.places:
            if p.end > place.end and p.allowed(self.mode):
                return p.end
        return self.content_end

    def fits(self, a, b, width):
        """True when the characters a..b fit on a line, a mark at their end
        hanging past the width where the mode lets it."""
        if self.width(a, b) <= width:
            return True
        return (not self.mode.fit and b > a and self.line[b - 1] in HANGS[self.mode.kinsoku]
                and self.width(a, b - 1) <= width)
