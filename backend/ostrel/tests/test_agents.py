"""The script agents, run as the host's scripting runs them: a python3 process per script."""

import json
import os
import subprocess
import sys

import pytest

SCRIPTS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts")


def run(action, arguments, interaction=None, raw_input=None):
    request = {"arguments": arguments}
    if interaction:
        request["userInteraction"] = interaction
    done = subprocess.run([sys.executable, os.path.join(SCRIPTS, action + ".py")],
                          input=raw_input if raw_input is not None else json.dumps(request),
                          capture_output=True, text=True, timeout=60, env=os.environ.copy())
    reply = json.loads(done.stdout)
    assert reply["protocol"] == 1
    return done.returncode, reply


@pytest.fixture
def answers(env):
    def write(value):
        (env / "answers.json").write_text(json.dumps(value))
    return write


PLACE_ARGS = {"pluginVersion": "4.0.1", "serviceName": "Google Docs", "sessionID": "s",
              "userName": "user@example.test", "dataFolder": "", "presetsFolder": "", "allowSkip": "false",
              "method": "place"}


def test_place_without_an_answer_is_cancelled(env):
    code, reply = run("place", PLACE_ARGS)
    assert code == 0 and reply["result"] is None


def test_place_chooses_documents_by_title_id_uri_and_sheet(drive, answers):
    doc = drive.document("text of the first", title="First")
    sheet = drive.spreadsheet(("Sheet1", [["a"]]), ("Costs", [["b"]]), title="Book")
    answers({"place": {"documents": ["First", "id:" + sheet, {"title": "Book", "sheet": "Costs"},
                                     {"uri": "document:" + doc, "title": "Given"}],
                       "replaceSelectedItem": True}})
    code, reply = run("place", PLACE_ARGS)
    assert code == 0
    assert reply["result"] == [
        ["First", "document:" + doc, "https://docs.google.com/document/d/%s/edit" % doc],
        ["Book", "spreadsheet:" + sheet, "https://docs.google.com/spreadsheets/d/%s/edit" % sheet],
        ["Book", "spreadsheet:%s?gid=1" % sheet, "https://docs.google.com/spreadsheets/d/%s/edit#gid=1" % sheet],
        ["Given", "document:" + doc]]
    assert reply["arguments"] == {"createLink": "true", "replaceSelectedItem": "true", "showUI": "false",
                                  "convertQuotes": "false", "applyCJKGrid": "false"}


def test_place_of_an_unknown_or_foreign_document_fails_with_a_message(drive, answers):
    drive.store.add_account("ann@example.test", "Ann")
    drive.document("Ann's text", title="Hers", owner="ann@example.test")
    for choice in ("Missing", "Hers"):
        answers({"place": {"documents": [choice]}})
        code, reply = run("place", PLACE_ARGS)
        assert code == 1 and choice in reply["error"] and "result" not in reply


def test_answer_lists_are_taken_in_turn(drive, answers, env):
    drive.document("x", title="A")
    drive.document("y", title="B")
    answers({"relink": [{"skip": True}, {"documents": ["A"]}, {"documents": ["B"]}]})
    relink = dict(PLACE_ARGS, method="relink", allowSkip="true", relinkURN="document:x", relinkTitle="Old")
    assert run("relink", relink)[1]["arguments"] == {"skipRelink": "true"}
    assert run("relink", relink)[1]["result"][0][0] == "A"
    assert run("relink", relink)[1]["result"][0][0] == "B"
    assert run("relink", relink)[1]["result"][0][0] == "B"
    # Skipping counts only where it is allowed.
    answers({"relink": {"skip": True, "documents": ["A"]}})
    assert run("relink", dict(relink, allowSkip="false"))[1]["result"][0][0] == "A"


