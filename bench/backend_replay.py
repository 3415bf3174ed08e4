#!/usr/bin/env python3
"""The back end's side of the host's end-to-end benchmarks, in a python3 of its own (not the host's
embedded one).

    backend_replay.py LIB make PAGES RAW_OUT
        stores a document of about PAGES pages (3,500 characters each) in $OSTREL_STORE, writes
        its raw JSON to RAW_OUT and prints "<document ID> <raw bytes>"
    backend_replay.py LIB replay FOLDER [SNAPSHOT]
        answers each line "replay" on standard input by sending the request texts recorded in
        FOLDER (their names in order) through embed.jsonrpc_request, as the bridge does, and
        running each recorded script agent ("script-<time>-<name>": its input) in a python3 of
        its own, as the host does; prints "<seconds of the calls> <seconds of the agents>
        <peak resident growth of the calls in bytes> <calls> <agents>", or "error <text>".
        With SNAPSHOT (a store folder), each round first makes a fresh copy of it the store
        ("SNAPSHOT-replay"), so that requests that write find the drive as they were recorded on.

LIB is the back end's lib folder as the build lays it out (the one the host embeds).
"""

import json
import os
import shutil
import subprocess
import sys
import time


def _status_kb(field):
    with open("/proc/self/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError("no %s in /proc/self/status" % field)


def _reset_peak():
    # Linux: "5" makes the peak resident size the current one.
    with open("/proc/self/clear_refs", "w") as clear:
        clear.write("5")


def make(pages, raw_out):
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                    "backend", "ostrel", "bench"))
    from bench_convert_merge import make_document
    from ostrel import documents, gdocs_raw
    from ostrel.store import open_store

    raw = gdocs_raw.raw_from_document(make_document(pages * 3500))
    doc_id, _ = documents.create(open_store(os.environ["OSTREL_STORE"]), raw, "Bench Report",
                                 "user@example.test")
    text = documents.to_text(raw).encode("utf-8")
    with open(raw_out, "wb") as out:
        out.write(text)
    print(doc_id, len(text))


def _run_agent(script, data):
    """The script agent run as the host runs it: its own python3, the input on stdin. The
    failure, or None."""
    agent = subprocess.run(["/usr/bin/python3", script], input=data, capture_output=True)
    lines = agent.stdout.decode("utf-8", "replace").strip().splitlines()
    if agent.returncode != 0 or not lines or '"error"' in lines[-1]:
        return "%s: %s%s" % (os.path.basename(script), lines[-1] if lines else "",
                             agent.stderr.decode("utf-8", "replace")[-300:])
    return None


def _restore(snapshot, store):
    shutil.rmtree(store, ignore_errors=True)
    shutil.copytree(snapshot, store, symlinks=True)


def replay(lib, folder, snapshot=None):
    store = snapshot + "-replay" if snapshot else None
    if store:
        os.environ["OSTREL_STORE"] = store
    import embed

    requests, agents = [], []
    scripts = os.path.join(os.path.dirname(lib), "scripts")
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as recorded:
            data = recorded.read()
        if name.startswith("script-"):
            agents.append((os.path.join(scripts, name.split("-", 2)[2]), data))
        else:
            # The bridge hands the back end a str made from the request's UTF-8.
            requests.append(data.decode("utf-8", "surrogatepass"))
    for line in sys.stdin:
        if line.strip() != "replay":
            print("error unknown command", flush=True)
            continue
        if store:
            _restore(snapshot, store)
        _reset_peak()
        before = _status_kb("VmRSS")
        calls = 0.0
        failure = None
        for text in requests:
            start = time.perf_counter()
            reply = embed.jsonrpc_request(text)
            calls += time.perf_counter() - start
            # The envelope comes first: a failed call says so within its first bytes.
            if failure is None and '"error":{' in reply[:80]:
                failure = reply[:300]
            del reply
        growth = (_status_kb("VmHWM") - before) * 1024
        runs = 0.0
        for script, data in agents:
            start = time.perf_counter()
            failure = _run_agent(script, data) or failure
            runs += time.perf_counter() - start
        if failure:
            print("error", json.dumps(failure), flush=True)
        else:
            print("%.6f %.6f %d %d %d" % (calls, runs, growth, len(requests), len(agents)), flush=True)


def main():
    lib, command = sys.argv[1], sys.argv[2]
    sys.path.insert(0, lib)
    if command == "make":
        make(int(sys.argv[3]), sys.argv[4])
    elif command == "replay":
        replay(lib, sys.argv[3], sys.argv[4] if len(sys.argv) > 4 else None)
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
