/*
 * Stores a login through the host's session manager, lets the host save, then searches the raw
 * bytes of the saved files for the password and session ID while the getters must still return
 * both after a restart. The tests share one account, set by LogIn, and steer the outcome through
 * the key file: removing it or changing its mode around a host restart decides what can be opened
 * or sealed. Captured output shows whether a failure was reported and that the secret values stay
 * out of it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "IDocument.h"
#include "ModelFixture.h"
#include "model/VTPersistSessionManager.h"
#include "platform/DataProtection.h"
#include "support/DebugCapture.h"

namespace
{
using ModelSupport::ContainsText;
using ModelSupport::ReadFile;

const ClassID kGDocs = kVTGDocsRemoteServiceBoss;
// Both strings are searched for in saved files and captured output, so they must be text that
// nothing else there could contain.
const char* const kPassword = "correct horse battery";
const char* const kSessionID = "sess-7f3a9c0e51d2";

void LogIn(IVeltroSessionManager* sessions)
{
    sessions->SetSession(kGDocs, WideString("user@example.test"), WideString(kPassword),
                         WideString(kSessionID), 1);
}

TEST_F(ModelTest, SavedSessionsAndDocumentsHoldNoPlainCredentialsAndTheyReadBack)
{
    // The capture starts before the login so that the searches at the end cover the output of
    // login, save and restart alike.
    DebugCapture output;
    LogIn(Sessions());
    Host::Database* document = NewDocument("Report");
    Host::Database* reopened = SaveAndReopen(document, "Report.vtdoc");
    ASSERT_NE(reopened, nullptr);
    // After the restart the getters below have to answer from the workspace file and not from
    // values still held in memory.
    RestartHost();

    for (const std::string& file : {WorkspaceFile(), Scratch("Report.vtdoc")})
    {
        const std::vector<uint8> bytes = ReadFile(file);
        // An empty or unreadable file would pass both absence checks without proving anything.
        ASSERT_FALSE(bytes.empty()) << file;
        EXPECT_FALSE(ContainsText(bytes, kPassword)) << file;
        EXPECT_FALSE(ContainsText(bytes, kSessionID)) << file;
    }
    // Finding the account also shows that the search can match text as this file stores it, which
    // gives the absence checks above their weight.
    EXPECT_TRUE(ContainsText(ReadFile(WorkspaceFile()), "user@example.test")) << "accounts are not secret";
    InterfacePtr<IVeltroSessionManager> sessions = Sessions();
    EXPECT_EQ(sessions->GetPassword(kGDocs, WideString("user@example.test")).GetUTF8String(), kPassword);
    EXPECT_EQ(sessions->GetActiveSessionID(kGDocs).GetUTF8String(), kSessionID);
    // The key was made for this user alone.
    struct stat info;
    ASSERT_EQ(::stat(Platform::DataProtectionKeyPath().c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits; 0600 is read and write for the
    // owner and nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Starting rfind at 0 allows a match at index 0 alone, so this is a prefix test.
    EXPECT_EQ(Platform::DataProtectionKeyPath().rfind(fHome.Path() + "/data/", 0), 0u);
    EXPECT_EQ(output.All().find(kPassword), std::string::npos);
    EXPECT_EQ(output.All().find(kSessionID), std::string::npos);
}

TEST_F(ModelTest, AnOlderPlainRegistryReadsAsStoredAndIsSavedProtectedNextTime)
{
    // The order is the one ReadWrite reads: a count of one with service, account, password,
    // session ID and a 16-bit number, then a second count of one that pairs the service with an
    // account.
    ModelSupport::Bytes plain;
    plain.Int32(1);
    ClassID service = kGDocs;
    plain.Stream()->XferID(service);
    plain.Wide("old@example.test").Wide(kPassword).Wide(kSessionID).Int16(1);
    plain.Int32(1);
    plain.Stream()->XferID(service);
    plain.Wide("old@example.test");
    {
        // The block releases the manager and the stream before the host is restarted below.
        InterfacePtr<IVeltroSessionManager> sessions = Sessions();
        InterfacePtr<IPMStream> stream = ModelSupport::ReadStream(plain.Get());
        static_cast<VTPersistSessionManager*>(sessions.get())
            ->ReadWrite(stream, kVTPersistSessionManagerImpl);
        EXPECT_EQ(sessions->GetPassword(kGDocs, WideString("old@example.test")).GetUTF8String(), kPassword);
        EXPECT_EQ(sessions->GetActiveSessionID(kGDocs).GetUTF8String(), kSessionID);
        // The registry was filled straight from a stream, so the workspace is marked as changed to
        // have the restart write it back.
        WorkspaceRef().GetDataBase()->SetModified(kTrue);
    }
    RestartHost();
    EXPECT_FALSE(ContainsText(ReadFile(WorkspaceFile()), kPassword));
    EXPECT_FALSE(ContainsText(ReadFile(WorkspaceFile()), kSessionID));
    EXPECT_EQ(Sessions()->GetActiveSessionID(kGDocs).GetUTF8String(), kSessionID);
}

TEST_F(ModelTest, CredentialsSealedWithAnotherKeyReadEmptyAndTheAccountStays)
{
    LogIn(Sessions());
    // The host stops first, so its last save is sealed with the old key; only then is that key
    // removed.
    Host::Runtime::Stop();
    const std::string key = Platform::DataProtectionKeyPath();
    ASSERT_EQ(std::remove(key.c_str()), 0);
    {
        // Another user's (or machine's) key: the stored values cannot be opened.
        std::vector<uint8> other;
        // With the key file gone, sealing a single byte makes a new key. The sealed result itself
        // is not used.
        ASSERT_TRUE(Platform::ProtectData(reinterpret_cast<const uint8*>("x"), 1, other));
    }
    DebugCapture output;
    StartHost();
    InterfacePtr<IVeltroSessionManager> sessions = Sessions();
    // The account is stored unsealed, so the entry survives even though its secrets read as empty.
    EXPECT_EQ(sessions->CountAccounts(kGDocs), 1u);
    EXPECT_TRUE(sessions->GetPassword(kGDocs, WideString("user@example.test")).IsEmpty());
    EXPECT_TRUE(sessions->GetActiveSessionID(kGDocs).IsEmpty());
    EXPECT_NE(output.All().find("could not be unprotected"), std::string::npos);
}

TEST_F(ModelTest, WithoutAUsableKeyNothingSecretIsSaved)
{
    const std::string key = Platform::DataProtectionKeyPath();
    std::vector<uint8> made;
    // This call makes sure that a key file exists before its mode is changed.
    ASSERT_TRUE(Platform::ProtectData(reinterpret_cast<const uint8*>("x"), 1, made));
    ASSERT_EQ(::chmod(key.c_str(), 0644), 0) << "a key others can read is refused";
    DebugCapture output;
    LogIn(Sessions());
    std::string problem;
    // The save as a whole succeeds: secrets that cannot be sealed are left out and reported, and
    // do not turn into a failed save.
    ASSERT_TRUE(fRuntime->SaveWorkspace(problem)) << problem;
    const std::vector<uint8> bytes = ReadFile(WorkspaceFile());
    EXPECT_FALSE(ContainsText(bytes, kPassword));
    EXPECT_FALSE(ContainsText(bytes, kSessionID));
    EXPECT_NE(output.All().find("could not be protected"), std::string::npos);
    EXPECT_EQ(output.All().find(kPassword), std::string::npos);
}
// The key refused (readable by others) for a while, then right again.
TEST_F(ModelTest, CredentialsThatCannotBeOpenedOrSealedForAWhileAreKeptAndOnlyANewValueReplacesThem)
{
    const WideString user("user@example.test"), other("other@example.test");
    LogIn(Sessions());
    Sessions()->SetPassword(kGDocs, other, WideString("old"));
    RestartHost();
    const std::string key = Platform::DataProtectionKeyPath();
    // Fetches the manager anew on each call because the host restarts in between. It checks the
    // first account alone, since the second one's password is changed along the way.
    auto expectStored = [&](const char* when)
    {
        InterfacePtr<IVeltroSessionManager> sessions = Sessions();
        EXPECT_EQ(sessions->GetPassword(kGDocs, user).GetUTF8String(), kPassword) << when;
        EXPECT_EQ(sessions->GetActiveSessionID(kGDocs).GetUTF8String(), kSessionID) << when;
    };

    // Refused for a whole host session: nothing opens, the untouched values are saved as read.
    ASSERT_EQ(::chmod(key.c_str(), 0644), 0);
    {
        DebugCapture output;
        RestartHost();
        InterfacePtr<IVeltroSessionManager> sessions = Sessions();
        EXPECT_TRUE(sessions->GetPassword(kGDocs, user).IsEmpty());
        EXPECT_TRUE(sessions->GetActiveSessionID(kGDocs).IsEmpty());
        EXPECT_EQ(sessions->GetActiveAccount(kGDocs), user);
        sessions->SetPassword(kGDocs, other, WideString("new"));
        // Stopping inside the block keeps the capture listening while the save tries to seal the
        // new value.
        Host::Runtime::Stop();
        EXPECT_NE(output.All().find("could not be protected"), std::string::npos) << "the new value";
    }
    ASSERT_EQ(::chmod(key.c_str(), 0600), 0);
    StartHost();
    expectStored("after a session without the key");
    EXPECT_TRUE(Sessions()->GetPassword(kGDocs, other).IsEmpty()) << "replaced by a value that could not be saved";

    // Refused only while saving: what was read is written back as it was.
    ASSERT_EQ(::chmod(key.c_str(), 0644), 0);
    // Nothing changed in this session, so the mark is what forces a save while the key is refused.
    WorkspaceRef().GetDataBase()->SetModified(kTrue);
    Host::Runtime::Stop();
    ASSERT_EQ(::chmod(key.c_str(), 0600), 0);
    StartHost();
    expectStored("after a save without the key");
}
} // namespace
