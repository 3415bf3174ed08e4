#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "remote/LinkQuery.h"
#include "remote/LinkURI.h"
#include "remote/URIQuery.h"

namespace
{
// The id holds just letters, digits and a hyphen, which pass both levels of escaping unchanged, so
// the expected texts can embed it as it stands.
const std::string kID = "1aApeQMjyLfKbS-hVZkZhkyYeDjvmiyZQD6yQzPFFKB8";

// A text that is refused is reported as a failure, but the URI is still returned and the calling
// test goes on.
URI Parse(const std::string& text)
{
    URI uri;
    EXPECT_TRUE(SetURIFromUtf8(uri, text)) << text;
    return uri;
}

std::string Utf8(const WideString& text)
{
    return text.GetUTF8String();
}

std::string Text(const URI& uri)
{
    return Utf8(uri.GetURI());
}
} // namespace

TEST(LinkURI, BuildsTheTextPieceByPiece)
{
    struct Case
    {
        std::string account, resourcePath, query, expected;
    };
    // The '@' and the slash are written even when the account or the path is empty. The query is
    // joined with '?', or with '&' when the path already has a '?', as in
    // spreadsheet:X?gid=3&name=N.
    const std::vector<Case> cases = {
        {"", "document:" + kID, "", "VTGDocs://@/document:" + kID},
        {"user@example.test", "document:" + kID, "name=N",
         "VTGDocs://user@example.test@/document:" + kID + "?name=N"},
        {"a", "spreadsheet:X?gid=3", "name=N", "VTGDocs://a@/spreadsheet:X?gid=3&name=N"},
        {"a", "", "", "VTGDocs://a@/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildLinkURIText("VTGDocs", c.account, c.resourcePath, c.query), c.expected);
}

TEST(LinkURI, LinkQueryEscapesTheNameOnceAndTheURLTwice)
{
    // The same string is passed to each call on purpose: a result must replace what the previous
    // call left there, not add to it.
    std::string query;
    EXPECT_EQ(BuildLinkQuery(query, "", "", false), "");
    EXPECT_EQ(BuildLinkQuery(query, "Q&A", "", false), "name=Q%26A");
    EXPECT_EQ(BuildLinkQuery(query, "", "", true), "trashed=1");
    // In the URL a colon becomes %3A and then %253A, because the second pass escapes the percent
    // sign of the first. Blanks and the UTF-8 bytes of the accented letter are left alone in both
    // values.
    EXPECT_EQ(BuildLinkQuery(query, "caf\xC3\xA9 bar", "https://x/a b", true),
              "name=caf\xC3\xA9 bar&url=https%253A%252F%252Fx%252Fa b&trashed=1");
    // The explicit length of 5 keeps the NUL byte in the name; without it the string would end
    // before that byte.
    EXPECT_EQ(BuildLinkQuery(query, std::string("a\tb\x7F\0", 5), "x\ny", false),
              "name=a%09b%7F%00&url=x%250Ay");
}

TEST(LinkURI, ReadsBackWhatWasBuilt)
{
    URI uri;
    BuildLinkURI(uri, "user@example.test", "docx:" + kID + "?tab=T", "Report",
                 "https://docs.google.com/document/d/" + kID + "/edit");
    // The path brings its own ?tab=T, so the name follows with '&'. Reading the path back must
    // return the tab parameter and stop before name.
    EXPECT_EQ(Text(uri),
              "VTGDocs://user@example.test@/docx:" + kID +
                  "?tab=T&name=Report&url=https%253A%252F%252Fdocs.google.com%252Fdocument%252Fd%252F" + kID +
                  "%252Fedit");
    EXPECT_TRUE(uri.IsValid());
    EXPECT_EQ(Utf8(GetLinkURIAccount(uri)), "user@example.test");
    EXPECT_EQ(GetLinkURIResourcePath(uri), "docx:" + kID + "?tab=T");
    EXPECT_EQ(Utf8(GetLinkURIResourcePathWide(uri)), "docx:" + kID + "?tab=T");
    EXPECT_EQ(Utf8(GetLinkURIDisplayName(uri)), "Report");
    EXPECT_EQ(Utf8(GetLinkURIEditURL(uri)), "https://docs.google.com/document/d/" + kID + "/edit");
    EXPECT_TRUE(IsGDocsLinkURI(uri));
    EXPECT_TRUE(IsMultiPartResource(uri));
    EXPECT_FALSE(IsTrashedLinkURI(uri));
}

// The edit URL comes back exactly as stored, its own escapes and every reserved character
// included; so does a name that holds what would look like query syntax or escapes.
TEST(LinkURI, EditURLAndNameSurviveTheirEscapingUnchanged)
{
    // The names hold '&trashed=1' and ready-made escapes to show that they stay data. A name of
    // %41%2541 must not come back as A%41, which an extra decoding would make of it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Q&A; 100% done #1 ?=", "https://docs.google.com/document/d/X/edit?usp=sharing&a=%20b#heading=h.1"},
        {"x&trashed=1", "https://e.test/p%2541?q=%C3%A9&r=caf\xC3\xA9"},
        {"%41%2541", "https://e.test/[a]/(b)/!*'@$,+"},
        // Control characters, which the host refuses in a URI, are escaped like the rest.
        {"Title\twith tab\r\nand lines\x1F\x7F", "https://e.test/a\tb?q=\x01#\n"},
        {std::string("nul\0", 4), std::string("https://e.test/\0", 16)},
    };
    for (const auto& [name, url] : cases)
    {
        URI uri;
        BuildLinkURI(uri, "a", "document:" + kID, name, url);
        EXPECT_EQ(Utf8(GetLinkURIDisplayName(uri)), name);
        EXPECT_EQ(Utf8(GetLinkURIEditURL(uri)), url);
        EXPECT_EQ(GetLinkURIResourcePath(uri), "document:" + kID);
        EXPECT_FALSE(IsTrashedLinkURI(uri)) << name;
        // Blanks stay unescaped in the name and still make a valid URI for the host.
        EXPECT_TRUE(uri.IsValid()) << name;
        // And the text the host stores reads back the same.
        const URI stored = Parse(Text(uri));
        EXPECT_TRUE(stored.IsValid()) << name;
        EXPECT_EQ(Utf8(GetLinkURIDisplayName(stored)), name);
        EXPECT_EQ(Utf8(GetLinkURIEditURL(stored)), url);
    }
}

TEST(LinkURI, ReadersOfURIsWithoutTheParts)
{
    // Without a name or url parameter, both readers fall back to the resource path instead of
    // returning an empty text.
    const URI bare = Parse("VTGDocs://@/document:" + kID);
    EXPECT_EQ(Utf8(GetLinkURIAccount(bare)), "");
    EXPECT_EQ(Utf8(GetLinkURIDisplayName(bare)), "document:" + kID);
    EXPECT_EQ(Utf8(GetLinkURIEditURL(bare)), "document:" + kID);
    // A parameter that is present counts even when empty.
    const URI emptyName = Parse("VTGDocs://a@/document:" + kID + "?name=&url=");
    EXPECT_EQ(Utf8(GetLinkURIDisplayName(emptyName)), "");
    EXPECT_EQ(Utf8(GetLinkURIEditURL(emptyName)), "");
    // Only one trailing '@' is the separator.
    EXPECT_EQ(Utf8(GetLinkURIAccount(Parse("VTGDocs://a@b@@/x"))), "a@b@");
    // A URI without the double slash has no authority part, so its account is empty.
    EXPECT_EQ(Utf8(GetLinkURIAccount(Parse("VTGDocs:document:x"))), "");
}

TEST(LinkURI, ResourcePathKeepsThePartParametersBeforeTheLinkQuery)
{
    // The path ends at the first name, url or trashed parameter, and what follows is dropped, such
    // as c=3 after url=U. Before that point empty pieces vanish and ';' becomes '&'. Keys must
    // match whole, so names and urlx stay, and a second '?' is part of a value. One leading slash
    // is removed, which leaves /p from //p.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"VTGDocs://a@/path?a=1;b=2&name=N", "path?a=1&b=2"},
        {"VTGDocs://a@/path?a=1&&b=2;url=U&c=3", "path?a=1&b=2"},
        {"VTGDocs://a@/p?x=1?y=2&trashed=1", "p?x=1?y=2"},
        {"VTGDocs://a@/p?names=1&urlx=2", "p?names=1&urlx=2"},
        {"VTGDocs://a@/p?name", "p"},
        {"VTGDocs:p", "p"},
        {"VTGDocs://a@//p", "/p"},
        {"VTGDocs://a@/?name=N", ""},
    };
    for (const auto& [text, path] : cases)
        EXPECT_EQ(GetLinkURIResourcePath(Parse(text)), path) << text;
}

