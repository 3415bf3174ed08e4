"""The "gdocs" methods of the back-end contract, over the document store."""

import contextlib
import json
import os
import re
import stat
import threading
import time

from . import documents, errors, gdocs_raw, gsheets_raw, icml, ids, merge
from .errors import RpcError, invalid_params, not_found
from .model import DEFAULT_CONFLICT_COLOR, DEFAULT_CONFLICT_USER
from .params import check_file_path
from .rpc import register
from .store import StaleRevision, TooLarge, hash_session, open_store, check_password
from .text import replace_lone_surrogates

PROVIDER = "Google Docs"
SCRIPT_ACTIONS = ("place", "relink", "export", "getDialogSelection", "getExportDialogSelection",
                  "getDefaultSettings")
SCRIPTS_FOLDER = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                              "scripts")
MAX_TITLE = 1024
MERGE_ATTEMPTS = 5
_COMPANION_ID = re.compile(r"[A-Za-z0-9-]{44}(?:\?[A-Za-z0-9=&;_.-]{0,200})?\Z")


def _store(request):
    return open_store(request.settings.store)


def _lenient_object(params, name):
    """A JSON-text param of the client: any value may arrive (a text that did not parse fully
    arrives as what was read of it); only an object means something."""
    value = params.raw().get(name)
    return value if isinstance(value, dict) else {}


# ---- sessions and documents ------------------------------------------------------------------

def _session(index, session_id, settings):
    """The session's account e-mail address, or -32002."""
    if not session_id:
        raise RpcError(errors.SESSION_EXPIRED, "Not logged in: the request has no session")
    session = index["sessions"].get(hash_session(session_id))
    if session is None or session.get("expired") or session.get("account") not in index["accounts"]:
        raise RpcError(errors.SESSION_EXPIRED, "The session has expired: log in again")
    lifetime = settings.number("sessionLifetimeSeconds")
    if lifetime and time.time() - session.get("created", 0) > lifetime:
        raise RpcError(errors.SESSION_EXPIRED, "The session has expired: log in again")
    return session["account"]


class Target:
    __slots__ = ("id", "item", "gid", "uri", "resource")

    def __init__(self, id_, item, gid, uri, resource):
        self.id, self.item, self.gid, self.uri, self.resource = id_, item, gid, uri, resource


def _resolve(index, resource, email, allow_folder=False):
    item = index["items"].get(resource.id)

    def missing():
        if resource.form == "typed":
            raise errors.http_404(resource.id)
        raise not_found("Document not found: %s" % resource.id)

    if item is None or item.get("owner") != email:
        missing()
    kind = item.get("kind")
    if kind == "folder":
        if resource.form != "bare":
            missing()
        if not allow_folder:
            raise invalid_params("'uri' names a folder, not a document")
    elif resource.form == "typed" and resource.type != kind:
        missing()
    if resource.gid is not None and not any(s.get("sheetId") == resource.gid for s in item.get("sheets") or ()):
        raise not_found("Sheet not found: %d" % resource.gid)
    uri = "%s:%s" % (kind, resource.id) if resource.resolves_uri() else resource.text
    return Target(resource.id, item, resource.gid, uri, resource)


def _find(request, session_id, uri, allow_folder=False):
    """Resolves a uri for a session, answering busy when the document is."""
    store = _store(request)
    with store.transaction() as index:
        email = _session(index, session_id, request.settings)
        resource = ids.parse_resource(uri)
        target = _resolve(index, resource, email, allow_folder)
        busy = target.item.get("busy", 0) > 0
        account = index["accounts"][email]
    if busy and store.take_busy(target.id):
        raise RpcError(errors.BUSY, "The document is busy: ask again")
    return store, email, account, target


def _sheet(item, gid):
    sheets = item.get("sheets") or []
    if gid is None:
        return sheets[0] if sheets else None
    return next((s for s in sheets if s.get("sheetId") == gid), None)


