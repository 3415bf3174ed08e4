"""Between the raw form of a Google document (the documents.get JSON) and the model."""

import re

from .model import (DEFAULT_CONFLICT_COLOR, LINE_BREAK, NAMED_STYLES, OWN_KEY, Cell, Document, Paragraph,
                    Run, Table)

_VERTICAL_TAB = "\u000b"
_NAMED = frozenset(NAMED_STYLES)
_ASTRAL = re.compile("[\U00010000-\U0010FFFF]")


def utf16_length(text):
    if text.isascii():
        return len(text)
    return len(text) + len(_ASTRAL.findall(text))


def is_document(raw):
    return isinstance(raw, dict) and isinstance(raw.get("body"), dict)


# ---- reading ---------------------------------------------------------------------------------

def _magnitude(value):
    if isinstance(value, dict):
        m = value.get("magnitude")
        if isinstance(m, (int, float)) and not isinstance(m, bool):
            return m
    return None


def run_from_style(text, style):
    if not style or type(style) is not dict:
        return Run(text)
    url = None
    link = style.get("link")
    if link is not None and type(link) is dict:
        url = link.get("url")
        if type(url) is not str:
            heading = link.get("headingId") or link.get("bookmarkId")
            url = "#" + heading if type(heading) is str else None
    font = None
    family = style.get("weightedFontFamily")
    if family is not None and type(family) is dict:
        font = family.get("fontFamily")
        if type(font) is not str or not font:
            font = None
    size = style.get("fontSize")
    if size is not None:
        size = _magnitude(size)
    return Run(text, style.get("bold") is True, style.get("italic") is True, font, size, url or None,
               False, style)


def _other_runs(element):
    rich = element.get("richLink")
    if isinstance(rich, dict):
        props = rich.get("richLinkProperties") or {}
        title = props.get("title") if isinstance(props.get("title"), str) else ""
        uri = props.get("uri") if isinstance(props.get("uri"), str) else None
        r = run_from_style(title, rich.get("textStyle"))
        r.link = uri or r.link
        return [r]
    person = element.get("person")
    if isinstance(person, dict):
        props = person.get("personProperties") or {}
        name = props.get("name") or props.get("email") or ""
        return [run_from_style(name if isinstance(name, str) else "", person.get("textStyle"))]
    return []


def paragraph_from_raw(element):
    paragraph = element["paragraph"]
    runs = []
    for child in paragraph.get("elements") or ():
        if type(child) is not dict:
            continue
        text_run = child.get("textRun")
        if text_run is not None:
            if type(text_run) is dict:
                text = text_run.get("content")
                if type(text) is str:
                    if _VERTICAL_TAB in text:
                        text = text.replace(_VERTICAL_TAB, LINE_BREAK)
                    runs.append(run_from_style(text, text_run.get("textStyle")))
            continue
        runs.extend(_other_runs(child))
    # The paragraph's final newline is the paragraph end, not text.
    while runs and runs[-1].text.endswith("\n"):
        runs[-1].text = runs[-1].text[:-1]
        if runs[-1].text:
            break
        runs.pop()
    for run in runs:
        if "\n" in run.text:
            run.text = run.text.replace("\n", LINE_BREAK)
    style = paragraph.get("paragraphStyle")
    style = style.get("namedStyleType") if type(style) is dict else None
    if style not in _NAMED:
        style = "NORMAL_TEXT"
    para = Paragraph(runs, style, raw=element)
    para.raw_key = OWN_KEY
    return para


def _blocks_from_content(content, flat):
    """Blocks of a body or a cell. Inside a cell (flat) nested tables give their paragraphs."""
    blocks = []
    for element in content or ():
        if not isinstance(element, dict):
            continue
        if isinstance(element.get("paragraph"), dict):
            blocks.append(paragraph_from_raw(element))
        elif isinstance(element.get("table"), dict):
            table = table_from_raw(element)
            if flat:
                for row in table.rows:
                    for cell in row:
                        blocks.extend(cell.paragraphs)
            else:
                blocks.append(table)
    return blocks


def table_from_raw(element):
    rows = []
    for row in element["table"].get("tableRows") or ():
        if not isinstance(row, dict):
            continue
        cells = []
        for cell in row.get("tableCells") or ():
            if isinstance(cell, dict):
                cells.append(Cell(_blocks_from_content(cell.get("content"), True), raw=cell))
        rows.append(cells)
    return Table(rows, raw=element)


