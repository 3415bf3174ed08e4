/*
 * Checks that the plug-in's small data records keep, store and announce what they are given, and
 * that stored bytes have a fixed layout. ReadWriteRemoteAsset both writes and reads, so the tests
 * compare its output with bytes put together by hand, then feed it damaged copies of its own
 * output. The damage tests reset the allocation counter right before a read and check the largest
 * allocation after it, so a count taken on trust from the data shows even when the read fails.
 * FullRecord supplies the sample record for saving, layout and damage alike.
 */
#include <gtest/gtest.h>

#include <climits>

#include "IK2ServiceRegistry.h"
#include "IObjectModel.h"
#include "ModelFixture.h"
#include "LargestAllocation.h"
#include "model/IVeltroRemoteAssetData.h"
#include "model/IVeltroURIListData.h"
#include "model/IVeltroUTF8StringData.h"
#include "model/IVeltroUserData.h"
#include "model/VTRemoteAssetStream.h"
#include "text/StoryContentImpl.h"

namespace
{
using ModelSupport::Bytes;

const ClassID kGDocs = kVTGDocsRemoteServiceBoss;

// Made anew on each call, so a test can change its copy and still compare with the original. The
// layout test repeats these values as literals, so change both together.
VTRemoteAsset FullRecord()
{
    VTRemoteAsset record;
    record.type = VTRemoteAsset::kSpreadsheet;
    record.resourcePath = "spreadsheet:1AbC?gid=7";
    record.providerID = "VTGDocs";
    record.account = "user@example.test";
    record.query = "name=Q%26A&trashed=1";
    // The euro sign is three bytes in UTF-8 but one UTF-16 unit, so a mix-up of byte and unit
    // counts shows: 10 bytes against 8 units.
    record.title = WideString("Budget \xE2\x82\xAC");
    record.provider = WideString("Google Docs");
    // Both times need more than 32 bits and differ in their low digits, so a cut or exchanged
    // value is noticed.
    record.created = 133000000000000000ULL;
    record.lastModified = 133000000012345678ULL;
    record.stamp = WideString("r9#fp=sheet1:00ff00ff00ff00ff");
    record.size = 4096;
    record.parents = {"folderA", "folderB"};
    record.modifiedByName = WideString("Ann");
    record.modifiedByEmail = WideString("ann@example.test");
    record.createdBy = {{WideString("Bo"), WideString("bo@example.test")},
                        {WideString("Cy"), WideString("cy@example.test")}};
    record.editURL = "https://docs.google.com/spreadsheets/d/1AbC/edit#gid=7";
    record.trashed = true;
    return record;
}

TEST_F(ModelTest, RemoteRecordsOfADocumentSurviveSavingAndReopening)
{
    Host::Database* document = NewDocument();
    const UID uid = document->NewUID(kVTRemoteRecordBoss);
    ASSERT_TRUE(uid.IsValid());
    {
        // This scope releases the interfaces before SaveAndReopen closes the document they belong
        // to.
        InterfacePtr<IVeltroUserData> user(document, uid, IID_IVELTROUSERDATA);
        InterfacePtr<IVeltroRemoteAssetData> asset(document, uid, IID_IVELTROREMOTEASSETDATA);
        ASSERT_TRUE(user && asset);
        user->Set(kGDocs, WideString("user@example.test"));
        asset->Set(FullRecord());
    }
    // The UID stays the same in the saved file, so it finds the record again; the old document
    // pointer is no longer usable.
    Host::Database* reopened = SaveAndReopen(document, "records.vtdoc");
    InterfacePtr<IVeltroUserData> user(reopened, uid, IID_IVELTROUSERDATA);
    InterfacePtr<IVeltroRemoteAssetData> asset(reopened, uid, IID_IVELTROREMOTEASSETDATA);
    ASSERT_TRUE(user && asset);
    EXPECT_EQ(user->GetServiceID(), kGDocs);
    EXPECT_EQ(user->GetAccount().GetUTF8String(), "user@example.test");
    EXPECT_TRUE(asset->Get() == FullRecord());

    // Clear makes IsEmpty true while the title stays, so IsEmpty can't be judged from the fields.
    asset->Clear();
    EXPECT_TRUE(asset->IsEmpty());
    EXPECT_EQ(asset->Get().title, FullRecord().title) << "Clear keeps the fields";
    // This also needs opening and reading the document to leave it unmodified, since nothing
    // resets the flag here.
    EXPECT_FALSE(reopened->IsModified()) << "Clear is no stored change";
}

TEST_F(ModelTest, StoredUserDataMarksAndBroadcastsEveryChangeEvenToTheSameValues)
{
    Host::Database* document = NewDocument();
    const UID uid = document->NewUID(kVTRemoteRecordBoss);
    InterfacePtr<IVeltroUserData> user(document, uid, IID_IVELTROUSERDATA);
    InterfacePtr<IVeltroRemoteAssetData> asset(document, uid, IID_IVELTROREMOTEASSETDATA);
    Observe(UIDRef(document, uid), {IID_IVELTROUSERDATA, IID_IVELTROREMOTEASSETDATA});
    // The observer's log line for this record: class number, slash, protocol number, then "by"
    // with nothing after it.
    const std::string userChange = "Update " + std::to_string(kVTRemoteRecordBoss.Get()) + "/" +
                                   std::to_string(IID_IVELTROUSERDATA.Get()) + " by";
    // The second round sets the same values again. Flag and log are reset each time, so a Set that
    // skipped equal values would fail there.
    for (int i = 0; i < 2; ++i)
    {
        document->SetModified(kFalse);
        Log().clear();
        user->Set(kGDocs, WideString("a"));
        EXPECT_TRUE(document->IsModified());
        EXPECT_EQ(Log(), std::vector<std::string>{userChange});
    }
    Log().clear();
    asset->Set(VTRemoteAsset());
    EXPECT_EQ(Log(), std::vector<std::string>{"Update " + std::to_string(kVTRemoteRecordBoss.Get()) + "/" +
                                              std::to_string(IID_IVELTROREMOTEASSETDATA.Get()) + " by"});

    // The service's active account, or none.
    Sessions()->SetSession(kGDocs, WideString("active@example.test"), WideString("pw"), WideString("s"), 0);
    // SetServiceID takes no account; it looks up the one set in the session manager just above,
    // which replaces the "a" stored before.
    user->SetServiceID(kGDocs);
    EXPECT_EQ(user->GetAccount().GetUTF8String(), "active@example.test");
    // No session was set for this class, so the account becomes empty instead of keeping the
    // previous one, and the service ID is still stored.
    user->SetServiceID(ClassID(0x139977));
    EXPECT_TRUE(user->GetAccount().IsEmpty());
    EXPECT_EQ(user->GetServiceID(), ClassID(0x139977));
}

TEST_F(ModelTest, TheRemoteAssetStreamHasItsFieldsInOrder)
{
    // Every field distinct, so that two fields of one type exchanged show.
    VTRemoteAsset record = FullRecord();
    Bytes written;
    ASSERT_TRUE(ReadWriteRemoteAsset(written.Stream(), record));
    // Built from literals, not from the record, so a field moved or stored in another width in
    // ReadWriteRemoteAsset shows as a difference. Each list is a count followed by its items; a
    // creator is two wide strings, so the count 2 stands before four of them.
    Bytes expected;
    expected.Int32(VTRemoteAsset::kSpreadsheet)
        .Text("spreadsheet:1AbC?gid=7")
        .Text("VTGDocs")
        .Text("user@example.test")
        .Text("name=Q%26A&trashed=1")
        .Wide("Budget \xE2\x82\xAC")
        .Wide("Google Docs")
        .Int64(133000000000000000LL)
        .Int64(133000000012345678LL)
        .Wide("r9#fp=sheet1:00ff00ff00ff00ff")
        .Int64(4096)
        .Int32(2)
        .Text("folderA")
        .Text("folderB")
        .Wide("Ann")
        .Wide("ann@example.test")
        .Int32(2)
        .Wide("Bo")
        .Wide("bo@example.test")
        .Wide("Cy")
        .Wide("cy@example.test")
        .Text("https://docs.google.com/spreadsheets/d/1AbC/edit#gid=7")
        .Int16(1);
    EXPECT_EQ(written.Get(), expected.Get());

    // The empty record: type, four empty texts, two empty wide strings, two times not set,
    // stamp, size, parents count, two wide strings, creators count, edit URL, trashed.
    VTRemoteAsset empty;
    empty.type = VTRemoteAsset::kTextDocument;
    Bytes emptyWritten;
    ASSERT_TRUE(ReadWriteRemoteAsset(emptyWritten.Stream(), empty));
    Bytes emptyExpected;
    // The leading 2 is kTextDocument. A time that isn't set is stored as -1, not 0, while empty
    // texts and lists are a zero count. The whole record takes 28 + 50 = 78 bytes.
    emptyExpected.Int32(2).Int32(0).Int32(0).Int32(0).Int32(0).Int32(0).Int32(0);
    emptyExpected.Int64(-1).Int64(-1).Int32(0).Int64(0).Int32(0).Int32(0).Int32(0).Int32(0).Int32(0).Int16(0);
    EXPECT_EQ(emptyWritten.Get(), emptyExpected.Get());
}

TEST_F(ModelTest, DamagedRemoteAssetDataLeavesTheRecordAndAllocatesNothingUnbounded)
{
    Bytes full;
    VTRemoteAsset record = FullRecord();
    ReadWriteRemoteAsset(full.Stream(), record);
    const std::vector<uint8> sound = full.Get();
    // Returns a copy of the sound bytes with four of them overwritten, low byte first: -1 becomes
    // FF FF FF FF. An offset too near the end leaves the copy as it was, and the case would then
    // fail because the read succeeds.
    auto withInt32At = [&](size_t offset, int32 value)
    {
        std::vector<uint8> bytes = sound;
        const uint32 bits = static_cast<uint32>(value);
        const uint8 little[4] = {static_cast<uint8>(bits), static_cast<uint8>(bits >> 8),
                                 static_cast<uint8>(bits >> 16), static_cast<uint8>(bits >> 24)};
        if (offset + 4 <= bytes.size())
            std::copy(little, little + 4, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return bytes;
    };
    // Adds up what is stored before the count of parents: the type, four texts, two wide strings,
    // two times of 8 bytes, the stamp and the size. For this record that is 4 + 26 + 11 + 21 + 24
    // + 20 + 26 + 16 + 62 + 8 = 218. A field added before the parents must be added here too, or
    // the damage lands elsewhere.
    const size_t parentsCount =
        4 + (4 + record.resourcePath.size()) + (4 + record.providerID.size()) + (4 + record.account.size()) +
        (4 + record.query.size()) + (4 + 2 * record.title.NumUTF16TextChars()) +
        (4 + 2 * record.provider.NumUTF16TextChars()) + 16 + (4 + 2 * record.stamp.NumUTF16TextChars()) + 8;
    std::vector<uint8> badTrashed = sound;
    // The trashed word is the last two bytes with the low byte first, so this turns the stored 1
    // into 2.
    badTrashed[badTrashed.size() - 2] = 2;
    // Offset 4 is the length of the first text, right after the type. The short case loses half of
    // the trashed word, so all the fields before it are sound and the record must still be left
    // alone.
    const struct
    {
        const char* name;
        std::vector<uint8> bytes;
    } cases[] = {
        {"a text longer than the data", withInt32At(4, INT32_MAX)},
        {"a negative text length", withInt32At(4, -1)},
        {"a list count far beyond the data", withInt32At(parentsCount, INT32_MAX)},
        {"a negative list count", withInt32At(parentsCount, -3)},
        {"a trashed word other than 0 or 1", badTrashed},
        {"cut short", std::vector<uint8>(sound.begin(), sound.end() - 1)},
        {"nothing", {}},
    };
    for (const auto& c : cases)
    {
        // A title set beforehand shows whether a failed read has touched the caller's record.
        VTRemoteAsset kept;
        kept.title = WideString("kept");
        InterfacePtr<IPMStream> stream = ModelSupport::ReadStream(c.bytes);
        // Reset after the stream is made, so that the read alone is measured. The limit is 1 MiB,
        // whereas room for INT32_MAX bytes would be about 2 GiB.
        ResetLargestAllocation();
        EXPECT_FALSE(ReadWriteRemoteAsset(stream, kept)) << c.name;
        EXPECT_LE(LargestAllocation(), 1u << 20) << c.name;
        EXPECT_EQ(kept.title.GetUTF8String(), "kept") << c.name;
    }
    // The undamaged bytes must still read, which shows that the cases above fail because of their
    // damage.
    VTRemoteAsset read;
    InterfacePtr<IPMStream> stream = ModelSupport::ReadStream(sound);
    EXPECT_TRUE(ReadWriteRemoteAsset(stream, read));
    EXPECT_TRUE(read == record);
}

// A story's stored text names how many paragraphs, runs and table cells follow: a count that
// the data left cannot hold is damage, refused before room is made for it.
TEST_F(ModelTest, DamagedStoryTextIsRefusedWithoutRoomForCountsBeyondTheData)
{
    Host::Database* document = NewDocument("Damaged");
    InterfacePtr<IStoryContent> content(document, document->NewUID(kTextStoryBoss), IID_ISTORYCONTENT);
    // ReadWrite is called on the implementation class, so that the test can feed it any bytes
    // without going through a document file.
    auto* impl = dynamic_cast<Host::StoryContentImpl*>(content.get());
    ASSERT_NE(impl, nullptr);
    // Each case claims 1 << 24 = 16,777,216 items, the table as 4096 x 4096, in at most 22 bytes.
    // The zeros before the later counts stand for an empty string and, in the table case, for no
    // runs, so the reader gets as far as the count in question.
    const struct
    {
        const char* name;
        std::vector<uint8> bytes;
    } cases[] = {
        {"16 million paragraphs in 12 bytes", Bytes().Int32(1 << 24).Int32(0).Int32(0).Get()},
        {"16 million runs", Bytes().Int32(1).Int32(0).Int32(1 << 24).Int64(0).Get()},
        {"a table of 4096 x 4096 cells", Bytes().Int32(1).Int32(0).Int32(0).Int16(1).Int32(4096).Int32(4096).Get()},
    };
    for (const auto& c : cases)
    {
        InterfacePtr<IPMStream> stream = ModelSupport::ReadStream(c.bytes);
        ResetLargestAllocation();
        // No result is checked here; a refusal is seen by the content staying without paragraphs.
        impl->ReadWrite(stream, kStoryContentImpl);
        EXPECT_LE(LargestAllocation(), 1u << 20) << c.name;
        EXPECT_TRUE(content->GetParagraphs().empty()) << c.name;
    }
    // One paragraph with one run and a one-cell table still reads.
    Bytes sound;
    // Read into the same object that refused the three cases, so this also shows that a refusal
    // leaves it usable.
    sound.Int32(1).Wide("").Int32(1).Wide("Text").Wide("").Wide("").Int64(0).Wide("").Wide("").Wide("").Int32(0);
    sound.Int16(1).Int32(1).Int32(1).Int32(0).Int16(0);
    InterfacePtr<IPMStream> stream = ModelSupport::ReadStream(sound.Get());
    impl->ReadWrite(stream, kStoryContentImpl);
    ASSERT_EQ(content->GetParagraphs().size(), 1u);
    // at(0) throws when there are no runs, which fails the test instead of reading past the end.
    EXPECT_EQ(content->GetParagraphs()[0].runs.at(0).text.GetUTF8String(), "Text");
    ASSERT_TRUE(content->GetParagraphs()[0].table);
    EXPECT_EQ(content->GetParagraphs()[0].table->cells.size(), 1u);
}

TEST_F(ModelTest, TheSmallRecordsKeepExactlyWhatTheyAreGiven)
{
    InterfacePtr<IVeltroUTF8StringData> text(static_cast<IVeltroUTF8StringData*>(
        CreateObject(kVTRemoteAssetStreamBoss, IID_IVELTROUTF8STRINGDATA)));
    ASSERT_TRUE(text);
    // A zero byte in the middle and a byte that is never valid UTF-8: the record must go by the
    // given length of 4 and must not check or convert the bytes.
    const char bytes[] = {'a', '\0', 'b', '\xFF'};
    text->Set(bytes, sizeof bytes);
    EXPECT_EQ(text->Get(), std::string(bytes, sizeof bytes));
    // A length of 0 empties the text even though the pointer is valid.
    text->Set(bytes, 0);
    EXPECT_TRUE(text->Get().empty());

    // Asked from the same object as the text, so this class must carry both interfaces.
    InterfacePtr<IVeltroRemoteAssetData> asset(text, IID_IVELTROREMOTEASSETDATA);
    ASSERT_TRUE(asset);
    EXPECT_TRUE(asset->IsEmpty());
    // This constructor makes a folder record, and its last argument becomes the title.
    asset->Set(VTRemoteAsset("Google Docs", "VTGDocs", "", "My Drive"));
    EXPECT_FALSE(asset->IsEmpty());
    EXPECT_EQ(asset->Get().type, VTRemoteAsset::kFolder);
    EXPECT_EQ(asset->Get().title.GetUTF8String(), "My Drive");

    // The URI list belongs to the UI plug-in's drag data; the core's implementation is made
    // on a class of the test's.
    Host::ObjectModel& model = fRuntime->Objects();
    const ClassID dragData{0x7D0210};
    ASSERT_TRUE(
        model.DefineClass({dragData,
                           kInvalidClass,
                           ModelSupport::kResponderPlugInID,
                           "drag data",
                           {{IID_IVELTROURILISTDATA, kVTURIListDataImpl, ModelSupport::kResponderPlugInID}}},
                          nullptr));
    InterfacePtr<IVeltroURIListData> uris(
        static_cast<IVeltroURIListData*>(CreateObject(dragData, IID_IVELTROURILISTDATA)));
    ASSERT_TRUE(uris);
    uris->Append(URI(WideString("VTGDocs://a@/document:1")));
    uris->Append(URI(WideString("VTGDocs://a@/document:2")));
    ASSERT_EQ(uris->Count(), 2);
    EXPECT_EQ(uris->At(1).GetURI().GetUTF8String(), "VTGDocs://a@/document:2");
    // The values just outside both ends of a list of two, and the extremes of int32. Each must
    // give an empty URI.
    for (const int32 outside : {-1, 2, INT32_MIN, INT32_MAX})
        EXPECT_TRUE(uris->At(outside).GetURI().IsEmpty()) << "index " << outside;
    uris->Clear();
    EXPECT_EQ(uris->Count(), 0);
    // Index 0 was valid before Clear and is now outside the list.
    EXPECT_TRUE(uris->At(0).GetURI().IsEmpty());
}

TEST_F(ModelTest, TheRemoteServiceBossIsARemoteDocumentService)
{
    InterfacePtr<IK2ServiceRegistry> services(GetExecutionContextSession(), IID_IK2SERVICEREGISTRY);
    // Asserted, because the queries below ask for index 0 and need exactly one provider to be
    // there.
    ASSERT_EQ(services->GetServiceProviderCount(kVTRemoteAssetService), 1);
    EXPECT_EQ(services->GetNthServiceProviderID(kVTRemoteAssetService, 0), kVTGDocsRemoteServiceBoss);
    InterfacePtr<IK2ServiceProvider> provider(services->QueryNthServiceProvider(kVTRemoteAssetService, 0));
    PMString name;
    provider->GetName(&name);
    EXPECT_EQ(name.GetUTF8String(), "1399RA") << "a key, translated when shown";
    // The name must be marked translatable as well, since the key itself would otherwise be shown
    // as the name.
    EXPECT_TRUE(name.GetTranslatable());
}
} // namespace
