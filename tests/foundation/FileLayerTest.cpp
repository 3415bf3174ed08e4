/*
 * Checks the file layer from error codes and path text up to folders on the disk, mostly by tables
 * that give the error and the path left behind. The functions work on UTF-16 paths in fixed
 * buffers, often in place, so U, N and Ref convert to and from UTF-8 around the calls. The
 * FileLayer fixture builds a small real tree with links, and tests that depend on user folders
 * point the environment into it. What a failed call leaves in the path is checked too, because
 * callers can go on with it.
 */
#include <cstring>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PMString.h"
#include "foundation/ArFile.h"
#include "foundation/FileError.h"
#include "foundation/FileRef.h"
#include "foundation/KnownFolders.h"
#include "foundation/PathComponents.h"
#include "foundation/PathNormalize.h"
#include "foundation/PathSyntax.h"
#include "foundation/PathWalk.h"
#include "platform/PathEncoding.h"
#include "support/TempFolder.h"

namespace
{
std::u16string U(const std::string& text)
{
    std::u16string units;
    Platform::Utf16PathFromUtf8(text.data(), text.size(), units);
    return units;
}

std::string N(const UTF16TextChar* units)
{
    std::string text;
    Platform::Utf8PathFromUtf16(units, text);
    return text;
}

// Fills a reference without looking at the disk, so the tables can start from missing, relative or
// empty paths. A path that doesn't fit is reported here, at its source.
FileRef Ref(const std::string& path)
{
    FileRef ref;
    EXPECT_EQ(CopyFileRef(U(path).c_str(), &ref), kNoError) << path;
    return ref;
}

// Asks the system directly and not the layer under test. stat follows links, so a link to a folder
// counts as one.
bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A folder tree to walk:
//   a/  a/b/  a/c/  a/f.txt  link -> a  sc.lnk -> <root>/a  dangling -> nowhere
class FileLayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fTemp.IsValid());
        root = fTemp.Path();
        MakeFolder("a");
        MakeFolder("a/b");
        MakeFolder("a/c");
        MakeFile("a/f.txt");
        // The target is relative and is read from the link's own folder, while the next link holds
        // a full path. Both lead to the same folder, so the tests cover both kinds.
        ASSERT_EQ(symlink("a", (root + "/link").c_str()), 0);
        ASSERT_EQ(symlink((root + "/a").c_str(), (root + "/sc.lnk").c_str()), 0);
        // A link can be made without its target, which gives the tests a name that is present in
        // the folder but leads nowhere.
        ASSERT_EQ(symlink("nowhere", (root + "/dangling").c_str()), 0);
    }

    void MakeFolder(const std::string& relative)
    {
        ASSERT_EQ(mkdir((root + "/" + relative).c_str(), 0755), 0);
    }
    void MakeFile(const std::string& relative) { std::ofstream(root + "/" + relative) << "x"; }

    TempFolder fTemp;
    ScopedEnvironment env;
    // Tests join names to it with "/" and compare whole paths, so it has to be a full path without
    // a slash at its end.
    std::string root;
};

TEST(FileErrorFromWin32, MapsByTheTable)
{
    struct Case
    {
        uint32 win32;
        FileError error;
    };
    // Several codes fall together, such as 2 and 3 for a missing file or folder and 80 and 183 for
    // a name already taken, so the table can't be read backwards.
    const Case cases[] = {
        {0, kNoError},
        {183, kDuplicateNameError},
        {80, kDuplicateNameError},
        {5, kAccessDeniedError},
        {999, kIOError},
        {2, kFileNotFoundError},
        {3, kFileNotFoundError},
        {112, kDiskFullError},
        {206, kBadNameError},
        {123, kBadNameError},
        {267, kDirectoryNotFoundError},
        {19, kWriteProtectedError},
        {4, kTooManyFilesOpenError},
        {14, kMemoryFullError},
        {32, kPermissionError},
        {33, kFileLockedError},
        {53, kNoSuchVolumeError},
        {1112, kVolumeOfflineError},
        {6, kBadReferenceError},
        {82, kWritePermissionError},
        {18, kNoMoreItemsError},
        {38, kEndOfFileError},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileErrorFromWin32(c.win32), c.error) << c.win32;
    // Shell results by their low 16 bits.
    EXPECT_EQ(FileErrorFromHResult(static_cast<int32>(0x80070002u)), kFileNotFoundError);
    // The low 16 bits are 0xB7, which is 183, so the result is the same as for that code in the
    // table above.
    EXPECT_EQ(FileErrorFromHResult(static_cast<int32>(0x800700B7u)), kDuplicateNameError);
    EXPECT_EQ(FileErrorFromHResult(0), kNoError);
}