def _metadata(target, settings):
    item = target.item
    kind = item["kind"]
    title = item.get("title", "")
    meta = {"provider": PROVIDER, "uri": target.uri, "id": target.id, "type": kind, "title": title,
            "editURL": ids.edit_url(settings.text("editURLBase"), kind, target.id, target.gid),
            "createdBy": item.get("createdBy") or [], "created": item.get("created", ""),
            "modifiedBy": item.get("modifiedBy") or {}, "lastModified": item.get("modified", ""),
            "trashed": item.get("trashed") is True, "folder": item.get("parents") or []}
    if kind == "folder":
        meta["revision"] = meta["stamp"] = "folder-" + item.get("modified", "")
        return meta
    meta["revision"] = item["revisionId"]
    meta["stamp"] = item["revisionId"]
    if kind == "spreadsheet":
        sheet = _sheet(item, target.gid)
        if sheet is not None:
            meta["stamp"] = "%s#fp=sheet1:%s" % (item["revisionId"], sheet["fp"])
            if target.gid is not None and len(item.get("sheets") or ()) > 1:
                meta["title"] = "%s (%s)" % (title, sheet.get("title", ""))
    return meta


# ---- raw documents and ICML ------------------------------------------------------------------

def _parse_raw(text, name):
    try:
        raw = json.loads(text)
    except RecursionError:
        raise invalid_params("'%s' is nested too deeply" % name)
    except ValueError as e:
        raise invalid_params("'%s' is not a raw document: %s" % (name, e))
    if not gdocs_raw.is_document(raw) and not gsheets_raw.is_spreadsheet(raw):
        raise invalid_params("'%s' is neither a Google Docs nor a Google Sheets document" % name)
    return raw


def document_from_raw(raw):
    try:
        if gsheets_raw.is_spreadsheet(raw):
            return gsheets_raw.document_from_raw(raw)
        return gdocs_raw.document_from_raw(raw)
    except RecursionError:
        raise invalid_params("the raw document is nested too deeply")


def document_from_icml(text, name):
    try:
        return icml.document_from_icml(text)
    except RpcError as e:
        raise invalid_params("'%s': %s" % (name, e.message.replace("Invalid params: ", "")))
    except (ValueError, UnicodeError) as e:
        raise invalid_params("'%s' is not ICML: %s" % (name, e))
    except RecursionError:
        raise invalid_params("'%s' is nested too deeply" % name)


_COLOR_NAMES = {
    "red": (1.0, 0.0, 0.0), "blue": (0.0, 0.0, 1.0), "green": (0.0, 0.6, 0.0), "orange": (1.0, 0.5, 0.0),
    "yellow": (1.0, 1.0, 0.0), "magenta": (1.0, 0.0, 1.0), "cyan": (0.0, 1.0, 1.0),
    "brickred": (0.6, 0.2, 0.1), "violet": (0.6, 0.2, 1.0), "gray": (0.5, 0.5, 0.5), "grey": (0.5, 0.5, 0.5),
}


def rgb_of(color_text):
    """The colour of a merge user's colour text ("[255, 0, 0]", "1 0 0" or a colour name) as a
    Google rgbColor; a light red when the text says nothing usable."""
    numbers = [float(n) for n in re.findall(r"-?[0-9]+(?:\.[0-9]+)?", color_text or "")[:3]]
    if len(numbers) == 3:
        scale = 255.0 if any(n > 1 for n in numbers) else 1.0
        r, g, b = (min(max(n / scale, 0.0), 1.0) for n in numbers)
        return {"red": r, "green": g, "blue": b}
    name = re.sub(r"[^a-z]", "", (color_text or "").lower())
    if name in _COLOR_NAMES:
        r, g, b = _COLOR_NAMES[name]
        return {"red": r, "green": g, "blue": b}
    return dict(DEFAULT_CONFLICT_COLOR)


def raw_for(doc, template, conflict_color=None):
    if doc.kind == "spreadsheet" or gsheets_raw.is_spreadsheet(template):
        return gsheets_raw.raw_from_document(doc, template, conflict_color)
    return gdocs_raw.raw_from_document(doc, template, conflict_color)


def _doc_info(kind, title, doc_id=None, revision=None, sheet=None):
    info = {"type": kind, "title": title}
    if doc_id:
        info["id"] = doc_id
    if revision:
        info["revision"] = revision
    if sheet is not None:
        info["sheet"] = {"sheetId": sheet.get("sheetId"), "title": sheet.get("title")}
    return documents.to_text(info)


# ---- methods ---------------------------------------------------------------------------------

LOGIN_MODE_POLL_SECONDS = 0.05


