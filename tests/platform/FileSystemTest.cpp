/*
 * Checks the functions that offer Windows-style file operations on a POSIX system: error numbers,
 * path encoding, full paths, attributes, folder creation and shortcuts. The file functions take
 * UTF-16 paths and return 0 or a Windows error number, so the cases are tables of a path and the
 * expected number. Two helpers convert between these paths and the UTF-8 text of the tables. The
 * file tests work on real entries in a temporary folder, and some rows depend on entries made
 * earlier in the same test.
 */
#include "platform/FileSystem.h"

#include <cerrno>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PathEncoding.h"
#include "platform/Shortcuts.h"
#include "platform/Win32Errors.h"
#include "support/TempFolder.h"

namespace
{
using namespace Platform;

// A failed conversion is recorded as a test failure, but the test goes on with whatever units came
// out.
std::u16string U(const std::string& text)
{
    std::u16string units;
    EXPECT_TRUE(Utf16PathFromUtf8(text.data(), text.size(), units)) << text;
    return units;
}

// Reads up to the first zero unit. An empty string gives empty text, which the shortcut test
// relies on for its failing rows.
std::string N(const std::u16string& units)
{
    std::string text;
    EXPECT_TRUE(Utf8PathFromUtf16(units.c_str(), text));
    return text;
}

TEST(Win32Errors, MapsErrnoToWindowsNumbers)
{
    struct Case
    {
        int error;
        uint32_t win32;
    };
    // Several errno values share one number, such as EACCES and EPERM with 5 or ENOSPC and EDQUOT
    // with 112, so the mapping cannot be turned back.
    const Case cases[] = {
        {0, 0},        {ENOENT, 2},         {EACCES, 5},    {EPERM, 5},   {EEXIST, 183}, {ENOSPC, 112},
        {EDQUOT, 112}, {ENAMETOOLONG, 206}, {ENOTDIR, 267}, {EROFS, 19},  {EMFILE, 4},   {ENFILE, 4},
        {ENOMEM, 14},  {EBUSY, 32},         {ETXTBSY, 32},  {EBADF, 6},   {EAGAIN, 33},  {ENOMEDIUM, 1112},
        {ENODEV, 15},  {EILSEQ, 123},       {EIO, 1117},    {EPROTO, 31},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Win32ErrorFromErrno(c.error), c.win32) << c.error;
    EXPECT_EQ(HResultFromWin32(0), 0);
    // The error number sits in the low half: 0x80070000 + 2. The cast is there because the result
    // is signed and negative for failures.
    EXPECT_EQ(static_cast<uint32_t>(HResultFromWin32(2)), 0x80070002u);
}

TEST(PathEncoding, RefusesTextsWithoutAnExactCounterpart)
{
    std::string utf8;
    // A high surrogate has to be followed by a low one; here a plain letter follows.
    const char16_t unpaired[] = {u'a', 0xD800, u'b', 0};
    EXPECT_FALSE(Utf8PathFromUtf16(unpaired, utf8));
    const char16_t lowAlone[] = {0xDC00, 0};
    EXPECT_FALSE(Utf8PathFromUtf16(lowAlone, utf8));
    EXPECT_TRUE(Utf8PathFromUtf16(u"\u00fc/\U0001F600", utf8));
    EXPECT_EQ(utf8, "\xC3\xBC/\xF0\x9F\x98\x80");

    std::u16string utf16;
    // In order: a sequence cut short, an overlong form of the slash, an encoded surrogate, a value
    // above U+10FFFF, and a byte that UTF-8 never uses.
    for (const char* bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"})
        EXPECT_FALSE(Utf16PathFromUtf8(bad, std::char_traits<char>::length(bad), utf16)) << bad;
    EXPECT_TRUE(Utf16PathFromUtf8(utf8.data(), utf8.size(), utf16));
    EXPECT_EQ(utf16, u"\u00fc/\U0001F600");
}

TEST(FileSystem, FullPathsResolveDotsByTextAgainstTheCurrentFolder)
{
    TempFolder temp;
    ASSERT_TRUE(temp.IsValid());
    // The current folder belongs to the whole process, so it is kept here and restored at the end.
    // The relative rows need a known folder to resolve against.
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(temp.Path().c_str()), 0);
    struct Case
    {
        const char* path;
        std::string full;
    };
    // Dots are resolved in the text, so "/a/b" need not exist for "/a/b/../c" to become "/a/c".
    // Going up from the root stays at the root, repeated slashes become one, and a slash at the
    // end is kept. A backslash is an ordinary character here and does not separate names.
    const Case cases[] = {
        {"/a/b/../c", "/a/c"},
        {"/a/./b/", "/a/b/"},
        {"//a///b", "/a/b"},
        {"/..", "/"},
        {"/", "/"},
        {"x/y", temp.Path() + "/x/y"},
        {".", temp.Path()},
        {"../x", temp.Path().substr(0, temp.Path().rfind('/')) + "/x"},
        {"a\\b", temp.Path() + "/a\\b"},
    };
    for (const Case& c : cases)
    {
        std::u16string full;
        EXPECT_EQ(GetFullPathName(U(c.path).c_str(), full), 0u) << c.path;
        EXPECT_EQ(N(full), c.full) << c.path;
    }
    std::u16string full;
    EXPECT_EQ(GetFullPathName(u"", full), static_cast<uint32_t>(kWin32InvalidName));
    ASSERT_EQ(chdir(previous), 0);
}

TEST(FileSystem, AttributesAndFolderCreationReportWindowsErrors)
{
    TempFolder temp;
    ASSERT_TRUE(temp.IsValid());
    const std::string root = temp.Path();
    std::ofstream(root + "/file") << "x";
    ASSERT_EQ(symlink(root.c_str(), (root + "/link").c_str()), 0);

    struct Case
    {
        std::string path;
        uint32_t error;
        uint32_t attributes;
    };
    // A missing entry and a path that goes through a plain file give different errors: "/none" is
    // not found, while "/file/x" reports that "/file" is no folder.
    const Case attributeCases[] = {
        {root, 0, kFileAttributeDirectory},           {root + "/file", 0, kFileAttributeNormal},
        {root + "/link", 0, kFileAttributeDirectory}, // links are followed
        {root + "/none", kWin32FileNotFound, 0},      {root + "/file/x", kWin32Directory, 0},
    };
    for (const Case& c : attributeCases)
    {
        uint32_t attributes = 0;
        EXPECT_EQ(GetFileAttributes(U(c.path).c_str(), &attributes), c.error) << c.path;
        // On failure the attributes are not compared, so the zeros in those rows say nothing about
        // the output.
        if (c.error == 0)
        {
            EXPECT_EQ(attributes, c.attributes) << c.path;
        }
    }

    // The order matters: the first row creates the folder that the second finds in place. A
    // missing parent is reported as a path not found, unlike the missing file above. The last
    // column is not read here.
    const Case createCases[] = {
        {root + "/new", 0, 0},
        {root + "/new", kWin32AlreadyExists, 0},
        {root + "/none/new", kWin32PathNotFound, 0},
        {root + "/file/new", kWin32Directory, 0},
        {"", kWin32PathNotFound, 0},
    };
    for (const Case& c : createCases)
        EXPECT_EQ(CreateDirectory(U(c.path).c_str()), c.error) << c.path;

    const char16_t unpaired[] = {u'/', 0xD800, 0};
    uint32_t attributes = 0;
    EXPECT_EQ(GetFileAttributes(unpaired, &attributes), static_cast<uint32_t>(kWin32InvalidName));
    EXPECT_EQ(CreateDirectory(unpaired), static_cast<uint32_t>(kWin32InvalidName));
}

TEST(FileSystem, AccessDeniedIsError5)
{
    // Permission bits do not stop root, so the creation below would succeed and the expectation
    // would fail.
    if (geteuid() == 0)
        GTEST_SKIP() << "root is never denied";
    TempFolder temp;
    ASSERT_TRUE(temp.IsValid());
    const std::string locked = temp.Path() + "/locked";
    // Mode 0500 lets the owner list and enter the folder but not add entries to it.
    ASSERT_EQ(mkdir(locked.c_str(), 0500), 0);
    EXPECT_EQ(CreateDirectory(U(locked + "/new").c_str()), static_cast<uint32_t>(kWin32AccessDenied));
    chmod(locked.c_str(), 0700);
}

TEST(Shortcuts, ASymbolicLinkIsAShortcutToItsTarget)
{
    TempFolder temp;
    ASSERT_TRUE(temp.IsValid());
    const std::string root = temp.Path();
    std::ofstream(root + "/file") << "x";
    ASSERT_EQ(mkdir((root + "/sub").c_str(), 0755), 0);
    ASSERT_EQ(symlink("../file", (root + "/sub/relative.lnk").c_str()), 0);
    ASSERT_EQ(symlink("/elsewhere/target", (root + "/absolute").c_str()), 0);
    ASSERT_EQ(symlink("absolute", (root + "/chain").c_str()), 0);

    struct Case
    {
        std::string path;
        uint32_t error;
        std::string target;
    };
    // A relative target is appended to the link's folder as it stands, so "../file" in "/sub"
    // gives "/sub/../file" with the dots left in. The chain yields the path of the next link and
    // not "/elsewhere/target". A plain file exists but is no shortcut, hence the bad format.
    const Case cases[] = {
        {root + "/sub/relative.lnk", 0, root + "/sub/../file"}, // against the link's folder
        {root + "/absolute", 0, "/elsewhere/target"},           // dangling targets still load
        {root + "/chain", 0, root + "/absolute"},               // one step at a time
        {root + "/file", kWin32BadFormat, ""},
        {root + "/none", kWin32FileNotFound, ""},
    };
    for (const Case& c : cases)
    {
        // New for each row, so a failing load is compared with an empty target and not with the
        // one before.
        std::u16string target;
        EXPECT_EQ(LoadShortcutTarget(U(c.path).c_str(), target), c.error) << c.path;
        EXPECT_EQ(N(target), c.target) << c.path;
    }
}
} // namespace
