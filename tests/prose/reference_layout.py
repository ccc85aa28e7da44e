"""Lines laid out by the rules as line_rules.py reads them: each line ends
at the last allowed place that fits; a unit wider than a line is cut at the
last place that fits and keeps the weaker rules (no word split, then no
kinsoku), else after any character. The checker's own tests mutate these
layouts; an unmutated one must pass every check."""
from line_rules import SPACE


def lay_out(rules, width):
    """The spans (a, b) of rules.line, one a line of the result."""
    line, mode = rules.line, rules.mode
    pieces, a = [], 0
    while True:
        if rules.fits(a, rules.content_end, width):
            pieces.append((a, rules.n))
            return pieces
        candidates = [p for p in rules.places if p.end > a and rules.fits(a, p.end, width)]
        for keeps in (lambda p: p.allowed(mode),
                      lambda p: p.bracket_ok and p.kinsoku_ok and p.word_ok,
                      lambda p: p.bracket_ok and p.kinsoku_ok):
            chosen = [p for p in candidates if keeps(p)]
            if chosen:
                end, start = chosen[-1].end, chosen[-1].start
                break
        else:
            end = max((e for e in range(a + 1, rules.content_end)
                       if rules.fits(a, e, width) and SPACE not in line[e - 1:e + 1]), default=a + 1)
            start = end
            while start < rules.n and line[start] == SPACE:
                start += 1
        pieces.append((a, end))
        a = start


def render(line, pieces):
    return "".join(line[a:b] + "\n" for a, b in pieces)