TEST_F(FileLayer, NormalizePathByTable)
{
    struct Case
    {
        std::string path;
        uint32 flags;
        FileError error;
        std::string result;
    };
    // Trailing slashes and wildcards go, and "." and ".." are worked out, so "/a/b/../f.txt*?"
    // ends as "/a/f.txt". With kNormalizeParentOfFile a last name that is a file or missing is cut
    // off, while the folder "/a/b" stays whole. "sc" is found as "sc.lnk" unless the flag forbids
    // it. A missing last name is an error but the cleaned path remains.
    const Case cases[] = {
        {root + "/a/b/", 0, kNoError, root + "/a/b"},
        {root + "//a/./b//", 0, kNoError, root + "/a/b"},
        {root + "/a/b/../f.txt*?", 0, kNoError, root + "/a/f.txt"},
        {root + "/a/new", 0, kFileNotFoundError, root + "/a/new"},
        {root + "/a/new", kNormalizeParentOfFile, kNoError, root + "/a"},
        {root + "/a/f.txt", kNormalizeParentOfFile, kNoError, root + "/a"},
        {root + "/a/b", kNormalizeParentOfFile, kNoError, root + "/a/b"},
        {root + "/a/f.txt/z", 0, kDirectoryNotFoundError, root + "/a/f.txt/z"},
        {root + "/gone/z", 0, kFileNotFoundError, root + "/gone/z"},
        {root + "/sc", 0, kNoError, root + "/sc.lnk"},
        {root + "/sc", kNormalizeNoShortcutFallback, kFileNotFoundError, root + "/sc"},
        // A root stays a root.
        {"/", 0, kNoError, "/"},
        {"//", 0, kNoError, "/"},
        {"/*?", 0, kNoError, "/"},
        {"/..", 0, kNoError, "/"},
        {"", 0, kBadNameError, ""},
        {"*", 0, kBadNameError, "*"},
    };
    for (const Case& c : cases)
    {
        // The path is normalized in place, so each case needs a fresh reference.
        FileRef ref = Ref(c.path);
        EXPECT_EQ(NormalizePath(ref.path, kFileRefCapacity, c.flags), c.error) << c.path;
        EXPECT_EQ(N(ref.path), c.result) << c.path;
    }
    EXPECT_EQ(NormalizePath(nullptr, kFileRefCapacity, 0), kParamError);
}

TEST_F(FileLayer, NormalizePathMakesRelativePathsFull)
{
    // The working folder belongs to the whole process, so it is kept here and put back for the
    // tests that follow.
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir((root + "/a").c_str()), 0);
    FileRef ref = Ref("b/../c");
    // The error is only stored here and checked after the old folder is back, so a wrong result
    // can't leave the process in the test's folder.
    const FileError error = NormalizePath(ref.path, kFileRefCapacity, 0);
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(error, kNoError);
    EXPECT_EQ(N(ref.path), root + "/a/c");
}

