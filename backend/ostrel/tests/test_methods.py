import contextlib
import json
import os
import re
import threading

import pytest

from ostrel import cli, gsheets_raw, ids

ID_RE = re.compile(r"[A-Za-z0-9-]{44}\Z")
STAMP_FP = re.compile(r".+#fp=sheet1:[0-9a-f]{16}\Z")


def test_login_with_empty_user_gives_the_default_account(client):
    result = client.call("gdocs.login", {"user": "", "password": ""})
    assert result["account"] == "user@example.test"
    assert isinstance(result["sessionId"], str) and len(result["sessionId"]) >= 32


def test_login_of_named_accounts_and_passwords(client, drive):
    drive.store.add_account("ann@example.test", "Ann", "secret")
    assert client.call("gdocs.login", {"user": "ann@example.test", "password": "secret"})["account"] == \
        "ann@example.test"
    for user, password in (("ann@example.test", "wrong"), ("ann@example.test", ""), ("nobody@example.test", ""),
                           ("user@example.test", "unexpected")):
        assert client.error("gdocs.login", {"user": user, "password": password})[0] == -32008
    with drive.store.transaction() as index:
        assert "secret" not in json.dumps(index)


def test_login_refused_and_timed_out(client, drive):
    drive.store.set_login_mode("refuse")
    assert client.error("gdocs.login", {"user": "", "password": ""})[0] == -32008
    drive.store.set_login_mode("timeout", wait_ms=10)
    assert client.error("gdocs.login", {"user": "", "password": ""})[0] == -32001


def test_sessions_are_stored_hashed_and_expire(client, drive, session):
    doc = drive.document("Hello there, this is a document.")
    with drive.store.transaction() as index:
        assert session not in json.dumps(index)
    assert client.call("gdocs.getmetadata", {"sessionid": session, "uri": "document:" + doc})
    assert drive.store.expire_sessions(account="user@example.test") == 1
    for sid in (session, "", "made-up"):
        assert client.error("gdocs.getmetadata", {"sessionid": sid, "uri": "document:" + doc})[0] == -32002


def test_metadata_of_a_document(client, drive, session):
    doc = drive.document("Some text that is long enough.", title="Report Q&A")
    meta = client.call("gdocs.getmetadata", {"sessionid": session, "uri": "document:" + doc,
                                             "switchOutCount": 3, "lastModified": "", "stamp": "x",
                                             "impendingURIs": ["document:" + doc, "spreadsheet:" + "b" * 44]})
    assert meta["uri"] == "document:" + doc
    assert meta["type"] == "document" and meta["title"] == "Report Q&A" and meta["trashed"] is False
    assert meta["editURL"] == "https://docs.google.com/document/d/%s/edit" % doc
    assert ids.id_from_url(meta["editURL"]) == doc
    assert meta["createdBy"] == [{"name": "Example User", "email": "user@example.test"}]
    assert meta["modifiedBy"]["email"] == "user@example.test"
    assert re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z", meta["lastModified"])
    assert meta["stamp"] and "#fp=" not in meta["stamp"]
    assert meta["folder"] and ID_RE.match(meta["folder"][0])
    assert ID_RE.match(doc)


def test_autodetect_bare_ids_and_folders(client, drive, session):
    doc = drive.document("Autodetected text, more than thirty bytes.")
    sheet = drive.spreadsheet(("Sheet1", [["a"]]))
    assert client.call("gdocs.getmetadata", {"sessionid": session, "uri": "autodetect:" + doc})["uri"] == \
        "document:" + doc
    assert client.call("gdocs.getmetadata", {"sessionid": session, "uri": "autodetect:" + sheet})["uri"] == \
        "spreadsheet:" + sheet
    meta = client.call("gdocs.getmetadata", {"sessionid": session, "uri": doc})
    assert meta["uri"] == doc and meta["type"] == "document"
    top = meta["folder"][0]
    folder = client.call("gdocs.getmetadata", {"sessionid": session, "uri": top})
    assert folder["type"] == "folder" and folder["title"] == "My Drive" and folder["folder"] == []
    assert folder["uri"] == top


