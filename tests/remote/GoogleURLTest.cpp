#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "remote/GoogleURL.h"

namespace
{
const std::string kID = "1aApeQMjyLfKbS-hVZkZhkyYeDjvmiyZQD6yQzPFFKB8";
const std::string kDocs = "https://docs.google.com";

struct Parsed
{
    bool found = false;
    std::string type, id, name, account, cleanURL;
};

Parsed Parse(const std::string& url)
{
    Parsed parsed;
    parsed.found = ParseGoogleURL(url, parsed.type, parsed.id, parsed.name, parsed.account, parsed.cleanURL);
    return parsed;
}
} // namespace

TEST(GoogleURL, DocumentAndSpreadsheetForms)
{
    struct Case
    {
        std::string url;
        std::string type, id, name, account, cleanURL;
    };
    const std::string edit = kDocs + "/document/d/" + kID + "/edit";
    const std::string sheet = kDocs + "/spreadsheets/d/" + kID + "/edit";
    const std::vector<Case> cases = {
        {sheet + "#gid=0", "spreadsheet", kID, "", "", sheet + "#gid=0"},
        {edit + "?usp=sharing&name=Report&authuser=someone", "", kID, "Report", "someone",
         edit + "?usp=sharing"},
        {edit, "", kID, "", "", edit},
        {edit + "?name=R", "", kID, "R", "", edit},
        // A removed first parameter leaves the separator after it.
        {edit + "?name=R&usp=x", "", kID, "R", "", edit + "?&usp=x"},
        {edit + "?authuser=a&authuser=b;name=My%20Doc", "", kID, "My Doc", "b", edit},
        {edit + "/", "", kID, "", "", edit + "/"},
        {"http://docs.google.com/document/d/" + kID + "/edit", "", kID, "", "",
         "http://docs.google.com/document/d/" + kID + "/edit"},
        {kDocs + "/open?id=" + kID, "", kID, "", "", kDocs + "/open?id=" + kID},
        {kDocs + "/open?usp=drive_fs&id=" + kID + "&authuser=0", "", kID, "", "0",
         kDocs + "/open?usp=drive_fs&id=" + kID},
        {kDocs + "/Doc?docid=" + kID + "#h", "", kID, "", "", kDocs + "/Doc?docid=" + kID + "#h"},
        {"https://spreadsheets.google.com/spreadsheet/ccc?key=" + kID + "&authuser=u%40example.test",
         "spreadsheet", kID, "", "u@example.test",
         "https://spreadsheets.google.com/spreadsheet/ccc?key=" + kID},
        // An escaped '&' ends the parameter as a plain one would; the values read are decoded,
        // while the URL keeps the bytes that were pasted.
        {kDocs + "/open?name=a%26id=" + kID, "", kID, "a", "", kDocs + "/open?%26id=" + kID},
        {edit + "?usp=x%26name=N%2fM", "", kID, "N/M", "", edit + "?usp=x"},
        {edit + "?q=a%23b&name=N", "", kID, "", "", edit + "?q=a%23b&name=N"},
        {edit + "?name=R&usp=%C3&x=%2541", "", kID, "R", "", edit + "?&usp=%C3&x=%2541"},
        {edit + "?authuser=me%40example.test&q=%26%3B", "", kID, "", "me@example.test", edit + "?&q=%26%3B"},
        // User-info, port and case do not change the host.
        {"https://DOCS.Google.COM/document/d/" + kID + "/edit", "", kID, "", "",
         "https://DOCS.Google.COM/document/d/" + kID + "/edit"},
        {"https://me@docs.google.com:443/spreadsheets/d/" + kID + "/edit", "spreadsheet", kID, "", "",
         "https://me@docs.google.com:443/spreadsheets/d/" + kID + "/edit"},
        {"https://drive.google.com:/open?id=" + kID, "", kID, "", "",
         "https://drive.google.com:/open?id=" + kID},
        // The fragment ends the query.
        {kDocs + "/open?id=" + kID + "#name=x&authuser=y", "", kID, "", "",
         kDocs + "/open?id=" + kID + "#name=x&authuser=y"},
        // IDs of Google's own alphabet are taken as they are.
        {kDocs + "/open?id=1RGAoUuwS9hRxyyJ_sS6xbWwt", "", "1RGAoUuwS9hRxyyJ_sS6xbWwt", "", "",
         kDocs + "/open?id=1RGAoUuwS9hRxyyJ_sS6xbWwt"},
    };
    for (const Case& c : cases)
    {
        const Parsed parsed = Parse(c.url);
        ASSERT_TRUE(parsed.found) << c.url;
        EXPECT_EQ(parsed.type, c.type) << c.url;
        EXPECT_EQ(parsed.id, c.id) << c.url;
        EXPECT_EQ(parsed.name, c.name) << c.url;
        EXPECT_EQ(parsed.account, c.account) << c.url;
        EXPECT_EQ(parsed.cleanURL, c.cleanURL) << c.url;
    }
}

TEST(GoogleURL, TextsThatNameNoDocument)
{
    const std::vector<std::string> cases = {
        kDocs + "/document/d/" + kID + "/view",
        kDocs + "/document/d/" + kID,
        kDocs + "/open?usp=sharing",
        kDocs + "/drive/folders/" + kID,
        "HTTPS://docs.google.com/document/d/" + kID + "/edit",
        "ftp://docs.google.com/document/d/" + kID + "/edit",
        "https://docs.example.com/document/d/" + kID + "/edit",
        "https://docs.google.com/",
        "https://a.google.com",
        kID,
        "",
    };
    for (const std::string& url : cases)
        EXPECT_FALSE(Parse(url).found) << url;
}