TEST(LinkURI, RecognisesLinksAndMultiPartResources)
{
    struct Case
    {
        std::string text;
        bool isLink, isMultiPart;
    };
    // The scheme is compared with its case, and a link needs a resource path that is not empty. A
    // spreadsheet is multi-part by its type, but docx needs a tab parameter in its path. In
    // ?name=N&tab=T the tab comes after the link query has begun, so it does not count.
    const std::vector<Case> cases = {
        {"VTGDocs://a@/document:X", true, false},
        {"VTGDocs://a@/spreadsheet:X", true, true},
        {"VTGDocs://a@/docx:X", true, false},
        {"VTGDocs://a@/docx:X?tab=T&name=N", true, true},
        {"VTGDocs://a@/docx:X?name=N&tab=T", true, false},
        {"vtgdocs://a@/document:X", false, false},
        {"VTGDocs://a@/", false, false},
        {"VTGDocs://a@/?name=spreadsheet:X", false, false},
        {"file:///tmp/a.gdoc", false, false},
    };
    for (const Case& c : cases)
    {
        const URI uri = Parse(c.text);
        EXPECT_EQ(IsGDocsLinkURI(uri), c.isLink) << c.text;
        EXPECT_EQ(IsMultiPartResource(uri), c.isMultiPart) << c.text;
    }
}