def test_not_found_answers(client, drive, session):
    other = drive.store.add_account("ann@example.test", "Ann")
    hers = drive.document("Ann's private document text.", owner="ann@example.test")
    assert other
    missing = "Z" * 44
    for uri in ("document:" + missing, "document:" + hers, "spreadsheet:" + hers, "docx:" + hers):
        code, message = client.error("gdocs.getmetadata", {"sessionid": session, "uri": uri})
        assert code == -32603
        assert message.startswith("<HttpError 404 when requesting ")
        assert message.find(' returned "File not found: ', 64) >= 64
    for uri in ("autodetect:" + missing, missing, "document:short", "document:" + "a" * 43 + "_",
                "nonsense", "", "folder:" + missing, "spreadsheet:%s?gid=5" % drive.spreadsheet(("S", [["a"]])),
                "spreadsheet:%s?gid=x" % missing):
        assert client.error("gdocs.getmetadata", {"sessionid": session, "uri": uri})[0] == -32006, uri


def test_trashed_documents_report_trashed(client, drive, session):
    doc = drive.document("This document goes to the trash.")
    drive.store.update_item(doc, trashed=True)
    meta = client.call("gdocs.getmetadata", {"sessionid": session, "uri": "document:" + doc})
    assert meta["trashed"] is True
    assert client.call("gdocs.downloadraw", {"sessionid": session, "uri": "document:" + doc})["content"]


def test_busy_for_n_requests(client, drive, session):
    doc = drive.document("A busy document for a while.")
    drive.store.update_item(doc, busy=2)
    params = {"sessionid": session, "uri": "document:" + doc}
    assert client.error("gdocs.getmetadata", params)[0] == -32007
    assert client.error("gdocs.downloadraw", params)[0] == -32007
    assert client.call("gdocs.getmetadata", params)["uri"] == params["uri"]


def test_download_raw_gives_metadata_content_and_doc_info(client, drive, session, sample):
    doc = drive.document(title="Poem", raw=json.loads(sample("google-api/docs-document-poem.json")))
    result = client.call("gdocs.downloadraw", {"sessionid": session, "uri": "document:" + doc})
    raw = json.loads(result["content"])
    assert raw["documentId"] == doc and raw["revisionId"] == result["metadata"]["revision"]
    assert raw["body"]["content"][1]["paragraph"]["elements"][0]["textRun"]["content"] == "The poem\n"
    info = json.loads(result["docInfo"])
    assert info["type"] == "document" and info["id"] == doc
    assert result["metadata"]["uri"] == "document:" + doc


def test_spreadsheet_parts_carry_sheet_fingerprints(client, drive, session):
    sheet = drive.spreadsheet(("Sheet1", [["a", "b"]]))
    drive.store.update_item(sheet)
    raw = json.loads(drive.store.read_content(drive.item(sheet)))
    raw["sheets"].append({"properties": {"sheetId": 7, "title": "Other"},
                          "data": [{"rowData": [{"values": [gsheets_raw.value_cell("x")]}]}]})
    from ostrel import documents
    documents.revise(drive.store, sheet, drive.item(sheet), raw, cli.COLLABORATOR)
    first = client.call("gdocs.getmetadata", {"sessionid": session, "uri": "spreadsheet:" + sheet})
    other = client.call("gdocs.getmetadata", {"sessionid": session, "uri": "spreadsheet:%s?gid=7" % sheet})
    assert STAMP_FP.match(first["stamp"]) and STAMP_FP.match(other["stamp"])
    assert first["uri"] == "spreadsheet:" + sheet and other["uri"] == "spreadsheet:%s?gid=7" % sheet
    assert other["editURL"].endswith("/spreadsheets/d/%s/edit#gid=7" % sheet)
    part = json.loads(client.call("gdocs.downloadraw", {"sessionid": session,
                                                        "uri": "spreadsheet:%s?gid=7" % sheet})["content"])
    assert [s["properties"]["title"] for s in part["sheets"]] == ["Other"]
    # A change in the other sheet leaves the first sheet's fingerprint as it was.
    cli.main(["edit", sheet, "A1", "changed", "--sheet", "Other"])
    first2 = client.call("gdocs.getmetadata", {"sessionid": session, "uri": "spreadsheet:" + sheet})
    other2 = client.call("gdocs.getmetadata", {"sessionid": session, "uri": "spreadsheet:%s?gid=7" % sheet})
    assert first2["stamp"].split("#fp=")[1] == first["stamp"].split("#fp=")[1]
    assert first2["stamp"].split("#fp=")[0] != first["stamp"].split("#fp=")[0]
    assert other2["stamp"].split("#fp=")[1] != other["stamp"].split("#fp=")[1]


