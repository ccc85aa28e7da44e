"""wrap, fill and width: how the result is split into lines, and what width
measures."""

import pytest

import kamiori
from command_line import run_binary

# Width 80 leaves every line of these whole: only the splitting shows.
SPLITTING = [
    ("", []),
    ("\n", [""]),
    ("a\n\nb", ["a", "", "b"]),
    ("a\nb\n", ["a", "b"]),
    ("a\r\nb\r\n", ["a", "b"]),
    ("\r\n\r\n", ["", ""]),
    # A CR alone is a character, and so is each of the others that
    # str.splitlines() splits at.
    ("a\rb\n", ["a\rb"]),
    ("a\u2028b\u2029c\x0bd\x0ce\x1cf\x1dg\x1eh\x85i", ["a\u2028b\u2029c\x0bd\x0ce\x1cf\x1dg\x1eh\x85i"]),
]


@pytest.mark.parametrize("text, lines", SPLITTING)
def test_wrap_splits_at_lf_and_crlf_only(text, lines):
    assert kamiori.wrap(text, 80) == lines
    assert kamiori.Wrapper(80).wrap(text) == lines


@pytest.mark.parametrize(
    "text, width, options",
    [
        ("今日は良い天気です。明日も晴れるでしょう。\n", 10, {}),
        ("今日は良い天気です。明日も晴れるでしょう。", 16, {"phrases": True}),
        ("abcdefghij\n)xyz\n", 10, {}),
        ("あいう\r\nえおか\r\n", 4, {}),
        ("あいう", 5, {"pad": "."}),
        ("\ufeffあいうえお", 4, {}),  # a leading U+FEFF is the text's byte order mark
    ],
)
def test_fill_is_the_command_lines_output(text, width, options):
    run = run_binary(text.encode("utf-8"), width=width, **options)
    assert run.status == 0
    assert kamiori.fill(text, width, **options) == run.output.decode("utf-8")
    assert kamiori.Wrapper(width, **options).fill(text) == run.output.decode("utf-8")


# CPython holds each of these in another form; all give the command line's
# result for their UTF-8 bytes.
KINDS_OF_STR = [
    "plain ASCII text, long enough to be broken\r\nin two places",
    "Latin-1: café § ° × ü, and the marks ) ! ?",
    "日本語の文章、かな「カナ」と漢字。ｶﾀｶﾅ\r\n全角ＡＢＣ",
    "\ufeff日本語の文章、BOM から",
    "Beyond the plane: 𠮷野家の👍🏽と🇯🇵、か\u3099",
]


@pytest.mark.parametrize("text", KINDS_OF_STR)
@pytest.mark.parametrize("options", [{}, {"words": True, "measure": "columns"}, {"pad": "."}])
def test_every_kind_of_str(text, options):
    for width in (1, 4, 9, 16):
        run = run_binary(text.encode("utf-8"), width=width, **options)
        assert kamiori.fill(text, width, **options) == run.output.decode("utf-8")
        assert kamiori.Wrapper(width, **options).wrap(text) == kamiori.wrap(text, width, **options)
        assert kamiori.width(text, **options) == kamiori.width(text.encode("utf-8"), **options)


def test_wrap_gives_fills_lines():
    text = "あいうえおかきくけこ、さしすせそ\r\nたちつてと"
    assert kamiori.wrap(text, 6) == kamiori.fill(text, 6).split("\r\n")[:-1]


def test_fill_keeps_the_final_line_break_that_textwrap_drops():
    assert kamiori.fill("abc") == "abc\n"
    assert kamiori.fill("") == ""


def test_rebreak_takes_any_bytes_like_object():
    data = "あいうえおかきくけこ".encode("utf-8")
    wrapper = kamiori.Wrapper(4)
    expected = wrapper.rebreak(data)
    assert expected == "あい\nうえ\nおか\nきく\nけこ\n".encode("utf-8")
    assert wrapper.rebreak(bytearray(data)) == expected
    assert wrapper.rebreak(memoryview(data)) == expected


@pytest.mark.parametrize(
    "text, options, width",
    [
        ("", {}, 0),
        ("\n\n", {}, 0),
        ("あいう\nab", {}, 6),
        ("ab\r\nあいう", {}, 6),  # the line break counts nothing
        ("あいう\nab", {"measure": "utf-8"}, 9),
        ("あいう\nab", {"measure": "columns"}, 6),
        ("ｱｲｳ", {}, 3),  # half-width katakana: one byte each in code page 932
        ("§°", {"measure": "columns"}, 2),
        ("§°", {"measure": "columns", "ambiguous": "wide"}, 4),
        ("\ufeffab", {}, 2),  # the byte order mark counts nothing
        ("か\u3099", {"measure": "columns"}, 2),
    ],
)
def test_width(text, options, width):
    assert kamiori.width(text, **options) == width
    assert kamiori.width(text.encode("utf-8"), **options) == width


@pytest.mark.parametrize("encoding, codec", [("cp932", "cp932"), ("utf-16le", "utf-16-le")])
def test_width_of_bytes_in_an_encoding(encoding, codec):
    data = "あいうえ\nabc".encode(codec)
    assert kamiori.width(data, encoding=encoding) == 8
    assert kamiori.width(data, "utf-8", encoding=encoding) == 12


def test_width_of_bytes_by_their_byte_order_mark():
    assert kamiori.width("\ufeffあいう".encode("utf-16-le")) == 6
