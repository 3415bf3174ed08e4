#!/usr/bin/env python3
"""Times the conversions and the merge on a document of 150 pages (about 1.5 MB as raw JSON, 1.9 MB
as ICML), directly and through embed.jsonrpc_request as the bridge calls it. Prints one line per
step.

    /usr/bin/python3 backend/ostrel/bench/bench_convert_merge.py [--pages N] [--repeat N]
"""

import argparse
import json
import os
import random
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "lib"))

from ostrel import gdocs_raw, icml, merge  # noqa: E402
from ostrel.rpc import collector_held  # noqa: E402
from ostrel.model import Cell, Document, Paragraph, Run, Table  # noqa: E402

WORDS = ("layout story remote document paragraph merge conflict column table style heading bold "
         "italic link fonts page spread frame text editor update export import sheet cell value").split()


def make_document(target_bytes, seed=7):
    rng = random.Random(seed)
    blocks = []
    size = 0
    n = 0
    while size < target_bytes:
        n += 1
        if n % 40 == 0:
            rows = [[Cell([Paragraph([Run(" ".join(rng.choice(WORDS) for _ in range(3)))])]) for _ in range(4)]
                    for _ in range(6)]
            blocks.append(Table(rows))
            size += 6 * 4 * 25
            continue
        style = "HEADING_%d" % rng.randint(1, 3) if n % 12 == 0 else "NORMAL_TEXT"
        runs = []
        for _ in range(rng.randint(3, 8)):
            text = " ".join(rng.choice(WORDS) for _ in range(rng.randint(4, 14))) + " "
            kind = rng.random()
            if kind < 0.1:
                runs.append(Run(text, bold=True))
            elif kind < 0.2:
                runs.append(Run(text, italic=True))
            elif kind < 0.25:
                runs.append(Run(text, link="https://example.com/%d" % n))
            else:
                runs.append(Run(text))
            size += len(text)
        blocks.append(Paragraph(runs, style))
    return Document(blocks, "Benchmark")


def edited(doc, every, offset, word):
    blocks = []
    for i, block in enumerate(doc.blocks):
        if isinstance(block, Paragraph) and i % every == offset and block.runs:
            runs = [r.with_text(r.text) for r in block.runs]
            runs[0] = runs[0].with_text(word + " " + runs[0].text)
            block = Paragraph(runs, block.style)
        blocks.append(block)
    return Document(blocks, doc.title)


def timed(repeat, fn):
    best = None
    for _ in range(repeat):
        with collector_held():  # as the back end runs its document methods
            start = time.perf_counter()
            value = fn()
            elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best, value


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pages", type=int, default=150, help="pages of about 3,500 characters")
    parser.add_argument("--repeat", type=int, default=5)
    args = parser.parse_args()

    doc = make_document(args.pages * 3500)
    raw = gdocs_raw.raw_from_document(doc)
    raw_text = json.dumps(raw, ensure_ascii=False, separators=(",", ":"))
    icml_text = icml.icml_from_document(doc)
    remote = edited(doc, 25, 3, "REMOTE")
    local = edited(doc, 25, 11, "LOCAL")
    remote_raw_text = json.dumps(gdocs_raw.raw_from_document(remote), separators=(",", ":"))
    local_icml = icml.icml_from_document(local)
    base_doc = gdocs_raw.document_from_raw(raw)

    rows = []
    rows.append(("raw JSON text -> model", timed(args.repeat, lambda: gdocs_raw.document_from_raw(
        json.loads(raw_text)))[0]))
    rows.append(("model -> ICML text", timed(args.repeat, lambda: icml.icml_from_document(base_doc))[0]))
    rows.append(("ICML text -> model", timed(args.repeat, lambda: icml.document_from_icml(icml_text))[0]))
    icml_doc = icml.document_from_icml(icml_text)
    rows.append(("model -> raw JSON text", timed(args.repeat, lambda: json.dumps(
        gdocs_raw.raw_from_document(icml_doc, raw), separators=(",", ":")))[0]))
    remote_doc = gdocs_raw.document_from_raw(json.loads(remote_raw_text))
    local_doc = icml.document_from_icml(local_icml)
    rows.append(("merge of the models, both sides edited", timed(args.repeat, lambda: merge.merge(
        gdocs_raw.document_from_raw(raw), remote_doc, local_doc))[0]))

    with tempfile.TemporaryDirectory() as tmp:
        os.environ["OSTREL_STORE"] = os.path.join(tmp, "drive")
        os.environ["OSTREL_SETTINGS"] = os.path.join(tmp, "settings.json")
        import embed

        def request(method, params):
            return json.dumps({"jsonrpc": "2.0", "id": 1, "method": method, "params": params})

        def result(reply_text):
            reply = json.loads(reply_text)
            if "error" in reply:
                raise RuntimeError(reply["error"])
            return reply["result"]

        def call(method, params):
            return result(embed.jsonrpc_request(request(method, params)))

        def through_embed(method, params):
            # Only the back end's own work is timed: the request text is made beforehand.
            text = request(method, params)
            elapsed, reply = timed(args.repeat, lambda: embed.jsonrpc_request(text))
            return elapsed, result(reply)

        rows.append(("gdocs.raw2icml through embed", through_embed("gdocs.raw2icml", {"content": raw_text})[0]))
        rows.append(("gdocs.icml2raw through embed", through_embed("gdocs.icml2raw", {"content": icml_text})[0]))
        elapsed, merged = through_embed("gdocs.transmergify", {
            "base": raw_text, "doc1": remote_raw_text, "doc2": local_icml,
            "doc1user": {"name": "r", "color": ""}, "doc2user": {"name": "l", "color": ""}})
        rows.append(("gdocs.transmergify through embed", elapsed))
        assert "REMOTE" in merged and "LOCAL" in merged

        from ostrel import documents
        from ostrel.store import open_store
        session = call("gdocs.login", {"user": "", "password": ""})["sessionId"]
        doc_id, _ = documents.create(open_store(os.environ["OSTREL_STORE"]), json.loads(remote_raw_text),
                                     "Benchmark", "user@example.test")
        rows.append(("gdocs.transmergifyandupload through embed", through_embed(
            "gdocs.transmergifyandupload", {"sessionid": session, "uri": "document:" + doc_id,
                                            "base": raw_text, "doc1": local_icml})[0]))
        rows.append(("gdocs.downloadraw through embed", through_embed(
            "gdocs.downloadraw", {"sessionid": session, "uri": "document:" + doc_id})[0]))

    print("document: %d pages, %d blocks, raw JSON %.2f MB, ICML %.2f MB, text %.2f MB" % (
        args.pages, len(doc.blocks), len(raw_text) / 1e6, len(icml_text) / 1e6, len(doc.text()) / 1e6))
    print("%-44s %10s" % ("step (best of %d)" % args.repeat, "ms"))
    for name, seconds in rows:
        print("%-44s %10.1f" % (name, seconds * 1000))


if __name__ == "__main__":
    main()
