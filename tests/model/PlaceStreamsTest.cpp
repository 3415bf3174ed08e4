/*
 * Follows a remote document's stream from its creation through reuse, expiry and failure to the
 * import, and checks two scope guards that change a document setting and put it back. A stream
 * starts without data and fetches it when a read or seek needs it; a seek to the end is therefore
 * the tests' way to turn a stream into a failed one. A handler keeps a stream between requests,
 * and the tests compare pointers to see whether they got the kept one. Errors go through one
 * global code, which has to be cleared between steps, or a later check would see an earlier step's
 * error.
 */
#include <gtest/gtest.h>

#include "ErrorUtils.h"
#include "IDocument.h"
#include "IImportProvider.h"
#include "IK2ServiceProvider.h"
#include "ILinkResourceHandler.h"
#include "StreamUtil.h"
#include "IObjectModel.h"
#include "IPMStream.h"
#include "ITextImportPreferences.h"
#include "IXferBytesHolder.h"
#include "InterfacePtr.h"
#include "ModelFixture.h"
#include "idle/IdleLoop.h"
#include "links/LinkObjects.h"
#include "model/IVeltroRemoteAssetData.h"
#include "platform/Clock.h"
#include "remote/VTGDocsLinkResourceHandler.h"
#include "remote/RemoteAssetReadStream.h"
#include "remote/VTRemoteAsset.h"
#include "remote/VTRemoteAssetLazyXferBytes.h"
#include "workflows/FrameThreadsShownState.h"
#include "workflows/LinkTextFilesState.h"

namespace
{
const URI kDocument(WideString("VTGDocs://user@example.test/document:1BxDocumentIdentifierAbcdefghijk?name=Report"));

// Gives nullptr both when the stream has no bytes holder and when the holder has bytes of another
// class. The result carries no reference of its own, so the caller has to hold the stream while
// using it.
VTRemoteAssetLazyXferBytes* LazyBytesOf(IPMStream* stream)
{
    InterfacePtr<IXferBytesHolder> holder(stream, UseDefaultIID());
    return holder ? dynamic_cast<VTRemoteAssetLazyXferBytes*>(holder->GetXferBytes()) : nullptr;
}

// Each call makes a separate handler with its own kept stream, which is what lets a test give two
// handlers different ages or start a table row with nothing kept.
InterfacePtr<ILinkResourceHandler> NewHandler()
{
    return InterfacePtr<ILinkResourceHandler>(
        CreateObject2<ILinkResourceHandler>(kVTGDocsLinkResourceHandlerBoss, IID_ILINKRESOURCEHANDLER));
}

using PlaceStreams = ModelTest;

// Nobody is logged in here, so every fetch fails at once, with the not-logged-in error.
TEST_F(PlaceStreams, TheLazyStreamFetchesOnTheFirstReadOrSeekThatNeedsDataAndNeverAgainAfterAFailure)
{
    struct Case
    {
        const char* what;
        void (*act)(IPMStream* stream);
        bool fetches;
    };
    // The rows split on whether the call can be answered without the data. Position 0 is known
    // from the start, but the end needs the length, and an offset such as 3 counts as needing the
    // data too. The lambdas capture nothing, so they convert to the plain function pointer in the
    // row.
    const Case cases[] = {
        {"a read without a buffer", [](IPMStream* s) { s->XferByte(nullptr, 4); }, false},
        {"a read of 0 bytes", [](IPMStream* s) { uint8 b = 0; s->XferByte(&b, 0); }, false},
        {"a seek to 0 from the start", [](IPMStream* s) { s->Seek(0, IPMStream::kSeekFromStart); }, false},
        {"a seek by 0 from here", [](IPMStream* s) { s->Seek(0, IPMStream::kSeekFromCurrent); }, false},
        {"a seek to the end", [](IPMStream* s) { s->Seek(0, IPMStream::kSeekFromEnd); }, true},
        {"a seek to an offset", [](IPMStream* s) { s->Seek(3, IPMStream::kSeekFromStart); }, true},
        {"a read of a byte", [](IPMStream* s) { uint8 b = 0; s->XferByte(&b, 1); }, true},
    };
    for (const Case& c : cases)
    {
        // The error code checked below must come from this row's call and not from the row before.
        ErrorUtils::PMClearGlobalError();
        InterfacePtr<IPMStream> stream(CreateRemoteAssetStream(UIDRef::gNull, kDocument));
        ASSERT_TRUE(stream);
        c.act(stream.get());
        VTRemoteAssetLazyXferBytes* bytes = LazyBytesOf(stream.get());
        ASSERT_NE(bytes, nullptr);
        // Checked in both directions: a row that expects no fetch fails if one was attempted.
        EXPECT_EQ(bytes->GetFetchResult() != VTRemoteAssetLazyXferBytes::kNotFetched, c.fetches) << c.what;
        // What follows describes a failed stream, and a stream that has not fetched has not
        // failed.
        if (!c.fetches)
            continue;
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kVTNotLoggedInError) << c.what;
        EXPECT_EQ(stream->GetStreamState(), IPMStream::kStreamStateFailure) << c.what;
        EXPECT_TRUE(IsRemoteAssetStreamInvalid(stream.get())) << c.what;
        // Failed for good: later reads report the failure without asking again.
        ErrorUtils::PMClearGlobalError();
        uint8 byte = 0;
        EXPECT_EQ(stream->XferByte(&byte, 1), 0) << c.what;
        // A second fetch would raise kVTNotLoggedInError again. The code was cleared just before
        // the read, so kSuccess here shows that none was tried.
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess) << c.what;
    }
    ErrorUtils::PMClearGlobalError();
}

