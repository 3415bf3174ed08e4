/*
 * Checks the path from a shortcut file on disk to the document it points to. A file is first
 * judged by extension, kind and size, then its bytes are read, and then the JSON text is searched
 * for a URL and an optional account. The last test runs these steps in order on sample files and
 * passes the URL on to the Google URL parser.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "remote/GoogleURL.h"
#include "remote/ShortcutFile.h"
#include "support/TempFolder.h"

namespace
{
// The stream is a temporary that closes at the end of its statement, so the bytes are on disk
// before the path is returned. Binary mode keeps the size equal to the length of the string, which
// the size tests rely on.
std::string WriteFile(const TempFolder& folder, const std::string& name, const std::string& bytes)
{
    const std::string path = folder.Path() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}
} // namespace

TEST(ShortcutFile, ExtensionsAreComparedCaseSensitively)
{
    // A name without an extension is accepted as well as gdoc and gsheet. The last extension
    // decides, so a.gsheet.txt is refused.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"/d/Report.gdoc", true}, {"/d/Budget.gsheet", true}, {"/d/README", true}, {"/d/.gdoc", true},
        {"/d/a.GDOC", false},     {"/d/a.gdocx", false},      {"/d/a.txt", false}, {"/d/a.gsheet.txt", false},
    };
    for (const auto& [path, accepted] : cases)
        EXPECT_EQ(IsShortcutFileExtension(IDFile(path)), accepted) << path;
}

TEST(ShortcutFile, SizesFoldersAndMissingFiles)
{
    TempFolder folder;
    ASSERT_TRUE(folder.IsValid());
    uint64 size = 0;
    // The upper limit is exclusive: 1023 bytes pass and 1024 do not. There is no matching lower
    // limit in this check, as the two-byte file c shows.
    EXPECT_TRUE(IsAcceptableShortcutFile(IDFile(WriteFile(folder, "a.gdoc", std::string(1023, ' '))), size));
    EXPECT_EQ(size, 1023u);
    EXPECT_FALSE(IsAcceptableShortcutFile(IDFile(WriteFile(folder, "b.gdoc", std::string(1024, ' '))), size));
    EXPECT_TRUE(IsAcceptableShortcutFile(IDFile(WriteFile(folder, "c", "{}")), size));
    EXPECT_FALSE(IsAcceptableShortcutFile(IDFile(WriteFile(folder, "d.txt", "{}")), size));
    EXPECT_FALSE(IsAcceptableShortcutFile(IDFile(folder.Path() + "/missing.gdoc"), size));
    // The right extension does not make a folder acceptable, and neither does a symbolic link that
    // leads to one.
    std::filesystem::create_directory(folder.Path() + "/dir.gdoc");
    EXPECT_FALSE(IsAcceptableShortcutFile(IDFile(folder.Path() + "/dir.gdoc"), size));
    std::filesystem::create_directory_symlink(folder.Path() + "/dir.gdoc", folder.Path() + "/link.gdoc");
    EXPECT_FALSE(IsAcceptableShortcutFile(IDFile(folder.Path() + "/link.gdoc"), size));

    std::string bytes;
    // Reading has a lower limit of its own: 20 bytes are refused and 21 are read.
    EXPECT_FALSE(ReadShortcutFileBytes(IDFile(WriteFile(folder, "e.gdoc", std::string(20, 'x'))), bytes));
    EXPECT_TRUE(ReadShortcutFileBytes(IDFile(WriteFile(folder, "f.gdoc", std::string(21, 'x'))), bytes));
    EXPECT_EQ(bytes, std::string(21, 'x'));
    // This is the 1024-byte file written above, so reading applies the upper limit too.
    EXPECT_FALSE(ReadShortcutFileBytes(IDFile(folder.Path() + "/b.gdoc"), bytes));
    EXPECT_FALSE(ReadShortcutFileBytes(IDFile(folder.Path() + "/missing.gdoc"), bytes));
}

TEST(ShortcutFile, ParsesTheURLAndTheAccount)
{
    struct Case
    {
        std::string text;
        bool parsed;
        std::string url, email;
        bool hasEmail;
    };
    // A string member url is required, while email may be missing or of another type and then just
    // leaves hasEmail false. Text after the closing brace is tolerated, but an unclosed object is
    // not. A failed parse leaves the fields empty, even where the text had a usable email.
    const std::vector<Case> cases = {
        {R"({"url": "https://docs.google.com/open?id=X", "email": "a@b.test"})", true,
         "https://docs.google.com/open?id=X", "a@b.test", true},
        {R"({"url": "u", "email": 3})", true, "u", "", false},
        {R"({"url": "u"} trailing)", true, "u", "", false},
        {R"({"doc_id": "X", "email": "a@b.test"})", false, "", "", false},
        {R"({"url": 1})", false, "", "", false},
        {R"(["url"])", false, "", "", false},
        {R"({"url": "u")", false, "", "", false},
        {"", false, "", "", false},
    };
    for (const Case& c : cases)
    {
        ShortcutFileFields fields;
        EXPECT_EQ(ParseShortcutFileText(c.text, fields), c.parsed) << c.text;
        EXPECT_EQ(fields.url, c.url) << c.text;
        EXPECT_EQ(fields.email, c.email) << c.text;
        EXPECT_EQ(fields.hasEmail, c.hasEmail) << c.text;
    }
}

// Shortcut files written by Google's own desktop clients.
TEST(ShortcutFile, SamplesOfGooglesClients)
{
    const std::filesystem::path folder = std::filesystem::path(VELTRO_SAMPLES_DIR) / "shortcuts";
    // The samples are optional: without their folder the test ends here as skipped, not as failed.
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "no samples at " << folder;
    struct Expected
    {
        std::string file;
        bool hasURL;
        std::string id, email;
    };
    const std::vector<Expected> samples = {
        {"backup-and-sync-untitled-document.gdoc", true, "1aApeQMjyLfKbS-hVZkZhkyYeDjvmiyZQD6yQzPFFKB8",
         "user@example.test"},
        {"drive-for-desktop-untitled-document.gdoc", false, "", ""},
        {"px2-sitemapgs-sitemap.gsheet", true, "xxxxxxx", "hogefuga@example.com"},
    };
    for (const Expected& sample : samples)
    {
        const IDFile file((folder / sample.file).string());
        uint64 size = 0;
        // The steps depend on each other, so a failure here ends the whole test and not just this
        // sample.
        ASSERT_TRUE(IsAcceptableShortcutFile(file, size)) << sample.file;
        std::string bytes;
        ASSERT_TRUE(ReadShortcutFileBytes(file, bytes)) << sample.file;
        ShortcutFileFields fields;
        ASSERT_EQ(ParseShortcutFileText(bytes, fields), sample.hasURL) << sample.file;
        // A sample without a URL must still pass the size check and the reading; it is the parsing
        // that turns it down, and nothing is left to compare.
        if (!sample.hasURL)
            continue;
        EXPECT_EQ(fields.email, sample.email);
        std::string type, id, name, account, cleanURL;
        ASSERT_TRUE(ParseGoogleURL(fields.url, type, id, name, account, cleanURL)) << fields.url;
        EXPECT_EQ(id, sample.id);
        // The id is found although these URLs yield no type, so a caller cannot rely on the type
        // being filled in. The clean URL equals the input because nothing had to be taken out.
        EXPECT_EQ(type, "");
        EXPECT_EQ(cleanURL, fields.url);
    }
}
