"""Checked access to a request's named params: every wrong type is a clear -32602."""

from .errors import invalid_params
from .text import has_surrogate

_MISSING = object()


def check_file_path(name, path):
    """Refuses a path that no file can have: a NUL ends a path for the system, and a surrogate has
    no UTF-8 bytes (or would stand for a byte that is not text)."""
    if "\0" in path or has_surrogate(path):
        raise invalid_params("'%s' holds a NUL or a lone surrogate, which no file path can hold" % name)
    return path


def _kind(value):
    if value is None:
        return "null"
    if isinstance(value, bool):
        return "a boolean"
    if isinstance(value, (int, float)):
        return "a number"
    if isinstance(value, str):
        return "a string"
    if isinstance(value, list):
        return "an array"
    return "an object"


class Params:
    def __init__(self, params):
        if params is None:
            params = {}
        if not isinstance(params, dict):
            raise invalid_params("params must be an object of named params, not %s" % _kind(params))
        self._params = params

    def raw(self):
        return self._params

    def _get(self, name, required):
        value = self._params.get(name, _MISSING)
        if value is _MISSING:
            if required:
                raise invalid_params("'%s' is required" % name)
            return None
        return value

    def string(self, name, required=True, default=None, allow_empty=True, max_length=None):
        value = self._get(name, required)
        if value is None and not required:
            return default
        if not isinstance(value, str):
            raise invalid_params("'%s' must be a string, not %s" % (name, _kind(value)))
        if not allow_empty and not value:
            raise invalid_params("'%s' must not be empty" % name)
        if max_length is not None and len(value) > max_length:
            raise invalid_params("'%s' is longer than %d characters" % (name, max_length))
        return value

    def number(self, name, required=True, default=None):
        value = self._get(name, required)
        if value is None and not required:
            return default
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            raise invalid_params("'%s' must be a number, not %s" % (name, _kind(value)))
        return value

    def integer(self, name, required=True, default=None, minimum=None, maximum=None):
        value = self.number(name, required, default)
        if value is None:
            return value
        if isinstance(value, float):
            if value != int(value):
                raise invalid_params("'%s' must be a whole number" % name)
            value = int(value)
        if (minimum is not None and value < minimum) or (maximum is not None and value > maximum):
            raise invalid_params("'%s' must be between %s and %s" % (name, minimum, maximum))
        return value

    def boolean(self, name, required=True, default=None):
        value = self._get(name, required)
        if value is None and not required:
            return default
        if not isinstance(value, bool):
            raise invalid_params("'%s' must be true or false, not %s" % (name, _kind(value)))
        return value

    def obj(self, name, required=True):
        """An object param; absent gives {} when not required."""
        value = self._get(name, required)
        if value is None and not required:
            return {}
        if not isinstance(value, dict):
            raise invalid_params("'%s' must be an object, not %s" % (name, _kind(value)))
        return value

    def string_list(self, name, required=True, max_items=None):
        value = self._get(name, required)
        if value is None and not required:
            return []
        if not isinstance(value, list) or not all(isinstance(v, str) for v in value):
            raise invalid_params("'%s' must be an array of strings" % name)
        if max_items is not None and len(value) > max_items:
            raise invalid_params("'%s' holds more than %d entries" % (name, max_items))
        return value

    def user(self, name, required=True):
        """A merge user: {"name": text, "color": text}."""
        value = self.obj(name, required)
        if not value and not required:
            return None
        sub = Params(value)
        try:
            return {"name": sub.string("name", required=False, default=""),
                    "color": sub.string("color", required=False, default="")}
        except Exception as e:
            raise invalid_params("'%s': %s" % (name, str(e).replace("Invalid params: ", "")))
