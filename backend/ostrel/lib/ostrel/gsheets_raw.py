"""Between the raw form of a Google spreadsheet (the spreadsheets.get JSON with grid data) and the
model: each sheet is one table, each cell one paragraph."""

import hashlib
import json
import re

from .model import DEFAULT_CONFLICT_COLOR, LINE_BREAK, Cell, Document, Paragraph, Run, Table

_NUMBER = re.compile(r"-?(?:0|[1-9][0-9]{0,14})(?:\.[0-9]{1,15})?\Z")


def is_spreadsheet(raw):
    return isinstance(raw, dict) and isinstance(raw.get("sheets"), list)


def sheets_of(raw):
    return [s for s in raw.get("sheets") or () if isinstance(s, dict)]


def sheet_properties(sheet):
    props = sheet.get("properties")
    return props if isinstance(props, dict) else {}


def sheet_id(sheet):
    value = sheet_properties(sheet).get("sheetId")
    return value if isinstance(value, int) and not isinstance(value, bool) else 0


def sheet_title(sheet):
    value = sheet_properties(sheet).get("title")
    return value if isinstance(value, str) else ""


def fingerprint(sheet):
    """16 lower-case hex digits of a sheet's content."""
    data = json.dumps(sheet.get("data"), sort_keys=True, separators=(",", ":"), ensure_ascii=False)
    return hashlib.sha256(data.encode("utf-8", "surrogatepass")).hexdigest()[:16]


def restrict_to_sheet(raw, gid):
    """The spreadsheet with only the sheet gid (the first sheet for None), or None."""
    sheets = sheets_of(raw)
    chosen = None
    if gid is None:
        chosen = sheets[0] if sheets else None
    else:
        chosen = next((s for s in sheets if sheet_id(s) == gid), None)
    if chosen is None:
        return None
    out = dict(raw)
    out["sheets"] = [chosen]
    return out


# ---- reading ---------------------------------------------------------------------------------

def _number_text(value):
    if isinstance(value, float) and value.is_integer() and abs(value) < 1e15:
        return str(int(value))
    return repr(value) if isinstance(value, float) else str(value)


def cell_text(cell):
    text = cell.get("formattedValue")
    if isinstance(text, str):
        return text
    for member in ("effectiveValue", "userEnteredValue"):
        value = cell.get(member)
        if not isinstance(value, dict):
            continue
        if isinstance(value.get("stringValue"), str):
            return value["stringValue"]
        number = value.get("numberValue")
        if isinstance(number, (int, float)) and not isinstance(number, bool):
            return _number_text(number)
        if isinstance(value.get("boolValue"), bool):
            return "TRUE" if value["boolValue"] else "FALSE"
    return ""


def _text_format(cell):
    for member in ("effectiveFormat", "userEnteredFormat"):
        fmt = cell.get(member)
        if isinstance(fmt, dict) and isinstance(fmt.get("textFormat"), dict):
            return fmt["textFormat"]
    return {}


def cell_from_raw(raw_cell):
    text = cell_text(raw_cell).replace("\r\n", "\n").replace("\n", LINE_BREAK)
    fmt = _text_format(raw_cell)
    link = raw_cell.get("hyperlink")
    size = fmt.get("fontSize")
    font = fmt.get("fontFamily")
    run = Run(text, bold=fmt.get("bold") is True, italic=fmt.get("italic") is True,
              font=font if isinstance(font, str) and font else None,
              size=size if isinstance(size, (int, float)) and not isinstance(size, bool) else None,
              link=link if isinstance(link, str) and link else None)
    return Cell([Paragraph([run])], raw=raw_cell)


def table_from_sheet(sheet):
    grid = []
    for data in sheet.get("data") or ():
        if not isinstance(data, dict):
            continue
        start_row = data.get("startRow") if isinstance(data.get("startRow"), int) else 0
        start_col = data.get("startColumn") if isinstance(data.get("startColumn"), int) else 0
        for r, row in enumerate(data.get("rowData") or ()):
            values = row.get("values") if isinstance(row, dict) else None
            for c, raw_cell in enumerate(values or ()):
                if not isinstance(raw_cell, dict):
                    continue
                rr, cc = start_row + r, start_col + c
                while len(grid) <= rr:
                    grid.append([])
                line = grid[rr]
                while len(line) <= cc:
                    line.append(None)
                line[cc] = raw_cell
    rows = []
    for line in grid:
        cells = [cell_from_raw(c) if c is not None else Cell() for c in line]
        while cells and not cells[-1].text():
            cells.pop()
        rows.append(cells)
    while rows and not rows[-1]:
        rows.pop()
    return Table(rows, raw=sheet)


