"""Error codes of the back end's replies, the exception that carries one to the dispatcher, and the
store's own failure (a request meets it as an internal error with its traceback)."""

PARSE_ERROR = -32700
INVALID_REQUEST = -32600
METHOD_NOT_FOUND = -32601
INVALID_PARAMS = -32602
INTERNAL_ERROR = -32603

# Codes the plug-ins give a meaning to.
LOGIN_TIMED_OUT = -32001
SESSION_EXPIRED = -32002
NOT_FOUND = -32006
BUSY = -32007
LOGIN_REFUSED = -32008


class RpcError(Exception):
    """Ends a request with a JSON-RPC error reply."""

    def __init__(self, code, message, data=None):
        super().__init__(message)
        self.code = code
        self.message = message
        self.data = data


class StoreError(Exception):
    """The store cannot do what was asked: a damaged entry, a link inside it, a refused change."""


def invalid_params(message):
    return RpcError(INVALID_PARAMS, "Invalid params: " + message)


def not_found(message):
    return RpcError(NOT_FOUND, message)


def http_404(file_id):
    # The Drive API's own wording: the plug-ins recognise a missing file by it.
    url = "https://www.googleapis.com/drive/v3/files/%s?fields=*&supportsAllDrives=true&alt=json" % file_id
    text = "File not found: %s." % file_id
    return RpcError(INTERNAL_ERROR,
                    '<HttpError 404 when requesting %s returned "%s". Details: "%s">' % (url, text, text))
