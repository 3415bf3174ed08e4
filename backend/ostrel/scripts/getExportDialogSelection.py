#!/usr/bin/env python3
"""The export options dialog. Script-agent protocol: README.md."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "lib"))

from ostrel import agents  # noqa: E402

sys.exit(agents.main("getExportDialogSelection"))
