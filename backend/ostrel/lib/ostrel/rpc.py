"""The JSON-RPC 2.0 dispatcher behind embed.jsonrpc_request.

One call handles one request text and returns one reply text. It is called on several threads at
once; nothing here keeps per-request state outside the call.
"""

import contextlib
import gc
import json
import math
import threading
import traceback

from . import errors
from .errors import RpcError
from .params import Params
from .settings import Settings


class Method:
    def __init__(self, name, handler, diagnostic=False, raises_to_caller=False, heavy=False):
        self.name = name
        self.handler = handler
        self.diagnostic = diagnostic
        self.raises_to_caller = raises_to_caller
        self.heavy = heavy


# Building the model of a large document allocates some hundred thousand objects, none of them in
# reference cycles; the cyclic collector would walk them again and again. It is held off while
# any such request runs, and runs as usual again once none does.
_LARGE_REQUEST = 64 * 1024
_gc_lock = threading.Lock()
_gc_holds = 0
_gc_was_enabled = False


@contextlib.contextmanager
def collector_held(hold=True):
    global _gc_holds, _gc_was_enabled
    if not hold:
        yield
        return
    with _gc_lock:
        if _gc_holds == 0:
            _gc_was_enabled = gc.isenabled()
            gc.disable()
        _gc_holds += 1
    try:
        yield
    finally:
        with _gc_lock:
            _gc_holds -= 1
            if _gc_holds == 0 and _gc_was_enabled:
                gc.enable()


class RawReply(Exception):
    """Makes jsonrpc_request return the value itself instead of a reply text."""

    def __init__(self, value):
        super().__init__("raw reply")
        self.value = value


class Request:
    """What a handler sees of its request."""

    def __init__(self, method, params, settings):
        self.method = method
        self.params = params
        self.settings = settings


_methods = {}


def register(name, diagnostic=False, raises_to_caller=False, heavy=False):
    def wrap(handler):
        _methods[name] = Method(name, handler, diagnostic, raises_to_caller, heavy)
        return handler
    return wrap


def _reject_constant(name):
    raise ValueError("%s is not a JSON value" % name)


def _reply_text(reply):
    """The reply as JSON text; raises ValueError for a value JSON has no text for (infinity)."""
    text = json.dumps(reply, ensure_ascii=False, allow_nan=False, separators=(",", ":"))
    if not text.isascii():
        try:
            text.encode("utf-8")
        except UnicodeEncodeError:
            # A lone surrogate (sent to us as an escape) cannot travel as UTF-8: escape everything.
            text = json.dumps(reply, ensure_ascii=True, allow_nan=False, separators=(",", ":"))
    return text


def _error_reply(request_id, code, message):
    return _reply_text({"jsonrpc": "2.0", "id": request_id, "error": {"code": code, "message": message}})


def _internal_error_message(exc):
    lines = traceback.format_exception(type(exc), exc, exc.__traceback__)
    return "Internal error: %s: %s\n%s" % (type(exc).__name__, exc, "".join(lines).rstrip())


def handle(text):
    with collector_held(isinstance(text, (str, bytes, bytearray)) and len(text) > _LARGE_REQUEST):
        return _handle(text)


def _handle(text):
    if isinstance(text, (bytes, bytearray)):
        try:
            text = bytes(text).decode("utf-8")
        except UnicodeDecodeError:
            return _error_reply(None, errors.PARSE_ERROR, "Parse error: the request is not UTF-8")
    if not isinstance(text, str):
        return _error_reply(None, errors.INVALID_REQUEST, "Invalid request: the request must be a text")
    try:
        request = json.loads(text, parse_constant=_reject_constant)
    except RecursionError:
        return _error_reply(None, errors.PARSE_ERROR, "Parse error: the request is nested too deeply")
    except ValueError as e:
        return _error_reply(None, errors.PARSE_ERROR, "Parse error: %s" % e)

    if isinstance(request, list):
        return _error_reply(None, errors.INVALID_REQUEST, "Invalid request: batch requests are not supported")
    if not isinstance(request, dict):
        return _error_reply(None, errors.INVALID_REQUEST, "Invalid request: the request must be an object")
    request_id = request.get("id")
    # A number too large for a double (1e999) parses as infinity, which no reply can repeat.
    if request_id is not None and (isinstance(request_id, bool) or
                                   not isinstance(request_id, (str, int, float)) or
                                   (isinstance(request_id, float) and not math.isfinite(request_id))):
        return _error_reply(None, errors.INVALID_REQUEST,
                            "Invalid request: 'id' must be a string, a finite number or null")
    if request.get("jsonrpc") != "2.0":
        return _error_reply(request_id, errors.INVALID_REQUEST, "Invalid request: 'jsonrpc' must be \"2.0\"")
    name = request.get("method")
    if not isinstance(name, str) or not name:
        return _error_reply(request_id, errors.INVALID_REQUEST,
                            "Invalid request: 'method' must be a non-empty string")

    settings = Settings()
    method = _methods.get(name)
    if method is None or (method.diagnostic and not settings.diagnostics):
        return _error_reply(request_id, errors.METHOD_NOT_FOUND, "Method not found: %s" % name)

    try:
        params = Params(request.get("params"))
        with collector_held(method.heavy):
            result = method.handler(Request(name, params, settings))
            reply = _reply_text({"jsonrpc": "2.0", "id": request_id, "result": result})
    except RawReply as raw:
        return raw.value
    except RpcError as e:
        return _error_reply(request_id, e.code, e.message)
    except Exception as e:
        if method.raises_to_caller:
            raise
        return _error_reply(request_id, errors.INTERNAL_ERROR, _internal_error_message(e))
    return reply
