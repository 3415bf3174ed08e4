"""Where the back end keeps its store and finds its answers file.

Each value comes from its environment variable when that is set, else from the settings file,
else from its default under the user's data folder ("Ar Software/Veltro" in the XDG config
folder, which is where the plug-ins keep their own data on this platform).
"""

import json
import os
import threading

ENV_SETTINGS = "OSTREL_SETTINGS"
ENV_STORE = "OSTREL_STORE"
ENV_ANSWERS = "OSTREL_ANSWERS"
ENV_DIAGNOSTICS = "OSTREL_DIAGNOSTICS"

DEFAULTS = {
    "editURLBase": "https://docs.google.com",
    "companionURLBase": "https://drive.google.com",
    "maxCompanionPDFBytes": 256 * 1024 * 1024,
}

_lock = threading.Lock()
_cache = {}


def data_folder():
    base = os.environ.get("XDG_CONFIG_HOME") or os.path.join(os.path.expanduser("~"), ".config")
    return os.path.join(base, "Ar Software", "Veltro")


def ostrel_folder(data=None):
    return os.path.join(data or data_folder(), "Ostrel")


def settings_path(data=None):
    return os.environ.get(ENV_SETTINGS) or os.path.join(ostrel_folder(data), "settings.json")


def _read_settings_file(path):
    """The settings object, or {} when the file is missing or not a JSON object."""
    try:
        st = os.stat(path)
    except OSError:
        return {}
    key = (st.st_mtime_ns, st.st_size, st.st_ino)
    with _lock:
        cached = _cache.get(path)
        if cached and cached[0] == key:
            return cached[1]
    try:
        with open(path, "rb") as f:
            value = json.loads(f.read().decode("utf-8"))
    except (OSError, ValueError, UnicodeDecodeError):
        value = {}
    if not isinstance(value, dict):
        value = {}
    with _lock:
        _cache[path] = (key, value)
    return value


class Settings:
    """A snapshot of the settings, taken once per request."""

    def __init__(self, data=None):
        self.path = settings_path(data)
        file_values = _read_settings_file(self.path)
        self._values = dict(DEFAULTS)
        self._values.update(file_values)
        self.store = os.environ.get(ENV_STORE) or self._text("store") or os.path.join(
            ostrel_folder(data), "Drive")
        self.answers = os.environ.get(ENV_ANSWERS) or self._text("answersFile") or os.path.join(
            ostrel_folder(data), "answers.json")
        env_diag = os.environ.get(ENV_DIAGNOSTICS)
        self.diagnostics = env_diag == "1" or (env_diag is None and file_values.get("diagnostics") is True)

    def _text(self, key):
        value = self._values.get(key)
        return value if isinstance(value, str) and value else None

    def get(self, key):
        return self._values.get(key, DEFAULTS.get(key))

    def text(self, key):
        value = self.get(key)
        return value if isinstance(value, str) else DEFAULTS.get(key)

    def number(self, key):
        value = self.get(key)
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            return DEFAULTS.get(key)
        return value
