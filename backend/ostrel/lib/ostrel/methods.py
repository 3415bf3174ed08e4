"""The "gdocs" methods of the back-end contract."""
