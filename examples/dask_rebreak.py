#!/usr/bin/env python3
"""Re-breaks every line (record) of a set of text files in parallel with
Dask, one kamiori call per record, and writes each file's result under the
same name into OUTPUT_DIR.

usage: dask_rebreak.py [-w N] [--OPTION[=VALUE]]... [--encoding CODEC]
                       [--scheduler threads|processes|synchronous]
                       OUTPUT_DIR FILE...

Each --OPTION is kamiori's (--words, --kinsoku=jis, --measure=columns,
...). --encoding is the files' Python codec (utf-8 by default), which reads
and writes them. Each file is a partition of a Dask bag, its lines its
records; every record is re-broken on its own, so options that join lines
(--reflow) join nothing, and a last line without a line break gets LF.
The threads scheduler runs the records in parallel too: kamiori releases the
GIL while it works. With processes the Wrapper is pickled to the workers.

The work per record is a plain function of a str, the same in any engine's
workers: Spark's rdd.mapPartitions(lambda rows: map(wrapper.fill, rows)),
pandas' series.map(wrapper.fill).
"""

import argparse
from pathlib import Path

import dask
import dask.bag

import kamiori


def write_records(records, path, encoding):
    # newline="": the records' own line ends, CR LF too, are written as
    # they are.
    with open(path, "w", encoding=encoding, newline="") as out:
        out.writelines(records)
    return path


def rebreak_files(paths, output_dir, wrapper, encoding="utf-8", scheduler="threads"):
    """Re-breaks each line of each file with wrapper.fill and writes the
    results into output_dir; gives the paths written."""
    paths = [Path(path) for path in paths]
    # linedelimiter="\n": records end at LF and keep what ends them (a CR
    # before it too); one partition a file, in order.
    records = dask.bag.read_text([str(path) for path in paths], encoding=encoding, linedelimiter="\n")
    rebroken = records.map(wrapper.fill)
    writes = [
        dask.delayed(write_records)(partition, Path(output_dir) / path.name, encoding)
        for partition, path in zip(rebroken.to_delayed(), paths)
    ]
    return dask.compute(*writes, scheduler=scheduler)


def kamiori_options(args):
    """--name[=value] as kamiori's keywords: --kinsoku=jis is kinsoku="jis",
    --words is words=True."""
    options = {}
    for arg in args:
        if not arg.startswith("--"):
            raise SystemExit(f"dask_rebreak.py: not an option: {arg}")
        name, given, value = arg[2:].partition("=")
        options[name.replace("-", "_")] = value if given else True
    return options


def main():
    parser = argparse.ArgumentParser(description="Re-breaks every line of text files in parallel with Dask.")
    parser.add_argument("-w", "--width", type=int, default=50)
    parser.add_argument("--encoding", default="utf-8", help="the files' Python codec")
    parser.add_argument("--scheduler", default="threads", choices=["threads", "processes", "synchronous"])
    parser.add_argument("output_dir", type=Path)
    parser.add_argument("files", nargs="+", type=Path)
    args, rest = parser.parse_known_args()
    try:
        wrapper = kamiori.Wrapper(args.width, **kamiori_options(rest))
    except kamiori.Error as error:
        raise SystemExit(f"dask_rebreak.py: {error}")
    args.output_dir.mkdir(parents=True, exist_ok=True)
    for path in rebreak_files(args.files, args.output_dir, wrapper, args.encoding, args.scheduler):
        print(path)


if __name__ == "__main__":
    main()