@register("gdocs.login")
def login(request):
    p = request.params
    user = p.string("user", required=False, default="", max_length=320)
    password = p.string("password", required=False, default="", max_length=1024)
    store = _store(request)
    with store.transaction(write=True) as index:
        mode = index["login"].get("mode", "accept")
        wait_ms = index["login"].get("waitMs", 2000)
        if mode == "refuse":
            raise RpcError(errors.LOGIN_REFUSED, "The log-in was refused")
        if mode != "timeout":
            email = user or index.get("defaultAccount")
            account = index["accounts"].get(email) if email else None
            if account is None:
                raise RpcError(errors.LOGIN_REFUSED, "The log-in was refused: unknown account %s" % user)
            record = account.get("password")
            if (record is None and password) or (record is not None and not check_password(record, password)):
                raise RpcError(errors.LOGIN_REFUSED, "The log-in was refused: wrong password")
            session_id = store.new_session(index, email)
            return {"sessionId": session_id, "account": email, "name": account.get("name", "")}
    _wait_while_login_mode(store, "timeout", max(0, min(wait_ms, 600000)) / 1000.0)
    raise RpcError(errors.LOGIN_TIMED_OUT, "The log-in timed out")


def _wait_while_login_mode(store, mode, seconds):
    """Waits that long, or less when the collaborator changes the log-in mode meanwhile (so that
    a hanging log-in can be ended before its caller quits). The log-ins waiting are counted in
    the index, for the collaborator to wait until none is left."""
    _count_hanging_login(store, 1)
    try:
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return
            time.sleep(min(left, LOGIN_MODE_POLL_SECONDS))
            with store.transaction() as index:
                if index["login"].get("mode", "accept") != mode:
                    return
    finally:
        _count_hanging_login(store, -1)


def _count_hanging_login(store, change):
    with store.transaction(write=True) as index:
        index["login"]["hanging"] = max(0, index["login"].get("hanging", 0) + change)


@register("gdocs.getmetadata")
def getmetadata(request):
    p = request.params
    session_id = p.string("sessionid")
    uri = p.string("uri", max_length=ids.MAX_URI_LENGTH)
    p.number("switchOutCount", required=False)
    p.string("lastModified", required=False)
    p.string("stamp", required=False)
    p.string_list("impendingURIs", required=False, max_items=100000)
    _, _, _, target = _find(request, session_id, uri, allow_folder=True)
    return _metadata(target, request.settings)


def _found_again(store, target, email):
    """The target as the index has it now."""
    with store.transaction() as index:
        return _resolve(index, target.resource, email)


def _current_text(store, target, email):
    """(target, raw text) of the document's current revision. Revision files are read without the
    lock, so uploads may prune the revision found before it is read: the document is then looked up
    again."""
    for _ in range(MERGE_ATTEMPTS):
        try:
            return target, store.read_content(target.item)
        except FileNotFoundError:
            found = _found_again(store, target, email)
            if found.item.get("revision") == target.item.get("revision"):
                raise
            target = found
    raise RpcError(errors.BUSY, "The document keeps changing: ask again")


def _current_raw(store, target, email):
    """(target, full raw, raw of the linked part) of the document's current revision."""
    target, text = _current_text(store, target, email)
    raw = json.loads(text)
    if target.item["kind"] == "spreadsheet":
        part = gsheets_raw.restrict_to_sheet(raw, target.gid)
        return target, raw, part if part is not None else raw
    return target, raw, raw


@register("gdocs.downloadraw", heavy=True)
def downloadraw(request):
    p = request.params
    store, email, _, target = _find(request, p.string("sessionid"), p.string("uri", max_length=ids.MAX_URI_LENGTH))
    if target.item["kind"] == "spreadsheet":
        target, _, part = _current_raw(store, target, email)
        content = documents.to_text(part)
    else:
        target, content = _current_text(store, target, email)
    item = target.item
    sheet = _sheet(item, target.gid) if item["kind"] == "spreadsheet" else None
    return {"metadata": _metadata(target, request.settings), "content": content,
            "docInfo": _doc_info(item["kind"], item.get("title", ""), target.id, item["revisionId"], sheet)}


@register("gdocs.raw2icml", heavy=True)
def raw2icml(request):
    p = request.params
    raw = _parse_raw(p.string("content"), "content")
    options = _lenient_object(p, "options")
    info = _lenient_object(p, "docInfo")
    sheet = info.get("sheet") if isinstance(info.get("sheet"), dict) else None
    if sheet is not None and gsheets_raw.is_spreadsheet(raw) and len(gsheets_raw.sheets_of(raw)) > 1:
        gid = sheet.get("sheetId")
        raw = gsheets_raw.restrict_to_sheet(raw, gid if isinstance(gid, int) else None) or raw
    return icml.icml_from_document(document_from_raw(raw), options)