TEST_F(PlaceStreams, TheHandlerReusesItsStreamOnlyForTheSameResourceWhileItHasNotFailed)
{
    Host::Database* first = NewDocument("First");
    Host::Database* second = NewDocument("Second");
    // Both resources have UID 7, so the database is all that tells them apart. A comparison by UID
    // alone would hand the first document's stream to the second.
    const UIDRef resourceA(first, UID(7));
    const UIDRef resourceB(second, UID(7));
    InterfacePtr<ILinkResourceHandler> handler = NewHandler();
    ASSERT_TRUE(handler);

    InterfacePtr<IPMStream> a1(handler->CreateReadStream(resourceA, kDocument));
    InterfacePtr<IPMStream> a2(handler->CreateReadStream(resourceA, kDocument));
    ASSERT_TRUE(a1 && a2);
    EXPECT_EQ(a1.get(), a2.get()) << "the same resource and URI take the cached stream";
    InterfacePtr<IPMStream> b(handler->CreateReadStream(resourceB, kDocument));
    ASSERT_TRUE(b);
    EXPECT_NE(b.get(), a1.get()) << "the same document as another document's resource gets its own stream";
    InterfacePtr<IPMStream> other(
        handler->CreateReadStream(resourceB, URI(WideString("VTGDocs://user@example.test/document:other"))));
    EXPECT_NE(other.get(), b.get());
    // The request for the other URI came in between, so kDocument is asked for again to make it
    // the handler's latest stream before the next comparison.
    b.reset(handler->CreateReadStream(resourceB, kDocument));
    ASSERT_TRUE(b);

    // A stream whose download failed is not handed out again.
    InterfacePtr<IPMStream> b2(handler->CreateReadStream(resourceB, kDocument));
    // Has to hold before the failure is provoked: if b were not the kept stream, getting a
    // different one afterwards would prove nothing.
    ASSERT_EQ(b2.get(), b.get());
    // The end cannot be found without the length, so this seek starts the fetch that fails.
    b->Seek(0, IPMStream::kSeekFromEnd);
    InterfacePtr<IPMStream> b3(handler->CreateReadStream(resourceB, kDocument));
    // b is still held here, so a new stream cannot happen to get its address.
    EXPECT_NE(b3.get(), b.get());
    EXPECT_EQ(b3->Tell(), 0);
    ErrorUtils::PMClearGlobalError();
}

