"""examples/dask_rebreak.py on Dask's local schedulers over a few small
files: each file's result is each of its lines re-broken by the module, and
what the command line makes of the whole file."""

import os
import random
import subprocess
import sys
from pathlib import Path

import pytest

import kamiori
from command_line import run_binary
from random_texts import random_text

EXAMPLE = Path(os.environ["KAMIORI_SOURCE_DIR"]) / "examples" / "dask_rebreak.py"


def write_files(directory, encoding):
    """Files of random lines, with one kind of line end each (the command
    line gives the whole result the first one's) and a final one."""
    rng = random.Random(encoding)
    files = {}
    for number in range(4):
        text = random_text(rng, rng.choice([0, 50, 500, 3000]), cp932=encoding == "cp932").replace("\r", "")
        if not text.endswith("\n"):
            text += "\n"
        if number % 2:
            text = text.replace("\n", "\r\n")
        if number == 3 and encoding == "utf-8":
            text = "\ufeff" + text
        path = directory / f"part{number}.txt"
        path.write_bytes(text.encode(encoding))
        files[path] = text
    return files


@pytest.mark.parametrize("scheduler", ["threads", "processes"])
@pytest.mark.parametrize(
    "encoding, options", [("utf-8", {"words": True, "kinsoku": "jis"}), ("cp932", {"fit": True, "measure": "columns"})]
)
def test_files_rebroken_record_by_record(tmp_path, scheduler, encoding, options):
    files = write_files(tmp_path, encoding)
    out = tmp_path / "out"
    args = [f"--{name}" if value is True else f"--{name}={value}" for name, value in options.items()]
    subprocess.run(
        [sys.executable, str(EXAMPLE), "-w", "14", *args, "--encoding", encoding, "--scheduler", scheduler, str(out),
         *map(str, files)],
        check=True, capture_output=True, timeout=300,
    )
    wrapper = kamiori.Wrapper(14, **options)
    for path, text in files.items():
        result = (out / path.name).read_bytes()
        # Records end at LF, a CR before it theirs too.
        records = [line + "\n" for line in text.split("\n")[:-1]]
        expected = "".join(map(wrapper.fill, records))
        assert result == expected.encode(encoding)
        run = run_binary(path.read_bytes(), width=14, encoding=encoding, **options)
        assert run.status == 0, run.message
        assert result == run.output
