"""Files and folders inside the document store, reached without following a symbolic link.

The store's own folder is opened as it is named (the user may have made it a link). Below it every
folder is opened relative to its parent with O_NOFOLLOW and every file with O_NOFOLLOW, so a link
planted inside the store is refused instead of read from or written through, and a folder swapped
for a link between two steps cannot redirect the second one.
"""

import contextlib
import errno
import os
import secrets
import shutil
import stat

from .errors import StoreError

_FOLDER_FLAGS = os.O_RDONLY | os.O_DIRECTORY | os.O_CLOEXEC
_NO_LINK = os.O_NOFOLLOW | os.O_CLOEXEC


class LinkInStore(StoreError):
    pass


def _refusal(folder_fd, name, shown):
    """The error for a name that could not be opened as a folder or file: a link or another kind of
    entry where the store keeps its own."""
    with contextlib.suppress(OSError):
        if stat.S_ISLNK(os.lstat(name, dir_fd=folder_fd).st_mode):
            return LinkInStore("The document store holds a symbolic link at %s: links inside the store are "
                               "refused" % shown)
    return StoreError("The document store holds something other than a %s at %s" %
                      ("folder" if shown.endswith("/") else "file", shown))


def _fsync_folder(fd):
    with contextlib.suppress(OSError):
        os.fsync(fd)


def replace_file(folder_fd, name, fill, mode=0o600):
    """Writes a file under a temporary name in an open folder, flushes it and renames it over name;
    fill(f) writes the contents. On any failure the temporary file goes and name is untouched. A
    link at name is replaced, never followed."""
    tmp = ".tmp-%s" % secrets.token_hex(8)
    fd = os.open(tmp, os.O_WRONLY | os.O_CREAT | os.O_EXCL | _NO_LINK, mode, dir_fd=folder_fd)
    try:
        with os.fdopen(fd, "wb") as f:
            fill(f)
            f.flush()
            os.fsync(f.fileno())
        os.replace(tmp, name, src_dir_fd=folder_fd, dst_dir_fd=folder_fd)
    except BaseException:
        with contextlib.suppress(OSError):
            os.unlink(tmp, dir_fd=folder_fd)
        raise
    _fsync_folder(folder_fd)


def write_atomic(path, data, mode=0o600):
    """replace_file for a path outside the store (its folders are the user's to link)."""
    folder = os.open(os.path.dirname(path) or ".", _FOLDER_FLAGS)
    try:
        replace_file(folder, os.path.basename(path), lambda f: f.write(data), mode)
    finally:
        os.close(folder)


class StoreFiles:
    """The files of one store folder; parts name folders below it, each a single name."""

    def __init__(self, root):
        self.root = root

    @contextlib.contextmanager
    def folder(self, parts=(), create=False):
        """An open descriptor of the folder root/parts; with create, missing folders are made
        (mode 0700). Raises FileNotFoundError for a missing one otherwise, LinkInStore for a link."""
        if create:
            os.makedirs(self.root, mode=0o700, exist_ok=True)
        fd = os.open(self.root, _FOLDER_FLAGS)
        try:
            shown = ""
            for part in parts:
                shown += part + "/"
                try:
                    child = os.open(part, _FOLDER_FLAGS | os.O_NOFOLLOW, dir_fd=fd)
                except FileNotFoundError:
                    if not create:
                        raise
                    with contextlib.suppress(FileExistsError):
                        os.mkdir(part, 0o700, dir_fd=fd)
                    child = os.open(part, _FOLDER_FLAGS | os.O_NOFOLLOW, dir_fd=fd)
                except OSError as e:
                    if e.errno in (errno.ENOTDIR, errno.ELOOP):
                        raise _refusal(fd, part, shown) from None
                    raise
                os.close(fd)
                fd = child
            yield fd
        finally:
            os.close(fd)

    def _open_regular(self, folder_fd, name, shown, flags, mode=0o600):
        try:
            fd = os.open(name, flags | _NO_LINK | os.O_NONBLOCK, mode, dir_fd=folder_fd)
        except OSError as e:
            if e.errno == errno.ELOOP:
                raise _refusal(folder_fd, name, shown) from None
            raise
        if not stat.S_ISREG(os.fstat(fd).st_mode):
            os.close(fd)
            raise _refusal(folder_fd, name, shown)
        return fd

    def read(self, parts, name):
        """The bytes of a regular file; FileNotFoundError when it or a folder is missing."""
        shown = "/".join(tuple(parts) + (name,))
        with self.folder(parts) as folder:
            fd = self._open_regular(folder, name, shown, os.O_RDONLY)
        with os.fdopen(fd, "rb") as f:
            # Files are replaced, never rewritten in place: the size read first is the whole file.
            return f.read(os.fstat(f.fileno()).st_size)

    def open_lock(self, name):
        """A read-write descriptor of the lock file in the store folder, made when missing."""
        with self.folder(create=True) as folder:
            return self._open_regular(folder, name, name, os.O_RDWR | os.O_CREAT)

    def replace(self, parts, name, fill):
        """replace_file in root/parts, making missing folders."""
        with self.folder(parts, create=True) as folder:
            replace_file(folder, name, fill)

    def write(self, parts, name, data):
        self.replace(parts, name, lambda f: f.write(data))

    def check_folder(self, parts):
        """Raises LinkInStore when a folder on the way is a link; a missing folder is no error."""
        with contextlib.suppress(FileNotFoundError), self.folder(parts):
            pass

    def remove(self, parts, name):
        """Removes a file (a link itself, never its target); a missing one is no error."""
        with contextlib.suppress(FileNotFoundError), self.folder(parts) as folder:
            os.unlink(name, dir_fd=folder)

    def remove_tree(self, parts, name):
        """Removes a folder and everything in it, without following links inside it."""
        with contextlib.suppress(FileNotFoundError), self.folder(tuple(parts) + (name,)):
            pass
        with contextlib.suppress(FileNotFoundError), self.folder(parts) as folder:
            shutil.rmtree(name, dir_fd=folder)