// The kept stream stands for the version it downloaded: once the resource has a stamp and the
// stream a record, the two must be equivalent stamps for the stream to be handed out again.
TEST_F(PlaceStreams, TheKeptStreamIsReusedOnlyWhileTheResourcesStampMatchesTheDownloadedOne)
{
    struct Case
    {
        const char* resourceStamp;
        const char* downloadedStamp; // nullptr: nothing downloaded yet
        bool reused;
    };
    // Read the pairs as resource against download. "R1#fp=t2:abc" and "R1#fp=t2:def" match on R1
    // although the text after it differs. With sheet1 the value decides: equal values match across
    // R1 and R2, and different values do not match although both say R1. A side without a stamp,
    // or a stream without a record, rules nothing out.
    const Case cases[] = {
        {"", "R1", true},
        {"R1", nullptr, true},
        {"R1", "R1", true},
        {"R1#fp=t2:abc", "R1#fp=t2:def", true},
        {"R1#fp=sheet1:00ff00ff00ff00ff", "R2#fp=sheet1:00ff00ff00ff00ff", true},
        {"R2", "R1", false},
        {"R1#fp=sheet1:00ff00ff00ff00ff", "R1#fp=sheet1:11ff00ff00ff00ff", false},
    };
    Host::Database* document = NewDocument("Stamped");
    for (const Case& c : cases)
    {
        const std::string what = std::string(c.resourceStamp) + " / " + (c.downloadedStamp ? c.downloadedStamp : "-");
        // The rows share one document and URI, so the stamp has to be written anew for each row
        // before a stream is requested.
        const UIDRef resource = Host::FindOrCreateLinkResource(document, kDocument);
        InterfacePtr<ILinkResource> linkResource(resource, IID_ILINKRESOURCE);
        dynamic_cast<Host::LinkResourceImpl*>(linkResource.get())
            ->SetValues(kDocument, ILinkResource::kCurrent, WideString(c.resourceStamp), 0, 0);
        // With a handler shared between rows, the first request could return a stream that still
        // carries the previous row's record.
        InterfacePtr<ILinkResourceHandler> handler = NewHandler();
        InterfacePtr<IPMStream> first(handler->CreateReadStream(resource, kDocument));
        ASSERT_TRUE(first) << what;
        // Setting the record by hand takes the place of a download, so no fetch runs and the
        // stream does not fail. Without a record the stream counts as not downloaded yet.
        if (c.downloadedStamp)
        {
            VTRemoteAsset record("Example User", "VTGDocs", "document:1BxDocumentIdentifierAbcdefghijk", "Report");
            record.type = VTRemoteAsset::kTextDocument;
            record.stamp = WideString(c.downloadedStamp);
            InterfacePtr<IVeltroRemoteAssetData>(first, IID_IVELTROREMOTEASSETDATA)->Set(record);
        }
        InterfacePtr<IPMStream> second(handler->CreateReadStream(resource, kDocument));
        // Both pointers are still held, so equal addresses mean the same stream.
        EXPECT_EQ(first.get() == second.get(), c.reused) << what;
    }
}

