/*
 * Seals bytes, opens them again, and checks when the key file is accepted. Each test has its own
 * data home, so its first ProtectData call makes a new key there. The tests then change the sealed
 * bytes, the key file or its folder and expect opening to fail; with an unacceptable key or
 * folder, sealing has to fail as well. A key that is present but unacceptable must stay in place,
 * since replacing it would make earlier sealed data unreadable.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/DataProtection.h"
#include "support/TempFolder.h"

namespace
{
std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Points the data home at a temporary folder before each test, which keeps the tests away from the
// key of the user who runs them.
class DataProtection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fHome.IsValid());
        fEnvironment.Set("XDG_DATA_HOME", fHome.Path());
    }
    TempFolder fHome;
    // Declared after the folder and so destroyed before it, while the path it was given still
    // exists.
    ScopedEnvironment fEnvironment;
};

TEST_F(DataProtection, SealedDataOpensAgainAndHoldsNoPlainText)
{
    // The length is passed explicitly because the second byte is zero and would end a C string
    // after "p". The nine bytes include the two that encode the umlaut.
    const std::vector<uint8_t> secret = Bytes(std::string("p\0ssw\xC3\xB6rd", 9));
    std::vector<uint8_t> sealed, again, opened;
    ASSERT_TRUE(Platform::ProtectData(secret.data(), secret.size(), sealed));
    ASSERT_TRUE(Platform::ProtectData(secret.data(), secret.size(), again));
    EXPECT_EQ(sealed.size(), secret.size() + Platform::kProtectedDataOverhead);
    EXPECT_NE(sealed, again) << "a fresh nonce each time";
    // Looks for the secret from its third byte on, the seven bytes after the zero.
    EXPECT_EQ(std::search(sealed.begin(), sealed.end(), secret.begin() + 2, secret.end()), sealed.end());
    ASSERT_TRUE(Platform::UnprotectData(sealed.data(), sealed.size(), opened));
    EXPECT_EQ(opened, secret);
    std::vector<uint8_t> empty;
    // Null with length zero is valid input: it seals, and opens again as an empty result.
    ASSERT_TRUE(Platform::ProtectData(nullptr, 0, empty));
    EXPECT_TRUE(Platform::UnprotectData(empty.data(), empty.size(), opened));
    EXPECT_TRUE(opened.empty());

    // Any changed byte, a cut or another format fails.
    for (size_t i : {size_t(0), size_t(4), size_t(30), sealed.size() - 1})
    {
        // A fresh copy for each position, so that exactly one bit differs from the sealed
        // original.
        std::vector<uint8_t> changed = sealed;
        changed[i] ^= 1;
        EXPECT_FALSE(Platform::UnprotectData(changed.data(), changed.size(), opened)) << i;
        EXPECT_TRUE(opened.empty());
    }
    EXPECT_FALSE(Platform::UnprotectData(sealed.data(), sealed.size() - 1, opened));
    EXPECT_FALSE(Platform::UnprotectData(sealed.data(), 10, opened));
}

TEST_F(DataProtection, TheKeyIsTheUsersAloneAndNeverReplaced)
{
    std::vector<uint8_t> sealed, opened;
    ASSERT_TRUE(Platform::ProtectData(reinterpret_cast<const uint8_t*>("x"), 1, sealed));
    const std::string key = Platform::DataProtectionKeyPath();
    EXPECT_EQ(key, fHome.Path() + "/OSPlatform/Protect/user.key");
    struct stat info;
    ASSERT_EQ(::stat(key.c_str(), &info), 0);
    // The mask drops the file type and leaves the permission bits: read and write for the owner,
    // nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
    ASSERT_EQ(::stat((fHome.Path() + "/OSPlatform/Protect").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Another key: what the first sealed no longer opens, and the new key is made only when
    // the old one is gone.
    std::remove(key.c_str());
    std::vector<uint8_t> other;
    ASSERT_TRUE(Platform::ProtectData(reinterpret_cast<const uint8_t*>("y"), 1, other));
    EXPECT_FALSE(Platform::UnprotectData(sealed.data(), sealed.size(), opened));
    EXPECT_TRUE(Platform::UnprotectData(other.data(), other.size(), opened));

    // A key others may read, or of the wrong size, is refused for both directions.
    ASSERT_EQ(::chmod(key.c_str(), 0640), 0);
    // Mode 0640 adds no more than reading by the group, and that is already enough for a refusal.
    EXPECT_FALSE(Platform::ProtectData(reinterpret_cast<const uint8_t*>("z"), 1, sealed));
    EXPECT_FALSE(Platform::UnprotectData(other.data(), other.size(), opened));
    ASSERT_EQ(::chmod(key.c_str(), 0600), 0);
    // The mode is right again here, so the size alone, 32 + 4 = 36 bytes, is the reason for the
    // refusal.
    std::ofstream(key, std::ios::app) << "more";
    EXPECT_FALSE(Platform::UnprotectData(other.data(), other.size(), opened));
    EXPECT_FALSE(Platform::ProtectData(reinterpret_cast<const uint8_t*>("z"), 1, sealed)) << "not replaced";
}
TEST_F(DataProtection, AKeyInAFolderOthersCanEnterIsRefusedAndKeptForWhenItIsRight)
{
    std::vector<uint8_t> sealed, opened;
    ASSERT_TRUE(Platform::ProtectData(reinterpret_cast<const uint8_t*>("x"), 1, sealed));
    const std::string folder = fHome.Path() + "/OSPlatform/Protect";
    // Access for the group, for others, and for everyone. The key file itself keeps its mode, so
    // the folder is the cause each time.
    for (const mode_t mode : {0750, 0705, 0777})
    {
        ASSERT_EQ(::chmod(folder.c_str(), mode), 0);
        EXPECT_FALSE(Platform::UnprotectData(sealed.data(), sealed.size(), opened)) << std::oct << mode;
        std::vector<uint8_t> again;
        EXPECT_FALSE(Platform::ProtectData(reinterpret_cast<const uint8_t*>("y"), 1, again)) << std::oct << mode;
    }
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
    EXPECT_TRUE(Platform::UnprotectData(sealed.data(), sealed.size(), opened)) << "the key was not replaced";
}

// Opening a FIFO for reading normally blocks until a writer appears. This one has mode 0600, so
// its permissions give no reason to refuse it.
TEST_F(DataProtection, AFifoInThePlaceOfTheKeyIsRefusedWithoutWaiting)
{
    std::vector<uint8_t> sealed;
    ASSERT_TRUE(Platform::ProtectData(reinterpret_cast<const uint8_t*>("x"), 1, sealed));
    const std::string key = Platform::DataProtectionKeyPath();
    ASSERT_EQ(std::remove(key.c_str()), 0);
    ASSERT_EQ(::mkfifo(key.c_str(), 0600), 0);
    // Runs on another thread, so that a blocked open shows up as a failed expectation and not as a
    // test that hangs.
    auto attempt = std::async(std::launch::async,
                              [&]
                              {
                                  std::vector<uint8_t> opened, made;
                                  return !Platform::UnprotectData(sealed.data(), sealed.size(), opened) &&
                                         !Platform::ProtectData(reinterpret_cast<const uint8_t*>("y"), 1, made);
                              });
    // Recorded before the loop below, which may itself release a blocked attempt and would hide
    // the wait.
    const bool finished = attempt.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Let a blocked reader go, so that the test ends.
    while (attempt.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
    {
        // A non-blocking open for writing fails at once when no reader is there, so this loop
        // cannot hang. When one is waiting, the open lets it continue and the close gives it the
        // end of the file. It is repeated because both calls in the attempt may block.
        const int writer = ::open(key.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    EXPECT_TRUE(finished) << "opening the key waited for a writer";
    EXPECT_TRUE(attempt.get()) << "both directions refuse it";
    struct stat info;
    // Looks at the entry itself without following a link, so a key put in its place would be
    // noticed.
    ASSERT_EQ(::lstat(key.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "not replaced";
}
} // namespace
