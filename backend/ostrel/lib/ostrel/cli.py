"""ostrel-drive: plays the remote collaborator on the back end's document store."""

import argparse
import csv
import json
import random
import re
import sys
import time

from . import agents, documents, gdocs_raw, gsheets_raw, icml, ids
from .errors import RpcError
from .model import NAMED_STYLES, Document, Paragraph, Run, Table
from .settings import Settings
from .store import StaleRevision, StoreError, open_store
from .text import replace_lone_surrogates

COLLABORATOR = {"name": "A Collaborator", "email": "collaborator@example.test"}
# An edit that meets a newer revision is made again on it; uploads take milliseconds, so this
# many tries fail only when something writes the document without pause.
EDIT_ATTEMPTS = 10
# Arguments that name files keep the bytes they were given; every other one is text for the store.
_PATH_ARGUMENTS = ("store", "raw", "csv")


class Failure(Exception):
    pass


def _store(args):
    return open_store(args.store or Settings().store)


def _item(store, doc_id, kinds=("document", "spreadsheet")):
    if not ids.is_id(doc_id):
        raise Failure("not a document ID: %s" % doc_id)
    with store.transaction() as index:
        item = index["items"].get(doc_id)
    if item is None or item.get("kind") not in kinds:
        raise Failure("no %s %s" % (" or ".join(kinds), doc_id))
    return item


def _modifier(args):
    return {"name": args.name or COLLABORATOR["name"], "email": getattr(args, "as_", None) or COLLABORATOR["email"]}


def _owner(store, args):
    with store.transaction() as index:
        owner = args.account or index.get("defaultAccount")
        if owner not in index["accounts"]:
            raise Failure("no account %s" % owner)
    return owner


def _parse_cell(ref):
    match = re.fullmatch(r"([A-Za-z]{1,3})([0-9]{1,7})", ref)
    if not match:
        raise Failure("not a cell reference: %s (use A1, B7 ...)" % ref)
    col = 0
    for ch in match.group(1).upper():
        col = col * 26 + (ord(ch) - 64)
    return int(match.group(2)) - 1, col - 1


def _spreadsheet(title, sheets):
    raw = {"properties": {"title": title, "locale": "en_US"}, "sheets": []}
    for n, (name, rows) in enumerate(sheets):
        raw["sheets"].append({
            "properties": {"sheetId": n, "title": name, "index": n, "sheetType": "GRID",
                           "gridProperties": {"rowCount": max(len(rows), 1000),
                                              "columnCount": max(max((len(r) for r in rows), default=0), 26)}},
            "data": [{"rowData": [{"values": [gsheets_raw.value_cell(v) for v in row]}
                                  for row in rows]}]})
    return raw


def _revise_current(store, args, change):
    """Stores change(item, raw, model) of the document's current revision as its next one, made
    again from the start when an upload wrote a revision meanwhile (the one read may even have
    been pruned since)."""
    for attempt in range(EDIT_ATTEMPTS):
        item = _item(store, args.id)
        try:
            raw, doc = _model(store, item)
        except FileNotFoundError:
            if _item(store, args.id).get("revision") == item.get("revision"):
                raise
            continue
        try:
            updated, _ = documents.revise(store, args.id, item, change(item, raw, doc), _modifier(args))
            return updated
        except StaleRevision:
            time.sleep(random.uniform(0, 0.005 * (attempt + 1)))
    raise Failure("%s kept changing while it was edited (%d tries): try again" % (args.id, EDIT_ATTEMPTS))


# ---- commands --------------------------------------------------------------------------------

def cmd_account(store, args):
    password = None
    if args.password_stdin:
        password = sys.stdin.readline().rstrip("\n")
    elif args.no_password:
        password = ""
    account = store.add_account(args.email, args.name, password, args.default)
    print("%s\t%s\troot %s" % (args.email, account["name"], account["root"]))


def cmd_login_mode(store, args):
    store.set_login_mode(args.mode, args.wait_ms)
    if args.wait_for_hanging is not None and not store.wait_for_hanging_logins(args.wait_for_hanging):
        raise Failure("log-ins are still waiting after %d ms" % args.wait_for_hanging)


