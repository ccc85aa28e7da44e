"""Seeded random texts and options for the tests that compare the module
with the command line: Japanese, Latin and punctuation, the characters the
rules treat apart, and every kind of line break."""

import random

HIRAGANA = [chr(c) for c in range(0x3041, 0x3094)]
KATAKANA = [chr(c) for c in range(0x30A1, 0x30F7)]
KANJI = list("日本語文章行幅改行字数漢字仮名東京大阪今日明日天気晴雨雪風春夏秋冬")
# Hung, kept from a line's start or end by kinsoku, small kana, iteration.
MARKS = list("、。，．）」』】〕！？・ー々ゝぁっャ「『（【〔,.)!?:;([")
LATIN_WORDS = ["Kamiori", "text", "wrap", "line", "width", "2024", "UTF-8", "a", "CP932", "OK"]
# Half-width katakana, a full-width letter, § (ambiguous), a combining
# voiced mark, an emoji with a skin tone (four-byte UTF-8, a surrogate
# pair), a flag, U+3000, a tab.
SPECIAL = ["ｶﾞ", "ｱｲｳ", "Ａ", "§", "°", "か\u3099", "\U0001F44D\U0001F3FD", "\U0001F1EF\U0001F1F5", "\u3000", "\t"]
BREAKS = ["\n", "\r\n", "\n\n", "\r"]
PREFIXES = ["> ", "> > ", "・", "  ", "1. ", "\u3000"]

# Characters without a code page 932 form: the combining voiced mark, the
# emoji, its skin tone and the flag.
NOT_CP932 = set("\u3099\U0001F44D\U0001F3FD\U0001F1EF\U0001F1F5")


def random_text(rng: random.Random, size: int, cp932: bool = False) -> str:
    """About `size` characters; LF or CR LF line breaks throughout, as a
    file has them, with a few others mixed in."""
    crlf = rng.random() < 0.3
    parts = []
    length = 0
    at_line_start = True
    while length < size:
        if at_line_start and rng.random() < 0.2:
            parts.append(rng.choice(PREFIXES))
            length += len(parts[-1])
        r = rng.random()
        at_line_start = False
        if r < 0.35:
            parts.append("".join(rng.choices(HIRAGANA + KATAKANA, k=rng.randint(1, 8))))
        elif r < 0.5:
            parts.append("".join(rng.choices(KANJI, k=rng.randint(1, 4))))
        elif r < 0.65:
            parts.append(rng.choice(LATIN_WORDS) + rng.choice(["", " ", " ", "  "]))
        elif r < 0.8:
            parts.append(rng.choice(MARKS))
        elif r < 0.87:
            parts.append(rng.choice(SPECIAL))
        else:
            line_break = rng.choice(BREAKS) if rng.random() < 0.2 else "\n"
            parts.append(line_break.replace("\n", "\r\n") if crlf and line_break != "\r" else line_break)
            at_line_start = True
        length += len(parts[-1])
    text = "".join(parts)
    if cp932:
        text = "".join(c for c in text if c not in NOT_CP932)
    return text


def random_options(rng: random.Random, encoding: bool = False) -> dict:
    """Keywords as a program would give them, now and then in combinations
    the command line refuses."""
    options = {"width": rng.choice([1, 2, 3, 5, 8, 10, 16, 20, 40, 50, 79])}
    for flag in ("fit", "words", "phrases", "indent", "reflow", "lf", "crlf", "best_fit"):
        if rng.random() < 0.15:
            options[flag] = rng.choice([True, True, False])
    if rng.random() < 0.25:
        options["kinsoku"] = rng.choice(["window", "jis"])
    if rng.random() < 0.1:
        options["pad"] = rng.choice([" ", ".", "*"])
    if rng.random() < 0.25:
        options["measure"] = rng.choice(["cp932", "utf-8", "columns"])
        if options["measure"] == "columns" and rng.random() < 0.5:
            options["ambiguous"] = rng.choice(["narrow", "wide"])
    if encoding and rng.random() < 0.8:
        options["encoding"] = rng.choice(["utf-8", "cp932", "utf-16le"])
    return options


def encode(text: str, encoding: str, rng: random.Random) -> bytes:
    """text in the encoding, now and then after its byte order mark."""
    codec = {"utf-8": "utf-8", "cp932": "cp932", "utf-16le": "utf-16-le"}[encoding]
    mark = {"utf-8": "\ufeff", "utf-16le": "\ufeff"}.get(encoding, "")
    return ((mark if rng.random() < 0.2 else "") + text).encode(codec)
