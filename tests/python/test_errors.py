"""Bad input raises kamiori.Error, a ValueError, with the byte offset of the
fault: the command line's offset and message for the same bytes."""

import pickle

import pytest

import kamiori
from command_line import message_offset, run_binary

PREFIX = "あいう、abc\n".encode("utf-8")

# (encoding, bytes before the fault, the fault and what follows it): the
# fault is at the length of the bytes before it.
BAD_BYTES = [
    ("utf-8", PREFIX, b"\xff abc"),
    ("utf-8", PREFIX, b"\x80"),  # a continuation byte without a lead byte
    ("utf-8", PREFIX, "あ".encode("utf-8")[:2]),  # cut short by the end
    ("utf-8", PREFIX, b"\xed\xa0\x80"),  # a surrogate in UTF-8
    ("utf-8", PREFIX, b"\xc0\xaf"),  # an overlong form
    ("cp932", "あいう".encode("cp932"), b"\x81"),  # a lead byte at the end
    ("utf-16le", "あい".encode("utf-16-le"), b"\x00\xd8a\x00"),  # a lone high surrogate
    ("utf-16le", "あい".encode("utf-16-le"), b"\x00\xdc"),  # a lone low surrogate
    ("utf-16le", "あい".encode("utf-16-le"), b"a"),  # an odd number of bytes
    ("utf-16le", b"", "\ufeffa".encode("utf-8")),  # a UTF-8 byte order mark
]


@pytest.mark.parametrize("encoding, before, fault", BAD_BYTES)
def test_offset_of_bad_bytes(encoding, before, fault):
    data = before + fault
    run = run_binary(data, encoding=encoding)
    with pytest.raises(kamiori.Error) as raised:
        kamiori.Wrapper(encoding=encoding).rebreak(data)
    error = raised.value
    assert error.code == kamiori.EINPUT == run.status
    assert error.offset == message_offset(run.message)
    assert str(error) in run.message
    assert error.offset == len(before)
    with pytest.raises(kamiori.Error) as measured:
        kamiori.width(data, encoding=encoding)
    assert measured.value.offset == error.offset


def test_contradicting_byte_order_mark():
    data = "\ufeffあいう".encode("utf-16-le")
    run = run_binary(data, encoding="utf-8")
    with pytest.raises(kamiori.Error) as raised:
        kamiori.Wrapper(encoding="utf-8").rebreak(data)
    assert (raised.value.code, raised.value.offset) == (kamiori.EINPUT, 0)
    assert str(raised.value) in run.message


@pytest.mark.parametrize("text", ["\ud800", "あいう\udc00", "ab\ud83d", "x\U0001F44D\udfffz", "\udbff\udfff"])
def test_lone_surrogate_in_str(text):
    start = next(i for i, c in enumerate(text) if 0xD800 <= ord(c) <= 0xDFFF)
    for call in (kamiori.fill, kamiori.wrap, kamiori.width, kamiori.Wrapper().fill, kamiori.Stream().feed):
        with pytest.raises(kamiori.Error) as raised:
            call(text)
        assert raised.value.code == kamiori.EINPUT
        assert raised.value.offset == len(text[:start].encode("utf-8"))


def test_error_is_a_value_error_that_pickles():
    with pytest.raises(ValueError) as raised:
        kamiori.Wrapper().rebreak(b"abc\xff")
    error = raised.value
    assert isinstance(error, kamiori.Error)
    copy = pickle.loads(pickle.dumps(error))
    assert (type(copy), str(copy), copy.code, copy.offset) == (kamiori.Error, str(error), kamiori.EINPUT, 3)