TEST(PathComponents, CutsNeverIntoTheRootOrVolume)
{
    struct Case
    {
        const char* path;
        const char* removed; // RemoveLastPathComponent
        const char* parent;  // GetPathText, not whole
        const char* last;    // FindLastPathComponent
        size_t volume;       // SkipVolumePrefix
    };
    // The three ways to take a path apart differ at its end. For "/a/b/" the last component is
    // empty and the parent is "/a/b", but removing the last component gives "/a". A lone "a" has
    // an empty parent, yet removal leaves it as it is. In "//server/share/x" the volume is 2 + 6 +
    // 1 + 5 = 14 units long, and no cut goes into it.
    const Case cases[] = {
        {"/a/b", "/a", "/a", "b", 0},
        {"/a/b/", "/a", "/a/b", "", 0},
        {"/a", "/", "/", "a", 0},
        {"/", "/", "/", "", 0},
        {"a/b", "a", "a", "b", 0},
        {"a", "a", "", "a", 0},
        {"", "", "", "", 0},
        {"a:b\\c", "a:b\\c", "", "a:b\\c", 0}, // ':' and '\' are parts of names here
        {"//server/share/x", "//server/share", "//server/share", "x", 14},
        {"//server/share/", "//server/share", "//server/share", "", 14},
        {"//server/share", "//server/share", "//server/share", "share", 14},
        {"//server", "//server", "//server", "server", 8},
    };
    for (const Case& c : cases)
    {
        FileRef ref = Ref(c.path);
        // The function returns a pointer into the path, so the distance from the start is the
        // length of the volume.
        EXPECT_EQ(SkipVolumePrefix(ref.path) - ref.path, static_cast<ptrdiff_t>(c.volume)) << c.path;
        EXPECT_EQ(N(FindLastPathComponent(ref.path)), c.last) << c.path;
        std::u16string parent;
        GetPathText(ref.path, parent, kFalse);
        EXPECT_EQ(N(parent.c_str()), c.parent) << c.path;
        // The same string is used again without clearing it: the text is replaced, not added to.
        // The whole form gives the path exactly as it was, with its trailing slash.
        GetPathText(ref.path, parent, kTrue);
        EXPECT_EQ(N(parent.c_str()), c.path);
        // Comes last because it shortens the path that the checks above read.
        RemoveLastPathComponent(ref.path);
        EXPECT_EQ(N(ref.path), c.removed) << c.path;
    }
}

TEST(PathComponents, AppendPathComponentAddsOneSeparatorAndStaysInBounds)
{
    struct Case
    {
        const char* path;
        const char* component;
        FileError error;
        const char* result;
    };
    // The separator is added when the path has none at its end, and an empty path gets none, so
    // "a" stays relative. An empty component still adds it: "/x" becomes "/x/".
    const Case cases[] = {
        {"", "a", kNoError, "a"},           {"/", "a", kNoError, "/a"},  {"/x", "a", kNoError, "/x/a"},
        {"/x/", "a b", kNoError, "/x/a b"}, {"/x", "", kNoError, "/x/"},
    };
    for (const Case& c : cases)
    {
        FileRef ref = Ref(c.path);
        const std::u16string component = U(c.component);
        EXPECT_EQ(AppendPathComponent(ref.path, kFileRefCapacity, component.data(), component.size()),
                  c.error);
        EXPECT_EQ(N(ref.path), c.result);
    }

    FileRef ref = Ref("/x");
    // The length is passed separately, so a NUL can sit inside the name. Accepted, it would cut
    // the path short at "a".
    const UTF16TextChar withNul[] = {u'a', 0, u'b'};
    EXPECT_EQ(AppendPathComponent(ref.path, kFileRefCapacity, withNul, 3), kBadNameError);
    EXPECT_EQ(AppendPathComponent(nullptr, kFileRefCapacity, withNul, 1), kParamError);
    // 2 + 1 + 257 units and the NUL are 261: one too many.
    const std::u16string longName(257, u'n');
    EXPECT_EQ(AppendPathComponent(ref.path, kFileRefCapacity, longName.data(), longName.size()),
              kBadNameError);
    // The refused name has left the path alone, so the next call starts from "/x" again.
    EXPECT_EQ(N(ref.path), "/x");
    // One unit less: 2 + 1 + 256 = 259 units and the NUL fill the 260 exactly.
    EXPECT_EQ(AppendPathComponent(ref.path, kFileRefCapacity, longName.data(), 256), kNoError);
    EXPECT_EQ(std::char_traits<UTF16TextChar>::length(ref.path), 259u);
}

