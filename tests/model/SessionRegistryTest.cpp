/*
 * Tests the registry of accounts per remote service, from log-in and lookup to its stored form. It
 * has two tables: sorted rows with password, session and remember flag, and the active account of
 * each service. An operation can change one and leave the other, so the tests check both. Changes
 * made through SetSession are announced by a signal and broadcasts, which the fixture's log
 * collects as text; the tests empty the log after their preparations. For stored data the tests
 * call ReadWrite directly with bytes built by hand, which gets damaged and older forms in.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "CContentIteratorRegister.h"
#include "IK2ServiceRegistry.h"
#include "LargestAllocation.h"
#include "ModelFixture.h"
#include "model/VTPersistSessionManager.h"
#include "model/VTProtectedCredential.h"

namespace
{
using ModelSupport::Bytes;

const ClassID kGDocs = kVTGDocsRemoteServiceBoss;
// Has to sort after kGDocs: the lookup test expects alice of kGDocs to be found before amy of this
// service.
const ClassID kOther{0x139950};

WideString W(const char* text)
{
    return WideString(text);
}

// This and Broadcast rebuild the wording of the fixture's log from the IDs, so a change to the
// log's text has to be made here too.
std::string Signal()
{
    return "Respond " + std::to_string(kVTSessionChangedSignalResponderService.Get());
}
std::string Broadcast(PMIID protocol, uint32 change = 0)
{
    return "Update " + std::to_string(change) + "/" + std::to_string(protocol.Get()) + " by";
}
const std::string kActive = Broadcast(IID_IVTACTIVEACCOUNTPROTOCOL);
const std::string kSession = Broadcast(IID_IVTSESSIONPROTOCOL);

// The interface does not offer the tables or ReadWrite to the tests. The cast relies on Sessions()
// handing out this implementation.
VTPersistSessionManager& Impl(IVeltroSessionManager* sessions)
{
    return *static_cast<VTPersistSessionManager*>(sessions);
}

// "account:password:session:remember" for each row of the service, in table order.
std::string Rows(IVeltroSessionManager* sessions, ClassID service = kGDocs)
{
    // For example, "A:::0 B:pb:s2:0" is a row A with no password, no session and no flag, followed
    // by a row B with password pb and session s2 that is not remembered.
    std::string rows;
    for (const VTSessionRecord& row : Impl(sessions).Sessions())
        if (row.service == service)
            rows += (rows.empty() ? "" : " ") + row.account.GetUTF8String() + ":" +
                    row.password.Value().GetUTF8String() + ":" + row.sessionID.Value().GetUTF8String() + ":" +
                    std::to_string(row.remember);
    return rows;
}

struct Step
{
    char kind; // 'S' SetSession, 'P' SetPassword
    const char* account;
    const char* password;
    const char* session;
    // With -1 an existing row keeps its stored password and flag, and the password passed in is
    // ignored. A new row has nothing to keep, so it takes the password and gets the flag 0.
    int32 remember;

    void Run(IVeltroSessionManager* sessions) const
    {
        // A 'P' step does not use session or remember, so those fields of the row are fillers.
        if (kind == 'P')
            sessions->SetPassword(kGDocs, W(account), W(password));
        else
            sessions->SetSession(kGDocs, W(account), W(password), W(session), remember);
    }
};

TEST_F(ModelTest, SetSessionUpsertsRowsMovesTheActiveAccountAndAnnouncesEveryChangeOfEither)
{
    struct Case
    {
        const char* name;
        std::vector<Step> before;
        Step call;
        const char* rows;
        const char* active;
        std::vector<std::string> events;
    };
    const Step loginA{'S', "A", "pw", "s1", 1};
    // The events come in a fixed order: the signal, then the active account's broadcast if the
    // active account changed, then the session's. A relog-in of A moves no active entry and so
    // gives the signal and kSession. When B takes over, A's row stays but loses password, session
    // and flag, which makes "A:::0". A call can also change the table in silence: the empty set
    // for X adds "X:::0" without an event, and SetPassword drops the session and flag of A.
    const Case cases[] = {
        {"first log-in", {}, loginA, "A:pw:s1:1", "A", {Signal(), kActive, kSession}},
        {"relog-in keeps the stored password and flag",
         {loginA},
         {'S', "A", "other", "s2", -1},
         "A:pw:s2:1",
         "A",
         {Signal(), kSession}},
        {"relog-in of an unknown account",
         {},
         {'S', "B", "pb", "s1", -1},
         "B:pb:s1:0",
         "B",
         {Signal(), kActive, kSession}},
        {"another account takes over",
         {loginA},
         {'S', "B", "pb", "s2", 0},
         "A:::0 B:pb:s2:0",
         "B",
         {Signal(), kActive, kSession}},
        {"the same session again", {loginA}, loginA, "A:pw:s1:1", "A", {}},
        {"log-out keeps the account active while a password is stored",
         {loginA},
         {'S', "A", "pw", "", 1},
         "A:pw::1",
         "A",
         {Signal(), kSession}},
        {"log-out without a password ends the active entry",
         {loginA},
         {'S', "A", "", "", 0},
         "A:::0",
         "",
         {Signal(), kActive, kSession}},
        {"an empty set for another account ends the active entry and its session",
         {loginA},
         {'S', "X", "", "", 0},
         "A:::0 X:::0",
         "",
         {Signal(), kActive, kSession}},
        {"a password-only set for another account moves the active entry",
         {loginA},
         {'S', "X", "px", "", 0},
         "A:::0 X:px::0",
         "X",
         {Signal(), kActive, kSession}},
        {"a password-only set takes over an active account that has no session",
         {{'S', "A", "pw", "", 1}},
         {'S', "X", "px", "", 0},
         "A:::0 X:px::0",
         "X",
         {Signal(), kActive, kSession}},
        {"a password without a session makes the account active",
         {},
         {'S', "A", "pw", "", 1},
         "A:pw::1",
         "A",
         {Signal(), kActive, kSession}},
        {"an empty set for an unknown account with no active one", {}, {'S', "X", "", "", 0}, "X:::0", "", {}},
        {"the same password-only set again", {{'S', "A", "pw", "", 1}}, {'S', "A", "pw", "", 1}, "A:pw::1",
         "A", {}},
        {"set password keeps the active account without a session",
         {loginA},
         {'P', "A", "new", "", 0},
         "A:new::0",
         "A",
         {}},
    };
    // Without this the log would lack the two broadcasts, since it hears of the protocols observed
    // here.
    Observe(WorkspaceRef(), {IID_IVTACTIVEACCOUNTPROTOCOL, IID_IVTSESSIONPROTOCOL});
    for (const Case& c : cases)
    {
        InterfacePtr<IVeltroSessionManager> sessions = Sessions();
        ASSERT_TRUE(sessions);
        // No rows, then no active entry without a row.
        sessions->ClearAccounts(true);
        // Needed because ClearAccounts leaves the active table alone. It has to come second: as
        // long as a remembered account still has its row, its active entry would survive the call.
        sessions->ForgetUnremembered();
        for (const Step& step : c.before)
            step.Run(sessions);
        // Drops what the preparing steps announced, so the log holds the events of the tested call
        // alone.
        Log().clear();
        c.call.Run(sessions);
        EXPECT_EQ(Rows(sessions), c.rows) << c.name;
        EXPECT_EQ(sessions->GetActiveAccount(kGDocs).GetUTF8String(), c.active) << c.name;
        EXPECT_EQ(Log(), c.events) << c.name;
    }
}

TEST_F(ModelTest, LookupsFollowTheSortedTableAndAnswerTheEmptyTextWhenNothingIsFound)
{
    InterfacePtr<IVeltroSessionManager> sessions = Sessions();
    sessions->SetSession(kOther, W("zed"), W("p3"), W("s3"), 0);
    sessions->SetSession(kGDocs, W("bob"), W("p2"), W("s2"), 1);
    sessions->SetPassword(kGDocs, W("Bob"), W("p4"));
    // Alice takes over as the active account of kGDocs, which empties bob's session and password.
    // Bob, whose row has just a password, never had a session.
    sessions->SetSession(kGDocs, W("alice"), W("p1"), W("shared"), 1);
    // Gives a second service the same session ID as alice's, so the search below has two rows to
    // choose from.
    sessions->SetSession(kOther, W("amy"), W("p5"), W("shared"), 1);

    ASSERT_EQ(sessions->CountAccounts(kGDocs), 3u);
    // Capital B is 0x42 and small a is 0x61, so Bob comes before alice and bob comes last.
    EXPECT_EQ(sessions->GetNthAccount(kGDocs, 0).GetUTF8String(), "Bob") << "code-unit order, case-sensitive";
    EXPECT_EQ(sessions->GetNthAccount(kGDocs, 1).GetUTF8String(), "alice");
    EXPECT_EQ(sessions->GetNthAccount(kGDocs, 2).GetUTF8String(), "bob");
    // One past the end and -1 both give an empty text, so a caller can pass an index without
    // checking it against the count first.
    EXPECT_TRUE(sessions->GetNthAccount(kGDocs, 3).IsEmpty());
    EXPECT_TRUE(sessions->GetNthAccount(kGDocs, -1).IsEmpty());
    EXPECT_EQ(sessions->GetPassword(kGDocs, W("Bob")).GetUTF8String(), "p4");
    EXPECT_TRUE(sessions->GetPassword(kGDocs, W("carol")).IsEmpty());
    EXPECT_TRUE(sessions->GetSessionID(kGDocs, W("bob")).IsEmpty()) << "bob was taken over by alice";
    EXPECT_EQ(sessions->GetActiveSessionID(kGDocs).GetUTF8String(), "shared");
    EXPECT_EQ(sessions->GetActiveAccount(kOther).GetUTF8String(), "amy");
    // The first row in table order (service ID first) with the session, of any service.
    EXPECT_EQ(sessions->FindAccountBySessionID(W("shared")).GetUTF8String(), "alice");
    // The empty text is searched for like any other session ID, so it finds a row instead of
    // answering that there is none. Bob is the first row in order without a session; a caller with
    // an empty ID has to expect an account here.
    EXPECT_EQ(sessions->FindAccountBySessionID(W("")).GetUTF8String(), "Bob")
        << "the first row without a session";
    EXPECT_TRUE(sessions->FindAccountBySessionID(W("unknown")).IsEmpty());
}

TEST_F(ModelTest, RemovingClearingAndForgettingChangeOnlyWhatTheySayAndMarkOnlyChanges)
{
    InterfacePtr<IVeltroSessionManager> sessions = Sessions();
    IDataBase* workspace = WorkspaceRef().GetDataBase();
    // The three accounts cover the cases below: a is active and remembered, b is active and not
    // remembered, and c has a password but no session.
    sessions->SetSession(kGDocs, W("a"), W("pa"), W("sa"), 1);
    sessions->SetSession(kOther, W("b"), W("pb"), W("sb"), 0);
    sessions->SetPassword(kOther, W("c"), W("pc"));

    // The preparing calls have marked the workspace; resetting the flag makes the next check speak
    // for RemoveAccount alone.
    workspace->SetModified(kFalse);
    sessions->RemoveAccount(kGDocs, W("missing"));
    EXPECT_FALSE(workspace->IsModified()) << "nothing removed, nothing marked";

    Log().clear();
    sessions->ForgetUnremembered();
    EXPECT_TRUE(workspace->IsModified());
    EXPECT_EQ(Rows(sessions, kGDocs), "a:pa:sa:1") << "remembered";
    // b loses its password and session but keeps its row. c is not remembered either, yet it has
    // no session and its password stays.
    EXPECT_EQ(Rows(sessions, kOther), "b:::0 c:pc::0");
    EXPECT_EQ(sessions->GetActiveAccount(kGDocs).GetUTF8String(), "a");
    EXPECT_TRUE(sessions->GetActiveAccount(kOther).IsEmpty());
    EXPECT_TRUE(Log().empty()) << "no notification";
    workspace->SetModified(kFalse);
    sessions->ForgetUnremembered();
    EXPECT_FALSE(workspace->IsModified()) << "nothing left to forget";

    // With false the rows, their sessions and their flags stay and just the passwords go; with
    // true, further down, the rows themselves are removed.
    sessions->ClearAccounts(false);
    EXPECT_EQ(Rows(sessions, kGDocs), "a::sa:1");
    EXPECT_EQ(Rows(sessions, kOther), "b:::0 c:::0");
    sessions->RemoveAccount(kOther, W("b"));
    EXPECT_EQ(Rows(sessions, kOther), "c:::0");
    // An empty account name is not looked up as a name. It removes all rows, those of other
    // services too, in spite of the service passed in.
    sessions->RemoveAccount(kGDocs, W(""));
    EXPECT_EQ(sessions->CountAccounts(kGDocs) + sessions->CountAccounts(kOther), 0u) << "every service";
    EXPECT_EQ(sessions->GetActiveAccount(kGDocs).GetUTF8String(), "a") << "the active table stays";
    workspace->SetModified(kFalse);
    sessions->ClearAccounts(true);
    // The rows were already gone, so clearing them again changed nothing and must not mark the
    // workspace.
    EXPECT_FALSE(workspace->IsModified());
    sessions->SetSession(kGDocs, W("a"), W(""), W(""), -1);
    EXPECT_TRUE(workspace->IsModified()) << "SetSession marks even when it ends up the same";
}

TEST_F(ModelTest, TheRegistrySurvivesARestartOfTheHost)
{
    {
        // The inner block releases the interface before the host restarts; a pointer kept across
        // the restart would refer to an object of the host that is gone.
        InterfacePtr<IVeltroSessionManager> sessions = Sessions();
        sessions->SetSession(kOther, W("zed"), W("pz"), W("sz"), 1);
        // The flag 0 does not keep the row from being stored: password and session come back after
        // the restart, since forgetting is a step of its own. The account and password contain
        // characters of two and three UTF-8 bytes to show that text beyond ASCII survives.
        sessions->SetSession(kGDocs, W("b\xC3\xA9"), W("p\xE2\x82\xAC"), W("s1"), 0);
        sessions->SetPassword(kGDocs, W("a"), W("pa"));
    }
    RestartHost();
    InterfacePtr<IVeltroSessionManager> sessions = Sessions();
    EXPECT_EQ(Rows(sessions, kGDocs), "a:pa::0 b\xC3\xA9:p\xE2\x82\xAC:s1:0");
    EXPECT_EQ(Rows(sessions, kOther), "zed:pz:sz:1");
    EXPECT_EQ(sessions->GetActiveAccount(kGDocs).GetUTF8String(), "b\xC3\xA9");
    EXPECT_EQ(sessions->GetActiveAccount(kOther).GetUTF8String(), "zed");
}

// A row of the stored form, with the credentials in the older plain form.
void PlainRow(Bytes& bytes, ClassID service, const char* account, const char* password, const char* session,
              int16 remember)
{
    // The fields follow the order in which ReadWrite takes them: service, account, password,
    // session, remember flag. The rows written out by hand below have to keep to the same order.
    ClassID id = service;
    bytes.Stream()->XferID(id);
    bytes.Wide(account).Wide(password).Wide(session).Int16(remember);
}

TEST_F(ModelTest, DamagedStoredRegistriesReadSafely)
{
    struct Case
    {
        const char* name;
        std::vector<uint8> bytes;
        const char* gdocsRows;
        const char* active;
    };
    std::vector<Case> cases;
    {
        Bytes b;
        // No row can be counted by a negative number, so both tables are expected to end up empty.
        b.Int32(-5);
        cases.push_back({"a negative row count", b.Get(), "", ""});
    }
    {
        Bytes b;
        // The count promises over two thousand million rows where one follows. The reader has to
        // stop at the end of the data and may not reserve room for the promised number.
        b.Int32(INT32_MAX);
        PlainRow(b, kGDocs, "a", "pa", "sa", 1);
        cases.push_back(
            {"a row count far beyond the data keeps the rows there are", b.Get(), "a:pa:sa:1", ""});
    }
    {
        Bytes b;
        // The rows arrive as c, a, a, b and come out as a, b, c. Of the two rows for a, the
        // earlier one with "first" stays. The flag 2 of b is read as 1, since any value but 0
        // counts as remembered here.
        b.Int32(4);
        PlainRow(b, kGDocs, "c", "pc", "", 0);
        PlainRow(b, kGDocs, "a", "first", "", 0);
        PlainRow(b, kGDocs, "a", "second", "", 0);
        PlainRow(b, kGDocs, "b", "pb", "sb", 2);
        // Three active entries for two services: the second one for kGDocs repeats its key, so b
        // wins over c. That leaves at most the two entries which the size check at the end of the
        // loop allows.
        b.Int32(3)
            .Int32(static_cast<int32>(kGDocs.Get()))
            .Wide("b")
            .Int32(static_cast<int32>(kGDocs.Get()))
            .Wide("c");
        b.Int32(static_cast<int32>(kOther.Get())).Wide("z");
        cases.push_back({"unsorted and duplicated rows are sorted, the first of each key kept", b.Get(),
                         "a:first::0 b:pb:sb:1 c:pc::0", "b"});
    }
    {
        Bytes b;
        b.Int32(2);
        PlainRow(b, kGDocs, "a", "pa", "", 0);
        ClassID id = kGDocs;
        b.Stream()->XferID(id);
        // The -7 stands where the length of b's password belongs. The row breaks off there and is
        // dropped whole, while the finished row a before it stays.
        b.Wide("b").Int32(-7);
        cases.push_back({"a damaged string ends the rows before it", b.Get(), "a:pa::0", ""});
    }
    {
        Bytes b;
        b.Int32(1);
        ClassID id = kGDocs;
        b.Stream()->XferID(id);
        // The marker takes the place of a plain text's length and is followed by the count of
        // protected bytes. The loop below writes 15 words of 4 bytes each, which makes up the 60.
        b.Wide("a").Int32(kProtectedCredentialMarker).Int32(60);
        for (int i = 0; i < 15; ++i)
            b.Int32(0x5A5A5A5A);
        // These fields must still be read correctly: a value that does not open is skipped by its
        // byte count, so session and flag come out as "sa" and 1, and the final 0 means no active
        // entries.
        b.Wide("sa").Int16(1).Int32(0);
        cases.push_back({"a protected value that does not open is empty", b.Get(), "a::sa:1", ""});
    }
    {
        Bytes b;
        b.Int32(1);
        ClassID id = kGDocs;
        b.Stream()->XferID(id);
        // Here the byte count itself is out of range, so there is no telling where the next field
        // would start, and the row is given up.
        b.Wide("a").Int32(kProtectedCredentialMarker).Int32(INT32_MAX);
        cases.push_back({"a protected value longer than any credential", b.Get(), "", ""});
    }
    for (const Case& c : cases)
    {
        // The registry is not emptied between the cases, so each read has to replace what the case
        // before it left behind.
        InterfacePtr<IVeltroSessionManager> sessions = Sessions();
        InterfacePtr<IPMStream> stream = ModelSupport::ReadStream(c.bytes);
        // Placed right before the read, so that the limit below measures the reading and not the
        // preparations.
        ResetLargestAllocation();
        Impl(sessions).ReadWrite(stream, kVTPersistSessionManagerImpl);
        // The limit is 1,048,576 bytes. A reader that trusted one of the INT32_MAX counts would
        // ask for far more than that in a single piece.
        EXPECT_LE(LargestAllocation(), 1u << 20) << c.name;
        EXPECT_EQ(Rows(sessions), c.gdocsRows) << c.name;
        EXPECT_EQ(sessions->GetActiveAccount(kGDocs).GetUTF8String(), c.active) << c.name;
        EXPECT_LE(Impl(sessions).ActiveAccounts().size(), 2u) << c.name;
    }
}

TEST_F(ModelTest, AStoredValueThatDoesNotOpenIsWrittenBackAsReadUntilANewValueReplacesIt)
{
    std::vector<uint8> sealed;
    // Sixty bytes cycling through 0xA0 to 0xA6, a pattern that Contains can find again in the
    // written form and that does not open as a protected value.
    for (int i = 0; i < 60; ++i)
        sealed.push_back(static_cast<uint8>(0xA0 + i % 7));
    Bytes stored;
    stored.Int32(1);
    ClassID id = kGDocs;
    stored.Stream()->XferID(id);
    stored.Wide("a").Int32(kProtectedCredentialMarker).Int32(60);
    stored.Stream()->XferByte(sealed.data(), 60);
    // Completes the row with an empty session and the flag 1, followed by one active entry, whose
    // service and account come next.
    stored.Wide("").Int16(1).Int32(1);
    stored.Stream()->XferID(id);
    stored.Wide("a");

    InterfacePtr<IVeltroSessionManager> sessions = Sessions();
    // Writes the registry's present state through the same ReadWrite that reads it, so the checks
    // see what would be stored and not just what the getters answer.
    auto written = [&]
    {
        Bytes out;
        Impl(sessions).ReadWrite(out.Stream(), kVTPersistSessionManagerImpl);
        return out.Get();
    };
    InterfacePtr<IPMStream> stream = ModelSupport::ReadStream(stored.Get());
    Impl(sessions).ReadWrite(stream, kVTPersistSessionManagerImpl);
    EXPECT_TRUE(sessions->GetPassword(kGDocs, W("a")).IsEmpty());
    // The password reads as empty but its bytes are not lost. The comparison covers the whole
    // form, so the row's other fields and the active entry have to come back unchanged as well.
    EXPECT_EQ(written(), stored.Get());

    // A log-out that keeps the stored password keeps the account active.
    sessions->SetSession(kGDocs, W("a"), W("ignored"), W(""), -1);
    EXPECT_EQ(sessions->GetActiveAccount(kGDocs).GetUTF8String(), "a");
    EXPECT_TRUE(ModelSupport::Contains(written(), sealed)) << "kept by a relog-in";
    // With a flag of 1 the empty password is a new value and replaces the kept bytes. The account
    // then has neither password nor session, so its active entry ends too.
    sessions->SetSession(kGDocs, W("a"), W(""), W(""), 1);
    EXPECT_FALSE(ModelSupport::Contains(written(), sealed)) << "replaced by a new value";
    EXPECT_TRUE(sessions->GetActiveAccount(kGDocs).IsEmpty());
}

TEST_F(ModelTest, TheIteratorRegisterReportsTheRegistryAndPassesItsDataThrough)
{
    InterfacePtr<IK2ServiceRegistry> services(GetExecutionContextSession(), IID_IK2SERVICEREGISTRY);
    ASSERT_TRUE(services);
    // Goes through the service registry instead of creating the boss directly, which also shows
    // that the boss is registered for this service.
    InterfacePtr<IK2ServiceProvider> registered(
        services->QueryServiceProviderByClassID(kContentIteratorRegisterService, kVTIteratorRegisterBoss));
    InterfacePtr<IContentIteratorRegister> iterators(registered, IID_ICONTENTITERATORREGISTER);
    ASSERT_TRUE(iterators);
    EXPECT_EQ(iterators->CountImplementations(), 1);
    EXPECT_EQ(iterators->GetNthImplementation(0), kVTPersistSessionManagerImpl);
    EXPECT_EQ(iterators->CountClasses(), 0);
    const std::vector<uint8> bytes{1, 2, 3, 4};
    InterfacePtr<IPMStream> stream = ModelSupport::ReadStream(bytes);
    // The caller owns the iterator that is returned. The stream is declared before it and so is
    // destroyed after it.
    std::unique_ptr<IContentIterator> reader(
        iterators->NewImplementationReadIterator(kVTPersistSessionManagerImpl, 3, stream));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetImplementation(), kVTPersistSessionManagerImpl);
    EXPECT_EQ(reader->GetVersion(), 3);
    // Compared by address: the iterator has to pass on the very stream it was given, and the four
    // bytes in it are not read here.
    EXPECT_EQ(reader->GetStream(), stream.get());
    std::unique_ptr<IContentIterator> writer(
        iterators->NewImplementationWriteIterator(kVTPersistSessionManagerImpl, stream));
    ASSERT_TRUE(writer);
    EXPECT_EQ(writer->GetStream(), stream.get());
    // It sits on its own boss: queries reach the boss's other interfaces.
    InterfacePtr<IK2ServiceProvider> provider(iterators, IID_IK2SERVICEPROVIDER);
    EXPECT_TRUE(provider);
}
} // namespace
