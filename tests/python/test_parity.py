"""The module gives what the command line gives for the same bytes and
options, or fails as it does (status and message, offset included), on
seeded random texts and options."""

import random

import pytest

import kamiori
from command_line import message_offset, run_binary
from random_texts import encode, random_options, random_text


def lines_of(output: bytes):
    """The command line's output as wrap() should give it."""
    text = output.decode("utf-8")
    if not text:
        return []
    lines = text.split("\n")
    if text.endswith("\n"):
        lines.pop()
    return [line[:-1] if line.endswith("\r") else line for line in lines]


def assert_same_fault(error: kamiori.Error, run):
    assert run.status == error.code, run.message
    assert str(error) in run.message
    assert error.offset == message_offset(run.message)


def text_size(rng):
    return rng.choice([0, 1, 5, 30, 100, 400, 2000])


def assert_text_as_binary(text, options):
    """fill() and wrap() give what the command line gives for the text's
    UTF-8, or fail as it does; gives the command line's output."""
    run = run_binary(text.encode("utf-8"), **options)
    try:
        filled = kamiori.fill(text, **options)
    except kamiori.Error as error:
        assert_same_fault(error, run)
        with pytest.raises(kamiori.Error):
            kamiori.wrap(text, **options)
        return run.output
    assert run.status == 0, run.message
    assert filled.encode("utf-8") == run.output
    assert kamiori.wrap(text, **options) == lines_of(run.output)
    return run.output


def assert_bytes_as_binary(data, options):
    """Wrapper.rebreak() gives what the command line gives, or fails as it
    does."""
    run = run_binary(data, **options)
    try:
        result = kamiori.Wrapper(**options).rebreak(data)
    except kamiori.Error as error:
        assert_same_fault(error, run)
        return
    assert run.status == 0, run.message
    assert result == run.output


@pytest.mark.parametrize("seed", range(150))
def test_text(seed):
    rng = random.Random(seed)
    text = random_text(rng, text_size(rng))
    if rng.random() < 0.5:
        # Only the Basic Multilingual Plane: a str that goes as UTF-16LE.
        text = "".join(c for c in text if c <= "\uffff")
    if rng.random() < 0.1:
        text = "\ufeff" + text  # a byte order mark, kept at the start
    assert_text_as_binary(text, random_options(rng))


@pytest.mark.parametrize("seed", range(3))
def test_long_text(seed):
    """A result long enough to be copied into its str with the GIL let go."""
    rng = random.Random(500 + seed)
    text = "".join(c for c in random_text(rng, 90_000) if c <= "\uffff")
    assert len(assert_text_as_binary(text, random_options(rng))) > 65_536


@pytest.mark.parametrize("seed", range(150))
def test_bytes(seed):
    rng = random.Random(1000 + seed)
    options = random_options(rng, encoding=True)
    encoding = options.get("encoding") or rng.choice(["utf-8", "utf-16le"])
    data = encode(random_text(rng, text_size(rng), cp932=encoding == "cp932"), encoding, rng)
    if data and rng.random() < 0.2:
        # A byte that may make the input invalid, anywhere.
        at = rng.randrange(len(data))
        data = data[:at] + bytes([rng.choice([0x80, 0x81, 0xC3, 0xD8, 0xDC, 0xFF])]) + data[at + 1:]
    assert_bytes_as_binary(data, options)


@pytest.mark.parametrize("seed", range(3))
def test_large_text(seed):
    """Several of the library's blocks, in every encoding."""
    rng = random.Random(2000 + seed)
    encoding = ["utf-8", "cp932", "utf-16le"][seed]
    options = random_options(rng)
    options["encoding"] = encoding
    data = encode(random_text(rng, 700_000, cp932=encoding == "cp932"), encoding, rng)
    assert_bytes_as_binary(data, options)
