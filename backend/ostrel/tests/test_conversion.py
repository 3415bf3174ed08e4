import json
import xml.etree.ElementTree as ET

import pytest

from ostrel import gdocs_raw, gsheets_raw, icml
from ostrel.errors import RpcError
from ostrel.model import Cell, Document, LINE_BREAK, Paragraph, Run, Table

from helpers import outline

RICH = Document([
    Paragraph([Run("A title & <more>")], "TITLE"),
    Paragraph([Run("Heading "), Run("two", italic=True)], "HEADING_2"),
    Paragraph([Run("Plain, "), Run("bold", bold=True), Run(", "), Run("both", bold=True, italic=True),
               Run(" and a "), Run("link", link="https://example.com/?a=1&b=\"2\""), Run(".")]),
    Paragraph([Run("Line one" + LINE_BREAK + "line two\tafter a tab")]),
    Paragraph([Run("Fonts: "), Run("Courier", font="Courier New", size=9.5), Run(" big", size=24)]),
    Table([[Cell([Paragraph([Run("h1", bold=True)])]), Cell([Paragraph([Run("h2")])])],
           [Cell([Paragraph([Run("c1")]), Paragraph([Run("second paragraph of c1")])]),
            Cell([Paragraph([Run("see "), Run("here", link="https://example.org")])])]]),
    Paragraph([Run("Non-ASCII: caf\u00e9 \u20ac \U0001f600 \u4e2d\u6587")]),
    Paragraph(),
    Paragraph([Run("Last.")]),
], "Rich \"doc\"")


def keys(doc):
    return [b.key() for b in doc.blocks]


def test_icml_round_trip_keeps_text_styles_links_fonts_and_tables():
    text = icml.icml_from_document(RICH)
    ET.fromstring(text)  # well-formed
    back = icml.document_from_icml(text)
    assert keys(back) == keys(RICH)
    assert back.title == RICH.title


def test_raw_round_trip_keeps_text_styles_links_fonts_and_tables():
    raw = gdocs_raw.raw_from_document(RICH)
    back = gdocs_raw.document_from_raw(json.loads(json.dumps(raw)))
    assert keys(back) == keys(RICH)


def test_raw_to_icml_to_raw_keeps_everything_of_the_subset(sample):
    raw = json.loads(sample("google-api/docs-document-poem.json"))
    doc = gdocs_raw.document_from_raw(raw)
    again = gdocs_raw.document_from_raw(gdocs_raw.raw_from_document(icml.document_from_icml(
        icml.icml_from_document(doc)), raw))
    assert keys(again) == keys(doc)
    assert [b.text() for b in doc.blocks] == ["The poem", "    may            have",
                                               "              strange whitespace", "patterns."]


def test_raw_writer_keeps_unchanged_paragraphs_and_indexes_in_utf16(sample):
    raw = json.loads(sample("google-api/docs-document-poem.json"))
    doc = gdocs_raw.document_from_raw(raw)
    doc.blocks.insert(1, Paragraph([Run("\U0001f600 new")]))
    out = gdocs_raw.raw_from_document(doc, raw)
    content = out["body"]["content"]
    assert content[0]["sectionBreak"] and content[0]["endIndex"] == 1
    position = 1
    for element in content[1:]:
        assert element["startIndex"] == position
        for child in element["paragraph"]["elements"]:
            assert child["startIndex"] == position
            position += len(child["textRun"]["content"].encode("utf-16-le")) // 2
            assert child["endIndex"] == position
        assert element["endIndex"] == position
    assert content[2]["paragraph"]["elements"][0]["textRun"]["content"] == "\U0001f600 new\n"
    assert content[3]["paragraph"] == raw["body"]["content"][2]["paragraph"] | {
        "elements": content[3]["paragraph"]["elements"]}
    assert out["namedStyles"] == raw["namedStyles"] and out["lists"] == raw["lists"]