@register("gdocs.icml2raw", heavy=True)
def icml2raw(request):
    p = request.params
    doc = document_from_icml(p.string("content"), "content")
    _lenient_object(p, "options")
    raw = gdocs_raw.raw_from_document(doc)
    return {"content": documents.to_text(raw), "docInfo": _doc_info("document", doc.title)}


def _user(params, name, default):
    value = params.raw().get(name)
    if value is None:
        return default
    user = params.user(name)
    return user if user["name"] else default


@register("gdocs.transmergify", heavy=True)
def transmergify(request):
    p = request.params
    base = _parse_raw(p.string("base"), "base")
    remote = _parse_raw(p.string("doc1"), "doc1")
    local = document_from_icml(p.string("doc2"), "doc2")
    p.string("sessionid", required=False)
    options = _lenient_object(p, "importoptions")
    _lenient_object(p, "mergeoptions")
    _user(p, "doc1user", None)
    _user(p, "doc2user", None)
    conflict_user = _user(p, "conflictuser", DEFAULT_CONFLICT_USER)
    merged = merge.merge(document_from_raw(base), document_from_raw(remote), local, prefer="local")
    return icml.icml_from_document(merged, options, conflict_user)


_upload_locks = {}
_upload_locks_guard = threading.Lock()


@contextlib.contextmanager
def _document_lock(doc_id):
    """Uploads to one document take turns inside the process; across processes a stale revision
    makes the upload merge again."""
    with _upload_locks_guard:
        entry = _upload_locks.setdefault(doc_id, [threading.Lock(), 0])
        entry[1] += 1
    try:
        with entry[0]:
            yield
    finally:
        with _upload_locks_guard:
            entry[1] -= 1
            if not entry[1]:
                del _upload_locks[doc_id]


def _conflict_user_of(merge_options):
    user = merge_options.get("conflictuser")
    if isinstance(user, dict) and isinstance(user.get("name"), str) and user["name"]:
        return {"name": user["name"], "color": user.get("color") if isinstance(user.get("color"), str) else ""}
    return DEFAULT_CONFLICT_USER


@register("gdocs.transmergifyandupload", heavy=True)
def transmergifyandupload(request):
    p = request.params
    session_id = p.string("sessionid")
    uri = p.string("uri", max_length=ids.MAX_URI_LENGTH)
    base = document_from_raw(_parse_raw(p.string("base"), "base"))
    local = document_from_icml(p.string("doc1"), "doc1")
    _lenient_object(p, "docInfo")
    _lenient_object(p, "importoptions")
    color = rgb_of(_conflict_user_of(_lenient_object(p, "mergeoptions"))["color"])
    store, email, account, target = _find(request, session_id, uri)
    modifier = {"name": account.get("name", ""), "email": email}
    with _document_lock(target.id):
        # The uploads ahead of this one wrote revisions (and pruned old ones) while it waited.
        target = _found_again(store, target, email)
        return _merge_and_upload(request, store, email, modifier, target, base, local, color)


def _merge_and_upload(request, store, email, modifier, target, base, local, color):
    for _ in range(MERGE_ATTEMPTS):
        target, full, part = _current_raw(store, target, email)
        item = target.item
        merged = merge.merge(base, document_from_raw(part), local, prefer="remote")
        new_part = raw_for(merged, part, color)
        new_full = new_part
        if item["kind"] == "spreadsheet":
            # Only the linked sheet changes; the others stay as they are.
            sheets = gsheets_raw.sheets_of(full)
            chosen = next(iter(gsheets_raw.sheets_of(part)), None)
            replacement = gsheets_raw.sheets_of(new_part)[:1]
            position = next((i for i, s in enumerate(sheets) if s is chosen), 0)
            new_full = dict(full, sheets=sheets[:position] + replacement + sheets[position + 1:])
        try:
            updated, text = documents.revise(store, target.id, item, new_full, modifier)
        except StaleRevision:
            target = _found_again(store, target, email)
            continue
        target.item = updated
        if item["kind"] == "spreadsheet":
            text = documents.to_text(gsheets_raw.restrict_to_sheet(json.loads(text), target.gid))
        return {"metadata": _metadata(target, request.settings), "content": text}
    raise RpcError(errors.BUSY, "The document keeps changing: ask again")


