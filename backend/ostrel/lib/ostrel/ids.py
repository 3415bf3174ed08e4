"""Document IDs, the resource paths that name documents and their parts, and Google URLs."""

import json
import os
import re
import secrets
import stat
import time
import urllib.parse

from .errors import invalid_params, not_found
from .params import check_file_path

ID_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-"
ID_LENGTH = 44
_ID_RE = re.compile(r"[A-Za-z0-9-]{44}\Z")
_GID_RE = re.compile(r"[0-9]{1,10}\Z")
# Limits what a resource path may hold before anything looks it up.
MAX_URI_LENGTH = 4096
SHORTCUT_EXTENSIONS = (".gdoc", ".gsheet")
MAX_SHORTCUT_BYTES = 1023

TYPES = ("document", "spreadsheet")


def new_id(taken=()):
    # Never a '-' first, so that an ID on a command line is not taken for an option.
    while True:
        candidate = secrets.choice(ID_ALPHABET[:-1]) + "".join(
            secrets.choice(ID_ALPHABET) for _ in range(ID_LENGTH - 1))
        if candidate not in taken:
            return candidate


def is_id(text):
    return isinstance(text, str) and _ID_RE.match(text) is not None


def iso_time(seconds=None):
    if seconds is None:
        seconds = time.time()
    whole = int(seconds)
    return time.strftime("%Y-%m-%dT%H:%M:%S", time.gmtime(whole)) + ".%03dZ" % int((seconds - whole) * 1000)


class Resource:
    """A parsed resource path.

    form: "typed" (type:ID), "autodetect" (autodetect:ID), "bare" (ID alone, a document or folder)
    or "shortcut" (a file: URI of a Google shortcut file).
    """

    __slots__ = ("form", "type", "id", "gid", "text")

    def __init__(self, form, type_, id_, gid, text):
        self.form = form
        self.type = type_
        self.id = id_
        self.gid = gid
        self.text = text

    def resolves_uri(self):
        """Whether the reply names the document by its own path instead of the text sent."""
        return self.form in ("autodetect", "shortcut")


def _part_params(query):
    gid = None
    for piece in re.split("[&;]", query):
        if not piece:
            continue
        key, _, value = piece.partition("=")
        if key == "gid":
            if not _GID_RE.match(value):
                raise not_found("No such sheet: %s" % value[:40])
            gid = int(value)
    return gid


def parse_resource(uri):
    if not isinstance(uri, str):
        raise invalid_params("'uri' must be a string")
    if len(uri) > MAX_URI_LENGTH:
        raise invalid_params("'uri' is longer than %d characters" % MAX_URI_LENGTH)
    if not uri:
        raise not_found("No document: the resource path is empty")
    if uri.startswith("file:"):
        return Resource("shortcut", None, read_shortcut_id(uri), None, uri)
    if is_id(uri):
        return Resource("bare", None, uri, None, uri)
    head, sep, rest = uri.partition(":")
    if not sep:
        raise not_found("Document not found: %s" % uri[:80])
    doc_id, _, query = rest.partition("?")
    if not is_id(doc_id):
        raise not_found("Document not found: '%s' is not a document ID" % doc_id[:80])
    if head == "autodetect":
        return Resource("autodetect", None, doc_id, None, uri)
    if head in TYPES or head == "docx":
        gid = _part_params(query) if head == "spreadsheet" else None
        return Resource("typed", head, doc_id, gid, uri)
    raise not_found("Document not found: unknown document type '%s'" % head[:40])


def read_shortcut_id(uri):
    """The document ID in a Google shortcut file named by a file: URI.

    Only small regular files with a shortcut extension are read, so a request cannot make the back
    end read anything else through this path.
    """
    parsed = urllib.parse.urlsplit(uri)
    if parsed.netloc not in ("", "localhost"):
        raise not_found("Shortcut not found: not a local file")
    path = check_file_path("uri", urllib.parse.unquote(parsed.path))
    if not os.path.isabs(path) or not path.lower().endswith(SHORTCUT_EXTENSIONS):
        raise not_found("Shortcut not found: not a Google shortcut file")
    try:
        fd = os.open(path, os.O_RDONLY | getattr(os, "O_NOFOLLOW", 0) | getattr(os, "O_NONBLOCK", 0))
    except OSError:
        raise not_found("Shortcut not found: the file cannot be opened")
    try:
        st = os.fstat(fd)
        if not stat.S_ISREG(st.st_mode) or st.st_size > MAX_SHORTCUT_BYTES:
            raise not_found("Shortcut not found: not a Google shortcut file")
        data = os.read(fd, MAX_SHORTCUT_BYTES + 1)
    finally:
        os.close(fd)
    try:
        shortcut = json.loads(data.decode("utf-8"))
    except (ValueError, UnicodeDecodeError):
        raise not_found("Shortcut not found: the file is not a shortcut")
    if isinstance(shortcut, dict):
        if is_id(shortcut.get("doc_id")):
            return shortcut["doc_id"]
        url = shortcut.get("url")
        if isinstance(url, str):
            found = id_from_url(url)
            if found:
                return found
    raise not_found("Shortcut not found: the file names no document")


_URL_ID_RE = re.compile(r"/(?:document|spreadsheets)/d/([A-Za-z0-9-]{44})(?:[/?#]|\Z)|[?&](?:id|key|docid)=([A-Za-z0-9-]{44})(?:[&;#]|\Z)")


def id_from_url(url):
    match = _URL_ID_RE.search(url)
    if not match:
        return None
    return match.group(1) or match.group(2)


def edit_url(base, kind, doc_id, gid=None):
    base = base.rstrip("/")
    if kind == "folder":
        return "%s/drive/folders/%s" % (base.replace("://docs.", "://drive."), doc_id)
    if kind == "spreadsheet":
        url = "%s/spreadsheets/d/%s/edit" % (base, doc_id)
        return url + ("#gid=%d" % gid if gid is not None else "")
    return "%s/document/d/%s/edit" % (base, doc_id)
