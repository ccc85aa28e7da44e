"""A fuzzer of the module's readers of outside input (Hypothesis): any
bytes, any str, any options, any cutting into pieces. Nothing crashes; a
call gives a result or kamiori.Error (a bad byte's offset inside the
input); a stream gives what one call gives; text comes back with only line
breaks put in. KAMIORI_PY_FUZZ_EXAMPLES sets how many inputs each test
tries (default 300)."""

import os

from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st

import kamiori

fuzz = settings(
    max_examples=int(os.environ.get("KAMIORI_PY_FUZZ_EXAMPLES", "300")),
    deadline=None,
    database=None,  # nothing written into the build tree
    suppress_health_check=[HealthCheck.too_slow],
)

flags = st.sampled_from([None, True, False])
options = st.fixed_dictionaries(
    {},
    optional={
        "width": st.integers(min_value=-2, max_value=100) | st.sampled_from(["0", "12", "x", 16383, 16384]),
        "fit": flags,
        "words": flags,
        "phrases": flags,
        "indent": flags,
        "reflow": flags,
        "lf": flags,
        "crlf": flags,
        "kinsoku": st.sampled_from([None, "window", "jis", "other"]),
        "pad": st.sampled_from([None, True, False, " ", ".", "ab", "\t"]),
        "measure": st.sampled_from([None, "cp932", "utf-8", "columns", "bytes"]),
        "ambiguous": st.sampled_from([None, "narrow", "wide"]),
    },
)
encodings = st.sampled_from([None, "utf-8", "cp932", "utf-16le"])
# Text rich in what the rules look at, and anything else Unicode has.
japanese = st.sampled_from(list("あいうえおかきくけこアイウエオ漢字、。」「（）ー！？・ 　>\n\r\tabc123,.)"))
texts = st.lists(japanese | st.characters(), max_size=300).map("".join)


def pieces(data, cuts):
    """data cut at the given fractions of its length."""
    points = sorted({int(cut * len(data)) for cut in cuts})
    return [data[a:b] for a, b in zip([0] + points, points + [len(data)])]


def rebreak_or_error(wrapper_options, data):
    try:
        return kamiori.Wrapper(**wrapper_options).rebreak(data)
    except kamiori.Error as error:
        return error.code, error.offset


@fuzz
@given(data=st.binary(max_size=600), chosen=options, encoding=encodings,
       cuts=st.lists(st.floats(min_value=0, max_value=1), max_size=8))
def test_any_bytes(data, chosen, encoding, cuts):
    chosen = dict(chosen, encoding=encoding)
    whole = rebreak_or_error(chosen, data)
    if isinstance(whole, tuple):
        code, offset = whole
        assert code in (kamiori.EINPUT, kamiori.EUSAGE)
        assert offset is None if code == kamiori.EUSAGE else 0 <= offset <= len(data)
    try:
        stream = kamiori.Stream(**chosen)
        streamed = b"".join([stream.feed(piece) for piece in pieces(data, cuts)] + [stream.finish()])
    except kamiori.Error as error:
        streamed = error.code, error.offset
    assert streamed == whole


@fuzz
@given(text=texts, chosen=options, cuts=st.lists(st.floats(min_value=0, max_value=1), max_size=8))
def test_any_text(text, chosen, cuts):
    try:
        filled = kamiori.fill(text, **chosen)
    except kamiori.Error as error:
        encodable = all(not 0xD800 <= ord(c) <= 0xDFFF for c in text)
        if error.code == kamiori.EINPUT:
            assert not encodable
        else:
            assert error.code == kamiori.EUSAGE and error.offset is None
        return
    lines = [line.removesuffix("\r") for line in filled.removesuffix("\n").split("\n")] if filled else []
    assert kamiori.wrap(text, **chosen) == lines
    assert filled.encode("utf-8") == kamiori.Wrapper(**chosen).rebreak(text.encode("utf-8"))
    stream = kamiori.Stream(**chosen)
    assert "".join([stream.feed(piece) for piece in pieces(text, cuts)] + [stream.finish()]) == filled
    if not any(chosen.get(name) for name in ("reflow", "pad", "phrases", "lf", "crlf")):
        # Only line breaks are put in (and the text's own kept).
        assert filled.replace("\r", "").replace("\n", "") == text.replace("\r", "").replace("\n", "")
