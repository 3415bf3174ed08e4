#include "platform/KnownFolders.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>

#include "platform/PathEncoding.h"
#include "support/TempFolder.h"

namespace
{
using namespace Platform;

std::string N(const std::u16string& units)
{
    std::string text;
    EXPECT_TRUE(Utf8PathFromUtf16(units.c_str(), text));
    return text;
}

bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

class KnownFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fTemp.IsValid());
        root = fTemp.Path();
        home = root + "/home";
        ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
        env.Set("HOME", home + "/");
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"})
            env.Unset(name);
    }

    HResult Get(KnownFolder folder, uint32_t flags, std::string& path)
    {
        std::u16string units;
        const HResult result = GetKnownFolderPath(folder, flags, units);
        path = N(units);
        return result;
    }

    TempFolder fTemp;
    ScopedEnvironment env;
    std::string root;
    std::string home;
};

TEST_F(KnownFolders, FollowTheXdgVariablesAndTheirDefaults)
{
    std::string path;
    // The two application-data folders always exist: missing ones are made, private.
    EXPECT_EQ(Get(KnownFolder::RoamingAppData, 0, path), kHResultOk);
    EXPECT_EQ(path, home + "/.config");
    EXPECT_EQ(Get(KnownFolder::LocalAppData, 0, path), kHResultOk);
    EXPECT_EQ(path, home + "/.local/share");
    struct stat info;
    ASSERT_EQ(stat((home + "/.local/share").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    EXPECT_EQ(Get(KnownFolder::Profile, 0, path), kHResultOk);
    EXPECT_EQ(path, home);
    EXPECT_EQ(Get(KnownFolder::ProgramData, 0, path), kHResultOk);
    EXPECT_EQ(path, "/var/lib");

    ASSERT_EQ(mkdir((root + "/config").c_str(), 0755), 0);
    env.Set("XDG_CONFIG_HOME", root + "/config/");
    env.Set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(Get(KnownFolder::RoamingAppData, 0, path), kHResultOk);
    EXPECT_EQ(path, root + "/config");
    EXPECT_EQ(Get(KnownFolder::LocalAppData, 0, path), kHResultOk);
    EXPECT_EQ(path, home + "/.local/share");
}

TEST_F(KnownFolders, UserFoldersComeFromUserDirsWithFallbacks)
{
    ASSERT_EQ(mkdir((home + "/.config").c_str(), 0700), 0);
    std::ofstream(home + "/.config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                       "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                                       "  XDG_DOCUMENTS_DIR=\""
                                                    << root
                                                    << "/docs/\"\n"
                                                       "XDG_DOWNLOAD_DIR=relative-ignored\n"
                                                       "XDG_DOWNLOAD_DIR=\"$HOMEless/x\"\n";
    struct Case
    {
        KnownFolder folder;
        std::string path;
    };
    const Case cases[] = {
        {KnownFolder::Desktop, home + "/Schreibtisch"},
        {KnownFolder::Documents, root + "/docs"},
        {KnownFolder::Downloads, home + "/Downloads"},
    };
    for (const Case& c : cases)
    {
        std::string path = "unset";
        // Missing: not found, and nothing made.
        EXPECT_EQ(static_cast<uint32_t>(Get(c.folder, 0, path)), 0x80070002u) << c.path;
        EXPECT_EQ(path, "");
        EXPECT_FALSE(IsFolder(c.path));
        EXPECT_EQ(Get(c.folder, kKnownFolderCreate, path), kHResultOk) << c.path;
        EXPECT_EQ(path, c.path);
        EXPECT_TRUE(IsFolder(c.path));
    }

    std::ofstream(home + "/Downloads.file") << "x";
    std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"$HOME/Downloads.file\"\n";
    std::string path;
    EXPECT_EQ(static_cast<uint32_t>(Get(KnownFolder::Downloads, kKnownFolderCreate, path)),
              static_cast<uint32_t>(HResultFromWin32(kWin32Directory)));
}

TEST_F(KnownFolders, ProfileFallsBackToTheAccount)
{
    env.Unset("HOME");
    std::string path;
    EXPECT_EQ(Get(KnownFolder::Profile, 0, path), kHResultOk);
    const struct passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(path, entry->pw_dir);
}

TEST_F(KnownFolders, TempPathEndsInASeparator)
{
    std::u16string units;
    EXPECT_EQ(GetTempPath(units), 0u);
    EXPECT_EQ(N(units), "/tmp/");
    env.Set("TMPDIR", root);
    EXPECT_EQ(GetTempPath(units), 0u);
    EXPECT_EQ(N(units), root + "/");
    env.Set("TMPDIR", "not/absolute");
    EXPECT_EQ(GetTempPath(units), 0u);
    EXPECT_EQ(N(units), "/tmp/");
}
} // namespace