TEST(LinkURI, TrashedFlagAndItsRemoval)
{
    struct Case
    {
        std::string text;
        bool trashed, removed;
        std::string after;
    };
    // The flag is set by the exact value 1, while removal goes by the key: trashed=10 and a bare
    // trashed do not read as trashed, yet both are removed. The separator in front goes too when
    // the parameter is last, so ?trashed=1 leaves no '?' behind.
    const std::vector<Case> cases = {
        {"VTGDocs://a@/d:X?name=N&trashed=1", true, true, "VTGDocs://a@/d:X?name=N"},
        {"VTGDocs://a@/d:X?name=N&trashed=10", false, true, "VTGDocs://a@/d:X?name=N"},
        {"VTGDocs://a@/d:X?trashed=1;name=N", true, true, "VTGDocs://a@/d:X?;name=N"},
        {"VTGDocs://a@/d:X?trashed=1", true, true, "VTGDocs://a@/d:X"},
        {"VTGDocs://a@/d:X?name=N&trashedX=1", false, false, "VTGDocs://a@/d:X?name=N&trashedX=1"},
        {"VTGDocs://a@/d:X?trashed", false, true, "VTGDocs://a@/d:X"},
        {"VTGDocs://a@/d:X", false, false, "VTGDocs://a@/d:X"},
    };
    for (const Case& c : cases)
    {
        URI uri = Parse(c.text);
        EXPECT_EQ(IsTrashedLinkURI(uri), c.trashed) << c.text;
        EXPECT_EQ(RemoveTrashedParameter(uri), c.removed) << c.text;
        EXPECT_EQ(Text(uri), c.after);
    }
}

TEST(URIQuery, FindsParametersByTheirKey)
{
    struct Case
    {
        std::string query, key;
        int32 start, length;
    };
    // A span covers key, '=' and value but no separator: in a=1&b=22;c=3 the b parameter starts at
    // 4 and is 4 long. Length 0 means not found. A key without '=' is found at the end of the
    // query but not in front of an '&'.
    const std::vector<Case> cases = {
        {"a=1&b=22;c=3", "b", 4, 4}, {"a=1&b=22;c=3", "c", 9, 3}, {"ab=1&a=2", "a", 5, 3},
        {"a=1&key", "key", 4, 3},    {"key&a=1", "key", 0, 0},    {"keys=1", "key", 0, 0},
        {"", "key", 0, 0},           {"a=1&&key=", "key", 5, 4},
    };
    for (const Case& c : cases)
    {
        const QueryParameterSpan span = FindQueryParameter(WideString(c.query.c_str()), c.key);
        EXPECT_EQ(span.length, c.length) << c.query << " " << c.key;
        // The start has a meaning only for a parameter that was found.
        if (c.length)
        {
            EXPECT_EQ(span.start, c.start) << c.query << " " << c.key;
        }
    }
    // The value begins with a filler text to show that it is replaced. Only the first '=' splits
    // key from value, so b=x=y gives x=y, and a miss clears the output.
    WideString value(".");
    EXPECT_TRUE(GetQueryParameter(value, WideString("a=1&b=x=y"), "b"));
    EXPECT_EQ(Utf8(value), "x=y");
    EXPECT_FALSE(GetQueryParameter(value, WideString("a=1"), "b"));
    EXPECT_EQ(Utf8(value), "");
}

TEST(URIQuery, PercentDecodingIsOneLevelOfUpperCaseEscapes)
{
    // Decoding does not look again at its own output, so %2541 gives %41 and not A. An incomplete
    // or lower-case escape is copied as it is. In %%41 the first percent sign stands alone and the
    // escape after it is still decoded.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"%41", "A"},   {"%4a", "%4a"}, {"%G1", "%G1"}, {"%2541", "%41"},
        {"a%4", "a%4"}, {"%", "%"},     {"%%41", "%A"}, {"x%2Fy%3A", "x/y:"},
    };
    for (const auto& [in, out] : cases)
    {
        WideString text(in.c_str());
        PercentDecode(text);
        EXPECT_EQ(Utf8(text), out) << in;
    }
    // A decoded byte is one code point, not a byte of UTF-8.
    WideString high("%E9");
    PercentDecode(high);
    // This has to stop the test on failure, since the next line reads the first unit.
    ASSERT_EQ(high.NumUTF16TextChars(), 1);
    EXPECT_EQ(high.UnitAt(0), 0xE9);
}
