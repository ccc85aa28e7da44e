#!/usr/bin/python3
"""The checker's own test, without kamiori: lines of the corpus laid out by
the rules (reference_layout.py) must pass every check, and each layout
spoilt in one known way must be reported under that property and no other.

    checker_faults.py --node NODE --npm-prefix DIR FILE...

Each fault is made at the first few places of the corpus where it can be
made cleanly (chosen by where it lies, never by what the checker says).
"""
import argparse
import sys

from layout_check import check_text
from line_rules import ANY_HANGS, CLOSING, NO_START, SPACE, LineRules, Mode, is_narrow, opens
from phrase_model import phrase_boundaries
from reference_layout import lay_out, render
from reflow_input import is_kana_or_kanji

WIDTHS = (12, 20, 36, 50)
MODES = [Mode(phrases=phrases, fit=fit, kinsoku=kinsoku, reflow=reflow)
         for kinsoku in ("window", "jis")
         for phrases, fit, reflow in ((False, False, False), (True, False, False),
                                      (True, True, False), (False, False, True))]
SPOTS = 5        # places each fault is made at, at least
SPOTS_A_MODE = 2  # and at most this many under one mode, so that they differ


def break_after(rules, pieces, t):
    return rules.place_at(pieces[t][1], pieces[t + 1][0])


def starts_allowed(rules, pieces, t):
    """True when piece t begins the line or follows an allowed break."""
    if t == 0:
        return True
    place = break_after(rules, pieces, t - 1)
    return place is not None and place.allowed(rules.mode)


def fits_flat(rules, a, b, width):
    """Fits without a hung mark."""
    return rules.width(a, b) <= width


# Each spoiler returns the spoilt result's text, or None where this layout
# has no clean place for its fault.

def change_a_character(rules, pieces, width):
    if len(pieces) < 2:
        return None
    a, b = pieces[0]
    for k in range(a, b):
        if is_kana_or_kanji(rules.line[k]):
            other = "い" if rules.line[k] == "あ" else "あ"
            return render(rules.line, pieces).replace(rules.line[:k] + rules.line[k], rules.line[:k] + other, 1)
    return None


def keep_space_at_end(rules, pieces, width):
    for t in range(len(pieces) - 1):
        (a, b), a2 = pieces[t], pieces[t + 1][0]
        if b < a2 and fits_flat(rules, a, b + 1, width):
            return render(rules.line, pieces[:t] + [(a, b + 1)] + pieces[t + 1:])
    return None


def keep_space_at_start(rules, pieces, width):
    for t in range(len(pieces) - 1):
        b, (a2, b2) = pieces[t][1], pieces[t + 1]
        end = max(a2, rules.content_end) if t + 2 == len(pieces) else b2
        if b < a2 and fits_flat(rules, a2 - 1, end, width):
            return render(rules.line, pieces[:t + 1] + [(a2 - 1, b2)] + pieces[t + 2:])
    return None


def put_spaces_on_a_line(rules, pieces, width):
    for t in range(len(pieces) - 1):
        b, a2 = pieces[t][1], pieces[t + 1][0]
        if b < a2:
            return render(rules.line, pieces[:t + 1] + [(b, a2)] + pieces[t + 1:])
    return None


def split_a_word(rules, pieces, width):
    t = len(pieces) - 1
    a, b = pieces[t]
    if not starts_allowed(rules, pieces, t) or not fits_flat(rules, a, rules.content_end, width):
        return None
    line = rules.line
    for m in range(a + 2, rules.content_end):
        if line[m - 1].isascii() and line[m - 1].isalnum() and line[m].isascii() and line[m].isalnum():
            return render(line, pieces[:t] + [(a, m), (m, b)])
    return None


def move_opening_bracket_to_end(rules, pieces, width):
    line, t = rules.line, len(pieces) - 2
    if t < 0 or not starts_allowed(rules, pieces, t):
        return None
    (a, b), (a2, b2) = pieces[t], pieces[t + 1]
    if (opens(line, a2) and not is_narrow(line[a2]) and a2 + 1 < rules.content_end
            and line[a2 + 1] != SPACE and fits_flat(rules, a, a2 + 1, width)):
        return render(line, pieces[:t] + [(a, a2 + 1), (a2 + 1, b2)])
    return None


def begin_with_a_no_start_mark(rules, pieces, width):
    line, t = rules.line, len(pieces) - 1
    a, b = pieces[t]
    if rules.mode.kinsoku != "jis" or not starts_allowed(rules, pieces, t) \
            or not fits_flat(rules, a, rules.content_end, width):
        return None
    for m in range(a + 2, rules.content_end):
        c = line[m]
        if (c in NO_START["jis"] and not is_narrow(c) and c not in CLOSING
                and line[m - 1] != SPACE and not opens(line, m - 1)):
            return render(line, pieces[:t] + [(a, m), (m, b)])
    return None


def move_off_a_phrase_boundary(rules, pieces, width):
    line = rules.line
    if not rules.mode.phrases:
        return None
    for t in range(len(pieces) - 1):
        (a, b), (a2, b2) = pieces[t], pieces[t + 1]
        if (b != a2 or is_narrow(line[b - 1]) or is_narrow(line[b]) or not starts_allowed(rules, pieces, t)
                or not starts_allowed(rules, pieces, t + 1)):
            continue
        m = b - 1
        earlier = rules.by_end.get(m)
        last = t + 2 == len(pieces)
        end = max(a2, rules.content_end) if last else b2
        if (m > a and earlier is not None and earlier.start == m and earlier.bracket_ok
                and earlier.kinsoku_ok and earlier.word_ok and not earlier.phrase_ok
                and fits_flat(rules, a, b, width) and fits_flat(rules, m, end, width)):
            return render(line, pieces[:t] + [(a, m), (m, b2)] + pieces[t + 2:])
    return None