def test_raw_reader_takes_line_breaks_links_and_rich_links():
    raw = {"title": "t", "body": {"content": [
        {"paragraph": {"elements": [
            {"textRun": {"content": "a\u000bb ", "textStyle": {"bold": True}}},
            {"textRun": {"content": "x", "textStyle": {"link": {"headingId": "h.1"}}}},
            {"richLink": {"richLinkProperties": {"title": "Doc", "uri": "https://d/1"}}},
            {"pageBreak": {}},
            {"textRun": {"content": "\n", "textStyle": {}}}],
            "paragraphStyle": {"namedStyleType": "HEADING_9"}}},
        {"tableOfContents": {"content": []}},
        {"paragraph": {"elements": [{"textRun": {"content": "end\n"}}]}}]}}
    doc = gdocs_raw.document_from_raw(raw)
    runs = [(r.text, r.bold, r.link) for r in doc.blocks[0].runs]
    assert runs == [("a" + LINE_BREAK + "b ", True, None), ("x", False, "#h.1"), ("Doc", False, "https://d/1")]
    assert doc.blocks[0].style == "NORMAL_TEXT"
    assert outline(doc) == ["a" + LINE_BREAK + "b xDoc", "end"]


def test_spreadsheet_to_icml_and_back(sample):
    raw = json.loads(sample("google-api/sheets-spreadsheet-with-formula.json"))
    doc = gsheets_raw.document_from_raw(raw)
    assert outline(doc) == [[["Simple", "Value", "Formula"], ["1", "2", "3"]]]
    assert doc.blocks[0].rows[0][0].paragraphs[0].runs[0].bold
    back = icml.document_from_icml(icml.icml_from_document(doc))
    assert keys(back) == keys(doc)
    out = gsheets_raw.raw_from_document(back, raw)
    # Unchanged cells are kept as they were, formulas included.
    assert out["sheets"][0]["data"][0]["rowData"] == raw["sheets"][0]["data"][0]["rowData"][:2]
    back.blocks[0].rows[1][0] = Cell([Paragraph([Run("10")])])
    changed = gsheets_raw.raw_from_document(back, raw)["sheets"][0]["data"][0]["rowData"][1]["values"]
    assert changed[0]["userEnteredValue"] == {"numberValue": 10}
    assert changed[2] == raw["sheets"][0]["data"][0]["rowData"][1]["values"][2]


def test_sheet_fingerprint_is_16_hex_digits_of_the_content(sample):
    raw = json.loads(sample("google-api/sheets-spreadsheet-with-formula.json"))
    sheet = raw["sheets"][0]
    fp = gsheets_raw.fingerprint(sheet)
    assert len(fp) == 16 and all(c in "0123456789abcdef" for c in fp)
    sheet["data"][0]["rowData"][0]["values"][0]["formattedValue"] = "changed"
    assert gsheets_raw.fingerprint(sheet) != fp


def test_icml_reader_takes_pandoc_output(sample):
    doc = icml.document_from_icml(sample("icml/pandoc-writer.icml"))
    texts = [b.text() for b in doc.blocks if isinstance(b, Paragraph)]
    assert texts[0].startswith("This is a set of tests for pandoc.")
    headers = [b for b in doc.blocks if isinstance(b, Paragraph) and b.text() == "Headers"]
    assert headers and headers[0].style == "HEADING_1"
    links = {r.link for b in doc.blocks if isinstance(b, Paragraph) for r in b.runs if r.link}
    assert "http://example.com/" in links and "mailto:nobody@nowhere.net" in links
    bold = [r.text for b in doc.blocks if isinstance(b, Paragraph) for r in b.runs if r.bold]
    assert bold


ICML_HEAD = '<?xml version="1.0" encoding="UTF-8"?><Document DOMVersion="8.0" Self="d">'


def story(body):
    return ICML_HEAD + "<Story Self='s'>" + body + "</Story></Document>"


@pytest.mark.parametrize("body, expected", [
    ("", [""]),
    ("<ParagraphStyleRange><CharacterStyleRange><Content>a</Content><Br/></CharacterStyleRange>"
     "</ParagraphStyleRange>", ["a"]),
    ("<ParagraphStyleRange><CharacterStyleRange><Content>a</Content><Br/></CharacterStyleRange>"
     "<CharacterStyleRange/></ParagraphStyleRange>", ["a", ""]),
    ("<ParagraphStyleRange><CharacterStyleRange><Content>a</Content></CharacterStyleRange></ParagraphStyleRange>"
     "<Br/><ParagraphStyleRange><CharacterStyleRange><Content>b</Content></CharacterStyleRange>"
     "</ParagraphStyleRange>", ["a", "b"]),
    ("<ParagraphStyleRange><CharacterStyleRange><Content>a<?ACE 7?>b</Content><Br/><Br/><Content>c</Content>"
     "</CharacterStyleRange></ParagraphStyleRange>", ["ab", "", "c"]),
    ("<ParagraphStyleRange><CharacterStyleRange><Content>x\ry</Content><Change ChangeType='DeletedText'>"
     "<Content>gone</Content></Change><Change ChangeType='InsertedText'><Content>!</Content></Change>"
     "</CharacterStyleRange></ParagraphStyleRange>", ["x", "y!"]),
    ("<ParagraphStyleRange><CharacterStyleRange><Content>before</Content><Table ColumnCount='1' BodyRowCount='1'>"
     "<Cell Name='0:0'><ParagraphStyleRange><CharacterStyleRange><Content>cell</Content></CharacterStyleRange>"
     "</ParagraphStyleRange></Cell></Table><Br/><Content>after</Content></CharacterStyleRange>"
     "</ParagraphStyleRange>", ["before", [["cell"]], "after"]),
])
def test_icml_paragraph_boundaries(body, expected):
    assert outline(icml.document_from_icml(story(body))) == expected


