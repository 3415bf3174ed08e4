"""Between the model and the ICML subset that the host imports and exports (see README.md)."""

import re
import xml.etree.ElementTree as ET

from .errors import invalid_params
from .model import DEFAULT_CONFLICT_USER, LINE_BREAK, Cell, Document, Paragraph, Run, Table

NORMAL_STYLE_NAME = "$ID/NormalParagraphStyle"
NO_CHARACTER_STYLE = "CharacterStyle/$ID/[No character style]"

_STYLE_NAMES = {"NORMAL_TEXT": NORMAL_STYLE_NAME, "TITLE": "Title", "SUBTITLE": "Subtitle"}
_STYLE_NAMES.update({"HEADING_%d" % n: "Heading %d" % n for n in range(1, 7)})
_HEADING = re.compile(r"(?:heading|header)\s*([1-6])\Z", re.IGNORECASE)

# Characters XML 1.0 cannot carry at all.
_INVALID_XML = re.compile("[\x00-\x08\x0b\x0c\x0e-\x1f\ufffe\uffff\ud800-\udfff]")
_DECLARATION = re.compile(r"<!(?:DOCTYPE|ENTITY)", re.IGNORECASE)


_style_cache = {}


def style_for_name(name):
    """The named style type of an ICML paragraph style name ("ParagraphStyle/..." or bare)."""
    style = _style_cache.get(name)
    if style is None:
        style = _style_for_name(name)
        if len(_style_cache) < 10000:
            _style_cache[name] = style
    return style


def _style_for_name(name):
    if name.startswith("ParagraphStyle/"):
        name = name[len("ParagraphStyle/"):]
    # Styles in groups are named "Group%3aName".
    name = name.rsplit("%3a", 1)[-1].rsplit(":", 1)[-1].strip()
    lowered = name.lower()
    match = _HEADING.match(lowered)
    if match:
        return "HEADING_" + match.group(1)
    if lowered == "title":
        return "TITLE"
    if lowered == "subtitle":
        return "SUBTITLE"
    return "NORMAL_TEXT"


def name_for_style(style):
    return _STYLE_NAMES.get(style, NORMAL_STYLE_NAME)


# ---- writing ---------------------------------------------------------------------------------

def _text(value):
    value = _INVALID_XML.sub("", value)
    return value.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def _attr(value):
    return _text(value).replace('"', "&quot;").replace("\t", "&#9;").replace("\n", "&#10;").replace(
        "\r", "&#13;")


def _number(value):
    if isinstance(value, float) and value.is_integer():
        value = int(value)
    return str(value)


def _font_style(run):
    if run.bold and run.italic:
        return "Bold Italic"
    if run.bold:
        return "Bold"
    if run.italic:
        return "Italic"
    return None


def _postscript_name(family, style):
    return re.sub(r"\s+", "", family) + "-" + (style or "Regular").replace(" ", "")