def cmd_create(store, args):
    owner = _owner(store, args)
    if args.raw:
        with open(args.raw, "rb") as f:
            raw = json.loads(f.read().decode("utf-8"))
        if not gdocs_raw.is_document(raw) and not gsheets_raw.is_spreadsheet(raw):
            raise Failure("%s is neither a Google Docs nor a Google Sheets document" % args.raw)
    elif args.type == "spreadsheet":
        rows = [r.split("|") for r in args.row or []]
        if args.csv:
            with open(args.csv, newline="", encoding="utf-8") as f:
                rows = [list(r) for r in csv.reader(f)]
        raw = _spreadsheet(args.title, [(args.sheet or "Sheet1", rows)])
    else:
        blocks = [Paragraph([Run(text)], args.style or "NORMAL_TEXT") for text in args.paragraph or []]
        raw = gdocs_raw.raw_from_document(Document(blocks, args.title))
    if args.folder and not ids.is_id(args.folder):
        raise Failure("not a folder ID: %s" % args.folder)
    creator = {"name": args.name, "email": args.as_} if args.as_ else None
    doc_id, _ = documents.create(store, raw, args.title, owner, args.folder, creator)
    print(doc_id)


def cmd_folder(store, args):
    owner = _owner(store, args)
    print(store.create_folder(args.title, owner, args.parent))


def cmd_list(store, args):
    with store.transaction() as index:
        items = sorted(index["items"].items(), key=lambda pair: pair[1].get("created", ""))
    rows = []
    for doc_id, item in items:
        if args.account and item.get("owner") != args.account:
            continue
        rows.append({"id": doc_id, "kind": item["kind"], "title": item.get("title", ""),
                     "owner": item.get("owner"), "revision": item.get("revision"),
                     "trashed": item.get("trashed", False), "busy": item.get("busy", 0)})
    if args.json:
        print(json.dumps(rows, indent=1, ensure_ascii=False))
        return
    for row in rows:
        flags = ("trashed " if row["trashed"] else "") + ("busy=%d" % row["busy"] if row["busy"] else "")
        print("%s\t%s\t%s\trev %s\t%s\t%s" % (row["id"], row["kind"], row["title"], row["revision"] or "-",
                                               row["owner"], flags.strip()))


def _model(store, item):
    raw = json.loads(store.read_content(item))
    if item["kind"] == "spreadsheet":
        return raw, gsheets_raw.document_from_raw(raw)
    return raw, gdocs_raw.document_from_raw(raw)


def cmd_show(store, args):
    item = _item(store, args.id, ("document", "spreadsheet", "folder"))
    if args.format == "meta" or item["kind"] == "folder":
        print(json.dumps(item, indent=1, ensure_ascii=False))
        return
    raw, doc = _model(store, item)
    if args.format == "raw":
        print(json.dumps(raw, indent=1, ensure_ascii=False))
    elif args.format == "icml":
        sys.stdout.write(icml.icml_from_document(doc))
    else:
        for n, block in enumerate(doc.blocks):
            if isinstance(block, Table):
                print("[%d] table %dx%d" % (n, len(block.rows), block.width()))
                for row in block.rows:
                    print("    " + "\t".join(c.text() for c in row))
            else:
                style = "" if block.style == "NORMAL_TEXT" else " (%s)" % block.style
                print("[%d]%s %s" % (n, style, block.text()))


def _sheet_of(raw, name):
    sheets = gsheets_raw.sheets_of(raw)
    if name is None:
        if not sheets:
            raise Failure("the spreadsheet has no sheet")
        return sheets[0]
    for sheet in sheets:
        if gsheets_raw.sheet_title(sheet) == name:
            return sheet
    raise Failure("no sheet %s" % name)


def _rows_of(sheet):
    data = sheet.setdefault("data", [{}])
    if not data:
        data.append({})
    first = data[0]
    return first.setdefault("rowData", [])


def cmd_edit(store, args):
    _revise_current(store, args, lambda item, raw, doc: _edited(item, raw, doc, args))