def test_raw2icml_and_icml2raw(client, sample):
    raw = sample("google-api/docs-document-poem.json")
    text = client.call("gdocs.raw2icml", {"content": raw, "options": {"keepFonts": False}, "docInfo": "junk"})
    assert text.startswith("<?xml") and "<Content>The poem</Content>" in text
    back = client.call("gdocs.icml2raw", {"content": text, "options": {}})
    assert json.loads(back["docInfo"])["type"] == "document"
    paragraphs = [e for e in json.loads(back["content"])["body"]["content"] if "paragraph" in e]
    assert paragraphs[0]["paragraph"]["elements"][0]["textRun"]["content"] == "The poem\n"


def test_transmergify_merges_remote_and_local_changes(client, drive):
    base = drive.store.read_content(drive.item(drive.document("alpha one", "beta two", "gamma three")))
    remote = drive.store.read_content(drive.item(drive.document("alpha ONE", "beta two", "gamma three")))
    local = client.call("gdocs.raw2icml", {"content": base}).replace("gamma three", "gamma THREE")
    user = {"name": "u", "color": "[0,0,255]"}
    merged = client.call("gdocs.transmergify", {
        "base": base, "doc1": remote, "doc2": local, "sessionid": "", "importoptions": {},
        "doc1user": user, "doc2user": user, "conflictuser": {"name": "Veltro", "color": "[255,0,0]"}})
    assert "<Content>alpha ONE</Content>" in merged and "<Content>gamma THREE</Content>" in merged
    conflicting = client.call("gdocs.transmergify", {
        "base": base, "doc1": remote, "doc2": local.replace("alpha one", "alpha uno"),
        "doc1user": user, "doc2user": user, "conflictuser": {"name": "Veltro", "color": "[255,0,0]"}})
    assert conflicting.count('UserName="Veltro" UserColor="[255,0,0]"') == 2


def test_transmergifyandupload_stores_a_new_revision(client, drive, session):
    doc = drive.document("first paragraph", "second paragraph", "third paragraph")
    base = client.call("gdocs.downloadraw", {"sessionid": session, "uri": "document:" + doc})
    local = client.call("gdocs.raw2icml", {"content": base["content"]}).replace("third", "3rd")
    cli.main(["edit", doc, "0", "first paragraph, edited remotely"])
    result = client.call("gdocs.transmergifyandupload", {
        "sessionid": session, "uri": "document:" + doc, "base": base["content"], "doc1": local,
        "docInfo": base["docInfo"], "importoptions": {}})
    assert drive.text(doc) == "first paragraph, edited remotely\nsecond paragraph\n3rd paragraph"
    assert result["metadata"]["stamp"] != base["metadata"]["stamp"]
    assert json.loads(result["content"])["revisionId"] == result["metadata"]["revision"]
    assert drive.item(doc)["revision"] == 3
    assert result["metadata"]["modifiedBy"]["email"] == "user@example.test"


def test_upload_keeps_what_icml_cannot_say_of_unchanged_and_edited_paragraphs(client, drive, session, sample):
    raw = json.loads(sample("google-api/docs-document-poem.json"))
    body = raw["body"]["content"]
    body[2]["paragraph"]["bullet"] = {"listId": "kix.2ndctxh20b9f"}
    body[3]["paragraph"]["bullet"] = {"listId": "kix.2ndctxh20b9f"}
    doc = drive.document(raw=raw, title="Poem")
    base = client.call("gdocs.downloadraw", {"sessionid": session, "uri": "document:" + doc})["content"]
    local = client.call("gdocs.raw2icml", {"content": base}).replace("strange whitespace", "odd whitespace")
    result = client.call("gdocs.transmergifyandupload", {"sessionid": session, "uri": "document:" + doc,
                                                         "base": base, "doc1": local})
    content = json.loads(result["content"])["body"]["content"]
    assert content[2]["paragraph"]["bullet"] == {"listId": "kix.2ndctxh20b9f"}
    assert content[3]["paragraph"]["bullet"] == {"listId": "kix.2ndctxh20b9f"}
    assert content[3]["paragraph"]["elements"][0]["textRun"]["content"] == "              odd whitespace\n"
    assert json.loads(result["content"])["lists"] == raw["lists"]


