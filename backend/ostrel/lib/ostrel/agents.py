"""The script agents: dialog and options scripts that the plug-ins run through the host's scripting.

A script is run as its own python3 process. It reads one JSON object from standard input and
writes one JSON object to standard output (the protocol is given in README.md). A script that
would show a dialog answers from the headless answers file instead.
"""

import contextlib
import fcntl
import json
import os
import sys

from . import ids, store as store_module
from .store_files import write_atomic
from .settings import Settings

PROTOCOL = 1
DEFAULT_OPTIONS = {"keepStyles": True, "keepFonts": True, "keepLinks": True}


class ScriptFailure(Exception):
    """Ends the script with an error message for the host to show."""


@contextlib.contextmanager
def _answers_lock(path):
    """Holds the answers file's lock (when it can be made) while its block runs."""
    try:
        lock = os.open(path + ".lock", os.O_RDWR | os.O_CREAT, 0o600)
    except OSError:
        lock = None
    try:
        if lock is not None:
            fcntl.flock(lock, fcntl.LOCK_EX)
        yield
    finally:
        if lock is not None:
            os.close(lock)


def _read_answers(path):
    """The answers file's object, or None when there is no file."""
    try:
        with open(path, "rb") as f:
            answers = json.loads(f.read().decode("utf-8"))
    except FileNotFoundError:
        return None
    except (OSError, ValueError, UnicodeDecodeError) as e:
        raise ScriptFailure("The answers file %s cannot be read: %s" % (path, e))
    if not isinstance(answers, dict):
        raise ScriptFailure("The answers file %s must hold an object" % path)
    return answers


def add_answer(path, action, answer, queue=False):
    """Makes an answer object the action's answer in the answers file (made with its folder when
    missing); with queue, it comes after the action's answers already there."""
    if not isinstance(answer, dict):
        raise ScriptFailure("An answer must be an object")
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with _answers_lock(path):
        answers = _read_answers(path) or {}
        entry = answers.get(action) if queue else None
        queued = entry if isinstance(entry, list) else ([] if entry is None else [entry])
        answers[action] = queued + [answer]
        write_atomic(path, json.dumps(answers, indent=1).encode("utf-8"))


class Agent:
    def __init__(self, arguments, interactive):
        self.arguments = {k: v for k, v in arguments.items() if isinstance(k, str)}
        self.interactive = interactive
        self.changed = {}
        self.settings = Settings(self.text("dataFolder") or None)

    def text(self, name):
        value = self.arguments.get(name)
        return value if isinstance(value, str) else ""

    def set(self, name, value):
        if isinstance(value, bool):
            value = "true" if value else "false"
        self.changed[name] = value
        self.arguments[name] = value

    def flag(self, name):
        return self.text(name).strip().lower() in ("1", "yes", "true")

    def answer(self, action):
        """The next answer of the answers file for an action, or None (the dialog is cancelled).

        An action's entry is one answer object, or a list of them that successive runs take in
        order (the last one stays and answers every later run)."""
        path = self.settings.answers
        with _answers_lock(path):
            answers = _read_answers(path)
            if answers is None:
                return None
            entry = answers.get(action)
            if isinstance(entry, list):
                if not entry:
                    return None
                first = entry[0]
                if len(entry) > 1:
                    answers[action] = entry[1:]
                    write_atomic(path, json.dumps(answers, indent=1).encode("utf-8"))
                entry = first
            if entry is None:
                return None
            if not isinstance(entry, dict):
                raise ScriptFailure("The answer for '%s' in %s must be an object" % (action, path))
            return entry

    def store(self):
        return store_module.open_store(self.settings.store)


# ---- options ---------------------------------------------------------------------------------

def parse_options(text):
    """The options object of an options text, with every known option present."""
    options = dict(DEFAULT_OPTIONS)
    try:
        value = json.loads(text) if text else {}
    except ValueError:
        value = {}
    if isinstance(value, dict):
        for key, default in DEFAULT_OPTIONS.items():
            if isinstance(value.get(key), type(default)):
                options[key] = value[key]
    return options


def options_text(options):
    return json.dumps(options, sort_keys=True, separators=(",", ":"))


def default_settings(agent):
    return options_text(parse_options(agent.text("docSettings")))


def options_dialog(agent, action):
    options = parse_options(agent.text("docSettings"))
    if not agent.interactive:
        return options_text(options)
    answer = agent.answer(action)
    if answer is None or answer.get("cancel") is True:
        return None
    chosen = answer.get("options")
    if isinstance(chosen, dict):
        options = parse_options(options_text(dict(options, **chosen)))
    if isinstance(answer.get("docInfo"), str):
        agent.set("docInfo", answer["docInfo"])
    return options_text(options)


# ---- document dialogs ------------------------------------------------------------------------