def test_the_tool_sets_an_answer_or_queues_it_after_those_in_the_file(drive, answers, env, capsys):
    from ostrel import cli
    drive.document("x", title="A")
    drive.document("y", title="B")
    answers({"place": {"documents": ["A"]}, "relink": {"documents": ["A"]}})
    assert cli.main(["answer", "place", '{"documents": ["B"], "createLink": false}', "--queue"]) == 0
    assert "answer queued for place" in capsys.readouterr().out
    assert run("place", PLACE_ARGS)[1]["result"][0][0] == "A"
    second = run("place", PLACE_ARGS)[1]
    assert second["result"][0][0] == "B" and second["arguments"]["createLink"] == "false"
    assert cli.main(["answer", "place", '{"documents": ["A"]}']) == 0
    assert json.loads((env / "answers.json").read_text()) == {
        "place": [{"documents": ["A"]}], "relink": {"documents": ["A"]}}, "set in place of the queue"
    # Without a file the tool makes one.
    (env / "answers.json").unlink()
    assert cli.main(["answer", "getDialogSelection", '{"options": {"keepStyles": false}}', "--queue"]) == 0
    assert json.loads((env / "answers.json").read_text()) == {
        "getDialogSelection": [{"options": {"keepStyles": False}}]}


def test_export_dialog(env, answers):
    args = {"pluginVersion": "4.0.1", "serviceName": "Google Docs", "sessionID": "s", "userName": "u",
            "assetName": "Layout", "dataFolder": "", "presetsFolder": "", "method": "export"}
    assert run("export", args)[1]["result"] is None
    answers({"export": {"folder": "Drafts", "createLink": False}})
    code, reply = run("export", args)
    assert reply["result"] == "Drafts"
    assert reply["arguments"] == {"assetName": "Layout", "createLink": "false", "showUI": "false"}
    answers({"export": {"assetName": "Chosen", "showUI": True}})
    assert run("export", args)[1]["arguments"]["assetName"] == "Chosen"
    answers({"export": {"cancel": True}})
    assert run("export", args)[1]["result"] is None


OPTIONS_ARGS = {"pluginName": "Veltro", "pluginVersion": "4.0.1", "serviceName": "Google Docs",
                "presetsFolder": "", "dataFolder": "", "docSettings": "", "docInfo": "{}",
                "activeDocumentID": "1", "storyID": "", "method": "getDefaultSettings"}
DEFAULTS = {"keepFonts": True, "keepLinks": True, "keepStyles": True}


def test_default_settings_keep_known_options(env):
    assert json.loads(run("getDefaultSettings", OPTIONS_ARGS)[1]["result"]) == DEFAULTS
    kept = run("getDefaultSettings", dict(OPTIONS_ARGS, docSettings='{"keepFonts": false, "junk": 1}'))
    assert json.loads(kept[1]["result"]) == dict(DEFAULTS, keepFonts=False)
    assert kept[1]["arguments"] == {}


@pytest.mark.parametrize("action", ["getDialogSelection", "getExportDialogSelection"])
def test_options_dialogs(env, answers, action):
    args = dict(OPTIONS_ARGS, method=action, docSettings='{"keepLinks": false}')
    assert run(action, args)[1]["result"] is None
    assert json.loads(run(action, args, interaction="neverInteract")[1]["result"]) == dict(DEFAULTS, keepLinks=False)
    answers({action: {"options": {"keepStyles": False}, "docInfo": '{"chosen": 1}'}})
    reply = run(action, args)[1]
    assert json.loads(reply["result"]) == dict(DEFAULTS, keepLinks=False, keepStyles=False)
    assert reply["arguments"] == {"docInfo": '{"chosen": 1}'}


@pytest.mark.parametrize("text", ["not json", "[]", '{"arguments": 3}'])
def test_bad_input_is_an_error(env, text):
    code, reply = run("getDefaultSettings", {}, raw_input=text)
    assert code == 2 and reply["error"].startswith("Bad script input")


def test_bad_answers_file_is_an_error(env):
    (env / "answers.json").write_text("{broken")
    code, reply = run("place", PLACE_ARGS)
    assert code == 1 and "answers file" in reply["error"]


def test_settings_are_found_under_the_data_folder(env, tmp_path, monkeypatch):
    data = tmp_path / "data"
    (data / "Ostrel").mkdir(parents=True)
    (data / "Ostrel" / "answers.json").write_text(json.dumps({"export": {"folder": "F"}}))
    monkeypatch.delenv("OSTREL_ANSWERS")
    monkeypatch.delenv("OSTREL_SETTINGS")
    args = {"assetName": "x", "dataFolder": str(data), "method": "export"}
    assert run("export", args)[1]["result"] == "F"