def test_upload_to_one_sheet_keeps_the_others_and_formulas(client, drive, session, sample):
    raw = json.loads(sample("google-api/sheets-spreadsheet-with-formula.json"))
    raw["sheets"].append({"properties": {"sheetId": 3, "title": "Notes"},
                          "data": [{"rowData": [{"values": [gsheets_raw.value_cell("keep me")]}]}]})
    doc = drive.document(raw=raw, title="Sums")
    base = client.call("gdocs.downloadraw", {"sessionid": session, "uri": "spreadsheet:" + doc})
    local = client.call("gdocs.raw2icml", {"content": base["content"]}).replace(
        "<Content>Value</Content>", "<Content>Amount</Content>")
    result = client.call("gdocs.transmergifyandupload", {"sessionid": session, "uri": "spreadsheet:" + doc,
                                                         "base": base["content"], "doc1": local})
    stored = json.loads(drive.store.read_content(drive.item(doc)))
    assert [s["properties"]["title"] for s in stored["sheets"]] == ["Sheet1", "Notes"]
    cells = stored["sheets"][0]["data"][0]["rowData"]
    assert cells[0]["values"][1]["formattedValue"] == "Amount"
    assert cells[1]["values"][2]["userEnteredValue"] == {"formulaValue": "=SUM(A2,B2)"}
    assert stored["sheets"][1]["data"][0]["rowData"][0]["values"][0]["formattedValue"] == "keep me"
    assert [s["properties"]["title"] for s in json.loads(result["content"])["sheets"]] == ["Sheet1"]
    assert STAMP_FP.match(result["metadata"]["stamp"])


def test_uploadnew_creates_a_document_in_a_folder(client, drive, session):
    folder = drive.store.create_folder("Drafts", "user@example.test")
    icml_text = client.call("gdocs.raw2icml", {"content": drive.store.read_content(drive.item(
        drive.document("New story text here", "and more")))})
    for where in (folder, "Drafts", "/Drafts/"):
        result = client.call("gdocs.uploadnew", {"sessionid": session, "title": "  My\tStory ", "content": icml_text,
                                                 "folder": where, "docInfo": "", "importoptions": {}})
        meta = result["metadata"]
        assert meta["title"] == "My Story" and meta["folder"] == [folder] and meta["type"] == "document"
        assert meta["uri"] == "document:" + meta["id"]
        assert json.loads(result["content"])["documentId"] == meta["id"]
        assert drive.text(meta["id"]) == "New story text here\nand more"
    root = client.call("gdocs.uploadnew", {"sessionid": session, "title": "Top", "content": icml_text})
    assert root["metadata"]["folder"] != [folder]
    for where in ("Nowhere", "Drafts/Deeper", "Z" * 44):
        assert client.error("gdocs.uploadnew", {"sessionid": session, "title": "x", "content": icml_text,
                                                "folder": where})[0] == -32006
    assert client.error("gdocs.uploadnew", {"sessionid": session, "title": " \t", "content": icml_text})[0] == -32602


@pytest.fixture
def pdf(tmp_path):
    path = tmp_path / "ArPDF123.pdf"
    path.write_bytes(b"%PDF-1.4\n" + b"x" * 5000 + b"\n%%EOF\n")
    return str(path)


