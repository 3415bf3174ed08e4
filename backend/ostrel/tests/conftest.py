import json
import os
import sys

import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
OSTREL = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(OSTREL, "lib"))


def samples_dir():
    return os.environ.get("VELTRO_SAMPLES_DIR") or os.path.normpath(
        os.path.join(OSTREL, "..", "..", "..", "shared", "samples"))


@pytest.fixture
def sample():
    """Reads a shared sample file, skipping the test when the samples are not on this machine."""
    def read(relative):
        path = os.path.join(samples_dir(), relative)
        if not os.path.exists(path):
            pytest.skip("samples folder not available: %s" % path)
        with open(path, "rb") as f:
            return f.read().decode("utf-8")
    return read


@pytest.fixture(autouse=True)
def private_data_folder(tmp_path, monkeypatch):
    """No test reaches the user's own data folder, where the default store and settings live."""
    monkeypatch.setenv("XDG_CONFIG_HOME", str(tmp_path / "config"))
    for name in ("OSTREL_STORE", "OSTREL_SETTINGS", "OSTREL_ANSWERS", "OSTREL_DIAGNOSTICS"):
        monkeypatch.delenv(name, raising=False)


@pytest.fixture
def env(tmp_path, monkeypatch):
    """A fresh store and answers file in a temporary folder, diagnostics off."""
    monkeypatch.setenv("OSTREL_STORE", str(tmp_path / "drive"))
    monkeypatch.setenv("OSTREL_SETTINGS", str(tmp_path / "settings.json"))
    monkeypatch.setenv("OSTREL_ANSWERS", str(tmp_path / "answers.json"))
    monkeypatch.delenv("OSTREL_DIAGNOSTICS", raising=False)
    return tmp_path


class Client:
    """Sends requests through the embed entry, as the bridge does."""

    def __init__(self):
        import embed
        self._entry = embed.jsonrpc_request
        self._next = 0

    def send(self, method, params=None, raw=False):
        request = {"jsonrpc": "2.0", "method": method, "id": self._next, "params": params or {},
                   "client": "Veltro 4.0.1", "appinfo": "tests"}
        self._next += 1
        text = self._entry(json.dumps(request))
        if raw:
            return text
        reply = json.loads(text)
        assert reply["id"] == request["id"]
        return reply

    def call(self, method, params=None):
        reply = self.send(method, params)
        assert "error" not in reply, reply
        return reply["result"]

    def error(self, method, params=None):
        reply = self.send(method, params)
        assert "error" in reply, reply
        return reply["error"]["code"], reply["error"]["message"]


@pytest.fixture
def client(env):
    return Client()


class Drive:
    """The test's store, with shortcuts for making documents."""

    def __init__(self, root):
        from ostrel.store import open_store
        self.store = open_store(root)

    def document(self, *paragraphs, title="Doc", owner="user@example.test", raw=None):
        from ostrel import documents, gdocs_raw
        from ostrel.model import Document, Paragraph, Run
        if raw is None:
            raw = gdocs_raw.raw_from_document(Document([Paragraph([Run(p)]) for p in paragraphs], title))
        doc_id, _ = documents.create(self.store, raw, title, owner)
        return doc_id

    def spreadsheet(self, *sheets, title="Sheet", owner="user@example.test"):
        from ostrel import cli, documents
        doc_id, _ = documents.create(self.store, cli._spreadsheet(title, list(sheets)), title, owner)
        return doc_id

    def item(self, doc_id):
        with self.store.transaction() as index:
            return index["items"][doc_id]

    def text(self, doc_id):
        from ostrel import methods
        item = self.item(doc_id)
        return methods.document_from_raw(json.loads(self.store.read_content(item))).text()


@pytest.fixture
def drive(env):
    return Drive(str(env / "drive"))


@pytest.fixture
def session(client):
    return client.call("gdocs.login", {"user": "", "password": ""})["sessionId"]
