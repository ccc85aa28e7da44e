"""The command-line tool kamiori of the same build (KAMIORI_BINARY), run on
bytes with the options that the module takes as keywords."""

import os
import subprocess
from dataclasses import dataclass
from typing import Optional


@dataclass
class BinaryRun:
    status: int
    output: bytes
    message: str  # standard error


def command_line(options):
    """The command line's arguments for the module's keywords, written out
    here on their own (not by the module) so that the tests check its
    mapping: True -> --name, a value -> --name=value (--width=10)."""
    args = []
    for name, value in options.items():
        if value is None or value is False:
            continue
        flag = "--" + name.replace("_", "-")
        args.append(flag if value is True else f"{flag}={value}")
    return args


def run_binary(data: bytes, **options) -> BinaryRun:
    binary = os.environ["KAMIORI_BINARY"]
    done = subprocess.run([binary, *command_line(options)], input=data, capture_output=True, timeout=60)
    return BinaryRun(done.returncode, done.stdout, done.stderr.decode("utf-8", "replace"))


def message_offset(message: str) -> Optional[int]:
    """The byte offset that the command line's message names, if any."""
    marker = "byte "
    at = message.find(marker)
    if at < 0:
        return None
    digits = message[at + len(marker):].split(":", 1)[0]
    return int(digits) if digits.isdigit() else None