// A spreadsheet's pasted URL becomes the link's edit URL and is opened in the browser: only a
// URL whose host is Google's may name a document, wherever else Google's domain appears.
TEST(GoogleURL, ForeignHostsAreRefused)
{
    const std::string sheetPath = "/spreadsheets/d/" + kID + "/edit";
    const std::vector<std::string> cases = {
        "https://evil.example/x.google.com" + sheetPath,
        "https://evil.example/.google.com/" + sheetPath,
        "https://evil.example?.google.com" + sheetPath,
        "https://evil.example?q=.google.com" + sheetPath,
        "https://evil.example#.google.com" + sheetPath,
        "https://evil.example\\.google.com" + sheetPath,
        "https://evil.example\\@docs.google.com" + sheetPath,
        "https://docs.google.com@evil.example" + sheetPath,
        "https://docs.google.com:443@evil.example" + sheetPath,
        "https://a@docs.google.com@evil.example" + sheetPath,
        "https://docs.google.com.evil.example" + sheetPath,
        "https://docs.google.com.evil.example/x.google.com" + sheetPath,
        "https://docs.google.com.:443" + sheetPath,
        "https://docsgoogle.com" + sheetPath,
        "https://google.com" + sheetPath,
        "https://evil.example:80.google.com" + sheetPath,
        "https://docs.google.com:44x3" + sheetPath,
        "https://evil%2Eexample.google.com" + sheetPath,
        "https://evil.example%2F.google.com" + sheetPath,
        "https://ev il.google.com" + sheetPath,
        "https://evil.example\t.google.com" + sheetPath,
        "https://[::1].google.com" + sheetPath,
        "https://docs.google.com",
        "https://docs.google.com?open?id=" + kID,
        "http://evil.example/docs.google.com/open?id=" + kID,
        "https://evil.example/document/d/" + kID + "/edit?u=https://docs.google.com/",
    };
    for (const std::string& url : cases)
    {
        const Parsed parsed = Parse(url);
        EXPECT_FALSE(parsed.found) << url;
        EXPECT_EQ(parsed.id, "") << url;
    }
}

// What a pasted URL or a shortcut file names goes into a link URI's authority and path: IDs and
// accounts that would change the URI's structure are refused.
TEST(GoogleURL, IDsAndAccountsOutsideTheirAlphabetAreRefused)
{
    const std::string edit = kDocs + "/document/d/" + kID + "/edit";
    const std::vector<std::string> cases = {
        kDocs + "/document/d/abc%2Fdef/edit",
        kDocs + "/document/d/" + kID + "/view?x=/edit",
        kDocs + "/document/d/a/b/edit",
        kDocs + "/document/d//edit",
        kDocs + "/open?id=abc%2F..%2Fx",
        kDocs + "/open?id=abc%3Fx",
        kDocs + "/open?id=abc%0Ax",
        kDocs + "/open?id=" + kID + "&id=a:b",
        edit + "?authuser=a%2Fb",
        edit + "?authuser=a%3Fb",
        edit + "?authuser=x%0D%0Ay",
        edit + "?authuser=%7F",
    };
    for (const std::string& url : cases)
    {
        const Parsed parsed = Parse(url);
        EXPECT_FALSE(parsed.found) << url;
        EXPECT_EQ(parsed.id, "") << url;
        EXPECT_EQ(parsed.account, "") << url;
    }
    EXPECT_TRUE(IsLinkableAccount("user+tag@example.test"));
    EXPECT_TRUE(IsLinkableAccount(""));
    EXPECT_FALSE(IsLinkableAccount("a&b"));
    EXPECT_FALSE(IsLinkableDocumentID(""));
}

TEST(GoogleURL, QueryParsingStartsOnlyAtAQuestionMark)
{
    std::string url = "https://x/edit#name=a";
    std::string id, name, account;
    ParseGoogleURLQuery(url, 12, id, name, account);
    EXPECT_EQ(url, "https://x/edit#name=a");
    ParseGoogleURLQuery(url, url.size(), id, name, account);
    EXPECT_EQ(name, "");
    // A '%' with fewer than two characters after it, or with no hexadecimal pair, stays.
    url = "https://x/e?name=a%4";
    ParseGoogleURLQuery(url, 11, id, name, account);
    EXPECT_EQ(name, "a%4");
    url = "https://x/e?name=%zz%41&&";
    ParseGoogleURLQuery(url, 11, id, name, account);
    EXPECT_EQ(name, "%zzA");
    EXPECT_EQ(url, "https://x/e");
}

TEST(GoogleURL, DocumentIDsAreFortyFourLettersDigitsOrDashes)
{
    const std::string base(43, 'a');
    EXPECT_TRUE(IsDocumentID(kID));
    EXPECT_TRUE(IsDocumentID(base + "-"));
    EXPECT_TRUE(IsDocumentID(std::string(44, '9')));
    EXPECT_FALSE(IsDocumentID(base));
    EXPECT_FALSE(IsDocumentID(base + "ab"));
    EXPECT_FALSE(IsDocumentID(base + "_"));
    EXPECT_FALSE(IsDocumentID(base + "/"));
    EXPECT_FALSE(IsDocumentID(base + "\xC3"));
    EXPECT_FALSE(IsDocumentID(""));
}