def document_from_raw(raw):
    props = raw.get("properties") if isinstance(raw.get("properties"), dict) else {}
    title = props.get("title") if isinstance(props.get("title"), str) else ""
    return Document([table_from_sheet(s) for s in sheets_of(raw)], title, "spreadsheet", raw)


# ---- writing ---------------------------------------------------------------------------------

def value_cell(text):
    """A raw cell holding the text: a number when it reads as one, else a string."""
    if _NUMBER.match(text):
        value = {"numberValue": float(text) if "." in text else int(text)}
    else:
        value = {"stringValue": text}
    return {"userEnteredValue": value, "effectiveValue": value, "formattedValue": text}


def _raw_cell(cell, conflict_color, template_cell):
    for raw in (cell.raw, template_cell):
        if raw is not None and cell_from_raw(raw).key() == cell.key() and not any(
                r.conflict for p in cell.paragraphs for r in p.runs):
            return raw
    text = "\n".join(p.text() for p in cell.paragraphs).replace(LINE_BREAK, "\n")
    if not text:
        return {}
    out = value_cell(text)
    runs = [r for p in cell.paragraphs for r in p.runs]
    text_format = {}
    if any(r.bold for r in runs):
        text_format["bold"] = True
    if any(r.italic for r in runs):
        text_format["italic"] = True
    fmt = {}
    if text_format:
        fmt["textFormat"] = text_format
    if any(r.conflict for r in runs):
        fmt["backgroundColor"] = conflict_color
    if fmt:
        out["userEnteredFormat"] = fmt
    link = next((r.link for r in runs if r.link), None)
    if link:
        out["hyperlink"] = link
    return out


def _sheet_from_table(table, template_sheet, index, conflict_color):
    sheet = dict(template_sheet) if template_sheet is not None else {}
    props = dict(sheet_properties(sheet)) if template_sheet is not None else {
        "sheetId": index, "title": "Sheet%d" % (index + 1), "index": index, "sheetType": "GRID"}
    grid = dict(props.get("gridProperties") or {})
    width = table.width()
    grid["rowCount"] = max(grid.get("rowCount", 0) if isinstance(grid.get("rowCount"), int) else 0,
                           len(table.rows), 1)
    grid["columnCount"] = max(grid.get("columnCount", 0) if isinstance(grid.get("columnCount"), int)
                              else 0, width, 1)
    props["gridProperties"] = grid
    sheet["properties"] = props
    # A cell that the model holds unchanged at its place is written back as the template had it,
    # formula and formats included.
    template_grid = table_from_sheet(template_sheet).rows if template_sheet is not None else []

    def template_cell(r, c):
        if r < len(template_grid) and c < len(template_grid[r]):
            return template_grid[r][c].raw
        return None

    sheet["data"] = [{"rowData": [{"values": [_raw_cell(cell, conflict_color, template_cell(r, c))
                                              for c, cell in enumerate(row)]}
                                  for r, row in enumerate(table.rows)]}]
    return sheet


def raw_from_document(doc, template=None, conflict_color=None):
    """A raw spreadsheet for the model: its tables become the template's sheets in order. Without
    tables, the paragraphs become the rows of the first column."""
    if conflict_color is None:
        conflict_color = dict(DEFAULT_CONFLICT_COLOR)
    tables = [b for b in doc.blocks if isinstance(b, Table)]
    if not tables:
        tables = [Table([[Cell([p])] for p in doc.blocks if isinstance(p, Paragraph) and p.text()])]
    if template is not None and is_spreadsheet(template):
        raw = dict(template)
        template_sheets = sheets_of(template)
    else:
        raw = {"properties": {"title": doc.title, "locale": "en_US"}}
        template_sheets = []
    sheets = []
    for i, table in enumerate(tables):
        template_sheet = template_sheets[i] if i < len(template_sheets) else None
        sheets.append(_sheet_from_table(table, template_sheet, i, conflict_color))
    raw["sheets"] = sheets
    if doc.title:
        props = dict(raw.get("properties") or {})
        props["title"] = doc.title
        raw["properties"] = props
    return raw