// Host time is driven here: the idle loop makes a timer pass (number 2) every 10 s from the
// first registration, and an ordinary pass (number 1) wherever a run of it ends.
TEST_F(PlaceStreams, TheKeptStreamExpiresTwoMinutesAfterItWasHandedOutOnATimerPass)
{
    // The destructor puts the real clock back even when an ASSERT leaves the test early; otherwise
    // later tests would run on a clock that stands still.
    struct DrivenClock
    {
        DrivenClock() { Platform::UseDrivenClock(133000000000000000ULL); }
        ~DrivenClock() { Platform::UseRealClock(); }
    } clock;
    // A tick of 0 is how the checks below recognise a handler that keeps no stream.
    auto tickOf = [](const InterfacePtr<ILinkResourceHandler>& handler)
    { return dynamic_cast<VTGDocsLinkResourceHandler*>(handler.get())->GetStreamTick(); };
    const URI other(WideString("VTGDocs://user@example.test/document:other"));
    InterfacePtr<ILinkResourceHandler> early = NewHandler(), late = NewHandler();
    // The temporary pointer lets go of the stream at the end of the statement, so the test holds
    // no reference while the stream ages in its handler.
    InterfacePtr<IPMStream>(early->CreateReadStream(UIDRef::gNull, kDocument));
    // One millisecond puts the two streams on either side of the limit at the same pass. With the
    // 119,999 ms run below, early's stream is 1 + 119,999 = 120,000 ms old and late's is 119,999.
    Platform::AdvanceClock(1);
    InterfacePtr<IPMStream>(late->CreateReadStream(UIDRef::gNull, kDocument));
    ASSERT_NE(tickOf(early), 0u);

    // Ends at 120,000 ms, which is the twelfth 10 s timer pass.
    fRuntime->Idle().RunFor(119999);
    EXPECT_EQ(tickOf(early), 0u) << "120,000 ms after it was handed out, on a timer pass";
    EXPECT_NE(tickOf(late), 0u) << "119,999 ms after";
    // Ends at 125,000 ms, between the timer passes at 120,000 and 130,000. Late's stream is
    // 124,999 ms old by then and past the limit, but no timer pass has come since.
    fRuntime->Idle().RunFor(5000);
    EXPECT_NE(tickOf(late), 0u) << "ordinary passes never drop a stream that is only old";
    // Reaches the timer pass at 130,000 ms, the first one after late's stream has passed the
    // limit.
    fRuntime->Idle().RunFor(5000);
    EXPECT_EQ(tickOf(late), 0u);

    // A failed stream goes at the next pass, whatever its number; a released handler is no longer called.
    InterfacePtr<IPMStream> failed(early->CreateReadStream(UIDRef::gNull, other));
    failed->Seek(0, IPMStream::kSeekFromEnd);
    // Drops the test's own reference, so what is left of the failed stream is the handler's
    // affair.
    failed.reset();
    ErrorUtils::PMClearGlobalError();
    // Released before the pass below, which would reach a dead object if the handler were still
    // registered with the idle loop.
    late.reset();
    fRuntime->Idle().RunPass();
    EXPECT_EQ(tickOf(early), 0u);
    // Asks for the same URI that has just failed: the earlier failure must not stick to the URI.
    InterfacePtr<IPMStream> fresh(early->CreateReadStream(UIDRef::gNull, other));
    EXPECT_FALSE(IsRemoteAssetStreamInvalid(fresh.get()));
}

TEST_F(PlaceStreams, TheLinkingGuardPutsTheSettingBackAlsoAfterAFailedImport)
{
    Host::Database* document = NewDocument("Guarded");
    InterfacePtr<IDocument> root(document, document->GetRootUID(), IID_IDOCUMENT);
    ASSERT_TRUE(root);
    for (const ErrorCode left : {kSuccess, kFailure, kCancel})
    {
        // Besides the starting point, this checks at each later round that the round before has
        // left the setting off.
        ASSERT_EQ(GetLinkTextFiles(root.get()), kFalse);
        {
            const LinkTextFilesState guard(kTrue, root.get());
            EXPECT_EQ(GetLinkTextFiles(root.get()), kTrue);
            // The guard is destroyed at the closing brace while this error is still pending, so
            // its restoring step has to work in spite of it.
            ErrorUtils::PMSetGlobalErrorCode(left);
        }
        ErrorUtils::PMClearGlobalError();
        EXPECT_EQ(GetLinkTextFiles(root.get()), kFalse) << "after the error " << left;
    }
}

// The threads' setting comes back after a failed operation too, with the operation's error kept
// for its caller; a value someone else set meanwhile stays.
TEST_F(PlaceStreams, TheFrameThreadsGuardPutsTheSettingBackWhileItStillHoldsTheGuardsValue)
{
    Host::Database* document = NewDocument("Threads");
    // Starts from kTrue so that a guard asking for kFalse has something to change and to put back.
    ASSERT_EQ(SetFrameThreadsShown(UIDRef(document, document->GetRootUID()), kTrue), kSuccess);
    for (const ErrorCode left : {kSuccess, kFailure, kCancel})
    {
        {
            const FrameThreadsShownState guard(document, kFalse);
            EXPECT_EQ(GetFrameThreadsShown(document), kFalse);
            ErrorUtils::PMSetGlobalErrorCode(left);
        }
        // Read before the error is cleared: the guard may neither swallow the error nor replace it
        // with the outcome of its own restoring.
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), left);
        ErrorUtils::PMClearGlobalError();
        EXPECT_EQ(GetFrameThreadsShown(document), kTrue) << "after the error " << left;
    }
    {
        const FrameThreadsShownState guard(document, kFalse);
        // The value goes to kTrue and back to kFalse, so at the end of the scope it equals the
        // guard's again. The guard goes by the present value and not by whether someone wrote in
        // between, so it restores kTrue.
        ASSERT_EQ(SetFrameThreadsShown(UIDRef(document, document->GetRootUID()), kTrue), kSuccess);
        ASSERT_EQ(SetFrameThreadsShown(UIDRef(document, document->GetRootUID()), kFalse), kSuccess);
    }
    EXPECT_EQ(GetFrameThreadsShown(document), kTrue) << "still the guard's value, so put back";
    {
        // A guard that asks for the value already in force and a guard without a document both
        // have nothing to restore, and leaving the scope must not disturb the setting.
        const FrameThreadsShownState unchanged(document, kTrue);
        const FrameThreadsShownState noDocument(nullptr, kFalse);
        EXPECT_EQ(GetFrameThreadsShown(nullptr), kFalse);
    }
    EXPECT_EQ(GetFrameThreadsShown(document), kTrue);
}
} // namespace

