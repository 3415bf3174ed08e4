"""The document store: a folder standing in for the remote drive.

Layout (every name chosen by the store, never taken from a request):
    index.json               accounts, sessions, folders, documents and companion PDFs
    .lock                    flock(2) target that serialises writers across processes
    content/k<N>/<rev>.json  raw revisions of the document with store key k<N>
    pdf/k<N>.pdf             companion PDFs
Every file is written to a temporary name in its folder and renamed into place, so a reader or a
crash never sees half a file. Document IDs are looked up in the index; only store keys
(checked against their pattern) and revision numbers become parts of paths, and no link inside
the store is followed (store_files).
"""

import contextlib
import fcntl
import hashlib
import hmac
import json
import os
import re
import secrets
import threading
import time

from . import ids
from .errors import RpcError, StoreError, INTERNAL_ERROR
from .store_files import StoreFiles
from .text import decode_utf8_with_surrogates

FORMAT = 1
DEFAULT_ACCOUNT = "user@example.test"
DEFAULT_NAME = "Example User"
KEEP_REVISIONS = 10
MAX_SESSIONS = 1000
PBKDF2_ITERATIONS = 200_000

INDEX = "index.json"
LOCK = ".lock"

_KEY_RE = re.compile(r"k[0-9]{1,9}\Z")


class StaleRevision(Exception):
    """The document changed between reading it and writing the new revision."""


class TooLarge(StoreError):
    """A file to copy into the store is larger than its limit."""


def hash_session(session_id):
    return hashlib.sha256(session_id.encode("utf-8", "surrogatepass")).hexdigest()


def hash_password(password, salt=None):
    salt = salt or secrets.token_bytes(16)
    digest = hashlib.pbkdf2_hmac("sha256", password.encode("utf-8", "surrogatepass"), salt, PBKDF2_ITERATIONS)
    return {"salt": salt.hex(), "hash": digest.hex(), "iterations": PBKDF2_ITERATIONS}


def check_password(record, password):
    try:
        salt = bytes.fromhex(record["salt"])
        iterations = int(record["iterations"])
        expected = bytes.fromhex(record["hash"])
    except (KeyError, TypeError, ValueError):
        return False
    digest = hashlib.pbkdf2_hmac("sha256", password.encode("utf-8", "surrogatepass"), salt, iterations)
    return hmac.compare_digest(digest, expected)


def _empty_index():
    return {"format": FORMAT, "nextKey": 1, "defaultAccount": None, "accounts": {},
            "login": {"mode": "accept", "waitMs": 2000}, "sessions": {}, "items": {}, "companions": {}}


