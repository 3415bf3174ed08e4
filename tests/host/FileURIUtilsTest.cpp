/*
 * Turns file paths into file URIs and back, checking the percent-escapes in both directions and
 * which URIs are refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IDataBase.h"
#include "IFileURIUtils.h"
#include "UtilsBoss.h"
#include "support/HostFixture.h"

namespace
{
class FileURIUtilsTest : public HostFixture
{
};

// Lets a test supply URI texts that FileToURI would not produce.
URI Parse(const char* text)
{
    URI uri;
    uri.SetURI(WideString(text));
    return uri;
}
} // namespace

TEST_F(FileURIUtilsTest, FilesAndFileURIsBothWays)
{
    Utils<IFileURIUtils> utils;
    ASSERT_NE(utils.get(), nil);
    // Escaping works on UTF-8 bytes: the two bytes C3 A9 become %C3%A9, and a literal percent sign
    // becomes %25 so that it survives decoding.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/tmp/Report.gdoc", "file:///tmp/Report.gdoc"},
        {"/tmp/My Doc #1?.gdoc", "file:///tmp/My%20Doc%20%231%3F.gdoc"},
        {"/tmp/caf\xC3\xA9%.gsheet", "file:///tmp/caf%C3%A9%25.gsheet"},
    };
    for (const auto& [path, text] : cases)
    {
        URI uri;
        ASSERT_TRUE(utils->FileToURI(IDFile(path), uri)) << path;
        EXPECT_EQ(uri.GetURI().GetUTF8String(), text);
        EXPECT_TRUE(uri.IsValid());
        IDFile back;
        ASSERT_TRUE(utils->URIToFile(uri, back)) << text;
        EXPECT_EQ(back.GetUTF8Path(), path);
    }
    URI uri;
    EXPECT_FALSE(utils->FileToURI(IDFile(), uri));
    IDFile file;
    // The scheme is matched without regard to case, localhost counts as this machine, and %2F
    // decodes to a slash, giving /a/b.
    EXPECT_TRUE(utils->URIToFile(Parse("FILE://localhost/a%2Fb"), file));
    EXPECT_EQ(file.GetUTF8Path(), "/a/b");
    // Refused in turn: another host, another scheme, a relative path, an encoded NUL and a scheme
    // that is not file.
    for (const char* text :
         {"file://server/a", "http:///a", "file:relative", "file:///a%00b", "VTGDocs://a@/x"})
        EXPECT_FALSE(utils->URIToFile(Parse(text), file)) << text;
}