def _find_documents(agent, selector):
    """[title, resource path, edit URL] for one selector of a place or relink answer."""
    if isinstance(selector, str):
        if selector.startswith("id:"):
            selector = {"id": selector[3:]}
        elif selector.startswith("uri:"):
            selector = {"uri": selector[4:]}
        else:
            selector = {"title": selector}
    if not isinstance(selector, dict):
        raise ScriptFailure("A document choice must be a text or an object")
    if isinstance(selector.get("uri"), str):
        title = selector.get("title") if isinstance(selector.get("title"), str) else selector["uri"]
        entry = [title, selector["uri"]]
        if isinstance(selector.get("editURL"), str):
            entry.append(selector["editURL"])
        return entry
    account = agent.text("userName")
    with agent.store().transaction() as index:
        items = index["items"]
        found = None
        if isinstance(selector.get("id"), str):
            item = items.get(selector["id"])
            if item is not None and item.get("owner") == account and item.get("kind") != "folder":
                found = (selector["id"], item)
        elif isinstance(selector.get("title"), str):
            matches = sorted(((i, it) for i, it in items.items()
                              if it.get("owner") == account and it.get("kind") != "folder"
                              and not it.get("trashed") and it.get("title") == selector["title"]),
                             key=lambda pair: pair[1].get("created", ""))
            found = matches[0] if matches else None
    if found is None:
        raise ScriptFailure("No document %s in the drive of %s" % (
            json.dumps(selector.get("title") or selector.get("id")), account or "nobody"))
    doc_id, item = found
    gid = None
    sheet = selector.get("sheet")
    if item["kind"] == "spreadsheet" and sheet is not None:
        sheets = item.get("sheets") or []
        chosen = next((s for s in sheets if s.get("title") == sheet or s.get("sheetId") == sheet), None)
        if chosen is None:
            raise ScriptFailure("No sheet %s in %s" % (json.dumps(sheet), item.get("title")))
        gid = chosen["sheetId"]
    path = "%s:%s" % (item["kind"], doc_id) + ("?gid=%d" % gid if gid is not None else "")
    url = ids.edit_url(agent.settings.text("editURLBase"), item["kind"], doc_id, gid)
    return [item.get("title", ""), path, url]


def document_dialog(agent, action):
    answer = agent.answer(action)
    if answer is None or answer.get("cancel") is True:
        return None
    if action == "relink" and agent.flag("allowSkip") and answer.get("skip") is True:
        agent.set("skipRelink", True)
        return None
    chosen = answer.get("documents")
    if not isinstance(chosen, list):
        raise ScriptFailure("The answer for '%s' needs a list of documents" % action)
    result = [_find_documents(agent, selector) for selector in chosen]
    for name, default in (("createLink", True), ("replaceSelectedItem", False), ("showUI", False),
                          ("convertQuotes", False), ("applyCJKGrid", False)):
        value = answer.get(name, default)
        agent.set(name, value is True)
    return result


def export_dialog(agent):
    answer = agent.answer("export")
    if answer is None or answer.get("cancel") is True:
        return None
    name = answer.get("assetName", agent.text("assetName"))
    folder = answer.get("folder", "")
    if not isinstance(name, str) or not isinstance(folder, str):
        raise ScriptFailure("'assetName' and 'folder' of the export answer must be texts")
    agent.set("assetName", name)
    agent.set("createLink", answer.get("createLink", True) is True)
    agent.set("showUI", answer.get("showUI", False) is True)
    return folder


def run_action(action, agent):
    if action in ("place", "relink"):
        return document_dialog(agent, action)
    if action == "export":
        return export_dialog(agent)
    if action == "getDefaultSettings":
        return default_settings(agent)
    return options_dialog(agent, action)


def main(action, stdin=None, stdout=None):
    """Runs one script agent over the protocol of README.md; returns the exit status."""
    stdin = stdin or sys.stdin
    stdout = stdout or sys.stdout
    try:
        request = json.loads(stdin.read())
        if not isinstance(request, dict) or not isinstance(request.get("arguments", {}), dict):
            raise ValueError("the input must be an object with an object 'arguments'")
    except ValueError as e:
        stdout.write(json.dumps({"protocol": PROTOCOL, "error": "Bad script input: %s" % e}) + "\n")
        return 2
    agent = Agent(request.get("arguments", {}), request.get("userInteraction") != "neverInteract")
    try:
        result = run_action(action, agent)
    except ScriptFailure as e:
        stdout.write(json.dumps({"protocol": PROTOCOL, "error": str(e)}, ensure_ascii=False) + "\n")
        return 1
    reply = {"protocol": PROTOCOL, "result": result, "arguments": agent.changed}
    stdout.write(json.dumps(reply, ensure_ascii=False) + "\n")
    with contextlib.suppress(Exception):
        stdout.flush()
    return 0
