"""Calls from many threads at once (the GIL is released while the engine
works) give what the same calls give one after another."""

import random
from concurrent.futures import ThreadPoolExecutor

import kamiori
from random_texts import random_options, random_text

THREADS = 8


def texts(seed, count):
    rng = random.Random(seed)
    return [random_text(rng, rng.choice([1, 40, 400, 20000])) for _ in range(count)]


def in_threads(work, items):
    with ThreadPoolExecutor(THREADS) as pool:
        return list(pool.map(work, items))


def test_one_wrapper_shared_by_threads():
    wrapper = kamiori.Wrapper(20, words=True, kinsoku="jis")
    items = texts(1, 400)
    expected = [wrapper.fill(text) for text in items]
    assert in_threads(wrapper.fill, items) == expected
    assert in_threads(wrapper.wrap, items) == [wrapper.wrap(text) for text in items]
    data = [text.encode("utf-8") for text in items]
    assert in_threads(wrapper.rebreak, data) == [result.encode("utf-8") for result in expected]


def test_calls_with_their_own_options_in_threads():
    rng = random.Random(2)
    calls = [(text, random_options(rng)) for text in texts(3, 300)]

    def fill(call):
        text, options = call
        try:
            filled = kamiori.fill(text, **options)
        except kamiori.Error as error:
            return error.code, error.offset
        return filled, kamiori.width(filled, options.get("measure"), ambiguous=options.get("ambiguous"))

    assert in_threads(fill, calls) == [fill(call) for call in calls]


def test_streams_in_threads():
    items = texts(4, 60)

    def streamed(text):
        stream = kamiori.Stream(width=13, fit=True)
        return "".join([stream.feed(text[at:at + 777]) for at in range(0, len(text), 777)] + [stream.finish()])

    assert in_threads(streamed, items) == [kamiori.fill(text, 13, fit=True) for text in items]