def end_a_unit_early(rules, pieces, width):
    t = len(pieces) - 2
    if t < 0:
        return None
    (a, b), b2 = pieces[t], pieces[t + 1][1]
    here = break_after(rules, pieces, t)
    if here is None or not here.allowed(rules.mode):
        return None
    earlier = [p for p in rules.places if a < p.end < here.end and p.allowed(rules.mode)]
    if earlier and fits_flat(rules, earlier[-1].start, rules.content_end, width):
        return render(rules.line, pieces[:t] + [(a, earlier[-1].end), (earlier[-1].start, b2)])
    return None


def overfill_a_line(rules, pieces, width):
    t = len(pieces) - 2
    if t < 0:
        return None
    a, b2 = pieces[t][0], pieces[t + 1][1]
    here = break_after(rules, pieces, t)
    if here is None or not here.allowed(rules.mode):
        return None
    later = [p for p in rules.places if p.end > here.end and p.allowed(rules.mode)]
    if later and rules.line[later[0].end - 1] not in ANY_HANGS:
        return render(rules.line, pieces[:t] + [(a, later[0].end), (later[0].start, b2)])
    return None


SPOILERS = [
    (change_a_character, "bytes"),
    (keep_space_at_end, "break_space"),
    (keep_space_at_start, "break_space"),
    (put_spaces_on_a_line, "space_line"),
    (split_a_word, "word_split"),
    (move_opening_bracket_to_end, "bracket"),
    (begin_with_a_no_start_mark, "kinsoku"),
    (move_off_a_phrase_boundary, "phrase"),
    (end_a_unit_early, "early"),
    (overfill_a_line, "width"),
]


def layouts(lines, boundaries):
    """Every line under every mode at every width, laid out by the rules."""
    for mode in MODES:
        for width in WIDTHS:
            for line, bounds in zip(lines, boundaries):
                rules = LineRules(line, mode, bounds)
                yield rules, lay_out(rules, width), width, bounds


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--node", required=True)
    parser.add_argument("--npm-prefix", required=True)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    lines = [line for f in args.files for line in open(f, encoding="utf-8").read().split("\n")[:-1] if line]
    boundaries = phrase_boundaries(args.node, args.npm_prefix, lines)
    failures = 0

    clean = spoilt = 0
    found = {spoiler: 0 for spoiler, _ in SPOILERS}
    found_in_mode = {}
    for rules, pieces, width, bounds in layouts(lines, boundaries):
        faults, _ = check_text([rules.line], render(rules.line, pieces), rules.mode, width, [bounds])
        clean += 1
        if faults:
            failures += 1
            print(f"FAIL the rules' own layout of {rules.line!r} ({rules.mode} -w {width}) "
                  f"was reported: {[(f.prop, f.why) for f in faults]}")
        for spoiler, prop in SPOILERS:
            if found_in_mode.get((spoiler, rules.mode), 0) >= SPOTS_A_MODE:
                continue
            result = spoiler(rules, pieces, width)
            if result is None:
                continue
            found[spoiler] += 1
            found_in_mode[spoiler, rules.mode] = found_in_mode.get((spoiler, rules.mode), 0) + 1
            spoilt += 1
            faults, _ = check_text([rules.line], result, rules.mode, width, [bounds])
            reported = sorted({f.prop for f in faults})
            if reported != [prop]:
                failures += 1
                print(f"FAIL {spoiler.__name__} on {rules.line!r} ({rules.mode} -w {width}) "
                      f"was reported as {reported}, not [{prop!r}]:\n{result}")
    for spoiler, prop in SPOILERS:
        if found[spoiler] < SPOTS:
            failures += 1
            print(f"FAIL {spoiler.__name__}: only {found[spoiler]} places in the corpus to make it")
        else:
            print(f"ok   {spoiler.__name__}: reported as {prop} at {found[spoiler]} places")

    failures += check_fault_then_more(lines, boundaries)
    print(f"{clean} layouts by the rules checked, {spoilt} spoilt ones")
    return 1 if failures else 0


def check_fault_then_more(lines, boundaries):
    """A changed character in one line must not hide a fault further on."""
    mode, width = Mode(), 20
    picked = [(line, b) for line, b in zip(lines, boundaries) if LineRules(line, mode, b).width(0, len(line)) > 3 * width][:3]
    texts = []
    for k, (line, bounds) in enumerate(picked):
        rules = LineRules(line, mode, bounds)
        pieces = lay_out(rules, width)
        spoil = {0: change_a_character, 2: put_spaces_on_a_line}.get(k)
        texts.append(spoil(rules, pieces, width) if spoil else render(line, pieces))
    faults, _ = check_text([p[0] for p in picked], "".join(texts), mode, width, [p[1] for p in picked])
    reported = [(f.prop, f.line_index) for f in faults]
    if reported != [("bytes", 0), ("space_line", 2)]:
        print(f"FAIL a changed character and a line of spaces three lines apart were reported as {reported}")
        return 1
    print("ok   a changed character in one line, a line of spaces two lines on: both reported")
    return 0


if __name__ == "__main__":
    sys.exit(main())
