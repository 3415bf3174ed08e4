/*
 * Checks what databases write to disk and read back: documents, the session workspace, single
 * implementations and strings. The round-trip tests fill an object, save it, close the document or
 * restart the host, open the file again and compare with a description taken beforehand. Other
 * tests offer damaged bytes, devices, links or files already in use and expect an error code
 * together with a reason. Files in the scratch folder carry the state from one run of the host to
 * the next, while Database pointers end with their document or runtime and are fetched anew.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include "IDataBase.h"
#include "IDocument.h"
#include "IPMPersist.h"
#include "IPMStream.h"
#include "ISession.h"
#include "IStoryModificationRecord.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "StreamUtil.h"
#include "database/DataBaseFile.h"
#include "database/Database.h"
#include "objects/Boss.h"
#include "session/DocumentManager.h"
#include "support/HostFixture.h"

using namespace HostTest;

namespace
{
class Persistence : public HostFixture
{
protected:
    // A document with one test object whose values are all set; its UID.
    UID MakeFilledObject(Host::Database* document)
    {
        const UID uid = document->NewUID(kTestObjectBoss);
        InterfacePtr<ITestValues> values(document, uid, IID_ITESTVALUES);
        // The values are picked to expose lossy storage. The large negative number does not fit in
        // 32 bits, the euro sign takes three bytes in UTF-8 but one UTF-16 unit, and the raw data
        // holds a zero byte, so code that stops at a terminator would lose the final x.
        values->SetAll(-12, kTrue, -1234567890123LL, ClassID(0x139902), UID(7), 2.5,
                       WideString("wide \xE2\x82\xAC"), {'r', 'a', 'w', 0, 'x'});
        values->SetNumber(77);
        PMString text;
        // The first four-byte sequence is a character beyond the 16-bit range, which takes two
        // UTF-16 units, and the last one is a two-byte character. Together with the plain letters
        // they cover one, two and four bytes of UTF-8.
        text.SetCString("text \xF0\x9F\x93\x84 \xC3\xA9");
        values->SetText(text);
        return uid;
    }
    // A file that cannot be opened gives an empty vector, not an error.
    static std::vector<uint8> ReadAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void WriteAll(const std::string& path, const std::vector<uint8>& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(Persistence, EveryPersistentImplementationSurvivesSaveCloseAndOpen)
{
    Host::DocumentManager& documents = fRuntime->Documents();
    Host::Database* document = documents.NewDocument();
    const UID uid = MakeFilledObject(document);
    // Taken before the close, because the document and its objects are gone afterwards. The
    // temporary InterfacePtr lets go of the object at the end of the statement, so the test holds
    // no reference when the document is closed.
    std::string expected = InterfacePtr<ITestValues>(document, uid, IID_ITESTVALUES)->Describe();
    EXPECT_TRUE(document->IsModified()) << "PreDirty marks the database changed";
    const IDFile file(Scratch("filled.vtdoc"));
    ErrorCode error = kSuccess;
    std::string problem;
    ASSERT_TRUE(documents.SaveDocument(document, &file, error, problem)) << problem;
    EXPECT_FALSE(document->IsModified());
    documents.CloseDocument(document);

    Host::Database* reopened = documents.OpenDocument(file, error, problem);
    ASSERT_NE(reopened, nullptr) << problem;
    EXPECT_FALSE(reopened->IsModified()) << "opening leaves an unmodified document unmodified";
    // The name comes from the file, without folder and extension: filled.vtdoc gives "filled".
    EXPECT_EQ(reopened->GetName().GetUTF8String(), "filled");
    EXPECT_EQ(reopened->GetClass(uid), kTestObjectBoss);
    EXPECT_EQ(InterfacePtr<ITestValues>(reopened, uid, IID_ITESTVALUES)->Describe(), expected);
    // The readers around it read too much and too little; neither shifted its neighbour.
    EXPECT_EQ(InterfacePtr<ITestLifetime>(reopened, uid, IID_ITESTGREEDY)->Sibling(), 7);
    EXPECT_EQ(InterfacePtr<ITestLifetime>(reopened, uid, IID_ITESTSHORT)->Sibling(), 5);
    // The document's own data: its workspace.
    InterfacePtr<IDocument> root(reopened, reopened->GetRootUID(), IID_IDOCUMENT);
    ASSERT_TRUE(root);
    EXPECT_EQ(reopened->GetClass(root->GetDocWorkSpace().GetUID()), kDocWorkspaceBoss);

    // Saving again writes the same bytes.
    const IDFile again(Scratch("again.vtdoc"));
    // By now the objects have been read through their interfaces, so equal bytes show that reading
    // loses nothing and that the writer puts the same content in the same order.
    ASSERT_TRUE(documents.SaveDocument(reopened, &again, error, problem)) << problem;
    EXPECT_EQ(ReadAll(file.GetUTF8Path()), ReadAll(again.GetUTF8Path()));
}

TEST_F(Persistence, DataOfAnImplementationThisRunLacksIsKeptAndWrittenBack)
{
    Host::DocumentManager& documents = fRuntime->Documents();
    Host::Database* document = documents.NewDocument();
    const UID uid = MakeFilledObject(document);
    const std::string expected = InterfacePtr<ITestValues>(document, uid, IID_ITESTVALUES)->Describe();
    const IDFile file(Scratch("kept.vtdoc"));
    ErrorCode error = kSuccess;
    std::string problem;
    ASSERT_TRUE(documents.SaveDocument(document, &file, error, problem));

    // A run without the test plug-in: its objects are kept as they were stored.
    Host::Runtime::Stop();
    // Sets no test plug-in, just a sink, so that messages of this run are still collected in
    // fMessages.
    Host::RuntimeOptions options;
    options.messageSink = [this](const std::string& m) { fMessages.push_back(m); };
    fRuntime = Host::Runtime::Start(options);
    Host::Database* bare = fRuntime->Documents().OpenDocument(file, error, problem);
    ASSERT_NE(bare, nullptr) << problem;
    // The class of the object is still known from the file, though the interface asked for next
    // has no implementation to serve it.
    EXPECT_EQ(bare->GetClass(uid), kTestObjectBoss);
    EXPECT_FALSE(InterfacePtr<IPMUnknown>(bare, uid, IID_ITESTVALUES));
    const IDFile passedOn(Scratch("passed-on.vtdoc"));
    ASSERT_TRUE(fRuntime->Documents().SaveDocument(bare, &passedOn, error, problem));

    // Brings the test plug-in back. The data has now gone from kept.vtdoc through a run that could
    // not interpret it into passed-on.vtdoc, and must describe itself as it did at the start.
    RestartHost();
    Host::Database* whole = fRuntime->Documents().OpenDocument(passedOn, error, problem);
    ASSERT_NE(whole, nullptr) << problem;
    EXPECT_EQ(InterfacePtr<ITestValues>(whole, uid, IID_ITESTVALUES)->Describe(), expected);
}

TEST_F(Persistence, TheSessionWorkspaceIsRestoredInTheNextRun)
{
    const IDFile file(Scratch("workspace.vtdb"));
    RestartHost(file);
    fRuntime->Objects().AddInterfaces(kWorkspaceBoss, kTestPluginID,
                                      {{IID_ITESTVALUES, kTestValuesImpl, kTestPluginID}}, nullptr);
    const UIDRef workspace = GetExecutionContextSession()->GetWorkspaceRef();
    InterfacePtr<ITestValues>(workspace, IID_ITESTVALUES)->SetNumber(4242);
    fRuntime->Quit();

    RestartHost(file);
    // The added interface is not part of the workspace class by itself, so it is added again in
    // this run. It has to come before RestoreWorkspace, so that the stored number finds its
    // implementation when the workspace is read.
    fRuntime->Objects().AddInterfaces(kWorkspaceBoss, kTestPluginID,
                                      {{IID_ITESTVALUES, kTestValuesImpl, kTestPluginID}}, nullptr);
    fRuntime->RestoreWorkspace();
    const UIDRef restored = GetExecutionContextSession()->GetWorkspaceRef();
    EXPECT_EQ(InterfacePtr<ITestValues>(restored, IID_ITESTVALUES)->GetNumber(), 4242);
    // Restoring is not a change: the workspace must not count as modified just because it was
    // read.
    EXPECT_FALSE(restored.GetDataBase()->IsModified());
}

TEST_F(Persistence, ADamagedWorkspaceIsSetAsideBesideEveryEarlierOneAndAFreshOneUsed)
{
    const IDFile file(Scratch("workspace.vtdb"));
    // Three kinds of damage: a header that breaks off after 11 bytes, a header followed by
    // nonsense in a file of 32 bytes, and the eight opening characters alone. They differ from
    // each other, so the comparison at the end can tell which file was set aside under which name.
    const std::vector<std::vector<uint8>> damaged = {
        {'V', 'L', 'T', 'R', 'O', 'D', 'B', '1', 1, 2, 3},
        {'V', 'L', 'T', 'R', 'O', 'D', 'B', '1', 1, 0, 0, 0, 1, 0, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
         9, 9, 9, 9, 9, 9},
        {'V', 'L', 'T', 'R', 'O', 'D', 'B', '1'},
    };
    const std::string asides[] = {".damaged", ".damaged.1", ".damaged.2"};
    for (const std::vector<uint8>& bytes : damaged)
    {
        Host::Runtime::Stop(); // which saves the fresh workspace of the run before
        // Has to follow the stop, whose save would otherwise replace the damaged bytes.
        WriteAll(file.GetUTF8Path(), bytes);
        StartHost(file);
        fRuntime->RestoreWorkspace();
        ASSERT_FALSE(fMessages.empty());
        EXPECT_NE(fMessages.back().find("cannot be restored"), std::string::npos) << fMessages.back();
        EXPECT_EQ(fRuntime->Workspace()->CountUIDs(), 1);
        // The damaged file has been moved away and the fresh workspace is not written until a
        // later save, so nothing is left under the original name.
        EXPECT_FALSE(std::filesystem::exists(file.GetUTF8Path()));
    }
    // The first damaged file keeps the plain suffix and later ones are numbered from 1, so the
    // three rounds end in .damaged, .damaged.1 and .damaged.2 with their bytes unchanged.
    for (size_t i = 0; i < damaged.size(); ++i)
        EXPECT_EQ(ReadAll(file.GetUTF8Path() + asides[i]), damaged[i]) << asides[i] << " was overwritten";
}

// Each names what is no regular file or no database: opening fails at once, with a reason and
// without reading more than the header.
TEST_F(Persistence, WhatIsNoDocumentFileFailsToOpenAtOnceWithAReason)
{
    // Nobody writes to this FIFO, so a plain blocking open for reading would wait forever instead
    // of failing.
    ASSERT_EQ(::mkfifo(Scratch("fifo").c_str(), 0600), 0);
    {
        std::ofstream sparse(Scratch("sparse"), std::ios::binary);
    }
    // Extends the empty file to 1 GiB without storing data. It reads as zeros, so its header is
    // wrong, and reading it whole would show clearly in the memory check below.
    ASSERT_EQ(::truncate(Scratch("sparse").c_str(), off_t(1) << 30), 0);
    struct Case
    {
        std::string path;
        ErrorCode code;
        const char* reason;
    };
    // The kind of file is judged before its content, so the folder, the FIFO and the device share
    // one code. /proc/self/mem passes as a regular file but yields no header, and the last path
    // fails because its folder does not exist.
    const Case cases[] = {
        {fScratch.string(), kDataBaseNotAFileError, "is a folder, not a file"},
        {Scratch("fifo"), kDataBaseNotAFileError, "is a FIFO, not a file"},
        {"/dev/zero", kDataBaseNotAFileError, "is a device, not a file"},
        {"/proc/self/mem", kDataBaseFileDamagedError, "too short"},
        {Scratch("sparse"), kDataBaseFileDamagedError, "not a database"},
        {Scratch("missing") + "/in/folder.vtdoc", kDataBaseFileUnreadableError, "No such file"},
    };
    Host::DocumentManager& documents = fRuntime->Documents();
    for (const Case& c : cases)
    {
        struct rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        ErrorCode code = kSuccess;
        std::string reason;
        EXPECT_EQ(documents.OpenDocument(IDFile(c.path), code, reason), nullptr) << c.path;
        ::getrusage(RUSAGE_SELF, &after);
        EXPECT_EQ(code, c.code) << c.path << ": " << reason;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.path << ": " << reason;
        // ru_maxrss is the peak memory of the process, in KiB on Linux, so the limit is a growth
        // of 64 MiB, far below the 1 GiB of the sparse file.
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << c.path << " was read whole (KiB)";
    }
    EXPECT_TRUE(documents.Documents().empty());
}

TEST_F(Persistence, SavingOntoTheFileOfAnotherOpenDatabaseIsRefused)
{
    const IDFile workspace(Scratch("workspace.vtdb"));
    RestartHost(workspace);
    Host::DocumentManager& documents = fRuntime->Documents();
    Host::Database* first = documents.NewDocument(PMString("First"));
    const IDFile file(Scratch("first.vtdoc"));
    ErrorCode error = kSuccess;
    std::string problem;
    ASSERT_TRUE(documents.SaveDocument(first, &file, error, problem)) << problem;
    const std::vector<uint8> saved = ReadAll(file.GetUTF8Path());
    ASSERT_EQ(::symlink(file.GetUTF8Path().c_str(), Scratch("link.vtdoc").c_str()), 0);
    ASSERT_EQ(::mkfifo(Scratch("fifo").c_str(), 0600), 0);

    Host::Database* second = documents.NewDocument(PMString("Second"));
    // An object the first document does not have, so a save that went through onto first.vtdoc
    // would show in the bytes compared below.
    second->NewUID(kTestObjectBoss);
    struct Case
    {
        std::string path;
        const char* reason;
    };
    // The first three paths are different spellings of one file: the same text, a detour through
    // "." and a symbolic link. Comparing path strings would catch just the first. The document was
    // created as "First" but is reported as "first", the name it took from its file when saved.
    const Case cases[] = {
        {file.GetUTF8Path(), "is the file of the open document \"first\""},
        {fScratch.string() + "/./first.vtdoc", "is the file of the open document \"first\""},
        {Scratch("link.vtdoc"), "is the file of the open document \"first\""},
        {workspace.GetUTF8Path(), "is the file of the session workspace"},
        {Scratch("fifo"), "is a FIFO, not a file"},
    };
    for (const Case& c : cases)
    {
        const IDFile target(c.path);
        // Code and text are reset so that a case cannot pass on what the one before it left
        // behind.
        error = kSuccess;
        problem.clear();
        EXPECT_FALSE(documents.SaveDocument(second, &target, error, problem)) << c.path;
        EXPECT_EQ(error, kDataBaseFileWriteError) << c.path;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.path << ": " << problem;
    }
    EXPECT_EQ(ReadAll(file.GetUTF8Path()), saved);
    // A refused save must leave the target as it was: replacing the link or the FIFO with a
    // regular file would count as a write.
    EXPECT_TRUE(std::filesystem::is_symlink(Scratch("link.vtdoc")));
    EXPECT_TRUE(std::filesystem::is_fifo(Scratch("fifo")));
    EXPECT_TRUE(second->IsModified()) << "nothing was saved";
    // Without a target the document goes to the file it already has. The refusal concerns files of
    // other open databases, not its own.
    EXPECT_TRUE(documents.SaveDocument(first, nullptr, error, problem)) << "its own file: " << problem;
}

// Each case damages a sound file and must make opening fail with a reason, never crash.
TEST_F(Persistence, DamagedDocumentFilesFailToOpenWithAReason)
{
    Host::DocumentManager& documents = fRuntime->Documents();
    Host::Database* document = documents.NewDocument();
    MakeFilledObject(document);
    const IDFile file(Scratch("sound.vtdoc"));
    ErrorCode error = kSuccess;
    std::string problem;
    ASSERT_TRUE(documents.SaveDocument(document, &file, error, problem));
    documents.CloseDocument(document);
    const std::vector<uint8> sound = ReadAll(file.GetUTF8Path());

    // The checksum made right again, so that the checks of the structure are reached.
    auto withCrc = [](std::vector<uint8> bytes)
    {
        bytes.resize(bytes.size() - 4);
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size()));
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8>(crc >> (8 * i)));
        return bytes;
    };
    // Overwrites four bytes in place, lowest byte first: 0x7FFFFFFF at offset 24 puts FF FF FF 7F
    // into bytes 24 to 27. The offset must leave room for four bytes, as nothing is checked here.
    auto setUInt32 = [](std::vector<uint8> bytes, size_t offset, uint32 value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[offset + static_cast<size_t>(i)] = static_cast<uint8>(value >> (8 * i));
        return bytes;
    };
    struct Case
    {
        const char* name;
        std::vector<uint8> bytes;
        const char* reason;
    };
    std::vector<uint8> flipped = sound;
    flipped[sound.size() / 2] ^= 0x40;
    // The order of checks shows in the reasons. Forty letters x also have a wrong checksum but are
    // reported as no database, so the opening characters are checked first. Half a file keeps them
    // and fails at the checksum. The cases with a corrected checksum then reach one field each,
    // such as the version at offset 8 or the root at 16.
    const Case cases[] = {
        {"empty", {}, "too short"},
        {"cut off", std::vector<uint8>(sound.begin(), sound.begin() + static_cast<long>(sound.size() / 2)),
         "checksum"},
        {"foreign", std::vector<uint8>(40, 'x'), "not a database"},
        {"one bit", flipped, "checksum"},
        {"version", withCrc(setUInt32(sound, 8, 9)), "format version"},
        {"kind", withCrc(setUInt32(sound, 12, 7)), "kind"},
        {"object count", withCrc(setUInt32(sound, 24, 0x7FFFFFFF)), "more objects"},
        {"root", withCrc(setUInt32(sound, 16, 99)), "root"},
        {"first UID", withCrc(setUInt32(sound, 28, 0)), "invalid UID"},
        {"segment count", withCrc(setUInt32(sound, 36, 0x10000000)), "segments"},
        {"segment length", withCrc(setUInt32(sound, 44, 0xFFFFFFF0)), "cut off"},
    };
    for (const Case& c : cases)
    {
        const IDFile damaged(Scratch(std::string("damaged-") + c.name));
        WriteAll(damaged.GetUTF8Path(), c.bytes);
        ErrorCode code = kSuccess;
        std::string reason;
        EXPECT_EQ(documents.OpenDocument(damaged, code, reason), nullptr) << c.name;
        EXPECT_EQ(code, kDataBaseFileDamagedError) << c.name;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
    }
    ErrorCode code = kSuccess;
    EXPECT_EQ(documents.OpenDocument(IDFile(Scratch("missing.vtdoc")), code, problem), nullptr);
    // A file that is not there has a code of its own, apart from those that could be read but are
    // damaged.
    EXPECT_EQ(code, kDataBaseFileUnreadableError);
    EXPECT_TRUE(documents.Documents().empty());
}

TEST_F(Persistence, AnImplementationIsWrittenBehindItsIDAndOnlyThatOneIsReadBack)
{
    Host::Database* document = fRuntime->Documents().NewDocument(PMString("Story"));
    const UID story = document->NewUID(kTextStoryBoss);
    InterfacePtr<ITextModel> text(document, story, IID_ITEXTMODEL);
    text->Replace(0, 0, WideString("abc"));
    EXPECT_EQ(text->GetLength(), 4) << "the end character counts";
    InterfacePtr<IPMPersist> persist(document, story, IID_IPMPERSIST);
    InterfacePtr<IStoryModificationRecord> record(document, story, IID_ISTORYMODIFICATIONRECORD);
    EXPECT_FALSE(record->TextUnchanged());
    record->Reset();
    EXPECT_TRUE(record->TextUnchanged());
    const ImplementationID id = persist->GetImplementation(IID_ISTORYMODIFICATIONRECORD);
    EXPECT_EQ(id, kStoryModificationRecordImpl);
    EXPECT_EQ(persist->GetImplementation(IID_ISUBJECT), kInvalidImpl) << "not persistent";

    std::vector<uint8> bytes;
    {
        InterfacePtr<IPMStream> writer(StreamUtil::CreateVectorStreamWrite(&bytes));
        // ReadWrite serves both directions, and the stream decides which: the writer stores the
        // record here, while the readers further down load it.
        EXPECT_EQ(persist->ReadWrite(writer, id), kSuccess);
    }
    ASSERT_EQ(bytes.size(), 20u);
    // Turns one 32-bit value inside the record into -1, which the record must treat as disagreeing
    // with the text.
    bytes[8] = 0xFF, bytes[9] = 0xFF, bytes[10] = 0xFF, bytes[11] = 0xFF;
    InterfacePtr<IPMStream> wrongID(StreamUtil::CreatePointerStreamRead(bytes.data(), bytes.size()));
    // The caller asks for the text model, but the stream begins with the ID of the modification
    // record. The mismatch fails before the changed data is applied, as the unchanged record on
    // the next line shows.
    EXPECT_EQ(persist->ReadWrite(wrongID, kTextModelImpl), kFailure) << "the stored ID decides";
    EXPECT_TRUE(record->TextUnchanged());
    InterfacePtr<IPMStream> reader(StreamUtil::CreatePointerStreamRead(bytes.data(), bytes.size()));
    // Cleared so that the check at the end proves that reading into the record marks the document
    // modified.
    document->SetModified(kFalse);
    EXPECT_EQ(persist->ReadWrite(reader, id), kSuccess);
    EXPECT_FALSE(record->TextUnchanged()) << "-1 never agrees";
    EXPECT_TRUE(document->IsModified());
}

TEST_F(Persistence, StringsHaveTheHostStreamFormAndDamagedCountsFailSafely)
{
    std::vector<uint8> bytes;
    {
        InterfacePtr<IPMStream> writer(StreamUtil::CreateVectorStreamWrite(&bytes));
        PMString text;
        text.SetCString("A\xE2\x82\xAC");
        text.ReadWrite(writer);
        WideString wide("Z");
        wide.ReadWrite(writer);
    }
    // A count of UTF-16 units in four bytes, lowest byte first, then the units in the same byte
    // order. "A" and the euro sign make a count of 2 with 41 00 and AC 20, and "Z" makes a count
    // of 1.
    EXPECT_EQ(bytes, (std::vector<uint8>{2, 0, 0, 0, 'A', 0, 0xAC, 0x20, 1, 0, 0, 0, 'Z', 0}));

    struct Case
    {
        const char* name;
        std::vector<uint8> bytes;
    };
    // A count of -1, a count of 0x7FFFFFFF with one unit behind it, a count of 2 that needs four
    // bytes but finds three, and a count that is itself cut to two bytes. The huge count must fail
    // on the missing data rather than be taken at its word.
    const Case cases[] = {
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"count beyond the data", {0xFF, 0xFF, 0xFF, 0x7F, 'A', 0}},
        {"odd unit", {2, 0, 0, 0, 'A', 0, 'B'}},
        {"no count", {1, 0}},
    };
    for (const Case& c : cases)
    {
        InterfacePtr<IPMStream> reader(StreamUtil::CreatePointerStreamRead(c.bytes.data(), c.bytes.size()));
        // Starts with text in it, so that the check for empty shows that a failed read clears the
        // old value instead of keeping it.
        PMString text("previous");
        text.ReadWrite(reader);
        EXPECT_TRUE(text.IsEmpty()) << c.name;
        EXPECT_EQ(reader->GetStreamState(), IPMStream::kStreamStateFailure) << c.name;
    }
}
} // namespace