TEST_F(FileLayer, WalkRelativePathByTable)
{
    struct Case
    {
        std::string start;
        std::string text;
        FileError error;
        std::string result;
    };
    // The walk stops at the first name it can't pass and leaves the path there. "missing/c" ends
    // at "missing" with a folder error, because more was to follow, while "missing" alone is a
    // file error. A slash at the end, as in "a/missing/", doesn't change that. Above the root,
    // ".." stays at the root. The start has to be an existing folder.
    const Case cases[] = {
        {root, "a/./b/../c", kNoError, root + "/a/c"},
        {root, "a\\c", kNoError, root + "/a/c"},
        {root, "a//c/.", kNoError, root + "/a/c"},
        {root, "", kNoError, root},
        {root + "/a", "../a/b", kNoError, root + "/a/b"},
        {"/", "../..", kNoError, "/"},
        {root, "missing/c", kDirectoryNotFoundError, root + "/missing"},
        {root, "missing", kFileNotFoundError, root + "/missing"},
        {root, "a/missing/", kFileNotFoundError, root + "/a/missing"},
        {root, "a/f.txt/x", kDirectoryNotFoundError, root + "/a/f.txt/x"},
        // Shortcuts on the way are followed; the last component stays as it is.
        {root, "link/c", kNoError, root + "/a/c"},
        {root, "sc/c", kNoError, root + "/a/c"},
        {root, "link", kNoError, root + "/link"},
        {root, "sc", kNoError, root + "/sc.lnk"},
        {root, "dangling/x", kDirectoryNotFoundError, root + "/dangling"},
        {root + "/a/f.txt", "b", kDirectoryNotFoundError, root + "/a/f.txt"},
        {root + "/none", "b", kDirectoryNotFoundError, root + "/none"},
        {"", "b", kParamError, ""},
    };
    for (const Case& c : cases)
    {
        FileRef ref = Ref(c.start);
        const std::u16string text = U(c.text);
        EXPECT_EQ(WalkRelativePath(ref.path, text.data(), text.size()), c.error)
            << c.start << " + " << c.text;
        // Checked after failures too, since the path then names the place where the walk stopped.
        EXPECT_EQ(N(ref.path), c.result) << c.start << " + " << c.text;
    }
}

TEST_F(FileLayer, ResolvesSymbolicLinksAsShortcuts)
{
    struct Case
    {
        std::string path;
        FileError error;
        std::string result;
        bool16 isFolder;
        bool16 wasShortcut;
    };
    // Both kinds of link end at the folder "a". The dangling link is reported as missing and its
    // path is not replaced by the target.
    const Case cases[] = {
        {root + "/link", kNoError, root + "/a", kTrue, kTrue},
        {root + "/sc.lnk", kNoError, root + "/a", kTrue, kTrue},
        {root + "/a/f.txt", kNoError, root + "/a/f.txt", kFalse, kFalse},
        {root + "/sc", kFileNotFoundError, root + "/sc", kFalse, kFalse}, // must exist itself
        {root + "/dangling", kFileNotFoundError, root + "/dangling", kFalse, kFalse},
    };
    for (const Case& c : cases)
    {
        FileRef ref = Ref(c.path);
        // 7 is neither kTrue nor kFalse, so a flag that the call forgets to set fails the
        // comparison.
        bool16 isFolder = 7;
        bool16 wasShortcut = 7;
        EXPECT_EQ(ResolveAliasFile(&ref, &isFolder, &wasShortcut), c.error) << c.path;
        EXPECT_EQ(N(ref.path), c.result) << c.path;
        // The flags are compared for successful calls alone; after an error the test asks nothing
        // of them.
        if (c.error == kNoError)
        {
            EXPECT_EQ(isFolder, c.isFolder) << c.path;
            EXPECT_EQ(wasShortcut, c.wasShortcut) << c.path;
        }
    }

    // Without the existence check the ".lnk" beside the path is found.
    FileRef ref = Ref(root + "/sc");
    bool16 wasShortcut = kFalse;
    // The folder flag may be null when the caller doesn't need it.
    EXPECT_EQ(ResolveShortcutPath(ref.path, nullptr, &wasShortcut), kNoError);
    EXPECT_EQ(N(ref.path), root + "/a");
    EXPECT_TRUE(wasShortcut);
}