def document_from_raw(raw):
    title = raw.get("title") if isinstance(raw.get("title"), str) else ""
    return Document(_blocks_from_content(raw["body"].get("content"), False), title, "document", raw)


# ---- writing ---------------------------------------------------------------------------------

def _text_style(run, conflict_color):
    style = dict(run.raw_style) if run.raw_style else {}
    for name, value in (("bold", run.bold), ("italic", run.italic)):
        if value:
            style[name] = True
        elif name in style:
            style[name] = False
    if run.link:
        if run.link.startswith("#"):
            style["link"] = {"headingId": run.link[1:]}
        else:
            style["link"] = {"url": run.link}
    else:
        style.pop("link", None)
    if run.font:
        style["weightedFontFamily"] = {"fontFamily": run.font, "weight": 700 if run.bold else 400}
    else:
        style.pop("weightedFontFamily", None)
    if run.size is not None:
        style["fontSize"] = {"magnitude": run.size, "unit": "PT"}
    else:
        style.pop("fontSize", None)
    if run.conflict:
        style["backgroundColor"] = {"color": {"rgbColor": conflict_color}}
    return style


class _Writer:
    def __init__(self, conflict_color):
        self.index = 1
        self.conflict_color = conflict_color

    def paragraph(self, para):
        """A structural element for the paragraph, reusing its raw element when it is unchanged."""
        start = self.index
        if para.raw_is_current() and not para.conflict and \
                not any(r.conflict for r in para.runs):
            return self._reindexed(para.raw)
        elements = []
        texts = [r.text.replace(LINE_BREAK, _VERTICAL_TAB) for r in para.runs]
        runs = list(para.runs)
        if texts:
            texts[-1] += "\n"
        else:
            texts = ["\n"]
            runs = [Run("")]
        for run, text in zip(runs, texts):
            length = utf16_length(text)
            elements.append({"startIndex": self.index, "endIndex": self.index + length,
                             "textRun": {"content": text,
                                         "textStyle": _text_style(run, self.conflict_color)}})
            self.index += length
        paragraph_style = {"namedStyleType": para.style, "direction": "LEFT_TO_RIGHT"}
        out = {"elements": elements}
        if para.raw is not None:
            old = para.raw["paragraph"]
            if isinstance(old.get("paragraphStyle"), dict):
                paragraph_style = dict(old["paragraphStyle"])
                paragraph_style["namedStyleType"] = para.style
                paragraph_style.pop("headingId", None)
            if isinstance(old.get("bullet"), dict):
                out["bullet"] = old["bullet"]
        out["paragraphStyle"] = paragraph_style
        return {"startIndex": start, "endIndex": self.index, "paragraph": out}

    def _reindexed(self, element):
        """A copy of a raw paragraph element with its indexes moved to the current position."""
        out = dict(element)
        paragraph = dict(element["paragraph"])
        out["paragraph"] = paragraph
        out["startIndex"] = self.index
        children = []
        for child in paragraph.get("elements") or ():
            child = dict(child)
            length = 1
            run = child.get("textRun")
            if isinstance(run, dict) and isinstance(run.get("content"), str):
                length = utf16_length(run["content"])
            child["startIndex"] = self.index
            self.index += length
            child["endIndex"] = self.index
            children.append(child)
        paragraph["elements"] = children
        out["endIndex"] = self.index
        return out

    def table(self, table):
        start = self.index
        self.index += 1
        raw_table = table.raw["table"] if table.raw is not None else {}
        raw_rows = raw_table.get("tableRows") or []
        rows = []
        for r, row in enumerate(table.rows):
            row_start = self.index
            self.index += 1
            raw_row = raw_rows[r] if r < len(raw_rows) and isinstance(raw_rows[r], dict) else {}
            cells = []
            for cell in row:
                cell_start = self.index
                self.index += 1
                content = [self.paragraph(p) for p in cell.paragraphs]
                out_cell = {"startIndex": cell_start, "endIndex": self.index, "content": content}
                if cell.raw is not None and isinstance(cell.raw.get("tableCellStyle"), dict):
                    out_cell["tableCellStyle"] = cell.raw["tableCellStyle"]
                else:
                    out_cell["tableCellStyle"] = {"rowSpan": 1, "columnSpan": 1}
                cells.append(out_cell)
            out_row = {"startIndex": row_start, "endIndex": self.index, "tableCells": cells,
                       "tableRowStyle": raw_row.get("tableRowStyle") or {"minRowHeight": {"unit": "PT"}}}
            rows.append(out_row)
        self.index += 1
        out = {"rows": len(table.rows), "columns": table.width(), "tableRows": rows}
        if isinstance(raw_table.get("tableStyle"), dict):
            out["tableStyle"] = raw_table["tableStyle"]
        return {"startIndex": start, "endIndex": self.index, "table": out}