class Store:
    def __init__(self, root):
        self.root = os.path.abspath(root)
        self._files = StoreFiles(self.root)
        self._lock = threading.RLock()
        self._cached_bytes = None
        self._cached_index = None

    # ---- files -------------------------------------------------------------------------------

    @staticmethod
    def _checked_key(key):
        if not isinstance(key, str) or not _KEY_RE.match(key):
            raise StoreError("damaged index entry")
        return key

    @classmethod
    def _content_file(cls, key, revision):
        """(folders, name) of a revision file."""
        if not isinstance(revision, int) or isinstance(revision, bool) or revision < 1:
            raise StoreError("damaged index entry")
        return ("content", cls._checked_key(key)), "%d.json" % revision

    @classmethod
    def _pdf_file(cls, key):
        return ("pdf",), cls._checked_key(key) + ".pdf"

    # ---- transactions ------------------------------------------------------------------------

    def _parse_index(self, data):
        """The index in data, as every reader takes it. Surrogates written as UTF-8 by earlier
        versions read as U+FFFD, so that a store they left unreadable opens again."""
        try:
            index = json.loads(decode_utf8_with_surrogates(data))
        except (ValueError, UnicodeDecodeError):
            raise RpcError(INTERNAL_ERROR, "The document store's index is damaged: %s" %
                           os.path.join(self.root, INDEX))
        if not isinstance(index, dict) or index.get("format") != FORMAT:
            raise RpcError(INTERNAL_ERROR, "The document store's index has an unknown format")
        return index

    def _read_index(self):
        try:
            data = self._files.read((), INDEX)
        except FileNotFoundError:
            return None, None
        if data == self._cached_bytes:
            return data, self._cached_index
        index = self._parse_index(data)
        self._cached_bytes, self._cached_index = data, index
        return data, index

    @contextlib.contextmanager
    def transaction(self, write=False):
        """The index under the store's lock. A read transaction must not change what it gets; a
        write transaction's changes are saved when the block ends without an exception."""
        with self._lock:
            fd = self._files.open_lock(LOCK)
            try:
                fcntl.flock(fd, fcntl.LOCK_EX if write else fcntl.LOCK_SH)
                data, index = self._read_index()
                if index is None:
                    if not write:
                        fcntl.flock(fd, fcntl.LOCK_UN)
                        fcntl.flock(fd, fcntl.LOCK_EX)
                        data, index = self._read_index()
                    if index is None:
                        index = _empty_index()
                        self._add_account(index, DEFAULT_ACCOUNT, DEFAULT_NAME, None)
                        self._save(index)
                        data, index = self._read_index()
                if write:
                    index = self._parse_index(data)
                    yield index
                    self._save(index)
                else:
                    yield index
            finally:
                os.close(fd)

    def _save(self, index):
        """Replaces the index, but only with one that reads back: a change that cannot be stored
        is refused and the index stays as it was."""
        text = json.dumps(index, ensure_ascii=False, indent=1, sort_keys=True)
        try:
            data = text.encode("utf-8")
            saved = self._parse_index(data)
        except (UnicodeEncodeError, RpcError) as e:
            raise StoreError("The change was not saved: the new index would not read back (%s)" % e) from None
        self._files.write((), INDEX, data)
        self._cached_bytes, self._cached_index = data, saved

    # ---- accounts and sessions ---------------------------------------------------------------

    def _add_account(self, index, email, name, password):
        accounts = index["accounts"]
        account = accounts.get(email)
        if account is None:
            taken = set(index["items"])
            root = ids.new_id(taken)
            now = ids.iso_time()
            index["items"][root] = {"kind": "folder", "title": "My Drive", "owner": email, "parents": [],
                                    "trashed": False, "created": now, "modified": now,
                                    "createdBy": [{"name": name, "email": email}],
                                    "modifiedBy": {"name": name, "email": email}}
            account = accounts[email] = {"name": name, "password": None, "root": root}
        account["name"] = name
        if password is not None:
            account["password"] = hash_password(password) if password else None
        if not index.get("defaultAccount"):
            index["defaultAccount"] = email
        return account

    def add_account(self, email, name=None, password=None, default=False):
        with self.transaction(write=True) as index:
            account = self._add_account(index, email, name or email.split("@")[0], password)
            if default:
                index["defaultAccount"] = email
            return dict(account)

    def set_login_mode(self, mode, wait_ms=None):
        with self.transaction(write=True) as index:
            index["login"]["mode"] = mode
            if wait_ms is not None:
                index["login"]["waitMs"] = wait_ms

    def wait_for_hanging_logins(self, limit_ms):
        """True once no log-in waits in the "timeout" mode any more; False after limit_ms."""
        deadline = time.monotonic() + max(0, limit_ms) / 1000.0
        while True:
            with self.transaction() as index:
                if not index["login"].get("hanging", 0):
                    return True
            if time.monotonic() >= deadline:
                return False
            time.sleep(0.02)

    def new_session(self, index, email):
        sessions = index["sessions"]
        if len(sessions) >= MAX_SESSIONS:
            for key in sorted(sessions, key=lambda k: (not sessions[k].get("expired"), sessions[k]["created"]))[
                    :len(sessions) - MAX_SESSIONS + 1]:
                del sessions[key]
        session_id = secrets.token_urlsafe(32)
        sessions[hash_session(session_id)] = {"account": email, "created": time.time(), "expired": False}
        return session_id

    def expire_sessions(self, account=None, session_id=None):
        count = 0
        with self.transaction(write=True) as index:
            for key, session in index["sessions"].items():
                if session.get("expired"):
                    continue
                if session_id is not None and key != hash_session(session_id):
                    continue
                if account is not None and session.get("account") != account:
                    continue
                session["expired"] = True
                count += 1
        return count

    # ---- items -------------------------------------------------------------------------------

    def _new_key(self, index):
        key = "k%d" % index["nextKey"]
        index["nextKey"] += 1
        return key

    def _write_content(self, key, revision, data):
        self._files.write(*self._content_file(key, revision), data)

    def _prune(self, item):
        revisions = item.get("revisions") or []
        while len(revisions) > KEEP_REVISIONS:
            old = revisions.pop(0)
            with contextlib.suppress(OSError, StoreError):
                self._files.remove(*self._content_file(item["key"], old))

    @staticmethod
    def new_revision_id():
        return "A" + secrets.token_urlsafe(24)

    @staticmethod
    def _revision_fields(item, revision, revision_id, sheets):
        item["revision"] = revision
        item["revisionId"] = revision_id or Store.new_revision_id()
        item.setdefault("revisions", []).append(revision)
        if sheets is not None:
            item["sheets"] = sheets

    def create_document(self, kind, title, owner, content, sheets=None, parent=None, creator=None,
                        revision_id=None):
        """Adds a document or spreadsheet with its first revision; returns (id, item). content is
        the raw text, or a function that makes it from the new document's ID."""
        with self.transaction(write=True) as index:
            account = index["accounts"].get(owner)
            if account is None:
                raise StoreError("no account %s" % owner)
            creator = creator or {"name": account["name"], "email": owner}
            doc_id = ids.new_id(set(index["items"]))
            key = self._new_key(index)
            now = ids.iso_time()
            item = {"kind": kind, "key": key, "title": title, "owner": owner,
                    "parents": [parent or account["root"]], "trashed": False, "created": now,
                    "modified": now, "createdBy": [creator], "modifiedBy": creator, "busy": 0}
            self._revision_fields(item, 1, revision_id, sheets)
            raw_text = content(doc_id) if callable(content) else content
            self._write_content(key, 1, raw_text.encode("utf-8", "surrogatepass"))
            index["items"][doc_id] = item
            return doc_id, dict(item)

    def create_folder(self, title, owner, parent=None):
        with self.transaction(write=True) as index:
            account = index["accounts"].get(owner)
            if account is None:
                raise StoreError("no account %s" % owner)
            folder_id = ids.new_id(set(index["items"]))
            now = ids.iso_time()
            who = {"name": account["name"], "email": owner}
            index["items"][folder_id] = {"kind": "folder", "title": title, "owner": owner,
                                         "parents": [parent or account["root"]], "trashed": False,
                                         "created": now, "modified": now, "createdBy": [who],
                                         "modifiedBy": who}
            return folder_id

    def write_revision(self, doc_id, raw_text, modifier, expected_revision=None, sheets=None,
                       revision_id=None):
        """Stores a new revision; raises StaleRevision when the document moved on meanwhile."""
        with self.transaction(write=True) as index:
            item = index["items"].get(doc_id)
            if item is None or item.get("kind") == "folder":
                raise StoreError("no document %s" % doc_id)
            if expected_revision is not None and item["revision"] != expected_revision:
                raise StaleRevision()
            revision = item["revision"] + 1
            self._write_content(item["key"], revision, raw_text.encode("utf-8", "surrogatepass"))
            self._revision_fields(item, revision, revision_id, sheets)
            item["modified"] = ids.iso_time()
            item["modifiedBy"] = modifier
            self._prune(item)
            return dict(item)

    def read_content(self, item):
        """The raw text of an item's current revision (read without the lock: revision files are
        never changed once written)."""
        return self._files.read(*self._content_file(item["key"], item["revision"])).decode("utf-8", "surrogatepass")

    def update_item(self, doc_id, **changes):
        with self.transaction(write=True) as index:
            item = index["items"].get(doc_id)
            if item is None:
                raise StoreError("no item %s" % doc_id)
            item.update(changes)
            if "title" in changes or "trashed" in changes:
                item["modified"] = ids.iso_time()
            return dict(item)

    def take_busy(self, doc_id):
        """True when the document is busy for this request (one busy answer used up)."""
        with self.transaction(write=True) as index:
            item = index["items"].get(doc_id)
            if item is None or not item.get("busy"):
                return False
            item["busy"] -= 1
            return True

    def delete_item(self, doc_id):
        """Removes an item from the index, then its files: a failure on the way leaves files nobody
        names rather than names of missing files."""
        with self.transaction(write=True) as index:
            item = index["items"].pop(doc_id, None)
            if item is None:
                raise StoreError("no item %s" % doc_id)
            companions = [index["companions"].pop(k) for k, c in list(index["companions"].items())
                          if c.get("document") == doc_id]
            key = item.get("key")
            content = key if isinstance(key, str) and _KEY_RE.match(key) else None
            if content is not None:
                self._files.check_folder(("content", content))
        for companion in companions:
            with contextlib.suppress(OSError, StoreError):
                self._files.remove(*self._pdf_file(companion.get("key")))
        if content is not None:
            with contextlib.suppress(OSError):
                self._files.remove_tree(("content",), content)
        return item

    # ---- companion PDFs ----------------------------------------------------------------------

    def put_companion(self, companion_id, doc_id, source_fd, title, limit):
        """Copies the PDF from an open file into the store; returns the companion record."""
        with self.transaction(write=True) as index:
            companion = index["companions"].get(companion_id)
            if companion is None:
                companion = {"key": self._new_key(index), "pdfId": ids.new_id(set(index["items"]))}
            copied = 0

            def copy(f):
                nonlocal copied
                while True:
                    chunk = os.read(source_fd, 1 << 20)
                    if not chunk:
                        break
                    copied += len(chunk)
                    if copied > limit:
                        raise TooLarge("the PDF is larger than %d bytes" % limit)
                    f.write(chunk)

            self._files.replace(*self._pdf_file(companion["key"]), copy)
            companion.update({"document": doc_id, "title": title, "uploaded": ids.iso_time(), "size": copied})
            index["companions"][companion_id] = companion
            return dict(companion)


_stores = {}
_stores_lock = threading.Lock()


def open_store(root):
    root = os.path.abspath(root)
    with _stores_lock:
        store = _stores.get(root)
        if store is None:
            store = _stores[root] = Store(root)
        return store
