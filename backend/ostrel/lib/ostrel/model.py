"""The document model that conversions and the merge share.

A document is a list of blocks, each a Paragraph or a Table. A paragraph is a list of runs of
text with one set of character attributes each. What only one side can express travels beside
the model: `raw` holds the raw Google element a block or cell came from, `raw_style` the raw text
style of a run, `icml_style` the exact ICML paragraph style name. None of these take part in
comparisons, so a paragraph read from ICML equals the same paragraph read from the raw form.
"""

LINE_BREAK = "\u2028"

# Who a merge conflict is attributed to, and the background that marks it in the raw form, when
# the request names neither.
DEFAULT_CONFLICT_USER = {"name": "Veltro", "color": ""}
DEFAULT_CONFLICT_COLOR = {"red": 1.0, "green": 0.6, "blue": 0.6}

NAMED_STYLES = ("NORMAL_TEXT", "TITLE", "SUBTITLE", "HEADING_1", "HEADING_2", "HEADING_3",
                "HEADING_4", "HEADING_5", "HEADING_6")


class Run:
    __slots__ = ("text", "bold", "italic", "font", "size", "link", "conflict", "raw_style")

    def __init__(self, text, bold=False, italic=False, font=None, size=None, link=None,
                 conflict=False, raw_style=None):
        self.text = text
        self.bold = bold
        self.italic = italic
        self.font = font
        self.size = size
        self.link = link
        self.conflict = conflict
        self.raw_style = raw_style

    def attrs(self):
        return (self.bold, self.italic, self.font, self.size, self.link)

    def key(self):
        return (self.text, self.bold, self.italic, self.font, self.size, self.link)

    def with_text(self, text):
        return Run(text, self.bold, self.italic, self.font, self.size, self.link, self.conflict,
                   self.raw_style)

    def __repr__(self):
        return "Run(%r%s)" % (self.text, "".join(
            ", %s=%r" % (n, getattr(self, n)) for n in ("bold", "italic", "font", "size", "link", "conflict")
            if getattr(self, n)))


def coalesce(runs):
    """Joins neighbouring runs of equal attributes and drops empty ones."""
    if len(runs) == 1 and runs[0].text:
        return list(runs)
    out = []
    for run in runs:
        if not run.text:
            continue
        if out and out[-1].attrs() == run.attrs() and out[-1].conflict == run.conflict:
            last = out[-1]
            out[-1] = Run(last.text + run.text, last.bold, last.italic, last.font, last.size,
                          last.link, last.conflict, last.raw_style)
        else:
            out.append(run)
    return out


# raw_key of a paragraph made from its raw element and unchanged since.
OWN_KEY = object()


class Paragraph:
    __slots__ = ("runs", "style", "icml_style", "raw", "raw_key", "conflict", "_key")

    def __init__(self, runs=None, style="NORMAL_TEXT", icml_style=None, raw=None, conflict=False,
                 raw_key=None):
        self.runs = coalesce(runs or [])
        self.style = style
        self.icml_style = icml_style
        self.raw = raw
        # The key of the paragraph as its raw element says it: the raw element is reused as it is
        # only while the paragraph still has that key.
        self.raw_key = raw_key
        self.conflict = conflict
        self._key = None

    def text(self):
        return "".join(r.text for r in self.runs)

    def raw_key_value(self):
        return self.key() if self.raw_key is OWN_KEY else self.raw_key

    def raw_is_current(self):
        return self.raw is not None and (self.raw_key is OWN_KEY or self.raw_key == self.key())

    def key(self):
        if self._key is None:
            self._key = ("p", self.style, tuple([(r.text, r.bold, r.italic, r.font, r.size, r.link)
                                                 for r in self.runs]))
        return self._key

    def __repr__(self):
        return "Paragraph(%r, %s)" % (self.text(), self.style)


class Cell:
    __slots__ = ("paragraphs", "raw", "_key")

    def __init__(self, paragraphs=None, raw=None):
        self.paragraphs = paragraphs if paragraphs else [Paragraph()]
        self.raw = raw
        self._key = None

    def text(self):
        return "\n".join(p.text() for p in self.paragraphs)

    def key(self):
        if self._key is None:
            self._key = tuple(p.key() for p in self.paragraphs)
        return self._key


class Table:
    __slots__ = ("rows", "raw", "conflict", "_key")

    def __init__(self, rows=None, raw=None, conflict=False):
        self.rows = rows or []
        width = max((len(r) for r in self.rows), default=0)
        for row in self.rows:
            while len(row) < width:
                row.append(Cell())
        self.raw = raw
        self.conflict = conflict
        self._key = None

    def width(self):
        return len(self.rows[0]) if self.rows else 0

    def row_key(self, index):
        return tuple(c.key() for c in self.rows[index])

    def key(self):
        if self._key is None:
            self._key = ("t", tuple(self.row_key(i) for i in range(len(self.rows))))
        return self._key

    def __repr__(self):
        return "Table(%r)" % [[c.text() for c in row] for row in self.rows]


class Document:
    """kind is "document" or "spreadsheet"; raw is the raw object the document was read from."""

    __slots__ = ("title", "blocks", "kind", "raw")

    def __init__(self, blocks=None, title="", kind="document", raw=None):
        self.blocks = blocks if blocks is not None else []
        self.title = title
        self.kind = kind
        self.raw = raw

    def text(self):
        """Plain text of the document, one line per paragraph and per table row."""
        lines = []
        for block in self.blocks:
            if isinstance(block, Table):
                for row in block.rows:
                    lines.append("\t".join(c.text() for c in row))
            else:
                lines.append(block.text())
        return "\n".join(lines)