class _Writer:
    def __init__(self, options, conflict_user):
        self.keep_styles = options.get("keepStyles", True) is not False
        self.keep_fonts = options.get("keepFonts", True) is not False
        self.keep_links = options.get("keepLinks", True) is not False
        self.conflict_user = conflict_user or DEFAULT_CONFLICT_USER
        self.out = []
        self.fonts = {}
        self.styles = set()
        self.destinations = {}
        self.hyperlinks = []
        self.tables = 0
        self.changes = 0

    def run(self, run, closing_br):
        w = self.out.append
        w('<CharacterStyleRange AppliedCharacterStyle="%s"' % NO_CHARACTER_STYLE)
        style = _font_style(run)
        if style:
            w(' FontStyle="%s"' % style)
        if self.keep_fonts and run.size is not None:
            w(' PointSize="%s"' % _number(run.size))
        w(">")
        if self.keep_fonts and run.font:
            self.fonts.setdefault(run.font, set()).add(style or "Regular")
            w('<Properties><AppliedFont type="string">%s</AppliedFont></Properties>' % _text(run.font))
        text = _text(run.text.replace("\r\n", LINE_BREAK).replace("\n", LINE_BREAK).replace("\r", LINE_BREAK))
        if text:
            if run.conflict:
                self.changes += 1
                w('<Change Self="ostrel_c%d" ChangeType="InsertedText" UserName="%s" UserColor="%s">'
                  '<Content>%s</Content></Change>' % (self.changes, _attr(self.conflict_user["name"]),
                                                      _attr(self.conflict_user["color"]), text))
            else:
                w("<Content>%s</Content>" % text)
        if closing_br:
            w("<Br />")
        w("</CharacterStyleRange>")

    def paragraph(self, para, closing_br):
        w = self.out.append
        name = NORMAL_STYLE_NAME
        if self.keep_styles:
            name = para.icml_style if para.icml_style and style_for_name(para.icml_style) == para.style \
                else name_for_style(para.style)
        self.styles.add(name)
        w('<ParagraphStyleRange AppliedParagraphStyle="ParagraphStyle/%s">' % _attr(name))
        runs = para.runs or [Run("")]
        i = 0
        while i < len(runs):
            link = runs[i].link if self.keep_links else None
            if link:
                j = i
                while j < len(runs) and runs[j].link == link:
                    j += 1
                number = len(self.hyperlinks) + 1
                destination = self.destinations.setdefault(link, len(self.destinations) + 1)
                self.hyperlinks.append((number, destination))
                w('<HyperlinkTextSource Self="ostrel_hs%d" Name="Hyperlink %d" Hidden="false">' % (number, number))
                for k in range(i, j):
                    self.run(runs[k], False)
                w("</HyperlinkTextSource>")
                if closing_br and j == len(runs):
                    # The paragraph end is not part of the hyperlink's text.
                    w('<CharacterStyleRange AppliedCharacterStyle="%s"><Br /></CharacterStyleRange>'
                      % NO_CHARACTER_STYLE)
                i = j
            else:
                self.run(runs[i], closing_br and i == len(runs) - 1)
                i += 1
        w("</ParagraphStyleRange>")

    def block_end(self):
        self.out.append("\n")

    def table(self, table, closing_br):
        w = self.out.append
        self.tables += 1
        t = "ostrel_t%d" % self.tables
        self.styles.add(NORMAL_STYLE_NAME)
        w('<ParagraphStyleRange AppliedParagraphStyle="ParagraphStyle/%s">' % NORMAL_STYLE_NAME)
        w('<CharacterStyleRange AppliedCharacterStyle="%s">' % NO_CHARACTER_STYLE)
        rows, cols = len(table.rows), table.width()
        w('<Table Self="%s" HeaderRowCount="0" FooterRowCount="0" BodyRowCount="%d" ColumnCount="%d" '
          'AppliedTableStyle="TableStyle/$ID/[Basic Table]" TableDirection="LeftToRightDirection">'
          % (t, rows, cols))
        for r in range(rows):
            w('<Row Self="%sRow%d" Name="%d" />' % (t, r, r))
        for c in range(cols):
            w('<Column Self="%sColumn%d" Name="%d" />' % (t, c, c))
        for r, row in enumerate(table.rows):
            for c, cell in enumerate(row):
                w('<Cell Self="%si%di%d" Name="%d:%d" RowSpan="1" ColumnSpan="1" '
                  'AppliedCellStyle="CellStyle/$ID/[None]">' % (t, c, r, c, r))
                paragraphs = cell.paragraphs
                for k, para in enumerate(paragraphs):
                    self.paragraph(para, k < len(paragraphs) - 1)
                w("</Cell>")
        w("</Table>")
        if closing_br:
            w("<Br />")
        w("</CharacterStyleRange></ParagraphStyleRange>")

    def document(self, doc):
        body_start = len(self.out)
        blocks = doc.blocks or [Paragraph()]
        for i, block in enumerate(blocks):
            closing = i < len(blocks) - 1
            if isinstance(block, Table):
                self.table(block, closing)
            else:
                self.paragraph(block, closing)
            self.block_end()
        body = self.out[body_start:]
        del self.out[body_start:]
        head = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n',
                '<?aid style="50" type="snippet" readerVersion="6.0" featureSet="513" product="8.0(370)" ?>\n',
                '<?aid SnippetType="InCopyInterchange"?>\n',
                '<Document DOMVersion="8.0" Self="ostrel_doc">\n']
        for n, family in enumerate(sorted(self.fonts), 1):
            head.append('<FontFamily Self="ostrel_f%d" Name="%s">\n' % (n, _attr(family)))
            for style in sorted(self.fonts[family]):
                head.append('<Font Self="ostrel_f%dFont%s" FontFamily="%s" Name="%s %s" PostScriptName="%s" '
                            'Status="Installed" FontStyleName="%s" PlatformName="$ID/" />\n'
                            % (n, _attr(style.replace(" ", "")), _attr(family), _attr(family), style,
                               _attr(_postscript_name(family, style)), style))
            head.append("</FontFamily>\n")
        head.append('<RootCharacterStyleGroup Self="ostrel_character_styles">'
                    '<CharacterStyle Self="%s" Name="$ID/[No character style]" />'
                    '</RootCharacterStyleGroup>\n' % NO_CHARACTER_STYLE)
        head.append('<RootParagraphStyleGroup Self="ostrel_paragraph_styles">')
        for name in sorted(self.styles):
            head.append('<ParagraphStyle Self="ParagraphStyle/%s" Name="%s" />' % (_attr(name), _attr(name)))
        head.append("</RootParagraphStyleGroup>\n")
        title = _attr(doc.title) if doc.title else "$ID/"
        head.append('<Story Self="ostrel_story" AppliedTOCStyle="n" TrackChanges="false" StoryTitle="%s" '
                    'AppliedNamedGrid="n">\n' % title)
        tail = ["</Story>\n"]
        by_number = {}
        for url, number in self.destinations.items():
            by_number[number] = url
            tail.append('<HyperlinkURLDestination Self="ostrel_hd%d" Name="%s" DestinationURL="%s" '
                        'DestinationUniqueKey="%d" />\n' % (number, _attr(url), _attr(url), number))
        for number, destination in self.hyperlinks:
            tail.append('<Hyperlink Self="ostrel_h%d" Name="Hyperlink %d" Source="ostrel_hs%d" Visible="false" '
                        'DestinationUniqueKey="%d"><Properties><BorderColor type="enumeration">Black'
                        '</BorderColor><Destination type="object">ostrel_hd%d</Destination></Properties>'
                        '</Hyperlink>\n' % (number, number, number, destination, destination))
        tail.append("</Document>\n")
        return "".join(head) + "".join(body) + "".join(tail)


