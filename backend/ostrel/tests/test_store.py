import json
import os

import pytest

from ostrel import cli
from ostrel.store import StoreError


def index_bytes(env):
    return (env / "drive" / "index.json").read_bytes()


def icml_of(client, drive, *paragraphs):
    return client.call("gdocs.raw2icml", {"content": drive.store.read_content(drive.item(drive.document(*paragraphs)))})


# ---- text the index cannot hold --------------------------------------------------------------

@pytest.mark.parametrize("title, expected", [
    ("Bad \ud800 title", "Bad \ufffd title"),
    ("Bad \udcff title", "Bad \ufffd title"),
    ("\ude00Bad\ud83d", "\ufffdBad\ufffd"),
    ("Smile \ud83d\ude00", "Smile \U0001f600"),  # a pair sent as two escapes is one character
])
def test_lone_surrogates_in_titles_are_replaced_and_the_store_stays_readable(client, drive, session, tmp_path,
                                                                            env, title, expected):
    uploaded = client.call("gdocs.uploadnew", {"sessionid": session, "title": title,
                                               "content": icml_of(client, drive, "text")})
    assert uploaded["metadata"]["title"] == expected
    assert json.loads(uploaded["content"])["title"] == expected
    pdf = tmp_path / "c.pdf"
    pdf.write_bytes(b"%PDF-1.4\n%%EOF\n")
    doc = uploaded["metadata"]["id"]
    assert client.call("gdocs.exportCompanionPDF", {"sessionid": session, "title": title, "uri": "document:" + doc,
                                                    "mediaFilePath": str(pdf), "companionID": doc}) == doc
    index_bytes(env).decode("utf-8")
    # Every later request of every account still reads the index.
    drive.store.add_account("ann@example.test", "Ann")
    assert client.call("gdocs.login", {"user": "ann@example.test", "password": ""})["account"] == "ann@example.test"
    assert client.call("gdocs.getmetadata", {"sessionid": session, "uri": "document:" + doc})["title"] == expected
    with drive.store.transaction() as index:
        assert [c["title"] for c in index["companions"].values()] == [expected]


def test_the_index_is_never_replaced_by_one_its_reader_refuses(drive, env):
    with drive.store.transaction():
        pass
    before = index_bytes(env)
    for change in (lambda: drive.store.create_folder("x\udcff", "user@example.test"),
                   lambda: drive.store.add_account("a\ud800@example.test")):
        with pytest.raises(StoreError, match="index"):
            change()
        assert index_bytes(env) == before
    assert not [n for n in os.listdir(str(env / "drive")) if n.startswith(".tmp-")]
    assert drive.store.create_folder("fine", "user@example.test")


def test_an_index_written_with_surrogates_by_an_earlier_version_reads_again(client, drive, session, env):
    doc = drive.document("Written before the mend.", title="MARKER")
    path = env / "drive" / "index.json"
    path.write_bytes(path.read_bytes().replace(b"MARKER", "MA\ud800RK".encode("utf-8", "surrogatepass")))
    assert client.call("gdocs.getmetadata", {"sessionid": session, "uri": "document:" + doc})["title"] == "MA\ufffdRK"
    drive.store.update_item(doc, trashed=True)
    assert "MA\ufffdRK" in index_bytes(env).decode("utf-8")


def test_garbage_in_the_index_is_still_damage(client, drive, session, env):
    drive.document("Some text.")
    path = env / "drive" / "index.json"
    for damage in (b"\xff\xfe", b"\xed\xa0"):
        path.write_bytes(path.read_bytes()[:-2] + damage)
        code, message = client.error("gdocs.getmetadata", {"sessionid": session, "uri": "Z" * 44})
        assert code == -32603 and "damaged" in message


def test_tool_arguments_that_are_not_utf8_are_replaced(drive, capsys):
    assert cli.main(["create", "Bytes \udcff here", "--paragraph", "x",
                     "--as", "b@example.test", "--name", "N\udc80"]) == 0
    doc = capsys.readouterr().out.strip()
    assert drive.item(doc)["title"] == "Bytes \ufffd here"
    assert drive.item(doc)["createdBy"] == [{"name": "N\ufffd", "email": "b@example.test"}]


# ---- links inside the store ------------------------------------------------------------------

