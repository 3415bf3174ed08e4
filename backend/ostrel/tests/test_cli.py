import json
import os

import pytest

from ostrel import cli


def drive_cli(capsys, *args):
    code = cli.main(list(args))
    out, err = capsys.readouterr()
    return code, out, err


def test_collaborator_edits_reach_the_back_end(client, session, capsys):
    code, out, _ = drive_cli(capsys, "create", "Notes", "--paragraph", "one", "--paragraph", "two")
    doc = out.strip()
    assert code == 0 and len(doc) == 44
    before = client.call("gdocs.getmetadata", {"sessionid": session, "uri": "document:" + doc})
    assert drive_cli(capsys, "insert", doc, "0", "Heading", "--style", "HEADING_1")[0] == 0
    assert drive_cli(capsys, "edit", doc, "2", "two, edited", "--as", "bob@example.test", "--name", "Bob")[0] == 0
    assert drive_cli(capsys, "insert", doc, "3", "appended")[0] == 0
    after = client.call("gdocs.getmetadata", {"sessionid": session, "uri": "document:" + doc})
    assert after["stamp"] != before["stamp"]
    assert after["modifiedBy"] == {"name": "A Collaborator", "email": "collaborator@example.test"}
    _, shown, _ = drive_cli(capsys, "show", doc)
    assert shown.splitlines() == ["[0] (HEADING_1) Heading", "[1] one", "[2] two, edited", "[3] appended"]
    raw = json.loads(client.call("gdocs.downloadraw", {"sessionid": session, "uri": "document:" + doc})["content"])
    assert raw["body"]["content"][1]["paragraph"]["paragraphStyle"]["namedStyleType"] == "HEADING_1"


def test_rename_trash_busy_delete_and_expire(client, session, capsys):
    doc = drive_cli(capsys, "create", "Old name", "--paragraph", "text")[1].strip()
    uri = {"sessionid": session, "uri": "document:" + doc}
    drive_cli(capsys, "rename", doc, "New name")
    assert client.call("gdocs.getmetadata", uri)["title"] == "New name"
    assert json.loads(client.call("gdocs.downloadraw", uri)["content"])["title"] == "New name"
    drive_cli(capsys, "trash", doc)
    assert client.call("gdocs.getmetadata", uri)["trashed"] is True
    drive_cli(capsys, "trash", doc, "--restore")
    assert client.call("gdocs.getmetadata", uri)["trashed"] is False
    drive_cli(capsys, "busy", doc, "1")
    assert client.error("gdocs.getmetadata", uri)[0] == -32007
    assert client.call("gdocs.getmetadata", uri)
    drive_cli(capsys, "delete", doc)
    assert client.error("gdocs.getmetadata", uri)[0] == -32603
    _, out, _ = drive_cli(capsys, "expire")
    assert out.strip() == "1 session expired"
    assert client.error("gdocs.getmetadata", uri)[0] == -32002


def test_spreadsheet_cells_and_rows(client, session, capsys, tmp_path):
    csv = tmp_path / "rows.csv"
    csv.write_text("name,amount\nrent,100\n")
    sheet = drive_cli(capsys, "create", "Costs", "--type", "spreadsheet", "--csv", str(csv))[1].strip()
    drive_cli(capsys, "edit", sheet, "B2", "120")
    drive_cli(capsys, "insert", sheet, "2", "food|40")
    _, shown, _ = drive_cli(capsys, "show", sheet)
    assert shown.splitlines() == ["[0] table 3x2", "    name\tamount", "    rent\t120", "    food\t40"]
    meta = client.call("gdocs.getmetadata", {"sessionid": session, "uri": "spreadsheet:" + sheet})
    assert "#fp=sheet1:" in meta["stamp"]


def test_accounts_and_login_modes(client, capsys, monkeypatch):
    import io
    monkeypatch.setattr("sys.stdin", io.StringIO("pw\n"))
    assert drive_cli(capsys, "account", "ann@example.test", "--name", "Ann", "--password-stdin", "--default")[0] == 0
    assert client.error("gdocs.login", {"user": "", "password": ""})[0] == -32008
    assert client.call("gdocs.login", {"user": "", "password": "pw"})["account"] == "ann@example.test"
    drive_cli(capsys, "login-mode", "refuse")
    assert client.error("gdocs.login", {"user": "", "password": "pw"})[0] == -32008
    drive_cli(capsys, "login-mode", "timeout", "--wait-ms", "5")
    assert client.error("gdocs.login", {"user": "", "password": "pw"})[0] == -32001


def test_folders_and_listing(capsys, tmp_path):
    folder = drive_cli(capsys, "folder", "Drafts")[1].strip()
    doc = drive_cli(capsys, "create", "Inside", "--folder", folder, "--paragraph", "x")[1].strip()
    _, out, _ = drive_cli(capsys, "list", "--json")
    rows = {r["id"]: r for r in json.loads(out)}
    assert rows[folder]["kind"] == "folder" and rows[doc]["title"] == "Inside"
    # Without a setting, the store is the default one in the data folder.
    assert (tmp_path / "config" / "Ar Software" / "Veltro" / "Ostrel" / "Drive" / "index.json").is_file()