def _edited(item, raw, doc, args):
    if item["kind"] == "spreadsheet":
        r, c = _parse_cell(args.where)
        rows = _rows_of(_sheet_of(raw, args.sheet))
        while len(rows) <= r:
            rows.append({"values": []})
        values = rows[r].setdefault("values", [])
        while len(values) <= c:
            values.append({})
        old = values[c]
        values[c] = gsheets_raw.value_cell(args.text)
        if isinstance(old.get("userEnteredFormat"), dict):
            values[c]["userEnteredFormat"] = old["userEnteredFormat"]
        return raw
    index = _block_index(doc, args.where)
    old = doc.blocks[index]
    if isinstance(old, Table):
        raise Failure("block %d is a table" % index)
    first = old.runs[0] if old.runs else Run("")
    style = args.style or old.style
    doc.blocks[index] = Paragraph([first.with_text(args.text)], style, raw=old.raw, raw_key=old.raw_key_value())
    return gdocs_raw.raw_from_document(doc, raw)


def _block_index(doc, where, allow_end=False):
    try:
        index = int(where)
    except ValueError:
        raise Failure("not a paragraph number: %s" % where)
    limit = len(doc.blocks) + (1 if allow_end else 0)
    if index < 0:
        index += len(doc.blocks)
    if not 0 <= index < limit:
        raise Failure("no paragraph %s (the document has %d)" % (where, len(doc.blocks)))
    return index


def cmd_insert(store, args):
    _revise_current(store, args, lambda item, raw, doc: _inserted(item, raw, doc, args))


def _inserted(item, raw, doc, args):
    if item["kind"] == "spreadsheet":
        rows = _rows_of(_sheet_of(raw, args.sheet))
        try:
            position = int(args.where)
        except ValueError:
            raise Failure("not a row number: %s" % args.where)
        if not 0 <= position <= len(rows):
            raise Failure("no row %d" % position)
        rows.insert(position, {"values": [gsheets_raw.value_cell(v) for v in args.text.split("|")]})
        return raw
    index = _block_index(doc, args.where, allow_end=True)
    doc.blocks.insert(index, Paragraph([Run(args.text)], args.style or "NORMAL_TEXT"))
    return gdocs_raw.raw_from_document(doc, raw)


def cmd_rename(store, args):
    item = _item(store, args.id, ("document", "spreadsheet", "folder"))
    store.update_item(args.id, title=args.title)
    if item["kind"] != "folder":
        # The new revision carries the new title in its raw form.
        _revise_current(store, args, lambda item, raw, doc: raw)


def cmd_trash(store, args):
    _item(store, args.id, ("document", "spreadsheet", "folder"))
    store.update_item(args.id, trashed=not args.restore)


def cmd_delete(store, args):
    _item(store, args.id, ("document", "spreadsheet", "folder"))
    store.delete_item(args.id)


def cmd_busy(store, args):
    _item(store, args.id)
    store.update_item(args.id, busy=args.count)


def cmd_expire(store, args):
    count = store.expire_sessions(account=args.account, session_id=args.session)
    print("%d session%s expired" % (count, "" if count == 1 else "s"))


def cmd_answer(store, args):
    try:
        answer = json.loads(args.answer)
    except ValueError as e:
        raise ValueError("the answer is not JSON: %s" % e)
    try:
        agents.add_answer(Settings().answers, args.action, answer, queue=args.queue)
    except agents.ScriptFailure as e:
        raise ValueError(str(e))
    print("answer %s for %s" % ("queued" if args.queue else "set", args.action))


