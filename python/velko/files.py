"""Reading the head of a file the way the engine reads its inputs: regular
files only, opened without blocking, so that a pipe or a device named as an
input is refused instead of waiting for ever."""

from __future__ import annotations

import os
import stat

__all__ = ["NotARegularFile", "open_regular", "read_head"]


class NotARegularFile(OSError):
    pass


def open_regular(path, mode: str = "rb"):
    """The file `path` opened for reading; NotARegularFile when it is a
    pipe, a device or a directory (checked on the opened descriptor)."""
    fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK | getattr(os, "O_CLOEXEC", 0))
    try:
        if not stat.S_ISREG(os.fstat(fd).st_mode):
            raise NotARegularFile(f"{path}: not a regular file")
        os.set_blocking(fd, True)
        return os.fdopen(fd, mode)
    except BaseException:
        os.close(fd)
        raise


def read_head(path, size: int) -> bytes:
    """The first `size` bytes of the regular file `path`."""
    with open_regular(path) as f:
        return f.read(size)
