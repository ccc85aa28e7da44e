from typing import Any, Literal, Optional, Union

from ._error import Error as Error

__version__: str
EINPUT: int
EUSAGE: int

_BytesLike = Union[bytes, bytearray, memoryview]
# An option's value: None leaves it at its default.
_Flag = Optional[bool]

def wrap(
    text: str,
    width: Union[int, str, None] = 50,
    *,
    measure: Optional[Literal["cp932", "utf-8", "columns"]] = ...,
    kinsoku: Optional[Literal["window", "jis"]] = ...,
    words: _Flag = ...,
    phrases: _Flag = ...,
    fit: _Flag = ...,
    pad: Union[str, bool, None] = ...,
    reflow: _Flag = ...,
    indent: _Flag = ...,
    lf: _Flag = ...,
    crlf: _Flag = ...,
    best_fit: _Flag = ...,
    ambiguous: Optional[Literal["narrow", "wide"]] = ...,
) -> list[str]: ...
def fill(
    text: str,
    width: Union[int, str, None] = 50,
    *,
    measure: Optional[Literal["cp932", "utf-8", "columns"]] = ...,
    kinsoku: Optional[Literal["window", "jis"]] = ...,
    words: _Flag = ...,
    phrases: _Flag = ...,
    fit: _Flag = ...,
    pad: Union[str, bool, None] = ...,
    reflow: _Flag = ...,
    indent: _Flag = ...,
    lf: _Flag = ...,
    crlf: _Flag = ...,
    best_fit: _Flag = ...,
    ambiguous: Optional[Literal["narrow", "wide"]] = ...,
) -> str: ...
def width(
    text: Union[str, _BytesLike],
    measure: Optional[Literal["cp932", "utf-8", "columns"]] = "cp932",
    *,
    ambiguous: Optional[Literal["narrow", "wide"]] = ...,
    encoding: Optional[str] = ...,
) -> int: ...

class Wrapper:
    def __init__(
        self,
        width: Union[int, str, None] = 50,
        *,
        measure: Optional[Literal["cp932", "utf-8", "columns"]] = ...,
        kinsoku: Optional[Literal["window", "jis"]] = ...,
        words: _Flag = ...,
        phrases: _Flag = ...,
        fit: _Flag = ...,
        pad: Union[str, bool, None] = ...,
        reflow: _Flag = ...,
        indent: _Flag = ...,
        encoding: Optional[str] = ...,
        lf: _Flag = ...,
        crlf: _Flag = ...,
        best_fit: _Flag = ...,
        ambiguous: Optional[Literal["narrow", "wide"]] = ...,
    ) -> None: ...
    def wrap(self, text: str) -> list[str]: ...
    def fill(self, text: str) -> str: ...
    def rebreak(self, data: _BytesLike) -> bytes: ...
    @property
    def options(self) -> dict[str, Any]: ...

class Stream:
    def __init__(
        self,
        *,
        width: Union[int, str, None] = ...,
        measure: Optional[Literal["cp932", "utf-8", "columns"]] = ...,
        kinsoku: Optional[Literal["window", "jis"]] = ...,
        words: _Flag = ...,
        phrases: _Flag = ...,
        fit: _Flag = ...,
        pad: Union[str, bool, None] = ...,
        reflow: _Flag = ...,
        indent: _Flag = ...,
        encoding: Optional[str] = ...,
        lf: _Flag = ...,
        crlf: _Flag = ...,
        best_fit: _Flag = ...,
        ambiguous: Optional[Literal["narrow", "wide"]] = ...,
    ) -> None: ...
    def feed(self, data: Union[str, _BytesLike]) -> Union[str, bytes]: ...
    def finish(self) -> Union[str, bytes]: ...