DEFAULT_NAMED_STYLES = {"styles": [
    {"namedStyleType": "NORMAL_TEXT",
     "textStyle": {"bold": False, "italic": False, "fontSize": {"magnitude": 11, "unit": "PT"},
                   "weightedFontFamily": {"fontFamily": "Arial", "weight": 400}},
     "paragraphStyle": {"namedStyleType": "NORMAL_TEXT", "alignment": "START", "lineSpacing": 115,
                        "direction": "LEFT_TO_RIGHT"}},
    {"namedStyleType": "TITLE", "textStyle": {"fontSize": {"magnitude": 26, "unit": "PT"}},
     "paragraphStyle": {"namedStyleType": "NORMAL_TEXT", "direction": "LEFT_TO_RIGHT"}},
    {"namedStyleType": "SUBTITLE", "textStyle": {"fontSize": {"magnitude": 15, "unit": "PT"}},
     "paragraphStyle": {"namedStyleType": "NORMAL_TEXT", "direction": "LEFT_TO_RIGHT"}},
] + [
    {"namedStyleType": "HEADING_%d" % n,
     "textStyle": {"fontSize": {"magnitude": size, "unit": "PT"}},
     "paragraphStyle": {"namedStyleType": "NORMAL_TEXT", "direction": "LEFT_TO_RIGHT",
                        "keepWithNext": True}}
    for n, size in ((1, 20), (2, 16), (3, 14), (4, 12), (5, 11), (6, 11))
]}

DEFAULT_DOCUMENT_STYLE = {
    "background": {"color": {}}, "pageNumberStart": 1,
    "marginTop": {"magnitude": 72, "unit": "PT"}, "marginBottom": {"magnitude": 72, "unit": "PT"},
    "marginRight": {"magnitude": 72, "unit": "PT"}, "marginLeft": {"magnitude": 72, "unit": "PT"},
    "pageSize": {"height": {"magnitude": 841.8897637795277, "unit": "PT"},
                 "width": {"magnitude": 595.2755905511812, "unit": "PT"}},
}

_SECTION_BREAK = {"endIndex": 1, "sectionBreak": {"sectionStyle": {
    "columnSeparatorStyle": "NONE", "contentDirection": "LEFT_TO_RIGHT", "sectionType": "CONTINUOUS"}}}


def raw_from_document(doc, template=None, conflict_color=None):
    """A raw document object for the model; the template's other members (styles, lists, headers)
    are kept, its body is replaced."""
    if conflict_color is None:
        conflict_color = dict(DEFAULT_CONFLICT_COLOR)
    if template is not None and is_document(template):
        raw = dict(template)
        first = (template["body"].get("content") or [None])[0]
        section = first if isinstance(first, dict) and "sectionBreak" in first else _SECTION_BREAK
    else:
        raw = {"title": doc.title, "documentStyle": DEFAULT_DOCUMENT_STYLE,
               "namedStyles": DEFAULT_NAMED_STYLES, "suggestionsViewMode": "SUGGESTIONS_INLINE"}
        section = _SECTION_BREAK
    section = dict(section)
    section.pop("startIndex", None)
    section["endIndex"] = 1
    writer = _Writer(conflict_color)
    content = [section]
    blocks = list(doc.blocks)
    if not blocks or isinstance(blocks[-1], Table):
        blocks.append(Paragraph())
    for block in blocks:
        if isinstance(block, Table):
            content.append(writer.table(block))
        else:
            content.append(writer.paragraph(block))
    body = dict(raw.get("body") or {})
    body["content"] = content
    raw["body"] = body
    if doc.title:
        raw["title"] = doc.title
    return raw
