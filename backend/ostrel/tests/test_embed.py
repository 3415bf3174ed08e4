import json
import os
import sys
import threading
import time

import pytest

import embed


def _not_json(name):
    raise AssertionError("the reply holds %s, which is not JSON" % name)


def reply_of(text):
    return json.loads(embed.jsonrpc_request(text), parse_constant=_not_json)


@pytest.mark.parametrize("text, code, id_", [
    ("{", -32700, None),
    ('{"jsonrpc":"2.0","method":"x","id":1,"params":NaN}', -32700, None),
    ("[" * 100000, -32700, None),
    ("[]", -32600, None),
    ("42", -32600, None),
    ('{"jsonrpc":"1.0","method":"diag.echo","id":3}', -32600, 3),
    ('{"jsonrpc":"2.0","method":7,"id":"a"}', -32600, "a"),
    ('{"jsonrpc":"2.0","method":"diag.echo","id":{"x":1}}', -32600, None),
    ('{"jsonrpc":"2.0","method":"no.such","id":5}', -32601, 5),
    ('{"jsonrpc":"2.0","method":"diag.echo","id":1e999}', -32600, None),
    ('{"jsonrpc":"2.0","method":"diag.echo","id":-1e999}', -32600, None),
])
def test_malformed_requests_answer_errors(env, text, code, id_):
    reply = reply_of(text)
    assert reply["jsonrpc"] == "2.0"
    assert reply["id"] == id_
    assert reply["error"]["code"] == code
    assert isinstance(reply["error"]["message"], str) and reply["error"]["message"]


def test_diagnostics_are_off_unless_enabled(env, monkeypatch):
    request = '{"jsonrpc":"2.0","method":"diag.echo","id":1,"params":{"a":1}}'
    assert reply_of(request)["error"]["code"] == -32601
    monkeypatch.setenv("OSTREL_DIAGNOSTICS", "1")
    assert reply_of(request)["result"] == {"a": 1}
    monkeypatch.delenv("OSTREL_DIAGNOSTICS")
    (env / "settings.json").write_text('{"diagnostics": true}')
    assert reply_of(request)["result"] == {"a": 1}


@pytest.fixture
def diag(client, monkeypatch):
    monkeypatch.setenv("OSTREL_DIAGNOSTICS", "1")
    return client


def test_echo_keeps_params_and_envelope_order(diag):
    text = diag.send("diag.echo", {"t": "\u00e9\u20ac\U0001f600", "n": [1, 2.5, None, True]}, raw=True)
    assert text.startswith('{"jsonrpc":"2.0","id":0,"result":')
    assert json.loads(text)["result"] == {"t": "\u00e9\u20ac\U0001f600", "n": [1, 2.5, None, True]}


def test_lone_surrogate_still_gives_utf8_reply(diag):
    text = embed.jsonrpc_request('{"jsonrpc":"2.0","method":"diag.echo","id":1,"params":{"s":"\\ud800"}}')
    text.encode("utf-8")
    assert json.loads(text)["result"] == {"s": "\ud800"}


def test_a_result_that_is_not_json_is_an_internal_error(diag):
    reply = reply_of('{"jsonrpc":"2.0","method":"diag.echo","id":1,"params":{"x":[1e999]}}')
    assert reply["id"] == 1 and reply["error"]["code"] == -32603


def test_sleep_runs_concurrently(diag):
    results = []

    def one():
        results.append(json.loads(embed.jsonrpc_request(
            '{"jsonrpc":"2.0","method":"diag.sleep","id":9,"params":{"ms":200}}')))

    start = time.monotonic()
    threads = [threading.Thread(target=one) for _ in range(16)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert time.monotonic() - start < 2.5  # one after the other would take 3.2 s
    assert all(r["result"] == {"slept": 200} for r in results)


def test_raise_reaches_the_caller(diag):
    with pytest.raises(RuntimeError, match="boom"):
        embed.jsonrpc_request('{"jsonrpc":"2.0","method":"diag.raise","id":1,"params":{"message":"boom"}}')


@pytest.mark.parametrize("size", [0, 1, 15, 16, 17, 1000003])
@pytest.mark.parametrize("escapes", [False, True])
def test_bigdoc_has_exact_size(diag, size, escapes):
    doc = diag.call("diag.bigdoc", {"bytes": size, "escapes": escapes})
    assert len(doc.encode("utf-8")) == size
    if escapes and size >= 16:
        assert '"' in doc and "\\" in doc and "\n" in doc and "\u20ac" in doc


@pytest.mark.parametrize("value", ["not json at all", '{"jsonrpc":"2.0","id":0}', 17, [1, 2], None, {"a": 1}])
def test_rawreply_returns_the_value_itself(diag, value):
    request = json.dumps({"jsonrpc": "2.0", "method": "diag.rawreply", "id": 0, "params": {"reply": value}})
    assert embed.jsonrpc_request(request) == value


def test_bad_params_of_diag_methods(diag):
    assert diag.error("diag.sleep", {"ms": "10"})[0] == -32602
    assert diag.error("diag.bigdoc", {"bytes": -1})[0] == -32602
    assert diag.error("diag.rawreply", {})[0] == -32602


def test_runtime_tells_whether_the_json_accelerators_are_loaded(client, monkeypatch):
    assert client.error("diag.runtime")[0] == -32601
    monkeypatch.setenv("OSTREL_DIAGNOSTICS", "1")
    runtime = client.call("diag.runtime")
    assert runtime["version"] == sys.version and runtime["path"] == sys.path
    assert runtime["jsonAccelerators"] == {"c_scanstring": True, "c_make_scanner": True, "c_make_encoder": True}
    assert os.path.basename(runtime["jsonAcceleratorFile"]).startswith("_json.")
    monkeypatch.setattr(json.decoder, "c_scanstring", None)
    assert client.call("diag.runtime")["jsonAccelerators"]["c_scanstring"] is False
