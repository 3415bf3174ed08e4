"""Entry module of the Ostrel back end: the host's bridge calls jsonrpc_request with the text of one
JSON-RPC 2.0 request and gets the reply text back. Safe to call from several threads at once."""

import ostrel.diagnostics
import ostrel.methods
import ostrel.rpc

# Importing them registers their methods with the dispatcher.
_METHOD_MODULES = (ostrel.diagnostics, ostrel.methods)


def jsonrpc_request(text):
    return ostrel.rpc.handle(text)