def icml_from_document(doc, options=None, conflict_user=None):
    return _Writer(options or {}, conflict_user).document(doc)


# ---- reading ---------------------------------------------------------------------------------

def _is_bold(font_style):
    lowered = font_style.lower()
    return "bold" in lowered or "black" in lowered or "heavy" in lowered


def _is_italic(font_style):
    lowered = font_style.lower()
    return "italic" in lowered or "oblique" in lowered


def _size(text):
    try:
        value = float(text)
    except (TypeError, ValueError):
        return None
    if value != value or value <= 0 or value > 10000:
        return None
    return int(value) if value.is_integer() else value


def _char_attrs(element, base):
    """(bold, italic, font, size) of a character style or range over the inherited ones."""
    bold, italic, font, size = base
    get = element.get
    font_style = get("FontStyle")
    if font_style is not None:
        bold, italic = _is_bold(font_style), _is_italic(font_style)
    point = get("PointSize")
    if point is not None:
        size = _size(point)
    applied = get("AppliedFont")
    if len(element) and element[0].tag == "Properties":
        for node in element[0]:
            if node.tag == "AppliedFont":
                applied = node.text
                break
    if applied:
        font = applied.strip() or font
    return (bold, italic, font, size)


class _Story:
    """Collects the paragraphs of a story or a table cell."""

    def __init__(self, reader):
        self.reader = reader
        self.blocks = []
        self.runs = []
        self.style_name = None
        self.open = False          # something began after the last paragraph end
        self.after_table = False

    def _begin(self, style_name):
        if self.style_name is None:
            self.style_name = style_name

    def text(self, text, ctx):
        style_name, attrs, link = ctx
        if "\r" not in text and "\n" not in text:
            if text:
                self._begin(style_name)
                self.runs.append(Run(text, attrs[0], attrs[1], attrs[2], attrs[3], link))
                self.after_table = False
            return
        pieces = re.split("\r\n|\r|\n", text)
        for n, piece in enumerate(pieces):
            if n:
                self.end(ctx)
            if piece:
                self._begin(style_name)
                self.runs.append(Run(piece, attrs[0], attrs[1], attrs[2], attrs[3], link))
                self.after_table = False

    def end(self, ctx):
        if not self.runs and self.after_table:
            self.after_table = False
            self.open = False
            self.style_name = None
            return
        self._begin(ctx[0])
        name = self.style_name or ""
        if name.startswith("ParagraphStyle/"):
            name = name[len("ParagraphStyle/"):]
        self.blocks.append(Paragraph(self.runs, style_for_name(name), icml_style=name or None))
        self.runs = []
        self.style_name = None
        self.open = False
        self.after_table = False

    def table(self, table, ctx):
        if self.runs:
            self.end(ctx)
        self.blocks.append(table)
        self.after_table = True
        self.open = False
        self.style_name = None

    def finish(self, ctx):
        if self.runs or (self.open and not self.after_table):
            self.end(ctx)
        return self.blocks


