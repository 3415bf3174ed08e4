/*
 * Checks how a JSON description from the back end becomes an asset record and how the record gives
 * its URI. Parsing copies the members it understands, replaces missing or mistyped ones with
 * defaults, and derives the link query from title, edit URL and trash flag. The URI is then put
 * together from provider id, account, resource path and that query. One record may be parsed
 * several times, so each parse has to start from a clean state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/JsonValue.h"
#include "remote/VTRemoteAsset.h"

namespace
{
// The account is not part of the JSON but comes from the caller, and it ends up in the record's
// URI. Invalid JSON is reported as a failure without stopping the test.
VTRemoteAsset Parse(const std::string& json, const char* account = "user@example.test")
{
    JsonValue metadata;
    EXPECT_TRUE(metadata.ParseUtf8(json)) << json;
    VTRemoteAsset record;
    record.ParseMetadata(metadata, WideString(account));
    return record;
}

std::string Utf8(const WideString& text)
{
    return text.GetUTF8String();
}

// GetURI works with a buffer supplied by the caller; the text is returned by value, so it outlives
// that local buffer.
std::string URIText(const VTRemoteAsset& record)
{
    std::string text;
    return record.GetURI(text);
}
} // namespace

TEST(VTRemoteAssetMetadata, ReadsEveryMemberOfTheBackEndsMetadata)
{
    // The lists contain entries of the wrong type on purpose. The "x" in createdBy and the 7 in
    // folder are skipped, while the entries after them are still read.
    const VTRemoteAsset record = Parse(R"({"provider": "Google Docs", "uri": "document:ID", "id": "ID",
        "type": "document", "title": "Q&A", "editURL": "https://docs.google.com/document/d/ID/edit",
        "createdBy": [{"name": "Ann", "email": "ann@example.test"}, "x", {"email": "bo@example.test"}],
        "created": "2026-05-06T10:20:30.123Z", "modifiedBy": {"name": "Cy", "email": "cy@example.test"},
        "lastModified": "2026-05-07T00:00:00Z", "trashed": false, "folder": ["F1", 7, "F2"],
        "revision": "r1", "stamp": "s1#fp=sheet1:00ff00ff00ff00ff"})");
    // The provider id is not taken from the JSON, whose provider member is only the display name.
    EXPECT_EQ(record.providerID, "VTGDocs");
    EXPECT_EQ(record.account, "user@example.test");
    EXPECT_EQ(record.resourcePath, "document:ID");
    EXPECT_EQ(record.type, VTRemoteAsset::kTextDocument);
    EXPECT_EQ(Utf8(record.provider), "Google Docs");
    EXPECT_EQ(Utf8(record.title), "Q&A");
    ASSERT_EQ(record.createdBy.size(), 2u);
    EXPECT_EQ(Utf8(record.createdBy[0].first), "Ann");
    EXPECT_EQ(Utf8(record.createdBy[0].second), "ann@example.test");
    // An author with only an email is kept, with an empty name, so the pairs stay in step with the
    // valid entries of the list.
    EXPECT_EQ(Utf8(record.createdBy[1].first), "");
    EXPECT_EQ(Utf8(record.createdBy[1].second), "bo@example.test");
    EXPECT_EQ(Utf8(record.modifiedByName), "Cy");
    EXPECT_EQ(Utf8(record.modifiedByEmail), "cy@example.test");
    // Both sides go through ParseIsoTime, so the test does not depend on how a time is
    // represented.
    EXPECT_EQ(record.created, ParseIsoTime("2026-05-06T10:20:30.123Z"));
    EXPECT_EQ(record.lastModified, ParseIsoTime("2026-05-07T00:00:00Z"));
    EXPECT_EQ(record.size, 0);
    EXPECT_FALSE(record.trashed);
    EXPECT_EQ(Utf8(record.stamp), "s1#fp=sheet1:00ff00ff00ff00ff");
    EXPECT_EQ(record.parents, (std::vector<std::string>{"F1", "F2"}));
    EXPECT_EQ(record.editURL, "https://docs.google.com/document/d/ID/edit");
    EXPECT_EQ(record.query,
              "name=Q%26A&url=https%253A%252F%252Fdocs.google.com%252Fdocument%252Fd%252FID%252Fedit");
    EXPECT_EQ(URIText(record), "VTGDocs://user@example.test@/document:ID?" + record.query);
}

TEST(VTRemoteAssetMetadata, TypesStampsAndTrashFlagsOfEveryKind)
{
    struct Case
    {
        std::string json;
        int32 type;
        std::string stamp;
        bool trashed;
    };
    // Type names are matched without regard to case but as whole words, so spreadsheets and sheet
    // are both kOther. The stamp falls back to the revision when it is not a string, and stays
    // empty if the revision is not one either. Only the JSON value true marks an asset as trashed,
    // not 1 or the text "true". Metadata that is not an object gives the defaults.
    const std::vector<Case> cases = {
        {R"({"type": "Spreadsheet"})", VTRemoteAsset::kSpreadsheet, "", false},
        {R"({"type": "spreadsheets"})", VTRemoteAsset::kOther, "", false},
        {R"({"type": "sheet"})", VTRemoteAsset::kOther, "", false},
        {R"({"type": "DOCX"})", VTRemoteAsset::kTextDocument, "", false},
        {R"({"type": "FOLDER"})", VTRemoteAsset::kFolder, "", false},
        {R"({"type": ""})", VTRemoteAsset::kOther, "", false},
        {R"({"type": 2})", VTRemoteAsset::kOther, "", false},
        {R"({"stamp": 5, "revision": "r1"})", VTRemoteAsset::kOther, "r1", false},
        {R"({"stamp": "s", "revision": "r1"})", VTRemoteAsset::kOther, "s", false},
        {R"({"revision": 3})", VTRemoteAsset::kOther, "", false},
        {R"({"trashed": "true"})", VTRemoteAsset::kOther, "", false},
        {R"({"trashed": 1})", VTRemoteAsset::kOther, "", false},
        {R"({"trashed": true})", VTRemoteAsset::kOther, "", true},
        {R"([1, 2])", VTRemoteAsset::kOther, "", false},
    };
    for (const Case& c : cases)
    {
        const VTRemoteAsset record = Parse(c.json);
        EXPECT_EQ(record.type, c.type) << c.json;
        EXPECT_EQ(Utf8(record.stamp), c.stamp) << c.json;
        EXPECT_EQ(record.trashed, c.trashed) << c.json;
        // These cases have no title and no edit URL, so the trash flag alone decides whether there
        // is a query.
        EXPECT_EQ(record.query, c.trashed ? "trashed=1" : "") << c.json;
    }
    EXPECT_EQ(ParseAssetType("document"), VTRemoteAsset::kTextDocument);
    EXPECT_EQ(ParseAssetType("documents"), VTRemoteAsset::kOther);
}

TEST(VTRemoteAssetMetadata, ListsOfTheWrongKindAndBadTimes)
{
    // A single object or string is not taken as a list of one, and a plain string for modifiedBy
    // is not taken as the name.
    const VTRemoteAsset record = Parse(R"({"createdBy": {"name": "Ann"}, "folder": "F1", "modifiedBy": "Cy",
        "created": 17, "lastModified": "yesterday"})");
    EXPECT_TRUE(record.createdBy.empty());
    EXPECT_TRUE(record.parents.empty());
    EXPECT_EQ(Utf8(record.modifiedByName), "");
    // A time that is not a string is treated like an empty text, whereas "yesterday" does reach
    // the time parser and gets whatever it returns for such input.
    EXPECT_EQ(record.created, ParseIsoTime(""));
    EXPECT_EQ(record.lastModified, ParseIsoTime("yesterday"));
    EXPECT_TRUE(Parse(R"({"folder": []})").parents.empty());
}

// A record parsed again, as a folder path does for each folder, keeps nothing of before.
TEST(VTRemoteAssetMetadata, ParsingAgainKeepsNothingOfTheFirstMetadata)
{
    JsonValue first, second;
    ASSERT_TRUE(first.ParseUtf8(R"({"uri": "document:A", "title": "A", "createdBy": [{"name": "Ann"}],
        "modifiedBy": {"name": "Cy"}, "folder": ["F"], "trashed": true, "stamp": "s"})"));
    ASSERT_TRUE(second.ParseUtf8(R"({"uri": "F", "type": "folder"})"));
    VTRemoteAsset record;
    record.ParseMetadata(first, WideString("a"));
    // The size is set by hand because neither JSON text has one; the second parse must still put
    // it back to 0.
    record.size = 99;
    // The second metadata omits nearly everything the first one had, so a member that was not
    // reset would show its old value below.
    record.ParseMetadata(second, WideString(""));
    EXPECT_EQ(record.resourcePath, "F");
    EXPECT_EQ(record.account, "");
    EXPECT_EQ(Utf8(record.title), "");
    EXPECT_TRUE(record.createdBy.empty());
    EXPECT_TRUE(record.parents.empty());
    EXPECT_EQ(Utf8(record.modifiedByName), "");
    EXPECT_FALSE(record.trashed);
    EXPECT_EQ(Utf8(record.stamp), "");
    EXPECT_EQ(record.query, "");
    EXPECT_EQ(record.size, 0);
    EXPECT_EQ(record.type, VTRemoteAsset::kFolder);
}

TEST(VTRemoteAssetMetadata, CanonicalURIs)
{
    EXPECT_EQ(URIText(Parse(R"({"uri": "document:ID"})")), "VTGDocs://user@example.test@/document:ID");
    // The raw string needs the delimiter x because the title ends in a bracket and a quote, which
    // would otherwise close it. In the URI the round brackets are escaped and the blank is not,
    // and the name is joined with '&' after gid=4.
    EXPECT_EQ(URIText(Parse(R"x({"uri": "spreadsheet:ID?gid=4", "title": "Budget (Costs)"})x", "")),
              "VTGDocs://@/spreadsheet:ID?gid=4&name=Budget %28Costs%29");
    // A record built from names instead of metadata is a folder. Its URI stops after the slash,
    // without a name parameter for the text "Google Drive".
    const VTRemoteAsset root("Google Docs", "VTGDocs", "", "Google Drive");
    EXPECT_EQ(root.type, VTRemoteAsset::kFolder);
    EXPECT_EQ(URIText(root), "VTGDocs://@/");
}