TEST_F(FileLayer, ResolvePathByTable)
{
    MakeFolder("home");
    MakeFolder("home/Documents");
    // Paths that start with "~" are resolved from this variable, so it points into the test's tree
    // and not to the real home folder.
    env.Set("HOME", root + "/home");
    // The server name alone is 260 units long and can't fit with its NUL, so this has to end as a
    // bad name before a volume is looked for.
    const std::string longServer = "//" + std::string(260, 's') + "/share/x";
    struct Case
    {
        std::string text;
        const char* base;
        FileError error;
        std::string result;
    };
    const std::string aFolder = root + "/a";
    const std::string aFile = root + "/a/f.txt";
    // The start is chosen from the text: "~" for the home folder, a leading slash or backslash for
    // a full path, otherwise the base. A base that is a file stands for its folder, so "c" on
    // "a/f.txt" gives "a/c". Without a base a relative text has no volume. "../link/b" from "a"
    // goes up, follows the link and ends at "a/b".
    const Case cases[] = {
        {"~/Documents", nullptr, kNoError, root + "/home/Documents"},
        {"~\\Documents\\..", nullptr, kNoError, root + "/home"},
        {root + "/a/c", nullptr, kNoError, root + "/a/c"},
        {"\\" + root.substr(1) + "\\a", nullptr, kNoError, root + "/a"},
        {"/", nullptr, kNoError, "/"},
        {"c", aFolder.c_str(), kNoError, root + "/a/c"},
        {"c", aFile.c_str(), kNoError, root + "/a/c"},
        {"", aFolder.c_str(), kNoError, root + "/a"},
        {"../link/b", aFolder.c_str(), kNoError, root + "/a/b"},
        {"Import Options", aFolder.c_str(), kFileNotFoundError, root + "/a/Import Options"},
        {"c", nullptr, kNoSuchVolumeError, ""},
        {"//server", nullptr, kNoSuchVolumeError, ""},
        {"\\\\server", nullptr, kNoSuchVolumeError, ""},
        {"//server/", nullptr, kNoSuchVolumeError, ""},
        {"//veltro-no-server/share/x", nullptr, kNoSuchVolumeError, "//veltro-no-server/share/"},
        {longServer, nullptr, kBadNameError, ""},
    };
    for (const Case& c : cases)
    {
        // A new reference starts empty, so an empty result shows that the failed call has left no
        // path in it.
        FileRef ref;
        const std::u16string text = U(c.text);
        // Keeps the converted base alive during the call. The call itself passes null for a
        // missing base, which is a different case from an empty text.
        const std::u16string base = c.base ? U(c.base) : std::u16string();
        EXPECT_EQ(ResolvePath(&ref, text.data(), text.size(), c.base ? base.c_str() : nullptr, 0), c.error)
            << c.text;
        EXPECT_EQ(N(ref.path), c.result) << c.text;
    }
}

TEST_F(FileLayer, MakeAppSupportFolderCreatesMakerAndProductFolders)
{
    MakeFolder("config");
    env.Set("XDG_CONFIG_HOME", root + "/config");
    const std::string expected = root + "/config/Ar Software/Veltro";
    for (int round = 0; round < 2; ++round) // the second finds both folders
    {
        ArFile file;
        ASSERT_EQ(file.MakeAppSupportFolder("Ar Software", "Veltro"), kNoError);
        EXPECT_EQ(N(file.GetFileRef().path), expected);
        EXPECT_TRUE(IsFolder(expected));
    }

    ArFile dataFolder;
    ASSERT_EQ(dataFolder.MakeAppSupportFolder("Ar Software", "Veltro"), kNoError);
    ArFile presets;
    // The folder is missing, which is an error, but the full path is filled in all the same. The
    // next line relies on that to create the folder.
    EXPECT_EQ(presets.InitWithPath(u"Import Options", dataFolder), kFileNotFoundError);
    EXPECT_EQ(CreateFolderAtPath(presets.GetFileRef().path), kNoError);
    EXPECT_TRUE(IsFolder(expected + "/Import Options"));
}

