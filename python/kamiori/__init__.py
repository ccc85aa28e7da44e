"""Re-breaks Japanese (or mixed Japanese and Latin) text into lines of at
most N bytes, as the command-line tool kamiori does: a character counts 2
when its code page 932 (Windows Shift_JIS) form is double-byte, else 1 (or,
by option, UTF-8 bytes or terminal columns); a closing mark that would begin
a line hangs on the line before, and the text's own line breaks are kept.

    >>> import kamiori
    >>> kamiori.wrap("今日は良い天気です。明日も晴れるでしょう。", width=10)
    ['今日は良い', '天気です。', '明日も晴れ', 'るでしょう。']

wrap(), fill() and width() take the options as keywords, the command
line's long names with _ for - (words=True, kinsoku="jis", measure="columns",
...); Wrapper makes them once for many calls, Stream takes a text in pieces.
Bad options and bad input raise kamiori.Error, a ValueError.
"""

from ._error import Error
from ._kamiori import EINPUT, EUSAGE, Stream, Wrapper, __version__, fill, width, wrap

# Shown, and pickled, under the package's name.
for _public in (Error, Stream, Wrapper):
    _public.__module__ = __name__
del _public

__all__ = ["EINPUT", "EUSAGE", "Error", "Stream", "Wrapper", "__version__", "fill", "width", "wrap"]
