"""The document store: a folder standing in for the remote drive.

Layout (every name chosen by the store, never taken from a request):
    index.json               accounts, sessions, folders, documents and companion PDFs
    .lock                    flock(2) target that serialises writers across processes
    content/k<N>/<rev>.json  raw revisions of the document with store key k<N>
    pdf/k<N>.pdf             companion PDFs
Every file is written to a temporary name in its folder and renamed into place, so a reader or a
crash never sees half a file. Document IDs are looked up in the index; only store keys
(checked against their pattern) and revision numbers become parts of paths.
"""

import contextlib
import fcntl
import hashlib
import hmac
import json
import os
import re
import secrets
import shutil
import threading
import time

from . import ids
from .errors import RpcError, INTERNAL_ERROR

FORMAT = 1
DEFAULT_ACCOUNT = "user@example.test"
DEFAULT_NAME = "Example User"
KEEP_REVISIONS = 10
MAX_SESSIONS = 1000
PBKDF2_ITERATIONS = 200_000

_KEY_RE = re.compile(r"k[0-9]{1,9}\Z")


class StoreError(Exception):
    pass


class StaleRevision(Exception):
    """The document changed between reading it and writing the new revision."""


def _fsync_dir(path):
    try:
        fd = os.open(path, os.O_RDONLY | os.O_DIRECTORY)
    except OSError:
        return
    try:
        os.fsync(fd)
    except OSError:
        pass
    finally:
        os.close(fd)


def write_atomic(path, data, mode=0o600):
    folder = os.path.dirname(path)
    tmp = os.path.join(folder, ".tmp-%s" % secrets.token_hex(8))
    fd = os.open(tmp, os.O_WRONLY | os.O_CREAT | os.O_EXCL, mode)
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
            f.flush()
            os.fsync(f.fileno())
        os.replace(tmp, path)
    except BaseException:
        with contextlib.suppress(OSError):
            os.unlink(tmp)
        raise
    _fsync_dir(folder)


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
        self._lock = threading.RLock()
        self._cached_bytes = None
        self._cached_index = None

    # ---- files -------------------------------------------------------------------------------

    def _path(self, *parts):
        return os.path.join(self.root, *parts)

    def content_path(self, key, revision):
        if not isinstance(key, str) or not _KEY_RE.match(key) or not isinstance(revision, int) or revision < 1:
            raise StoreError("damaged index entry")
        return self._path("content", key, "%d.json" % revision)

    def pdf_path(self, key):
        if not isinstance(key, str) or not _KEY_RE.match(key):
            raise StoreError("damaged index entry")
        return self._path("pdf", key + ".pdf")

    def _ensure_folders(self):
        for folder in (self.root, self._path("content"), self._path("pdf")):
            os.makedirs(folder, mode=0o700, exist_ok=True)

    # ---- transactions ------------------------------------------------------------------------

    def _read_index(self):
        try:
            with open(self._path("index.json"), "rb") as f:
                data = f.read()
        except FileNotFoundError:
            return None, None
        if data == self._cached_bytes:
            return data, self._cached_index
        try:
            index = json.loads(data.decode("utf-8"))
        except (ValueError, UnicodeDecodeError):
            raise RpcError(INTERNAL_ERROR, "The document store's index is damaged: %s" % self._path("index.json"))
        if not isinstance(index, dict) or index.get("format") != FORMAT:
            raise RpcError(INTERNAL_ERROR, "The document store's index has an unknown format")
        self._cached_bytes, self._cached_index = data, index
        return data, index

    @contextlib.contextmanager
    def transaction(self, write=False):
        """The index under the store's lock. A read transaction must not change what it gets; a
        write transaction's changes are saved when the block ends without an exception."""
        with self._lock:
            self._ensure_folders()
            fd = os.open(self._path(".lock"), os.O_RDWR | os.O_CREAT, 0o600)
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
                    index = json.loads(data.decode("utf-8"))
                    yield index
                    self._save(index)
                else:
                    yield index
            finally:
                os.close(fd)

    def _save(self, index):
        data = json.dumps(index, ensure_ascii=False, indent=1, sort_keys=True).encode("utf-8", "surrogatepass")
        write_atomic(self._path("index.json"), data)
        self._cached_bytes, self._cached_index = data, json.loads(data.decode("utf-8"))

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
        folder = self._path("content", key)
        os.makedirs(folder, mode=0o700, exist_ok=True)
        write_atomic(self.content_path(key, revision), data)

    def _prune(self, item):
        revisions = item.get("revisions") or []
        while len(revisions) > KEEP_REVISIONS:
            old = revisions.pop(0)
            with contextlib.suppress(OSError, StoreError):
                os.unlink(self.content_path(item["key"], old))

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
        with open(self.content_path(item["key"], item["revision"]), "rb") as f:
            return f.read().decode("utf-8", "surrogatepass")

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
        with self.transaction(write=True) as index:
            item = index["items"].pop(doc_id, None)
            if item is None:
                raise StoreError("no item %s" % doc_id)
            for key in [k for k, c in index["companions"].items() if c.get("document") == doc_id]:
                companion = index["companions"].pop(key)
                with contextlib.suppress(OSError, StoreError):
                    os.unlink(self.pdf_path(companion["key"]))
            key = item.get("key")
            if isinstance(key, str) and _KEY_RE.match(key):
                shutil.rmtree(self._path("content", key), ignore_errors=True)
            return item

    # ---- companion PDFs ----------------------------------------------------------------------

    def put_companion(self, companion_id, doc_id, source_fd, title, limit):
        """Copies the PDF from an open file into the store; returns the companion record."""
        with self.transaction(write=True) as index:
            companion = index["companions"].get(companion_id)
            if companion is None:
                companion = {"key": self._new_key(index), "pdfId": ids.new_id(set(index["items"]))}
            tmp = self._path("pdf", ".tmp-%s" % secrets.token_hex(8))
            out = os.open(tmp, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
            try:
                copied = 0
                with os.fdopen(out, "wb") as f:
                    while True:
                        chunk = os.read(source_fd, 1 << 20)
                        if not chunk:
                            break
                        copied += len(chunk)
                        if copied > limit:
                            raise StoreError("the PDF is larger than %d bytes" % limit)
                        f.write(chunk)
                    f.flush()
                    os.fsync(f.fileno())
                os.replace(tmp, self.pdf_path(companion["key"]))
            except BaseException:
                with contextlib.suppress(OSError):
                    os.unlink(tmp)
                raise
            _fsync_dir(self._path("pdf"))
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