def _folder_for(index, email, folder):
    account = index["accounts"][email]
    if not folder:
        return account["root"]
    if ids.is_id(folder):
        item = index["items"].get(folder)
        if item is None or item.get("kind") != "folder" or item.get("owner") != email:
            raise not_found("Folder not found: %s" % folder)
        return folder
    current = account["root"]
    for name in [part for part in folder.split("/") if part]:
        found = next((fid for fid, it in index["items"].items()
                      if it.get("kind") == "folder" and it.get("owner") == email and not it.get("trashed")
                      and current in (it.get("parents") or ()) and it.get("title") == name), None)
        if found is None:
            raise not_found("Folder not found: %s" % folder)
        current = found
    return current


def _clean_title(title):
    # A title is shown, not matched: a surrogate UTF-8 cannot hold becomes U+FFFD rather than
    # failing an upload over a character nobody can see.
    title = re.sub(r"[\x00-\x1f\x7f]", " ", replace_lone_surrogates(title)).strip()
    if not title:
        raise invalid_params("'title' must not be empty")
    return title


@register("gdocs.uploadnew", heavy=True)
def uploadnew(request):
    p = request.params
    session_id = p.string("sessionid")
    title = _clean_title(p.string("title", max_length=MAX_TITLE))
    local = document_from_icml(p.string("content"), "content")
    folder = p.string("folder", required=False, default="", max_length=ids.MAX_URI_LENGTH)
    _lenient_object(p, "docInfo")
    _lenient_object(p, "importoptions")
    store = _store(request)
    with store.transaction() as index:
        email = _session(index, session_id, request.settings)
        parent = _folder_for(index, email, folder)
        account = index["accounts"][email]
    creator = {"name": account.get("name", ""), "email": email}
    doc_id, item = documents.create(store, gdocs_raw.raw_from_document(local), title, email, parent, creator)
    target = Target(doc_id, item, None, "document:" + doc_id, None)
    return {"metadata": _metadata(target, request.settings), "content": store.read_content(item)}


def _companion_id(params, target):
    companion_id = params.string("companionID", max_length=300)
    if not _COMPANION_ID.match(companion_id) or not companion_id.startswith(target.id):
        raise invalid_params("'companionID' does not name this document's companion PDF")
    return companion_id


@register("gdocs.exportCompanionPDF")
def export_companion_pdf(request):
    p = request.params
    session_id = p.string("sessionid")
    title = p.string("title", required=False, default="", max_length=MAX_TITLE)
    uri = p.string("uri", max_length=ids.MAX_URI_LENGTH)
    path = p.string("mediaFilePath", allow_empty=False, max_length=4096)
    store, _, _, target = _find(request, session_id, uri)
    companion_id = _companion_id(p, target)
    check_file_path("mediaFilePath", path)
    if not os.path.isabs(path):
        raise invalid_params("'mediaFilePath' must be an absolute path")
    limit = int(request.settings.number("maxCompanionPDFBytes"))
    try:
        fd = os.open(path, os.O_RDONLY | getattr(os, "O_NOFOLLOW", 0) | getattr(os, "O_NONBLOCK", 0))
    except OSError as e:
        raise invalid_params("'mediaFilePath' cannot be opened: %s" % e.strerror)
    try:
        info = os.fstat(fd)
        if not stat.S_ISREG(info.st_mode):
            raise invalid_params("'mediaFilePath' is not a file")
        if info.st_size > limit:
            raise invalid_params("the PDF is larger than %d bytes" % limit)
        if os.pread(fd, 5, 0) != b"%PDF-":
            raise invalid_params("'mediaFilePath' is not a PDF file")
        try:
            store.put_companion(companion_id, target.id, fd, _clean_title(title) if title.strip() else
                                target.item.get("title", ""), limit)
        except TooLarge as e:
            raise invalid_params(str(e))
    finally:
        os.close(fd)
    return companion_id


@register("gdocs.findCompanionPDF")
def find_companion_pdf(request):
    p = request.params
    store, _, _, target = _find(request, p.string("sessionid"), p.string("uri", max_length=ids.MAX_URI_LENGTH))
    companion_id = _companion_id(p, target)
    with store.transaction() as index:
        companion = index["companions"].get(companion_id)
    if companion is None or companion.get("document") != target.id:
        raise not_found("No companion PDF for %s" % companion_id)
    return "%s/file/d/%s/view" % (request.settings.text("companionURLBase").rstrip("/"), companion["pdfId"])


@register("gdocs.getScriptPath")
def get_script_path(request):
    action = request.params.string("action")
    if action not in SCRIPT_ACTIONS:
        raise invalid_params("unknown script action '%s'" % action[:60])
    return os.path.join(SCRIPTS_FOLDER, action + ".py")
