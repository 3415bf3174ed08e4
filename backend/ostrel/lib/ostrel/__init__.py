"""Ostrel: the back end behind the Veltro plug-ins, answering JSON-RPC 2.0 requests over a local
document store that keeps documents in the raw form of the Google Docs and Sheets APIs."""

VERSION = "1.0.0"
