#!/usr/bin/env python3
"""Writes a seeded, generated Japanese text of about SIZE bytes of UTF-8, in
one of four shapes, with LF line breaks:
  paragraphs   long paragraphs of hiragana, katakana, common kanji, some
               ASCII words and digits and closing marks (the default)
  short-lines  lines of 5 to 120 characters, a fifth of them ASCII
  kana         long lines of hiragana and katakana only
  mail         such paragraphs wrapped at 60 code page 932 bytes, an empty
               line after each: plain (some begin with U+3000), quoted
               ("> " or "> > " on every line) or list items ("・", their
               continuation lines indented by two spaces)

usage: cli_make_text.py SIZE_IN_MB OUTPUT [SEED] [SHAPE]
"""
import random
import re
import sys

HIRAGANA = [chr(c) for c in range(0x3041, 0x3094)]
KATAKANA = [chr(c) for c in range(0x30A1, 0x30F7)]
KANJI = list("日本語文章行幅改行字数漢字仮名東京大阪今日明日天気晴雨雪風春夏秋冬年月時分"
             "人生活会社学校先生電話番号住所名前山川海空花鳥森林道路車駅店品物価格円税込")
MARKS = ["、", "。", "）", "「", "」", "（", ",", ".", ")"]
WORDS = ["Kamiori", "text", "line", "width", "2024", "100", "OK", "UTF-8", "CP932"]


def sentence(rng):
    parts = []
    for _ in range(rng.randint(3, 12)):
        r = rng.random()
        if r < 0.45:
            parts.append("".join(rng.choices(HIRAGANA, k=rng.randint(1, 6))))
        elif r < 0.7:
            parts.append("".join(rng.choices(KANJI, k=rng.randint(1, 4))))
        elif r < 0.85:
            parts.append("".join(rng.choices(KATAKANA, k=rng.randint(2, 6))))
        elif r < 0.93:
            parts.append(rng.choice(WORDS))
        else:
            parts.append(rng.choice(MARKS))
    return "".join(parts) + rng.choice(["。", "、", "。", "！", "？"])


def paragraph(rng):
    return "".join(sentence(rng) for _ in range(rng.randint(1, 8)))


def short_line(rng):
    japanese = HIRAGANA * 3 + KATAKANA + KANJI * 2 + MARKS
    ascii_chars = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789,.()"
    chars = [rng.choice(ascii_chars) if rng.random() < 0.2 else rng.choice(japanese)
             for _ in range(rng.randint(5, 120))]
    return "".join(chars)


def kana_line(rng):
    return "".join(rng.choices(HIRAGANA + KATAKANA, k=rng.randint(200, 2000)))


def wrapped(text, first, rest, width=60):
    """text in lines of at most width code page 932 bytes (Japanese counts
    two), the first line beginning with first, the others with rest; as a
    mail program wraps, never inside an ASCII word."""
    lines, line = [], first
    used = len(first.encode("cp932"))
    for token in re.findall(r"[0-9A-Za-z]+|.", text):
        w = len(token) if token < "\x80" else 2
        if used + w > width and line != (rest if lines else first):
            lines.append(line)
            line, used = rest, len(rest)
        line += token
        used += w
    return "\n".join(lines + [line])


def mail_block(rng):
    r = rng.random()
    if r < 0.3:
        quote = "> " * rng.randint(1, 2)
        block = wrapped(paragraph(rng), quote, quote)
    elif r < 0.5:
        block = "\n".join(wrapped(sentence(rng) * rng.randint(1, 3), "・", "  ")
                          for _ in range(rng.randint(2, 5)))
    else:
        block = wrapped(("\u3000" if rng.random() < 0.3 else "") + paragraph(rng), "", "")
    return block + "\n"


SHAPES = {"paragraphs": paragraph, "short-lines": short_line, "kana": kana_line, "mail": mail_block}


def main():
    size = int(float(sys.argv[1]) * 1024 * 1024)
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    make = SHAPES[sys.argv[4] if len(sys.argv) > 4 else "paragraphs"]
    rng = random.Random(seed)
    # A pool of lines, repeated in shuffled order, keeps generation fast.
    pool = [(make(rng) + "\n").encode("utf-8") for _ in range(2000)]
    written = 0
    with open(sys.argv[2], "wb") as out:
        while written < size:
            block = b"".join(rng.choices(pool, k=500))
            block = block[: size - written]
            cut = block.rfind(b"\n") + 1 if written + len(block) >= size else len(block)
            out.write(block[:cut] if cut else block)
            written += len(block)


if __name__ == "__main__":
    main()