def test_companion_pdfs(client, drive, session, pdf, env):
    doc = drive.document("A document with a companion PDF.")
    uri = "document:" + doc
    assert client.error("gdocs.findCompanionPDF", {"sessionid": session, "uri": uri, "companionID": doc})[0] == -32006
    companion = client.call("gdocs.exportCompanionPDF", {"sessionid": session, "title": "Story", "uri": uri,
                                                         "mediaFilePath": pdf, "companionID": doc})
    assert companion == doc
    url = client.call("gdocs.findCompanionPDF", {"sessionid": session, "uri": uri, "companionID": doc})
    assert re.fullmatch(r"https://drive\.google\.com/file/d/[A-Za-z0-9-]{44}/view", url)
    stored = os.listdir(str(env / "drive" / "pdf"))
    assert len(stored) == 1 and stored[0].endswith(".pdf")
    assert open(os.path.join(str(env / "drive" / "pdf"), stored[0]), "rb").read() == open(pdf, "rb").read()
    again = client.call("gdocs.exportCompanionPDF", {"sessionid": session, "title": "Story", "uri": uri,
                                                     "mediaFilePath": pdf, "companionID": doc})
    assert again == doc
    assert client.call("gdocs.findCompanionPDF", {"sessionid": session, "uri": uri, "companionID": doc}) == url


def test_companion_pdf_refusals(client, drive, session, pdf, tmp_path):
    doc = drive.document("A document with a companion PDF.")
    other = drive.document("Another document here.")
    not_pdf = tmp_path / "x.pdf"
    not_pdf.write_bytes(b"hello")
    link = tmp_path / "link.pdf"
    os.symlink(pdf, str(link))
    base = {"sessionid": session, "title": "t", "uri": "document:" + doc, "mediaFilePath": pdf, "companionID": doc}
    for change in ({"mediaFilePath": "relative.pdf"}, {"mediaFilePath": str(tmp_path)},
                   {"mediaFilePath": str(not_pdf)}, {"mediaFilePath": str(link)},
                   {"mediaFilePath": str(tmp_path / "missing.pdf")}, {"companionID": other},
                   {"companionID": doc + "/../../etc"}, {"companionID": "../" + doc}, {"mediaFilePath": 5},
                   {"mediaFilePath": pdf + "\0"}, {"mediaFilePath": pdf + "\ud800"},
                   {"mediaFilePath": pdf[:-4] + "\udcff.pdf"}):
        assert client.error("gdocs.exportCompanionPDF", dict(base, **change))[0] == -32602, change


def test_script_paths(client):
    for action in ("place", "relink", "export", "getDialogSelection", "getExportDialogSelection",
                   "getDefaultSettings"):
        path = client.call("gdocs.getScriptPath", {"action": action})
        assert os.path.isabs(path) and os.path.isfile(path) and path.endswith(action + ".py")
    for action in ("../embed", "other", ""):
        assert client.error("gdocs.getScriptPath", {"action": action})[0] == -32602


@pytest.mark.parametrize("method, params", [
    ("gdocs.getmetadata", {"sessionid": 5, "uri": "x"}),
    ("gdocs.getmetadata", {"sessionid": "s"}),
    ("gdocs.getmetadata", {"sessionid": "s", "uri": ["document:x"]}),
    ("gdocs.getmetadata", {"sessionid": "s", "uri": "x", "impendingURIs": "document:x"}),
    ("gdocs.getmetadata", {"sessionid": "s", "uri": "x", "switchOutCount": "3"}),
    ("gdocs.getmetadata", {"sessionid": "s", "uri": "document:" + "a" * 5000}),
    ("gdocs.login", {"user": 7}),
    ("gdocs.raw2icml", {"content": "{not json"}),
    ("gdocs.raw2icml", {"content": "[1, 2]"}),
    ("gdocs.raw2icml", {"content": "[" * 100000}),
    ("gdocs.raw2icml", {}),
    ("gdocs.icml2raw", {"content": "<Document"}),
    ("gdocs.transmergify", {"base": "{}", "doc1": "{}", "doc2": "<Document/>"}),
    ("gdocs.transmergify", {"base": '{"body":{}}', "doc1": '{"body":{}}', "doc2": "<Document/>",
                            "conflictuser": {"name": 3}}),
    ("gdocs.getScriptPath", {"action": 1}),
])
def test_wrong_params_answer_invalid_params(client, method, params):
    code, message = client.error(method, params)
    assert code == -32602 and message.startswith("Invalid params:")


def test_params_array_is_invalid(client):
    assert client.error("gdocs.login", [1])[0] == -32602