class Tampered:
    """A store whose path `linked` was moved outside and replaced by a link to it."""

    def __init__(self, client, drive, session, env, linked):
        self.client, self.session = client, session
        self.doc = drive.document("A document in a tampered store.")
        key = drive.item(self.doc)["key"]
        self.pdf = env / "media.pdf"
        self.pdf.write_bytes(b"%PDF-1.4\n%%EOF\n")
        client.call("gdocs.exportCompanionPDF", self.pdf_params())
        self.base = client.call("gdocs.downloadraw", self.params())["content"]
        self.outside = env / "outside"
        self.outside.mkdir()
        root = env / "drive"
        path = root / linked.format(key=key)
        if linked.endswith("1.json"):
            target = self.outside / "secret.txt"
            target.write_text("SECRET bytes of another file")
            path.unlink()
        else:
            target = self.outside / path.name
            os.rename(str(path), str(target))
        os.symlink(str(target), str(path))
        self.before = self.snapshot()

    def params(self, **more):
        return dict({"sessionid": self.session, "uri": "document:" + self.doc}, **more)

    def pdf_params(self):
        return self.params(title="t", mediaFilePath=str(self.pdf), companionID=self.doc)

    def snapshot(self):
        found = {}
        for folder, _, files in os.walk(str(self.outside)):
            for name in files:
                with open(os.path.join(folder, name), "rb") as f:
                    found[os.path.join(folder, name)] = f.read()
        return found

    def request(self, method):
        client = self.client
        if method == "downloadraw":
            return client.send("gdocs.downloadraw", self.params())
        if method == "getmetadata":
            return client.send("gdocs.getmetadata", self.params())
        if method == "upload":
            local = client.call("gdocs.raw2icml", {"content": self.base}).replace("tampered", "linked")
            return client.send("gdocs.transmergifyandupload", self.params(base=self.base, doc1=local))
        if method == "uploadnew":
            local = client.call("gdocs.raw2icml", {"content": self.base})
            return client.send("gdocs.uploadnew", {"sessionid": self.session, "title": "New", "content": local})
        if method == "companion":
            return client.send("gdocs.exportCompanionPDF", self.pdf_params())
        raise AssertionError(method)


@pytest.mark.parametrize("linked, method", [
    ("content/{key}/1.json", "downloadraw"),
    ("content/{key}/1.json", "upload"),
    ("content/{key}", "downloadraw"),
    ("content/{key}", "upload"),
    ("content", "upload"),
    ("content", "uploadnew"),
    ("pdf", "companion"),
    ("index.json", "getmetadata"),
    (".lock", "getmetadata"),
])
def test_links_inside_the_store_are_refused(client, drive, session, env, linked, method):
    store = Tampered(client, drive, session, env, linked)
    reply = store.request(method)
    assert reply.get("error", {}).get("code") == -32603, reply
    message = reply["error"]["message"]
    assert "symbolic link" in message and "SECRET" not in message
    assert store.snapshot() == store.before


def test_the_store_folder_itself_may_be_a_link(client, env, monkeypatch, capsys):
    (env / "elsewhere").mkdir()
    os.symlink(str(env / "elsewhere"), str(env / "linked-drive"))
    monkeypatch.setenv("OSTREL_STORE", str(env / "linked-drive"))
    assert cli.main(["create", "Through a linked store folder", "--paragraph", "text"]) == 0
    doc = capsys.readouterr().out.strip()
    session = client.call("gdocs.login", {"user": "", "password": ""})["sessionId"]
    assert client.call("gdocs.downloadraw", {"sessionid": session, "uri": "document:" + doc})["metadata"]["id"] == doc
    assert (env / "elsewhere" / "index.json").is_file()


@pytest.mark.parametrize("linked", ["content/{key}", "content"])
def test_the_tool_refuses_links_inside_the_store(client, drive, session, env, capsys, linked):
    store = Tampered(client, drive, session, env, linked)
    for args in (["edit", store.doc, "0", "changed"], ["delete", store.doc]):
        assert cli.main(args) == 1
        assert "symbolic link" in capsys.readouterr().err
        assert store.snapshot() == store.before
    assert client.call("gdocs.getmetadata", store.params())["id"] == store.doc
