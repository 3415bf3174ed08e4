"""Small builders for documents in tests."""

from ostrel.model import Cell, Document, Paragraph, Run, Table


def para(text, style="NORMAL_TEXT", **attrs):
    return Paragraph([Run(text, **attrs)], style)


def table(*rows):
    return Table([[Cell([Paragraph([Run(text)])]) for text in row] for row in rows])


def doc(*blocks):
    return Document([para(b) if isinstance(b, str) else b for b in blocks])


def outline(document):
    """Paragraph texts with a '!' in front of conflicting ones; tables as lists of rows."""
    out = []
    for block in document.blocks:
        if isinstance(block, Table):
            out.append([[_cell(c) for c in row] for row in block.rows])
        else:
            out.append(_para(block))
    return out


def _para(p):
    return ("!" if p.conflict or any(r.conflict for r in p.runs) else "") + p.text()


def _cell(c):
    return "|".join(_para(p) for p in c.paragraphs)