namespace
{
// The object is created through its service provider interface and then asked for the import
// interface, so both have to sit on the same boss.
InterfacePtr<IImportProvider> NewImportProvider()
{
    InterfacePtr<IK2ServiceProvider> provider(
        CreateObject2<IK2ServiceProvider>(kVTImportProviderBoss, IID_IK2SERVICEPROVIDER));
    return InterfacePtr<IImportProvider>(provider, UseDefaultIID());
}

// Each failing step stops the import with its own report and makes nothing.
TEST_F(PlaceStreams, TheImportProviderStopsAtEachFailingStepWithItsReport)
{
    Host::Database* document = NewDocument("Target");
    InterfacePtr<IImportProvider> importer = NewImportProvider();
    ASSERT_TRUE(importer);
    struct Case
    {
        const char* what;
        bool remoteStream;
        bool withDocument;
        // Raised before the import is called; kSuccess stands for no pending error.
        ErrorCode pending;
        ErrorCode code;
        // With nullptr the text is not checked, just the code.
        const char* message;
    };
    // The rows also fix the order of the checks. A pending error comes first. The row with neither
    // interfaces nor document reports the interfaces, so they are checked before the document. The
    // row with a remote stream but no document reports the document although nobody is logged in,
    // so that check comes before the download.
    const Case cases[] = {
        {"an error already pending: nothing more is said", true, true, kFailure, kFailure, nullptr},
        {"a stream without the remote document's interfaces", false, true, kSuccess, kStreamMissingInterfacesError,
         nullptr},
        {"no document and no record: the missing interfaces win", false, false, kSuccess,
         kStreamMissingInterfacesError, nullptr},
        {"no document", true, false, kSuccess, kCancel, "could not be imported: No document"},
        {"a download that fails (nobody logged in)", true, true, kSuccess, kCancel,
         "You are not logged in to the remote service."},
    };
    for (const Case& c : cases)
    {
        ErrorUtils::PMClearGlobalError();
        InterfacePtr<IPMStream> stream(c.remoteStream
                                           ? CreateRemoteAssetStream(UIDRef::gNull, kDocument)
                                           : StreamUtil::CreatePointerStreamRead("raw", 3));
        ASSERT_TRUE(stream) << c.what;
        // Set after the stream exists, so that creating the stream does not run under the error.
        if (c.pending != kSuccess)
            ErrorUtils::PMSetGlobalErrorCode(c.pending);
        const int32 before = document->CountUIDs();
        // Starts as a valid-looking reference: the check against gNull below then shows that the
        // provider itself has reset it.
        UIDRef imported(document, UID(1));
        importer->ImportThis(c.withDocument ? document : nullptr, stream.get(), 0, &imported, nullptr, nullptr);
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), c.code) << c.what;
        const std::string message = ErrorUtils::PMGetGlobalErrorString().GetUTF8String();
        EXPECT_TRUE(!c.message || message.find(c.message) != std::string::npos) << c.what << ": " << message;
        EXPECT_EQ(imported, UIDRef::gNull) << c.what;
        // An unchanged count of UIDs shows that the failed import left no object behind in the
        // document.
        EXPECT_EQ(document->CountUIDs(), before) << c.what;
    }
    ErrorUtils::PMClearGlobalError();
}
} // namespace