def parser():
    p = argparse.ArgumentParser(prog="ostrel-drive", description=__doc__)
    p.add_argument("--store", help="the store folder (default: OSTREL_STORE, then the settings file)")
    sub = p.add_subparsers(dest="command", required=True)

    a = sub.add_parser("account", help="add or change an account")
    a.add_argument("email")
    a.add_argument("--name")
    a.add_argument("--password-stdin", action="store_true", help="read the password from standard input")
    a.add_argument("--no-password", action="store_true", help="log in without a password")
    a.add_argument("--default", action="store_true", help="log in this account when the user is empty")
    a.set_defaults(run=cmd_account)

    a = sub.add_parser("login-mode", help="how log-ins are answered")
    a.add_argument("mode", choices=("accept", "refuse", "timeout"))
    a.add_argument("--wait-ms", type=int, help="how long a timed-out log-in waits")
    a.add_argument("--wait-for-hanging", type=int, metavar="MS",
                   help="then wait up to MS ms until no log-in waits any more")
    a.set_defaults(run=cmd_login_mode)

    def editor(a):
        a.add_argument("--as", dest="as_", metavar="EMAIL", help="who makes the change")
        a.add_argument("--name", help="that person's name")

    a = sub.add_parser("create", help="create a document or spreadsheet; prints its ID")
    a.add_argument("title")
    a.add_argument("--type", choices=("document", "spreadsheet"), default="document")
    a.add_argument("--account", help="the owner (default: the default account)")
    a.add_argument("--folder", help="the parent folder's ID")
    a.add_argument("--paragraph", action="append", help="a paragraph of text (repeat for more)")
    a.add_argument("--style", choices=NAMED_STYLES, help="the paragraphs' named style")
    a.add_argument("--row", action="append", help="a spreadsheet row, cells separated by |")
    a.add_argument("--csv", help="a CSV file with the spreadsheet's rows")
    a.add_argument("--sheet", help="the sheet's title")
    a.add_argument("--raw", help="a raw Google Docs or Sheets JSON file")
    editor(a)
    a.set_defaults(run=cmd_create)

    a = sub.add_parser("folder", help="create a folder; prints its ID")
    a.add_argument("title")
    a.add_argument("--account")
    a.add_argument("--parent")
    a.set_defaults(run=cmd_folder)

    a = sub.add_parser("list", help="list documents and folders")
    a.add_argument("--account")
    a.add_argument("--json", action="store_true")
    a.set_defaults(run=cmd_list)

    a = sub.add_parser("show", help="show a document")
    a.add_argument("id")
    a.add_argument("--format", choices=("text", "raw", "icml", "meta"), default="text")
    a.set_defaults(run=cmd_show)

    a = sub.add_parser("edit", help="replace a paragraph's text (spreadsheets: a cell's, such as B2)")
    a.add_argument("id")
    a.add_argument("where", help="paragraph number as 'show' prints it, or a cell")
    a.add_argument("text")
    a.add_argument("--style", choices=NAMED_STYLES)
    a.add_argument("--sheet")
    editor(a)
    a.set_defaults(run=cmd_edit)

    a = sub.add_parser("insert", help="insert a paragraph before a number (spreadsheets: a row, cells by |)")
    a.add_argument("id")
    a.add_argument("where")
    a.add_argument("text")
    a.add_argument("--style", choices=NAMED_STYLES)
    a.add_argument("--sheet")
    editor(a)
    a.set_defaults(run=cmd_insert)

    a = sub.add_parser("rename", help="give a document a new title")
    a.add_argument("id")
    a.add_argument("title")
    editor(a)
    a.set_defaults(run=cmd_rename)

    a = sub.add_parser("trash", help="move a document to the trash")
    a.add_argument("id")
    a.add_argument("--restore", action="store_true", help="take it out of the trash")
    a.set_defaults(run=cmd_trash)

    a = sub.add_parser("delete", help="delete a document for good")
    a.add_argument("id")
    a.set_defaults(run=cmd_delete)

    a = sub.add_parser("busy", help="answer 'busy' to the next N requests for a document")
    a.add_argument("id")
    a.add_argument("count", type=int)
    a.set_defaults(run=cmd_busy)

    a = sub.add_parser("expire", help="expire sessions (all of them without options)")
    a.add_argument("--account")
    a.add_argument("--session", help="a session ID")
    a.set_defaults(run=cmd_expire)

    a = sub.add_parser("answer", help="set a headless dialog's answer (a JSON object) for an action")
    a.add_argument("action", help="place, relink, export, getDialogSelection, ...")
    a.add_argument("answer")
    a.add_argument("--queue", action="store_true", help="after the action's answers already set")
    a.set_defaults(run=cmd_answer)
    return p


def _as_store_text(args):
    """Command-line bytes that are not UTF-8 arrive as lone surrogates, which the store cannot
    hold: they become U+FFFD."""
    for name, value in vars(args).items():
        if name in _PATH_ARGUMENTS:
            continue
        if isinstance(value, str):
            setattr(args, name, replace_lone_surrogates(value))
        elif isinstance(value, list):
            setattr(args, name, [replace_lone_surrogates(v) if isinstance(v, str) else v for v in value])


def main(argv=None):
    args = parser().parse_args(argv)
    _as_store_text(args)
    try:
        args.run(_store(args), args)
    except RpcError as e:
        print("ostrel-drive: %s" % e.message, file=sys.stderr)
        return 1
    except (Failure, StoreError, OSError, ValueError) as e:
        print("ostrel-drive: %s" % e, file=sys.stderr)
        return 1
    return 0
