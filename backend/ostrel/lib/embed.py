"""Entry module of the Ostrel back end: the host's bridge calls jsonrpc_request with the text of one
JSON-RPC 2.0 request and gets the reply text back. Safe to call from several threads at once."""

import ostrel.rpc as _rpc
import ostrel.diagnostics  # noqa: F401  (registers its methods)
import ostrel.methods  # noqa: F401  (registers the gdocs methods)


def jsonrpc_request(text):
    return _rpc.handle(text)