class _Reader:
    def __init__(self, root):
        self.style_attrs = {}
        self.char_styles = {}
        for style in root.iter("CharacterStyle"):
            self.char_styles[style.get("Self", "")] = style
        destinations = {}
        for dest in root.iter("HyperlinkURLDestination"):
            url = dest.get("DestinationURL")
            if url:
                destinations[dest.get("Self", "")] = url
        for dest in root.iter("HyperlinkTextDestination"):
            destinations.setdefault(dest.get("Self", ""), "#" + (dest.get("Name") or ""))
        self.links = {}
        for link in root.iter("Hyperlink"):
            url = None
            target = link.get("Destination")
            props = link.find("Properties")
            node = props.find("Destination") if props is not None else None
            if node is not None:
                if node.get("type") == "list":
                    item = next((i for i in node.iter("ListItem") if i.get("type") == "string"), None)
                    url = item.text if item is not None and item.text else None
                else:
                    target = node.text
            if url is None and target:
                url = destinations.get(target.strip())
            if url:
                self.links[link.get("Source", "")] = url

    def char_attrs(self, element, base):
        style = self.char_styles.get(element.get("AppliedCharacterStyle", ""))
        if style is not None:
            key = (id(style), base)
            cached = self.style_attrs.get(key)
            if cached is None:
                cached = self.style_attrs[key] = _char_attrs(style, base)
            base = cached
        return _char_attrs(element, base)

    def visit(self, element, story, ctx):
        for child in element:
            tag = child.tag
            if tag == "CharacterStyleRange":
                story.open = True
                self.visit(child, story, (ctx[0], self.char_attrs(child, ctx[1]), ctx[2]))
            elif tag == "ParagraphStyleRange":
                story.open = True
                self.visit(child, story, (child.get("AppliedParagraphStyle", ""), ctx[1], ctx[2]))
            elif tag == "Content":
                story.text(child.text or "", ctx)
            elif tag == "Br":
                story.end(ctx)
            elif tag == "Table":
                story.table(self.table(child, ctx), ctx)
            elif tag == "HyperlinkTextSource":
                self.visit(child, story, (ctx[0], ctx[1], self.links.get(child.get("Self", "")) or ctx[2]))
            elif tag == "Change":
                if child.get("ChangeType") != "DeletedText":
                    self.visit(child, story, ctx)
            elif tag in ("Properties", "Footnote", "Note", "EndnoteRange", "Row", "Column",
                         "HyperlinkTextDestination", "XMLAttribute"):
                continue
            else:
                self.visit(child, story, ctx)

    def table(self, element, ctx):
        cells = element.findall("Cell")
        rows = sum(_count(element.get(a)) for a in ("HeaderRowCount", "BodyRowCount", "FooterRowCount"))
        cols = _count(element.get("ColumnCount"))
        rows = max(rows, len(element.findall("Row")))
        cols = max(cols, len(element.findall("Column")))
        placed = []
        for n, cell in enumerate(cells):
            position = _cell_position(cell.get("Name"))
            if position is None:
                position = (n % cols, n // cols) if cols else (0, n)
            placed.append((position, cell))
            cols = max(cols, position[0] + 1)
            rows = max(rows, position[1] + 1)
        if rows * max(cols, 1) > 4_000_000:
            raise invalid_params("the ICML holds a table of more than 4,000,000 cells")
        grid = [[None] * cols for _ in range(rows)]
        base = (ctx[0], ctx[1], None)
        for (c, r), cell in placed:
            story = _Story(self)
            self.visit(cell, story, base)
            blocks = story.finish(base)
            paragraphs = []
            for block in blocks:
                if isinstance(block, Table):
                    for row in block.rows:
                        for inner in row:
                            paragraphs.extend(inner.paragraphs)
                else:
                    paragraphs.append(block)
            grid[r][c] = Cell(paragraphs)
        return Table([[cell if cell is not None else Cell() for cell in row] for row in grid])


def _count(text):
    try:
        value = int(text)
    except (TypeError, ValueError):
        return 0
    return value if 0 <= value <= 100000 else 0


def _cell_position(name):
    if not name:
        return None
    col, sep, row = name.partition(":")
    if not sep or not col.isdigit() or not row.isdigit() or len(col) > 6 or len(row) > 7:
        return None
    return int(col), int(row)


def document_from_icml(text):
    if "<!" in text and _DECLARATION.search(text):
        raise invalid_params("the ICML must not hold document type or entity declarations")
    try:
        root = ET.fromstring(text)
    except ET.ParseError as e:
        raise invalid_params("the ICML is not well-formed XML: %s" % e)
    except (ValueError, UnicodeError) as e:
        raise invalid_params("the ICML cannot be read: %s" % e)
    if root.tag != "Document":
        raise invalid_params("the ICML has no Document element")
    reader = _Reader(root)
    blocks = []
    title = ""
    for story_element in root.iter("Story"):
        story = _Story(reader)
        ctx = (NORMAL_STYLE_NAME, (False, False, None, None), None)
        reader.visit(story_element, story, ctx)
        blocks.extend(story.finish(ctx))
        story_title = story_element.get("StoryTitle") or ""
        if story_title and story_title != "$ID/" and not title:
            title = story_title
    if not blocks:
        blocks = [Paragraph()]
    return Document(blocks, title, "document")
