import pytest

from ostrel import ids
from ostrel.errors import RpcError

ID = "1aB-" + "x" * 40


def test_new_ids_fit_the_alphabet_and_never_start_with_a_dash():
    made = {ids.new_id() for _ in range(2000)}
    assert len(made) == 2000
    assert all(ids.is_id(i) and not i.startswith("-") for i in made)


@pytest.mark.parametrize("uri, form, type_, gid, resolves", [
    ("document:" + ID, "typed", "document", None, False),
    ("spreadsheet:" + ID, "typed", "spreadsheet", None, False),
    ("spreadsheet:%s?gid=12" % ID, "typed", "spreadsheet", 12, False),
    ("spreadsheet:%s?x=1;gid=3" % ID, "typed", "spreadsheet", 3, False),
    ("docx:%s?tab=t" % ID, "typed", "docx", None, False),
    ("autodetect:" + ID, "autodetect", None, None, True),
    (ID, "bare", None, None, False),
])
def test_resource_paths(uri, form, type_, gid, resolves):
    r = ids.parse_resource(uri)
    assert (r.form, r.type, r.id, r.gid, r.resolves_uri()) == (form, type_, ID, gid, resolves)


@pytest.mark.parametrize("uri, code", [
    ("", -32006), ("document:", -32006), ("document:" + ID[:-1], -32006), ("document:%s_" % ID[:-1], -32006),
    ("folder:" + ID, -32006), ("spreadsheet:%s?gid=-1" % ID, -32006), ("../" + ID, -32006),
    ("document:" + ID + "/../x", -32006), (5, -32602), ("x" * 5000, -32602),
])
def test_bad_resource_paths(uri, code):
    with pytest.raises(RpcError) as e:
        ids.parse_resource(uri)
    assert e.value.code == code


@pytest.mark.parametrize("url, expected", [
    ("https://docs.google.com/document/d/%s/edit" % ID, ID),
    ("https://docs.google.com/spreadsheets/d/%s/edit#gid=0" % ID, ID),
    ("https://docs.google.com/open?id=%s" % ID, ID),
    ("https://docs.google.com/document/d/%sx/edit" % ID, None),
    ("https://example.com/", None),
])
def test_ids_in_urls(url, expected):
    assert ids.id_from_url(url) == expected


def test_edit_urls_read_back():
    assert ids.id_from_url(ids.edit_url("https://docs.google.com", "document", ID)) == ID
    assert ids.edit_url("https://docs.google.com/", "spreadsheet", ID, 7).endswith("/spreadsheets/d/%s/edit#gid=7" % ID)