def test_raw_import(capsys, sample, tmp_path):
    path = tmp_path / "poem.json"
    path.write_text(sample("google-api/docs-document-poem.json"))
    doc = drive_cli(capsys, "create", "Poem", "--raw", str(path))[1].strip()
    assert drive_cli(capsys, "show", doc)[1].splitlines()[0] == "[0] The poem"


@pytest.mark.parametrize("args", [
    ["show", "../../etc/passwd"],
    ["edit", "A" * 44, "0", "x"],
    ["create", "x", "--folder", "../x"],
    ["answer", "place", "{"],
    ["answer", "place", "[1]"],
])
def test_bad_arguments_fail_cleanly(capsys, env, args):
    code, _, err = drive_cli(capsys, *args)
    assert code == 1 and err.startswith("ostrel-drive: ")


def test_edit_out_of_range(capsys, env):
    doc = drive_cli(capsys, "create", "x", "--paragraph", "only")[1].strip()
    code, _, err = drive_cli(capsys, "edit", doc, "5", "x")
    assert code == 1 and "no paragraph 5" in err


@pytest.fixture
def raced(drive, monkeypatch):
    """Makes the next revision the tool writes find that an upload wrote one just before."""
    from ostrel.store import Store
    write = Store.write_revision
    pending = []

    def upload_first(self, *args, **kwargs):
        if pending:
            doc, where, text = pending.pop()
            assert cli.main(["edit", doc, where, text, "--as", "user@example.test", "--name", "User"]) == 0
        return write(self, *args, **kwargs)

    monkeypatch.setattr(Store, "write_revision", upload_first)
    return pending


def test_the_tool_edits_again_when_an_upload_wrote_meanwhile(drive, capsys, raced):
    doc = drive.document("first", "second", "third")
    sheet = drive.spreadsheet(("Sheet1", [["a", "b"]]))
    raced.append((doc, "1", "second, uploaded"))
    assert drive_cli(capsys, "edit", doc, "0", "first, edited")[0] == 0
    raced.append((doc, "2", "third, uploaded"))
    assert drive_cli(capsys, "insert", doc, "3", "fourth")[0] == 0
    raced.append((doc, "1", "second, uploaded again"))
    assert drive_cli(capsys, "rename", doc, "Renamed")[0] == 0
    assert drive.text(doc) == "first, edited\nsecond, uploaded again\nthird, uploaded\nfourth"
    assert drive.item(doc)["title"] == "Renamed" and drive.item(doc)["revision"] == 7
    raced.append((sheet, "A1", "uploaded"))
    assert drive_cli(capsys, "edit", sheet, "B1", "edited")[0] == 0
    assert drive.text(sheet) == "uploaded\tedited"


def test_the_tool_gives_up_with_a_message_when_the_document_keeps_changing(drive, capsys, monkeypatch):
    from ostrel.store import StaleRevision, Store
    doc = drive.document("first")

    def always_stale(self, *args, **kwargs):
        raise StaleRevision()

    monkeypatch.setattr(Store, "write_revision", always_stale)
    code, _, err = drive_cli(capsys, "edit", doc, "0", "x")
    assert code == 1 and err.startswith("ostrel-drive: ") and "kept changing" in err and "Traceback" not in err


def test_tool_processes_racing_uploads_all_succeed(client, drive, session):
    import subprocess
    import sys
    import threading
    tool = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools", "ostrel-drive")
    editors, edits, uploads = 4, 3, 4
    doc = drive.document(*["line %d" % i for i in range(editors + uploads)])
    runs = []

    def collaborator(n):
        for k in range(edits):
            runs.append(subprocess.run([sys.executable, tool, "edit", doc, str(n), "remote %d.%d" % (n, k)],
                                       env=os.environ.copy(), capture_output=True, text=True, timeout=60))

    workers = [threading.Thread(target=collaborator, args=(n,)) for n in range(editors)]
    for w in workers:
        w.start()
    params = {"sessionid": session, "uri": "document:" + doc}
    for k in range(uploads):
        for _ in range(20):
            base = client.call("gdocs.downloadraw", params)["content"]
            local = client.call("gdocs.raw2icml", {"content": base}).replace(
                "line %d" % (editors + k), "local %d" % k)
            reply = client.send("gdocs.transmergifyandupload", dict(params, base=base, doc1=local))
            if reply.get("error", {}).get("code") != -32007:
                break
        assert "error" not in reply, reply
    for w in workers:
        w.join(120)
    assert [(r.returncode, r.stderr) for r in runs] == [(0, "")] * (editors * edits)
    assert drive.text(doc).split("\n") == ["remote %d.%d" % (n, edits - 1) for n in range(editors)] + \
        ["local %d" % k for k in range(uploads)]
