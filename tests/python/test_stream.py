"""Stream: pieces of str or bytes, cut anywhere, give what one call on the
whole text gives; and what it does when it is used wrongly."""

import random
from collections import Counter

import pytest

import kamiori
from random_texts import encode, random_options, random_text


def cut(whole, rng):
    """whole in pieces of random sizes, empty ones and single units too."""
    pieces, at = [], 0
    while at < len(whole):
        size = rng.choice([0, 1, 2, 3, rng.randint(1, 50), rng.randint(1, 5000)])
        pieces.append(whole[at:at + size])
        at += size
    return pieces


def streamed(options, pieces):
    stream = kamiori.Stream(**options)
    out = [stream.feed(piece) for piece in pieces]
    out.append(stream.finish())
    return out


@pytest.mark.parametrize("seed", range(60))
def test_str_pieces(seed):
    rng = random.Random(seed)
    text = random_text(rng, rng.choice([0, 10, 300, 3000, 30000]))
    options = random_options(rng)
    try:
        expected = kamiori.fill(text, **options)
    except kamiori.Error as error:
        with pytest.raises(kamiori.Error) as raised:
            streamed(options, cut(text, rng))
        assert (raised.value.code, raised.value.offset) == (error.code, error.offset)
        return
    out = streamed(options, cut(text, rng) or [""])
    assert all(isinstance(piece, str) for piece in out)
    assert "".join(out) == expected


@pytest.mark.parametrize("seed", range(60))
def test_bytes_pieces(seed):
    """Cut inside characters too; bad input fails at the whole text's
    offset, having given the result of the text before it."""
    rng = random.Random(100 + seed)
    options = random_options(rng, encoding=True)
    encoding = options.get("encoding") or "utf-8"
    data = encode(random_text(rng, rng.choice([0, 10, 300, 3000, 30000]), cp932=encoding == "cp932"), encoding, rng)
    if data and rng.random() < 0.3:
        at = rng.randrange(len(data))
        data = data[:at] + b"\xff" + data[at + 1:]
    try:
        wrapper = kamiori.Wrapper(**options)
        expected = wrapper.rebreak(data)
    except kamiori.Error as error:
        with pytest.raises(kamiori.Error) as raised:
            streamed(options, cut(data, rng))
        assert (raised.value.code, raised.value.offset) == (error.code, error.offset)
        return
    out = streamed(options, cut(data, rng))
    assert all(isinstance(piece, bytes) for piece in out)
    assert b"".join(out) == expected


def test_long_text_comes_out_as_it_goes_in():
    """The result of a long text comes before its end: a stream holds only
    what the next line needs, not the text."""
    rng = random.Random(7)
    text = random_text(rng, 1_500_000)
    stream = kamiori.Stream(width=40, words=True)
    pieces = [text[at:at + 65536] for at in range(0, len(text), 65536)]
    out = [stream.feed(piece) for piece in pieces]
    assert sum(map(len, out[: len(out) // 2])) > len(text) // 4
    out.append(stream.finish())
    assert "".join(out) == kamiori.fill(text, 40, words=True)


def test_four_byte_characters_over_many_blocks():
    """A str stream's result is decoded piece by piece (a character that a
    piece cuts waits for the next): four-byte characters over several of
    the library's blocks."""
    text = "\U0001F44D" * 300_000 + "\n"
    stream = kamiori.Stream(width=7)
    out = [stream.feed(text[at:at + 99_999]) for at in range(0, len(text), 99_999)] + [stream.finish()]
    assert "".join(out) == kamiori.fill(text, 7)


def test_pieces_of_the_other_kind_are_refused():
    stream = kamiori.Stream(width=4)
    first = stream.feed("あいうえ\nお")
    with pytest.raises(TypeError):
        stream.feed(b"abc")
    # Nothing changed: the stream goes on.
    rest = stream.feed("かきく\n") + stream.finish()
    assert first + rest == kamiori.fill("あいうえ\nおかきく\n", 4)

    stream = kamiori.Stream()
    stream.feed(b"abc")
    with pytest.raises(TypeError):
        stream.feed("abc")
    with pytest.raises(TypeError):
        stream.feed(3)
    assert stream.finish() == b"abc\n"


def test_nothing_fed():
    assert kamiori.Stream().finish() == b""
    stream = kamiori.Stream()
    assert stream.feed("") == ""
    assert stream.finish() == ""


def test_calls_after_finish_are_refused():
    stream = kamiori.Stream()
    stream.feed(b"abc\n")
    stream.finish()
    for call in (lambda: stream.feed(b"x"), stream.finish):
        with pytest.raises(kamiori.Error) as raised:
            call()
        assert raised.value.code == kamiori.EUSAGE


def test_failed_stream_fails_again():
    good = "あいう\n".encode("cp932") + b"ab"
    stream = kamiori.Stream(encoding="cp932")
    stream.feed(good)
    with pytest.raises(kamiori.Error) as first:
        stream.feed(b"\x81")  # a lead byte at the end
        stream.finish()
    assert (first.value.code, first.value.offset) == (kamiori.EINPUT, len(good))
    for call in (lambda: stream.feed(b"x"), stream.finish):
        with pytest.raises(kamiori.Error) as again:
            call()
        assert (again.value.code, again.value.offset) == (kamiori.EINPUT, len(good))


def test_str_with_an_encoding_is_refused():
    stream = kamiori.Stream(encoding="cp932")
    with pytest.raises(kamiori.Error) as raised:
        stream.feed("abc")
    assert raised.value.code == kamiori.EUSAGE


def test_one_stream_fed_from_many_threads():
    """Feeds from several threads at once run one after another: the same
    line fed from each gives each of its lines once, whatever the order."""
    import threading

    line = "あいうえおかきくけこさしすせそ、English text。\n"
    stream = kamiori.Stream(width=9)
    out = []
    lock = threading.Lock()

    def feed():
        for _ in range(2000):
            piece = stream.feed(line)
            with lock:
                out.append(piece)

    threads = [threading.Thread(target=feed) for _ in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    out.append(stream.finish())
    assert Counter("".join(out)) == Counter(kamiori.fill(line * 8000, 9))