def test_a_damaged_index_entry_never_leads_outside_the_store(client, drive, session, env):
    doc = drive.document("An entry that someone tampered with.")
    with drive.store.transaction(write=True) as index:
        index["items"][doc]["key"] = "../../../etc"
    code, message = client.error("gdocs.downloadraw", {"sessionid": session, "uri": "document:" + doc})
    assert code == -32603 and "damaged" in message
    assert "File \"" in message  # the traceback is there for the client to shorten


def test_shortcut_files_resolve_to_their_documents(client, drive, session, tmp_path):
    doc = drive.document("Reached through a shortcut file.")
    for name, body in (("a.gdoc", {"doc_id": doc, "email": "user@example.test"}),
                       ("b.gdoc", {"url": "https://docs.google.com/open?id=" + doc})):
        path = tmp_path / name
        path.write_text(json.dumps(body))
        meta = client.call("gdocs.getmetadata", {"sessionid": session, "uri": "file://" + str(path)})
        assert meta["uri"] == "document:" + doc
    big = tmp_path / "big.gdoc"
    big.write_text(json.dumps({"doc_id": doc, "pad": "x" * 2000}))
    (tmp_path / "c.txt").write_text(json.dumps({"doc_id": doc}))
    for uri in ("file:///etc/passwd", "file://" + str(big), "file://" + str(tmp_path / "c.txt"),
                "file://otherhost/x.gdoc", "file://" + str(tmp_path / "none.gdoc"), "file://" + str(tmp_path)):
        assert client.error("gdocs.getmetadata", {"sessionid": session, "uri": uri})[0] == -32006, uri
    # A path no file can have is a wrong param, not a missing shortcut.
    for uri in ("file://%s/a\0.gdoc" % tmp_path, "file://%s/a%%00.gdoc" % tmp_path, "file://%s/\ud800.gdoc" % tmp_path,
                "file://%s/\udcff.gdoc" % tmp_path):
        code, message = client.error("gdocs.getmetadata", {"sessionid": session, "uri": uri})
        assert code == -32602 and message.startswith("Invalid params:"), uri


