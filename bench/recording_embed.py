"""The host benchmarks (HostBench.h) lay this out as embed.py in a copy of the back end's lib
folder for their recording runs: each request text the bridge sends is written to
$VELTRO_BENCH_RECORD/<n>.json (n counting from 1, zero-padded) and then answered by the back
end's own entry module, laid beside it as
ostrel_embed.py."""

import itertools
import os

import ostrel_embed

_folder = os.environ["VELTRO_BENCH_RECORD"]
# Taken under the interpreter lock in one step: calls from several workers get numbers of their own.
_numbers = itertools.count(1)


def jsonrpc_request(text):
    with open(os.path.join(_folder, "%06d.json" % next(_numbers)), "wb") as out:
        out.write(text.encode("utf-8", "surrogatepass"))
    return ostrel_embed.jsonrpc_request(text)
