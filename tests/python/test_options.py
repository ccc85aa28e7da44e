"""Keywords: each is the command line's option of the same long name (with
_ for -), True/False/None mean what they say, and a bad name, value or
combination raises kamiori.Error."""

import pickle

import pytest

import kamiori
from command_line import run_binary

MAIL = "> いただいた見積書の件ですが、\n> 内容を確認しました。来週までに\n> お返事します。\n"

# Each keyword on a text where it changes the result.
EFFECTIVE = [
    ({"width": 10}, "今日は良い天気です。明日も晴れるでしょう。\n"),
    ({"width": 4, "fit": True}, "あいうえ、お\n"),
    ({"width": 4, "kinsoku": "jis"}, "あいうえ」お\n"),
    ({"width": 10, "words": True}, "English text wrapping.\n"),
    ({"width": 16, "phrases": True}, "今日は良い天気です。明日も晴れるでしょう。\n"),
    ({"width": 10, "indent": True}, "・あいうえおかきくけこ\n"),
    ({"width": 24, "reflow": True}, MAIL),
    ({"width": 5, "pad": "."}, "あいう\n"),
    ({"width": 5, "pad": True}, "あいう\n"),
    ({"width": 6, "measure": "utf-8"}, "あいうえお\n"),
    ({"width": 4, "measure": "columns"}, "§°×§°×\n"),
    ({"width": 4, "measure": "columns", "ambiguous": "wide"}, "§§§§\n"),
    ({"width": 4, "lf": True}, "あいうえお\r\n"),
    ({"width": 4, "crlf": True}, "あいうえお\n"),
]


@pytest.mark.parametrize("options, text", EFFECTIVE)
def test_keyword_is_the_command_lines_option(options, text):
    run = run_binary(text.encode("utf-8"), **options)
    assert run.status == 0, run.message
    assert kamiori.fill(text, **options).encode("utf-8") == run.output
    # The option matters here: the mapping is seen to work.
    without = dict(options)
    without.popitem()
    assert kamiori.fill(text, **without) != kamiori.fill(text, **options)


def test_encoding_keyword_for_bytes():
    data = "あいうえおかきくけこ\n".encode("cp932")
    run = run_binary(data, width=4, encoding="cp932")
    assert kamiori.Wrapper(4, encoding="cp932").rebreak(data) == run.output
    assert kamiori.Wrapper(4, encoding="sjis").rebreak(data) == run.output


@pytest.mark.parametrize(
    "given, same_as",
    [
        ({"fit": False}, {}),
        ({"fit": None}, {}),
        ({"width": None}, {"width": 50}),
        ({"width": "7"}, {"width": 7}),
        ({"pad": True}, {"pad": " "}),
        ({"pad": False}, {}),
        ({"kinsoku": None}, {"kinsoku": "window"}),
        ({"best_fit": True}, {}),  # the result is always the input's own characters
        ({"reflow": True}, {"reflow": True, "indent": True, "words": True}),
        ({"pad": "."}, {"pad": ".", "fit": True}),
        ({"phrases": True}, {"phrases": True, "words": True}),
    ],
)
def test_keyword_values(given, same_as):
    text = "> あいうえお、かきくけこ English words here\n> さしすせそ。たちつてと「なにぬねの」\n"
    for width in (7, 12, 30):
        options = {"width": width, **given}
        expected = {"width": width, **same_as}
        assert kamiori.fill(text, **options) == kamiori.fill(text, **expected)


# Refused by the command line too.
BAD_VALUES = [
    {"width": 0},
    {"width": 16384},
    {"width": -1},
    {"width": "ten"},
    {"measure": "bytes"},
    {"kinsoku": "strict"},
    {"pad": "ab"},
    {"pad": "\n"},
    {"ambiguous": "wide"},  # only with measure="columns"
    {"lf": True, "crlf": True},
    {"encoding": "latin-1"},
]
BAD = BAD_VALUES + [
    {"width": 1.5},  # neither str, int, bool nor None
    # A flag is True or False (or "1" or "0"), not what else the command
    # line's parser takes for one.
    {"words": "yes"},
    {"words": 2},
    {"nosuch": True},
    # The command line's alone.
    {"range": "1:5"},
    {"output": "out.txt"},
    {"raw": True},
    {"help": True},
    {"version": True},
    {"kinsoku": "jis\0"},
]


@pytest.mark.parametrize("options", BAD)
def test_bad_keyword_raises_error(options):
    for call in (
        lambda: kamiori.fill("あいう", **options),
        lambda: kamiori.wrap("あいう", **options),
        lambda: kamiori.Wrapper(**options),
        lambda: kamiori.Stream(**options),
    ):
        with pytest.raises(kamiori.Error) as raised:
            call()
        assert raised.value.code == kamiori.EUSAGE
        assert raised.value.offset is None
        assert str(raised.value)


@pytest.mark.parametrize("options", BAD_VALUES)
def test_bad_values_are_what_the_command_line_refuses(options):
    run = run_binary(b"abc\n", **options)
    assert run.status == kamiori.EUSAGE
    with pytest.raises(kamiori.Error) as raised:
        kamiori.Wrapper(**options)
    assert str(raised.value) in run.message


@pytest.mark.parametrize("call", [kamiori.fill, kamiori.wrap, kamiori.width, lambda text, **o: kamiori.Wrapper(**o).fill(text)])
def test_encoding_is_for_bytes_only(call):
    with pytest.raises(kamiori.Error) as raised:
        call("あいう", encoding="utf-8")
    assert raised.value.code == kamiori.EUSAGE


@pytest.mark.parametrize(
    "call",
    [
        lambda: kamiori.fill(b"abc"),
        lambda: kamiori.wrap(None),
        lambda: kamiori.Wrapper().fill(b"abc"),
        lambda: kamiori.Wrapper().wrap(1),
        lambda: kamiori.Wrapper().rebreak("abc"),
        lambda: kamiori.width(3),
    ],
)
def test_wrong_type_is_type_error(call):
    with pytest.raises(TypeError):
        call()


def test_wrapper_keeps_its_keywords():
    wrapper = kamiori.Wrapper(12, kinsoku="jis", words=True)
    assert wrapper.options == {"width": 12, "kinsoku": "jis", "words": True}
    wrapper.options["width"] = 3  # a copy
    assert wrapper.options["width"] == 12
    assert repr(wrapper) == "kamiori.Wrapper(width=12, kinsoku='jis', words=True)"


def test_wrapper_pickles():
    text = "今日は良い天気です。English words、明日も晴れるでしょう。\n"
    wrapper = kamiori.Wrapper(12, kinsoku="jis", words=True)
    copy = pickle.loads(pickle.dumps(wrapper))
    assert copy.options == wrapper.options
    assert copy.fill(text) == wrapper.fill(text) == kamiori.fill(text, 12, kinsoku="jis", words=True)
