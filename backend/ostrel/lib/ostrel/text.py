"""Text that has to travel as UTF-8: finding and replacing the surrogates UTF-8 cannot hold.

A request may carry a lone surrogate as a JSON escape ("\\ud800"), and a command line may carry
one for a byte that is not UTF-8 (Python's surrogateescape); neither can be stored as UTF-8.
"""

import re

_SURROGATE = re.compile("[\ud800-\udfff]")
_PAIR_OR_SURROGATE = re.compile("([\ud800-\udbff][\udc00-\udfff])|[\ud800-\udfff]")


def has_surrogate(text):
    return _SURROGATE.search(text) is not None


def _character_or_replacement(match):
    pair = match.group(1)
    if pair is None:
        return "\ufffd"
    return chr(0x10000 + ((ord(pair[0]) - 0xD800) << 10) + (ord(pair[1]) - 0xDC00))


def replace_lone_surrogates(text):
    """text with each unpaired surrogate replaced by U+FFFD; a high and low surrogate that stand
    next to each other as two code points become the one character they encode."""
    if not has_surrogate(text):
        return text
    return _PAIR_OR_SURROGATE.sub(_character_or_replacement, text)


def decode_utf8_with_surrogates(data):
    """data as UTF-8, where surrogates encoded as if they were characters (what a writer that used
    "surrogatepass" made) read as U+FFFD; any other byte that is not UTF-8 raises
    UnicodeDecodeError."""
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return replace_lone_surrogates(data.decode("utf-8", "surrogatepass"))
