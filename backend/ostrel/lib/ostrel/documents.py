"""Storing raw documents: the members that name a document and its revision are kept true."""

import json

from . import gsheets_raw
from .text import replace_lone_surrogates


def to_text(raw):
    return json.dumps(raw, ensure_ascii=False, separators=(",", ":"))


def kind_of(raw):
    return "spreadsheet" if gsheets_raw.is_spreadsheet(raw) else "document"


def sheets_info(raw):
    """What the index keeps of a spreadsheet's sheets (the index holds UTF-8 text only)."""
    return [{"sheetId": gsheets_raw.sheet_id(s), "title": replace_lone_surrogates(gsheets_raw.sheet_title(s)),
             "fp": gsheets_raw.fingerprint(s)} for s in gsheets_raw.sheets_of(raw)]


def _stamped(raw, kind, doc_id, title, revision_id):
    raw = dict(raw)
    if kind == "spreadsheet":
        raw["spreadsheetId"] = doc_id
        props = dict(raw.get("properties") or {})
        props["title"] = title
        raw["properties"] = props
    else:
        raw["documentId"] = doc_id
        raw["revisionId"] = revision_id
        raw["title"] = title
    return raw


def create(store, raw, title, owner, parent=None, creator=None):
    """Adds a raw document or spreadsheet as a new store document; returns (id, item)."""
    kind = kind_of(raw)
    revision_id = store.new_revision_id()
    sheets = sheets_info(raw) if kind == "spreadsheet" else None
    return store.create_document(kind, title, owner, lambda doc_id: to_text(_stamped(raw, kind, doc_id, title,
                                                                                       revision_id)),
                                 sheets=sheets, parent=parent, creator=creator, revision_id=revision_id)


def revise(store, doc_id, item, raw, modifier):
    """Stores raw as the next revision of a document last read at item's revision; raises
    StaleRevision when it moved on. Returns (updated item, stored text)."""
    kind = item["kind"]
    revision_id = store.new_revision_id()
    text = to_text(_stamped(raw, kind, doc_id, item.get("title", ""), revision_id))
    sheets = sheets_info(raw) if kind == "spreadsheet" else None
    updated = store.write_revision(doc_id, text, modifier, item["revision"], sheets=sheets,
                                   revision_id=revision_id)
    return updated, text
