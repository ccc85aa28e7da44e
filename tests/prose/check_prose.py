#!/usr/bin/python3
"""Runs kamiori over the prose corpus with --words, --phrases,
--phrases --fit and --reflow, each with and without --kinsoku jis, at
several widths, and checks every break of every result (layout_check.py).

    check_prose.py --kamiori BIN --node NODE --npm-prefix DIR FILE...

Prints the faults by option set and property, a few of each with the input
line, the width and the lines at fault, and the share of the breaks under
--kinsoku jis that ICU's strict Japanese line breaking allows. Exits 1 on
any fault or when that share is below its floor.
"""
import argparse
import collections
import os
import subprocess
import sys

import icu

from layout_check import PROPERTIES, check_text
from line_rules import HANGS, Mode, char_width
from phrase_model import phrase_boundaries
from reflow_input import WRAP_WIDTHS, reflow_text

MODES = [Mode(phrases=phrases, fit=fit, kinsoku=kinsoku, reflow=reflow)
         for kinsoku in ("window", "jis")
         for phrases, fit, reflow in ((False, False, False), (True, False, False),
                                      (True, True, False), (False, False, True))]

# ICU's rules (UAX #14, strict) refuse some breaks that ours make: before a
# word that begins with a slash or a dot (no break before "/" or "...",
# even after a space), inside a word wider than the line, and before an
# opening bracket after a straight quote and a space. Laid out by our rules
# alone (reference_layout.py), this corpus gets 97.8% of its breaks under
# --kinsoku jis allowed by ICU, and the results of kamiori 1.2.0 96.6%; a
# result far below those breaks lines where neither set of rules would.
ICU_FLOOR = 0.90


def run(kamiori, text, options):
    done = subprocess.run([kamiori, *options], input=text.encode(), capture_output=True)
    if done.returncode != 0:
        sys.exit(f"kamiori {' '.join(options)} failed ({done.returncode}): {done.stderr.decode()}")
    return done.stdout.decode()


def check_widths(kamiori, lines):
    """The widths line_rules counts must be those of the binary for every
    character of the corpus: three of each at width 2 with --fit (rules of
    the window's own, untouched by --words) give one line of two when it
    counts one, three lines when it counts two."""
    chars = sorted(set("".join(lines)) - set(" ") - HANGS["window"])
    got = run(kamiori, "".join(c * 3 + "\n" for c in chars), ["--fit", "-w", "2"])
    expected = "".join(c * 2 + "\n" + c + "\n" if char_width(c) == 1 else (c + "\n") * 3 for c in chars)
    if got != expected:
        wrong = [c for c in chars if (c * 2 + "\n" in got) != (char_width(c) == 1)]
        sys.exit(f"the checker counts these characters otherwise than kamiori: {wrong}")


class IcuLines:
    """Where ICU's line break iterator (ja@lb=strict) lets a line begin."""

    def __init__(self):
        self.iterator = icu.BreakIterator.createLineInstance(icu.Locale("ja@lb=strict"))
        self.cache = {}

    def starts(self, line):
        if line not in self.cache:
            self.iterator.setText(line)
            units = set(self.iterator)
            starts, unit = set(), 0
            for index, char in enumerate(line):
                if unit in units:
                    starts.add(index)
                unit += 2 if ord(char) > 0xFFFF else 1
            self.cache[line] = starts
        return self.cache[line]


def show(fault, mode, width, name, inputs):
    line = inputs[fault.line_index]
    where = (f"expected line {fault.line_index + 1}" if mode.reflow else f"line {fault.line_index + 1}")
    out = [f"[{fault.prop}] kamiori {mode} -w {width}: {name}, {where}",
           f"  input:  {line}", f"  why:    {fault.why}"]
    out += [f"  output: |{o}|" for o in fault.output]
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--kamiori", required=True)
    parser.add_argument("--node", required=True)
    parser.add_argument("--npm-prefix", required=True)
    parser.add_argument("--widths", default="12,20,36,50,72")
    parser.add_argument("--examples", type=int, default=1, help="faults shown of each property and option set")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    widths = [int(w) for w in args.widths.split(",")]

    texts = {os.path.basename(f): open(f, encoding="utf-8").read().split("\n")[:-1] for f in args.files}
    check_widths(args.kamiori, [line for lines in texts.values() for line in lines])
    icu_lines = IcuLines()
    counts = collections.defaultdict(collections.Counter)
    examples = collections.defaultdict(list)
    icu_allowed = icu_total = 0
    for index, (name, lines) in enumerate(texts.items()):
        boundaries = phrase_boundaries(args.node, args.npm_prefix, lines)
        for mode in MODES:
            if mode.reflow:
                inputs, source = reflow_text(lines, WRAP_WIDTHS[index % len(WRAP_WIDTHS)], mode)
                bounds = None
            else:
                inputs, source, bounds = lines, "".join(line + "\n" for line in lines), boundaries
            for width in widths:
                result = run(args.kamiori, source, [*mode.options(), "-w", str(width)])
                faults, breaks = check_text(inputs, result, mode, width, bounds)
                for fault in faults:
                    counts[str(mode)][fault.prop] += 1
                    if len(examples[str(mode), fault.prop]) < args.examples:
                        examples[str(mode), fault.prop].append(show(fault, mode, width, name, inputs))
                if mode.kinsoku == "jis":
                    icu_total += len(breaks)
                    icu_allowed += sum(b.start in icu_lines.starts(b.line) for b in breaks)

    lines_in = sum(len(lines) for lines in texts.values())
    print(f"kamiori {args.kamiori}: {lines_in} lines of {len(texts)} files, widths {' '.join(map(str, widths))}")
    print()
    print(f"{'faults':32}" + "".join(f"{p:>12}" for p in PROPERTIES))
    for mode in MODES:
        print(f"{str(mode):32}" + "".join(f"{counts[str(mode)][p]:>12}" for p in PROPERTIES))
    share = icu_allowed / icu_total if icu_total else 1.0
    print()
    print(f"ICU (ja@lb=strict) allows {icu_allowed} of the {icu_total} breaks made under --kinsoku jis:"
          f" {share:.1%} (floor {ICU_FLOOR:.0%})")
    for (mode, prop), shown in sorted(examples.items(), key=lambda e: (PROPERTIES.index(e[0][1]), e[0][0])):
        print()
        print("\n\n".join(shown))
    failed = sum(sum(c.values()) for c in counts.values())
    if failed or share < ICU_FLOOR:
        print(f"\n{failed} faults" + ("; ICU's share below its floor" if share < ICU_FLOOR else ""))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