def test_concurrent_uploads_to_one_document_keep_every_change(client, drive, session):
    texts = ["paragraph %d stays" % i for i in range(8)]
    doc = drive.document(*texts)
    base = client.call("gdocs.downloadraw", {"sessionid": session, "uri": "document:" + doc})["content"]
    icml_base = client.call("gdocs.raw2icml", {"content": base})
    errors = []

    def upload(i):
        try:
            from conftest import Client
            local = icml_base.replace("paragraph %d stays" % i, "paragraph %d changed" % i)
            Client().call("gdocs.transmergifyandupload", {"sessionid": session, "uri": "document:" + doc,
                                                          "base": base, "doc1": local})
            Client().call("gdocs.getmetadata", {"sessionid": session, "uri": "document:" + doc})
        except Exception as e:  # noqa: BLE001
            errors.append(e)

    threads = [threading.Thread(target=upload, args=(i,)) for i in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert not errors
    assert drive.text(doc) == "\n".join("paragraph %d changed" % i for i in range(8))
    assert drive.item(doc)["revision"] == 9


def test_uploads_that_waited_for_their_turn_find_the_current_revision(client, drive, session, monkeypatch):
    # Every upload gets as far as the document's lock before the first goes in: the last ones find
    # the revision they arrived with pruned unless they look the document up once it is their turn.
    from ostrel import methods
    count = 12
    doc = drive.document(*["paragraph %d stays" % i for i in range(count)])
    base = client.call("gdocs.downloadraw", {"sessionid": session, "uri": "document:" + doc})["content"]
    icml_base = client.call("gdocs.raw2icml", {"content": base})
    lined_up = threading.Barrier(count, timeout=30)
    take_turn = methods._document_lock

    @contextlib.contextmanager
    def lock_once_all_arrived(doc_id):
        lined_up.wait()
        with take_turn(doc_id):
            yield

    monkeypatch.setattr(methods, "_document_lock", lock_once_all_arrived)
    replies = []

    def upload(i):
        from conftest import Client
        local = icml_base.replace("paragraph %d stays" % i, "paragraph %d changed" % i)
        replies.append(Client().send("gdocs.transmergifyandupload", {"sessionid": session, "uri": "document:" + doc,
                                                                     "base": base, "doc1": local}))

    threads = [threading.Thread(target=upload, args=(i,)) for i in range(count)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(60)
    assert [r for r in replies if "error" in r] == [] and len(replies) == count
    assert drive.text(doc) == "\n".join("paragraph %d changed" % i for i in range(count))
    assert drive.item(doc)["revision"] == count + 1


def test_a_download_reads_the_current_revision_when_the_one_found_was_pruned(client, drive, session, monkeypatch):
    from ostrel import documents
    from ostrel.store import Store
    doc = drive.document("first")
    read = Store.read_content
    uploads = []

    def eleven_uploads_first(self, item):
        if not uploads:
            uploads.append(item["revision"])
            raw = json.loads(read(self, item))
            for _ in range(11):
                documents.revise(self, doc, drive.item(doc), raw, cli.COLLABORATOR)
        return read(self, item)

    monkeypatch.setattr(Store, "read_content", eleven_uploads_first)
    result = client.call("gdocs.downloadraw", {"sessionid": session, "uri": "document:" + doc})
    assert uploads == [1]
    current = drive.item(doc)["revisionId"]
    assert json.loads(result["content"])["revisionId"] == result["metadata"]["revision"] == current


def test_upload_merges_again_when_another_process_wrote_meanwhile(client, drive, session, monkeypatch):
    from ostrel import documents
    doc = drive.document("first", "second", "third")
    base = client.call("gdocs.downloadraw", {"sessionid": session, "uri": "document:" + doc})["content"]
    local = client.call("gdocs.raw2icml", {"content": base}).replace("third", "third, local")
    original = documents.revise
    calls = []

    def revise_after_a_collaborator(store, doc_id, item, raw, modifier):
        calls.append(modifier["email"])
        if len(calls) == 1:
            cli.main(["edit", doc, "0", "first, remote"])
        return original(store, doc_id, item, raw, modifier)

    monkeypatch.setattr(documents, "revise", revise_after_a_collaborator)
    client.call("gdocs.transmergifyandupload", {"sessionid": session, "uri": "document:" + doc,
                                                "base": base, "doc1": local})
    assert calls == ["user@example.test", "collaborator@example.test", "user@example.test"]
    assert drive.text(doc) == "first, remote\nsecond\nthird, local"


def test_collaborator_process_and_uploads_at_once(client, drive, session, env):
    import subprocess
    import sys
    tool = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools", "ostrel-drive")
    doc = drive.document(*["line %d" % i for i in range(8)])
    base = client.call("gdocs.downloadraw", {"sessionid": session, "uri": "document:" + doc})["content"]
    base_icml = client.call("gdocs.raw2icml", {"content": base})

    def collaborator():
        for k in range(5):
            subprocess.run([sys.executable, tool, "edit", doc, "0", "remote %d" % k], check=True,
                           env=os.environ.copy(), capture_output=True)

    worker = threading.Thread(target=collaborator)
    worker.start()
    previous = "line 7"
    for k in range(5):
        # The story is rebased on what each upload returns, as the plug-in does.
        result = client.call("gdocs.transmergifyandupload", {"sessionid": session, "uri": "document:" + doc,
                                                             "base": base,
                                                             "doc1": base_icml.replace(previous, "local %d" % k)})
        base, previous = result["content"], "local %d" % k
        base_icml = client.call("gdocs.raw2icml", {"content": base})
    worker.join()
    lines = drive.text(doc).split("\n")
    assert lines[0] == "remote 4" and lines[7] == "local 4" and lines[1:7] == ["line %d" % i for i in range(1, 7)]
    assert drive.item(doc)["revision"] == 11


def test_deeply_nested_icml_is_refused(client):
    text = "<Document><Story>" + "<XMLElement>" * 5000 + "</XMLElement>" * 5000 + "</Story></Document>"
    assert client.error("gdocs.icml2raw", {"content": text})[0] == -32602


def test_isolated_interpreter_finds_what_it_needs():
    import subprocess
    import sys
    tool = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools", "stdlib-modules")
    listed = subprocess.run([sys.executable, tool], capture_output=True, text=True, check=True).stdout.split()
    assert any(p.startswith("lib-dynload/_json.") for p in listed)
    assert "json/decoder.py" in listed and "xml/etree/ElementTree.py" in listed
    assert not any("packages" in p for p in listed)
