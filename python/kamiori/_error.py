"""kamiori.Error, raised by the extension for bad options and bad input."""

from typing import Optional


class Error(ValueError):
    """A bad option, value or combination of options, or input that is not
    text of its encoding.

    code is kamiori.EINPUT (bad input) or kamiori.EUSAGE (bad options, or a
    call made wrongly, such as feeding a finished Stream); offset is the byte
    offset of the bad input from the first byte given (for a str, in its
    UTF-8 form), else None. str(error) is the command line's message for the
    same fault.
    """

    def __init__(self, message: str, code: int, offset: Optional[int] = None) -> None:
        super().__init__(message)
        self.message = message
        self.code = code
        self.offset = offset

    def __str__(self) -> str:
        return self.message

    def __reduce__(self):
        # Whole across pickling, as Dask and multiprocessing send it back
        # from their workers.
        return (type(self), (self.message, self.code, self.offset))
