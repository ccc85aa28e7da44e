#!/usr/bin/env python3
"""The Python module kamiori beside textwrap, and on two threads beside one,
measured side by side in one run (the calls take turns, round after round;
medians and their ratios are printed):

  (a) kamiori.fill on a 1 MB Japanese text of short lines against
      textwrap.fill on the same text at the same width (50; textwrap counts
      characters and fills the text as one paragraph);
  (b) Wrapper.fill on 100,000 strings of 40 characters, one call each,
      against textwrap.TextWrapper.fill (fresh str objects every round, so
      that no UTF-8 form is cached from the round before);
  (c) two threads, each calling Wrapper.fill on its own half of the text of
      (a), against one thread doing both halves: the throughput of the two;
      and the same with Wrapper.rebreak on the halves' UTF-8 bytes.

usage: python3 bench/python_bench.py [ROUNDS (5)] [SEED (1)]
Imports kamiori from KAMIORI_BUILD_DIR/python (default build/python).
"""

import os
import random
import statistics
import sys
import textwrap
import threading
import time
from pathlib import Path

root = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(Path(os.environ.get("KAMIORI_BUILD_DIR", root / "build")) / "python"))

import kamiori  # noqa: E402
from cli_make_text import short_line  # noqa: E402

WIDTH = 50


def short_lines_text(rng, size_bytes):
    """Lines of 5 to 120 characters, a fifth ASCII, of about size_bytes
    bytes of UTF-8 (cli_make_text.py's short-lines shape)."""
    lines, size = [], 0
    while size < size_bytes:
        line = short_line(rng)
        lines.append(line)
        size += len(line.encode("utf-8")) + 1
    return "\n".join(lines) + "\n"


def strings_of(rng, count, length):
    """count strings of exactly length characters, mixed as short lines."""
    pool = short_lines_text(rng, 200_000).replace("\n", "")
    starts = [rng.randrange(len(pool) - length) for _ in range(count)]
    return [pool[start:start + length].encode("utf-8") for start in starts]


def timed(work):
    start = time.perf_counter()
    work()
    return time.perf_counter() - start


def load():
    return "load average " + " ".join(f"{figure:.1f}" for figure in os.getloadavg())


def side_by_side(rounds, contenders):
    """Each contender's median seconds; in turns, so the machine's load
    falls on both alike."""
    times = {name: [] for name in contenders}
    for _ in range(rounds):
        for name, (prepare, work) in contenders.items():
            prepared = prepare()
            times[name].append(timed(lambda: work(prepared)))
    return {name: statistics.median(seconds) for name, seconds in times.items()}


def in_threads(*works):
    threads = [threading.Thread(target=work) for work in works]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 1)
    print(f"kamiori {kamiori.__version__} in {kamiori.__file__}; Python {sys.version.split()[0]}; {rounds} rounds; "
          f"{os.cpu_count()} cores, {load()}")

    text = short_lines_text(rng, 1 << 20)
    fresh_text = lambda: text.encode("utf-8").decode("utf-8")  # noqa: E731
    a = side_by_side(rounds, {
        "kamiori.fill": (fresh_text, lambda t: kamiori.fill(t, WIDTH)),
        "textwrap.fill": (fresh_text, lambda t: textwrap.fill(t, WIDTH)),
    })
    print(f"(a) 1 MB of short lines: kamiori.fill {a['kamiori.fill'] * 1e3:.1f} ms, "
          f"textwrap.fill {a['textwrap.fill'] * 1e3:.1f} ms: {a['textwrap.fill'] / a['kamiori.fill']:.1f} times faster"
          " (target 30)")

    strings = strings_of(rng, 100_000, 40)
    fresh_strings = lambda: [s.decode("utf-8") for s in strings]  # noqa: E731
    wrapper, text_wrapper = kamiori.Wrapper(WIDTH), textwrap.TextWrapper(WIDTH)
    b = side_by_side(rounds, {
        "Wrapper.fill": (fresh_strings, lambda ss: [wrapper.fill(s) for s in ss]),
        "TextWrapper.fill": (fresh_strings, lambda ss: [text_wrapper.fill(s) for s in ss]),
    })
    per_call = {name: seconds / len(strings) * 1e6 for name, seconds in b.items()}
    print(f"(b) 100,000 strings of 40 characters: Wrapper.fill {per_call['Wrapper.fill']:.2f} µs a call, "
          f"TextWrapper.fill {per_call['TextWrapper.fill']:.2f} µs: "
          f"{b['TextWrapper.fill'] / b['Wrapper.fill']:.1f} times faster (target 5)")

    # Two halves of the text, cut at a line break, each re-broken `repeats`
    # times: by one thread one after the other, or by a thread each. The
    # same on the halves' UTF-8 bytes through Wrapper.rebreak, beside it,
    # shows what the engine itself gains.
    repeats = 10
    cut = text.index("\n", len(text) // 2) + 1

    def halves():
        return fresh_text()[:cut], fresh_text()[cut:]

    def byte_halves():
        return text[:cut].encode("utf-8"), text[cut:].encode("utf-8")

    def one_thread(call):
        return lambda pair: [call(half) for _ in range(repeats) for half in pair]

    def two_threads(call):
        return lambda pair: in_threads(*[lambda half=half: [call(half) for _ in range(repeats)] for half in pair])

    # How many cores the two threads kept busy: about one where the GIL (or
    # the machine's load) keeps them from running at once.
    pair = halves()
    wall, cpu = time.perf_counter(), time.process_time()
    two_threads(wrapper.fill)(pair)
    busy = (time.process_time() - cpu) / (time.perf_counter() - wall)

    c = side_by_side(rounds, {
        "fill, one thread": (halves, one_thread(wrapper.fill)),
        "fill, two threads": (halves, two_threads(wrapper.fill)),
        "rebreak, one thread": (byte_halves, one_thread(wrapper.rebreak)),
        "rebreak, two threads": (byte_halves, two_threads(wrapper.rebreak)),
    })
    megabytes = repeats * len(text.encode("utf-8")) / (1 << 20)
    for call in ("fill", "rebreak"):
        one, two = c[f"{call}, one thread"], c[f"{call}, two threads"]
        print(f"(c) {call} on two halves, {megabytes:.0f} MB: one thread {megabytes / one:.0f} MB/s, "
              f"two threads {megabytes / two:.0f} MB/s: {one / two:.2f} times the throughput"
              + (f" (target 1.6; {busy:.2f} cores busy)" if call == "fill" else " (the engine on bytes)"))
    print(load())

if __name__ == "__main__":
    main()