def test_icml_character_styles_and_fonts_from_definitions():
    text = (ICML_HEAD + "<RootCharacterStyleGroup><CharacterStyle Self='CharacterStyle/Em' FontStyle='Italic' "
            "PointSize='8'><Properties><AppliedFont type='string'>Minion</AppliedFont></Properties>"
            "</CharacterStyle></RootCharacterStyleGroup><Story>"
            "<ParagraphStyleRange AppliedParagraphStyle='ParagraphStyle/Body%3aHeading 3'>"
            "<CharacterStyleRange AppliedCharacterStyle='CharacterStyle/Em' FontStyle='Light Italic'>"
            "<Content>x</Content></CharacterStyleRange></ParagraphStyleRange></Story></Document>")
    para = icml.document_from_icml(text).blocks[0]
    assert para.style == "HEADING_3" and para.icml_style == "Body%3aHeading 3"
    run = para.runs[0]
    assert (run.bold, run.italic, run.font, run.size) == (False, True, "Minion", 8)


def test_icml_keeps_custom_paragraph_style_names_through_a_round_trip():
    text = story("<ParagraphStyleRange AppliedParagraphStyle='ParagraphStyle/Body Copy'><CharacterStyleRange>"
                 "<Content>x</Content></CharacterStyleRange></ParagraphStyleRange>")
    written = icml.icml_from_document(icml.document_from_icml(text))
    assert 'AppliedParagraphStyle="ParagraphStyle/Body Copy"' in written


def test_conflicts_are_attributed_to_the_conflict_user():
    doc = Document([Paragraph([Run("same "), Run("theirs", conflict=True)])])
    text = icml.icml_from_document(doc, conflict_user={"name": "Veltro", "color": "[255, 0, 0]"})
    change = ET.fromstring(text).find(".//Change")
    assert change.get("ChangeType") == "InsertedText"
    assert change.get("UserName") == "Veltro" and change.get("UserColor") == "[255, 0, 0]"
    assert change.find("Content").text == "theirs"


def test_options_leave_out_styles_fonts_and_links():
    text = icml.icml_from_document(RICH, {"keepStyles": False, "keepFonts": False, "keepLinks": False})
    back = icml.document_from_icml(text)
    runs = [r for b in back.blocks if isinstance(b, Paragraph) for r in b.runs]
    assert all(b.style == "NORMAL_TEXT" for b in back.blocks if isinstance(b, Paragraph))
    assert not any(r.link or r.font or r.size for r in runs)
    assert any(r.bold for r in runs)


@pytest.mark.parametrize("text", [
    "<Document><Story>",
    "not xml",
    '<?xml version="1.0"?><!DOCTYPE d [<!ENTITY e "x">]><Document>&e;</Document>',
    "<Other/>",
])
def test_bad_icml_is_refused(text):
    with pytest.raises(RpcError) as e:
        icml.document_from_icml(text)
    assert e.value.code == -32602


def test_invalid_xml_characters_are_left_out():
    doc = Document([Paragraph([Run("a\x00b\x1fc\ud800d")])])
    assert icml.document_from_icml(icml.icml_from_document(doc)).blocks[0].text() == "abcd"


def test_paragraph_end_stays_out_of_a_hyperlink():
    doc = Document([Paragraph([Run("see "), Run("here", link="https://example.com")]), Paragraph([Run("next")])])
    root = ET.fromstring(icml.icml_from_document(doc))
    source = root.find(".//HyperlinkTextSource")
    assert source.find(".//Br") is None
    assert len(root.findall(".//Br")) == 1
    assert keys(icml.document_from_icml(icml.icml_from_document(doc))) == keys(doc)