TEST_F(FileLayer, MakeAppSupportFolderOnAFreshProfile)
{
    // No configuration folder yet: it is made private to the user, then the two below it.
    MakeFolder("fresh");
    // Without this variable the configuration folder is ".config" in the home folder, which
    // doesn't exist here yet.
    env.Unset("XDG_CONFIG_HOME");
    env.Set("HOME", root + "/fresh");
    ArFile file;
    ASSERT_EQ(file.MakeAppSupportFolder("Ar Software", "Veltro"), kNoError);
    EXPECT_EQ(N(file.GetFileRef().path), root + "/fresh/.config/Ar Software/Veltro");
    struct stat info;
    ASSERT_EQ(stat((root + "/fresh/.config").c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: full access for the owner and
    // none for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(FileLayer, MakeAppSupportFolderFailsOnAFileInTheWay)
{
    MakeFolder("config");
    // A plain file takes the name of the first folder to be made. The name being taken is fine
    // when it is a folder, as the second round of the earlier test shows, but has to be an error
    // here.
    std::ofstream(root + "/config/Ar Software") << "not a folder";
    env.Set("XDG_CONFIG_HOME", root + "/config");
    ArFile file;
    EXPECT_EQ(file.MakeAppSupportFolder("Ar Software", "Veltro"), kDuplicateNameError);
}

TEST_F(FileLayer, KnownFoldersByDomainAndType)
{
    MakeFolder("home");
    MakeFolder("config");
    MakeFolder("tmp");
    env.Set("HOME", root + "/home");
    env.Set("XDG_CONFIG_HOME", root + "/config");
    // The slash at the end is deliberate: the expected result below is without it.
    env.Set("TMPDIR", root + "/tmp/");
    struct Case
    {
        FolderDomain domain;
        FolderType type;
        FileError error;
        std::string result;
    };
    // The home folder is found in whatever domain is asked, even an unknown one, while the
    // temporary folder is known for the user domain and not for the local one. A known type in the
    // wrong domain is a missing volume; an unknown type is a missing folder.
    const Case cases[] = {
        {kFolderDomainUser, kFolderTypeUserHome, kNoError, root + "/home"},
        {kFolderDomainLocal, kFolderTypeUserHome, kNoError, root + "/home"},
        {0x1234, kFolderTypeUserHome, kNoError, root + "/home"},
        {kFolderDomainUser, kFolderTypeAppSupport, kNoError, root + "/config"},
        {kFolderDomainRoaming, kFolderTypePreferences, kNoError, root + "/config"},
        {kFolderDomainUser, kFolderTypeTemporary, kNoError, root + "/tmp"},
        {kFolderDomainLocal, kFolderTypeTemporary, kNoSuchVolumeError, ""},
        {kFolderDomainRoaming, kFolderTypeAppSupport, kNoSuchVolumeError, ""},
        {kFolderDomainRoaming, kFolderTypeDesktop, kNoSuchVolumeError, ""},
        {kFolderDomainUser, MakeFolderType('x', 'y', 'z', 'w'), kDirectoryNotFoundError, ""},
        {kFolderDomainUser, kFolderTypeDesktop, kFileNotFoundError, ""}, // missing, not created
    };
    for (const Case& c : cases)
    {
        FileRef ref;
        // Asks without creating, so the missing desktop folder is an error and the reference stays
        // empty.
        EXPECT_EQ(FindFolder(c.domain, c.type, kFalse, &ref), c.error)
            << std::hex << c.type << " " << c.domain;
        EXPECT_EQ(N(ref.path), c.result);
    }

    FileRef desktop;
    // The same folder as in the last case above, this time with creation allowed, and so it is
    // made on the disk.
    EXPECT_EQ(LookUpKnownFolder(kFolderDomainUser, kFolderTypeDesktop, kTrue, &desktop), kNoError);
    EXPECT_EQ(N(desktop.path), root + "/home/Desktop");
    EXPECT_TRUE(IsFolder(root + "/home/Desktop"));
}

TEST_F(FileLayer, PathsNeverExceed260Units)
{
    // An existing folder whose path is 250 units long.
    std::string deep = root;
    // Each round adds 41 units, so the loop ends between 200 and 240 when the root is shorter than
    // 200. That leaves room for the last name.
    while (deep.size() < 200)
    {
        deep += "/" + std::string(40, 'd');
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
    // The slash and the name together add 250 less the present size. From 230 units, for example,
    // this is a slash and 19 letters.
    deep += "/" + std::string(249 - deep.size(), 'e');
    ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    ASSERT_EQ(deep.size(), 250u);
    const std::string tooLong = deep + "/" + std::string(20, 'f');
    // The system itself takes this path of 250 + 1 + 20 = 271 units. The folder is really there,
    // so the errors below come from the layer's limit and not from a missing folder.
    ASSERT_EQ(mkdir(tooLong.c_str(), 0755), 0);
    const std::u16string tooLong16 = U(tooLong);
    const std::u16string name = U(std::string(20, 'f'));

    FileRef ref = Ref(deep);
    EXPECT_EQ(WalkRelativePath(ref.path, name.data(), name.size()), kBadNameError);
    // The refused step has not left a shortened name in the path.
    EXPECT_EQ(N(ref.path), deep);
    EXPECT_EQ(MakePathRef(tooLong16.c_str(), &ref), kBadNameError);
    EXPECT_EQ(CopyFileRef(tooLong16.c_str(), &ref), kBadNameError);
    EXPECT_EQ(ResolvePath(&ref, tooLong16.data(), tooLong16.size(), nullptr, 0), kBadNameError);
    FileRef base = Ref(deep);
    // Text and base fit when taken alone; it is their joined length that is refused.
    EXPECT_EQ(ResolvePath(&ref, name.data(), name.size(), base.path, 0), kBadNameError);

    ArFile file;
    file.GetFileRef() = Ref(deep);
    EXPECT_EQ(file.AppendRelativePathUtf8(std::string(20, 'f').c_str()), kBadNameError);
    EXPECT_EQ(file.AppendRelativePathUtf8("ok"), kNoError); // 253 units: fits

    // A relative text that a full path makes too long.
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(deep.c_str()), 0);
    // 20 units fit easily, but with the working folder in front they make 271.
    FileRef relative = Ref(std::string(20, 'f'));
    const FileError error = NormalizePath(relative.path, kFileRefCapacity, 0);
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(error, kBadNameError);

    // Room for three units and the NUL, so "abc" just fits and "abcd" is one too many.
    UTF16TextChar small[4];
    EXPECT_EQ(CopyPathChecked(u"abc", small, 4), kNoError);
    EXPECT_EQ(CopyPathChecked(u"abcd", small, 4), kBadNameError);
    EXPECT_EQ(CopyPathChecked(nullptr, small, 4), kParamError);
}

TEST_F(FileLayer, PathRefsAndFolders)
{
    const std::string aFolder = root + "/a";
    const std::string aFile = root + "/a/f.txt";
    FileRef ref;
    bool16 isFolder = kFalse;
    // The folder flag is optional, as the calls below without it show. The same variable is used
    // for a folder and then for a file, so the second call has to reset it.
    EXPECT_EQ(MakePathRef(U(aFolder).c_str(), &ref, &isFolder), kNoError);
    EXPECT_TRUE(isFolder);
    EXPECT_EQ(MakePathRef(U(aFile).c_str(), &ref, &isFolder), kNoError);
    EXPECT_FALSE(isFolder);
    EXPECT_EQ(N(ref.path), aFile);
    EXPECT_EQ(MakePathRef(U(root + "/none").c_str(), &ref), kFileNotFoundError);
    EXPECT_EQ(MakePathRef(nullptr, &ref), kParamError);
    EXPECT_EQ(MakePathRef(u"/", nullptr), kParamError);

    struct Case
    {
        std::string path;
        FileError error;
    };
    // Just the last folder is created. A missing parent and a parent that is a file give different
    // errors, so a caller can tell them apart.
    const Case cases[] = {
        {root + "/new", kNoError},
        {root + "/a", kDuplicateNameError},
        {root + "/none/new", kFileNotFoundError},
        {root + "/a/f.txt/new", kDirectoryNotFoundError},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreateFolderAtPath(U(c.path).c_str()), c.error) << c.path;
    EXPECT_EQ(CreateFolderAtPath(nullptr), kParamError);
    EXPECT_TRUE(IsExistingFolder(U(root + "/new").c_str()));
    // A link to a folder counts as a folder, since the link is followed.
    EXPECT_TRUE(IsExistingFolder(U(root + "/link").c_str()));
    EXPECT_FALSE(IsExistingFolder(U(aFile).c_str()));
    EXPECT_FALSE(IsExistingFolder(u""));
    EXPECT_FALSE(IsNonEmptyPath(u""));
    EXPECT_FALSE(IsNonEmptyPath(nullptr));
}

TEST_F(FileLayer, ArFileGivesItsPathUntranslatedAndWalksUtf8)
{
    ArFile file;
    file.GetFileRef() = Ref(root + "/a");
    EXPECT_EQ(file.AppendRelativePathUtf8("Überordner"), kNoError); // missing last: named
    PMString whole;
    // kTrue gives the whole path and kFalse, further down, the part before the last name. The text
    // is marked as not translatable so that a path isn't looked up as a user interface string.
    file.GetPath(whole, kTrue);
    EXPECT_EQ(whole.GetUTF8String(), root + "/a/Überordner");
    EXPECT_FALSE(whole.GetTranslatable());
    PMString parent;
    file.GetPath(parent, kFalse);
    EXPECT_EQ(parent.GetUTF8String(), root + "/a");
    EXPECT_FALSE(parent.GetTranslatable());
    // The path now ends in a folder that doesn't exist, so a further walk has no place to start
    // from.
    EXPECT_EQ(file.AppendRelativePathUtf8("x/y"), kDirectoryNotFoundError);
    EXPECT_EQ(file.AppendRelativePathUtf8(nullptr), kParamError);

    ArFile self;
    self.GetFileRef() = Ref(root + "/a");
    // The object is its own base here. The base path has to be read before the new one is written
    // over it, or "b" would have nothing to stand on.
    EXPECT_EQ(self.InitWithPath(u"b", self), kNoError);
    EXPECT_EQ(N(self.GetFileRef().path), root + "/a/b");
    ArFile empty;
    // An object without a path counts as no base at all, with the same error as a relative text
    // resolved without one.
    EXPECT_EQ(file.InitWithPath(u"b", empty), kNoSuchVolumeError);
}

TEST(PathSyntax, TellsRelativePathsFromAbsolutePathsAndUris)
{
    struct Case
    {
        const char16_t* text;
        bool relative;
        bool posix;
        // The length of the scheme before its colon, or 0 when the text has none.
        size_t scheme;
    };
    // One letter before the colon is a drive and not a scheme, so "C:/x" has scheme length 0 but
    // is still not relative. "ab:cd/e" has a scheme of 2, while a second colon before the slash,
    // as in "ab:cd:/e", makes it a plain relative path. "~/x" counts as relative here, although
    // ResolvePath takes it from the home folder.
    const Case cases[] = {
        {u"images/a.png", true, true, 0},
        {u"/abs", false, true, 0},
        {u"~/x", true, true, 0},
        {u"", true, false, 0},
        {u"plain.txt", true, false, 0},
        {u"C:\\x", false, false, 0},
        {u"C:/x", false, false, 0},
        {u"C:\\", false, false, 0}, // a drive root is never relative
        {u"\\\\server\\share\\", false, false, 0},
        {u"\\x\\y", false, false, 0},
        {u"images\\a.png", true, false, 0},
        {u"https://example.test/a", false, false, 5},
        {u"file:///tmp/a", false, false, 4},
        {u"mailto:someone@example.test", true, false, 0}, // nothing path-like after the colon
        {u"urn:", false, false, 3},
        {u"x-y+z.w:?q", false, false, 7},
        {u"ab:cd:/e", true, true, 0},
        {u"ab:cd/e", false, false, 2},
        {u"a1:/x", false, false, 2}, // the second character is not examined
        {u"Macintosh HD:Folder:File", true, false, 0},
        {u"sub/http://x", true, true, 0},
    };
    for (const Case& c : cases)
    {
        const std::u16string_view text(c.text);
        EXPECT_EQ(IsRelativePathView(text), c.relative) << N(c.text);
        // The form with pointer and length has to agree with the view form on each text.
        EXPECT_EQ(IsRelativePath(text.data(), text.size()), c.relative) << N(c.text);
        EXPECT_EQ(IsPosixStylePath(text.data(), text.size()), c.posix) << N(c.text);
        EXPECT_EQ(GetUriScheme(text.data(), text.size()), c.scheme) << N(c.text);
        EXPECT_EQ(HasUriScheme(text.data(), text.size()), c.scheme > 0) << N(c.text);
    }
}

TEST(PathSyntax, FindPathSeparatorsReportsSlashAndDriveColonOrBackslash)
{
    struct Case
    {
        const char16_t* text;
        bool found;
        size_t slash;
        size_t other;
    };
    // The second position is the drive's colon if there is one, otherwise the first backslash. In
    // "C:\x/y" it is therefore 1 and not 2, with the slash at 4. "C:" alone has nothing after the
    // colon and counts as no separator.
    const Case cases[] = {
        {u"a/b\\c", true, 1, 3},
        {u"C:\\x/y", true, 4, 1},
        {u"C:", false, kNoPosition, kNoPosition},
        {u"abc", false, kNoPosition, kNoPosition},
        {u"a\\b", true, kNoPosition, 1},
        {u"C:x\\y", true, kNoPosition, 1},
    };
    for (const Case& c : cases)
    {
        const std::u16string_view text(c.text);
        // Starts at 0, which differs from kNoPosition, so the call has to write both positions
        // even when it finds nothing.
        size_t slash = 0;
        size_t other = 0;
        EXPECT_EQ(FindPathSeparators(text.data(), text.size(), &slash, &other), c.found) << N(c.text);
        EXPECT_EQ(slash, c.slash) << N(c.text);
        EXPECT_EQ(other, c.other) << N(c.text);
    }
}
} // namespace
