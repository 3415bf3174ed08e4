import pytest

from ostrel import merge
from ostrel.model import Paragraph, Run

from helpers import doc, outline, para, table

B = ["The quick brown fox jumps over the lazy dog.", "Second paragraph here.", "Third one."]


def edit(paragraphs, index, text):
    out = list(paragraphs)
    out[index] = text
    return out


CASES = [
    ("nothing changed", B, B, B, B),
    ("remote edit", B, edit(B, 1, "Second paragraph, remote."), B, edit(B, 1, "Second paragraph, remote.")),
    ("local edit", B, B, edit(B, 2, "Third one, local."), edit(B, 2, "Third one, local.")),
    ("edits of different paragraphs",
     B, edit(B, 0, "The quick red fox jumps over the lazy dog."), edit(B, 2, "Third, local."),
     ["The quick red fox jumps over the lazy dog.", B[1], "Third, local."]),
    ("different words of one paragraph",
     B, edit(B, 0, "The quick red fox jumps over the lazy dog."),
     edit(B, 0, "The quick brown fox leaps over the lazy dog."),
     ["The quick red fox leaps over the lazy dog.", B[1], B[2]]),
    ("the same change on both sides",
     B, edit(B, 1, "Same change."), edit(B, 1, "Same change."), edit(B, 1, "Same change.")),
    ("the same word changed differently: both versions kept, remote first",
     B, edit(B, 0, "The slow brown fox jumps over the lazy dog."),
     edit(B, 0, "The fast brown fox jumps over the lazy dog."),
     ["!The slow brown fox jumps over the lazy dog.", "!The fast brown fox jumps over the lazy dog.",
      B[1], B[2]]),
    ("remote insert, local delete elsewhere",
     B, B[:1] + ["Inserted remotely."] + B[1:], B[:2],
     [B[0], "Inserted remotely.", B[1]]),
    ("both insert at the same place: both kept as a conflict",
     B, B + ["Remote end."], B + ["Local end."], B + ["!Remote end.", "!Local end."]),
    ("local delete of a paragraph that remote edited keeps the edit, flagged",
     B, edit(B, 1, "Second paragraph, edited."), [B[0], B[2]],
     [B[0], "!Second paragraph, edited.", B[2]]),
    ("local split, remote edit later in the same paragraph",
     ["one two three four five"], ["one two three four 5"], ["one two", "three four five"],
     ["one two", "three four 5"]),
    ("both delete the same paragraph", B, [B[0], B[2]], [B[0], B[2]], [B[0], B[2]]),
    ("everything replaced on both sides", ["a"], ["b"], ["c"], ["!b", "!c"]),
    ("empty base, both write", [], ["remote text"], ["local text"], ["!remote text", "!local text"]),
]


@pytest.mark.parametrize("name, base, remote, local, expected", CASES, ids=[c[0] for c in CASES])
def test_paragraph_merge(name, base, remote, local, expected):
    merged = merge.merge(doc(*base), doc(*remote), doc(*local))
    assert outline(merged) == expected


def test_merge_is_the_same_for_either_output_format():
    for _, base, remote, local, expected in CASES:
        assert outline(merge.merge(doc(*base), doc(*remote), doc(*local), prefer="remote")) == expected


def test_style_and_text_changes_of_one_paragraph_combine():
    base = doc("Chapter one begins")
    remote = doc("Chapter one starts")
    local = doc(para("Chapter one begins", "HEADING_1"))
    merged = merge.merge(base, remote, local)
    assert outline(merged) == ["Chapter one starts"]
    assert merged.blocks[0].style == "HEADING_1"


def test_character_attributes_merge_word_by_word():
    base = doc("alpha beta gamma")
    remote = doc("alpha beta delta")
    local = doc(Paragraph([Run("alpha "), Run("beta", bold=True), Run(" gamma")]))
    merged = merge.merge(base, remote, local)
    runs = [(r.text, r.bold) for r in merged.blocks[0].runs]
    assert runs == [("alpha ", False), ("beta", True), (" delta", False)]


def test_conflicting_style_changes_keep_both_versions():
    base = doc("Title")
    merged = merge.merge(base, doc(para("Title", "HEADING_1")), doc(para("Title", "HEADING_2")))
    assert outline(merged) == ["!Title", "!Title"]
    assert [b.style for b in merged.blocks] == ["HEADING_1", "HEADING_2"]


TABLE_CASES = [
    ("different cells",
     [["a", "b"], ["c", "d"]], [["A", "b"], ["c", "d"]], [["a", "b"], ["c", "D"]], [["A", "b"], ["c", "D"]]),
    ("a remote row and a local cell edit",
     [["a", "b"], ["c", "d"]], [["a", "b"], ["c", "d"], ["e", "f"]], [["a", "B"], ["c", "d"]],
     [["a", "B"], ["c", "d"], ["e", "f"]]),
    ("one cell changed differently: both versions in the cell",
     [["a", "b"]], [["x", "b"]], [["y", "b"]], [["!x|!y", "b"]]),
    ("different words of one cell",
     [["red green blue"]], [["red green cyan"]], [["pink green blue"]], [["pink green cyan"]]),
    ("columns added on one side, a cell edited on the other",
     [["a", "b"]], [["a", "b", "c"]], [["a", "b"]], [["a", "b", "c"]]),
    ("rows of different widths changed on both sides",
     [["a", "b"]], [["a", "b", "c"]], [["a"]], [["!a", "!b", "!c"], ["!a", "", ""]]),
]


@pytest.mark.parametrize("name, base, remote, local, expected", TABLE_CASES, ids=[c[0] for c in TABLE_CASES])
def test_table_merge(name, base, remote, local, expected):
    merged = merge.merge(doc("intro", table(*base)), doc("intro", table(*remote)), doc("intro", table(*local)))
    assert outline(merged) == ["intro", expected]


def test_large_conflicting_stretch_gives_up_word_merge():
    words = " ".join("w%d" % i for i in range(merge.MAX_WORD_MERGE_TOKENS))
    merged = merge.merge(doc("x", words), doc("y", words + " r"), doc(words + " l"))
    assert all(line.startswith("!") for line in outline(merged))


def test_conflict_count():
    merged = merge.merge(doc("a", "b"), doc("x", "b"), doc("y", "b"))
    assert merge.conflict_count(merged) == 2


@pytest.mark.parametrize("base, a, b", [
    ([1, 2, 3], [1, 2, 3], [1, 2, 3]),
    ([1, 2, 3], [1, 3], [1, 2, 3, 4]),
    ([], [1], [2]),
    ([1, 1, 1], [1, 1], [1, 1, 1, 1]),
])
def test_diff3_hunks_cover_all_three_sequences(base, a, b):
    hunks = merge.diff3(base, a, b)
    for side, seq in ((1, base), (2, a), (3, b)):
        position = 0
        for hunk in hunks:
            start, end = hunk[side]
            assert start == position
            position = end
        assert position == len(seq)
