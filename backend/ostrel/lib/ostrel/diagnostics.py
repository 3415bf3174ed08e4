"""Methods for testing the bridge: on only when diagnostics are enabled."""

import json.decoder
import json.encoder
import json.scanner
import sys
import time

from .errors import invalid_params
from .rpc import RawReply, register


@register("diag.echo", diagnostic=True)
def echo(request):
    return request.params.raw()


@register("diag.sleep", diagnostic=True)
def sleep(request):
    ms = request.params.integer("ms", minimum=0, maximum=3600 * 1000)
    time.sleep(ms / 1000.0)
    return {"slept": ms}


@register("diag.raise", diagnostic=True, raises_to_caller=True)
def raise_error(request):
    raise RuntimeError(request.params.string("message", required=False, default="diagnostic exception"))


# Each piece is 16 UTF-8 bytes: quote, backslash, newline, tab, e acute (2), euro sign (3).
_ESCAPED_PIECE = 'a"b\\c\nd\te\u00e9f\u20acg'


@register("diag.bigdoc", diagnostic=True)
def bigdoc(request):
    size = request.params.integer("bytes", minimum=0, maximum=1 << 31)
    escapes = request.params.boolean("escapes", required=False, default=False)
    if not escapes:
        return "x" * size
    whole, rest = divmod(size, 16)
    return _ESCAPED_PIECE * whole + "y" * rest


@register("diag.rawreply", diagnostic=True)
def rawreply(request):
    if "reply" not in request.params.raw():
        raise invalid_params("'reply' is required")
    raise RawReply(request.params.raw()["reply"])


@register("diag.runtime", diagnostic=True)
def runtime(request):
    # Whether the C accelerators were found: without them every request and reply goes through
    # the pure-Python JSON code, several times slower on large documents.
    accelerator = sys.modules.get("_json")
    return {
        "version": sys.version,
        "path": list(sys.path),
        "jsonAccelerators": {
            "c_scanstring": json.decoder.c_scanstring is not None,
            "c_make_scanner": json.scanner.c_make_scanner is not None,
            "c_make_encoder": json.encoder.c_make_encoder is not None,
        },
        "jsonAcceleratorFile": getattr(accelerator, "__file__", None),
    }
