/*
 * Stores exported ICML through the base class while reporting its size to a progress bar and
 * passing the user's cancel back to the writer. ExportStory wraps this object in a host write
 * stream, so the export's output comes back through Write, which consults the bar once the time in
 * fNextUpdate has come. Write answers 0 after a cancel, and ExportStory then asks the bar again to
 * tell a cancel from a real failure.
 */
#include "workflows/ArICMLXferBytesWithProgress.h"

#include <string>

#include "IApplication.h"
#include "IPMStream.h"
#include "ISession.h"
#include "PMString.h"
#include "StreamUtil.h"
#include "UtilsBoss.h"
#include "model/IVeltroUtils.h"
#include "model/VeltroID.h"
#include "platform/Clock.h"

namespace
{
constexpr uint64 kUpdateInterval = 250;
constexpr uint64 kNoMoreUpdates = ~uint64(0);
constexpr uint64 kSmallestSizeShown = 0x7FFF;

PMString SizeText(uint64 length)
{
    // Rounds up to whole kilobytes: 32768 bytes give "32KB", 32769 give "33KB".
    PMString text(((std::to_string((length + 1023) / 1024)) + "KB").c_str());
    text.SetTranslatable(kFalse);
    return text;
}
} // namespace

ArICMLXferBytesWithProgress::ArICMLXferBytesWithProgress(const UIDRef& objectInDocument)
    : ArICMLXferBytes(objectInDocument)
{
    TakeProgressBars();
}

ArICMLXferBytesWithProgress::ArICMLXferBytesWithProgress(const IDocument* document)
    : ArICMLXferBytes(document)
{
    TakeProgressBars();
}

ArICMLXferBytesWithProgress::ArICMLXferBytesWithProgress(std::unique_ptr<ICMLRewriteLookups> lookups)
    : ArICMLXferBytes(std::move(lookups))
{
    TakeProgressBars();
}

void ArICMLXferBytesWithProgress::TakeProgressBars()
{
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> application(session ? session->QueryApplication() : nil);
    if (application)
        fBars.reset(static_cast<IProgressBarManager*>(application->QueryInterface(IID_IPROGRESSBARMANAGER)));
    // The first update waits a full interval too, so an export that ends within 250 ms never
    // touches the bar.
    fNextUpdate = Platform::GetTickCount64() + kUpdateInterval;
}

uint32 ArICMLXferBytesWithProgress::Write(const void* buffer, uint32 count)
{
    const uint32 written = ArICMLXferBytes::Write(buffer, count);
    const uint64 now = Platform::GetTickCount64();
    if (fNextUpdate == kNoMoreUpdates || now < fNextUpdate)
        return written;
    if (fBars && fBars->CountBars() > 0)
    {
        const CountedBlock* block = GetBlock();
        const uint64 length = block ? block->length : 0;
        if (length > kSmallestSizeShown)
            fBars->SetText(SizeText(length), kTrue, -1);
        // The base has already stored the bytes here; the 0 only tells the writer to stop.
        // fNextUpdate stays in the past, so a further write asks the bar again at once.
        if (fBars->WasCancelled(kFalse) != 0)
            return 0;
    }
    fNextUpdate = now + kUpdateInterval;
    return written;
}

void ArICMLXferBytesWithProgress::Flush()
{
    if (fBars && fBars->CountBars() > 0)
        fBars->SetText(PMString(), kTrue, -1);
    // Nothing sets the time back afterwards, so later writes still store their bytes but no longer
    // show a size or notice a cancel.
    fNextUpdate = kNoMoreUpdates;
}

bool ArICMLXferBytesWithProgress::BarWasCancelled() const
{
    // A cancel of the bar the export runs under counts as well as one of its own.
    return fBars && fBars->CountBars() > 0 && fBars->WasCancelled(kTrue) != 0;
}

ErrorCode ArICMLXferBytesWithProgress::ExportStory(const UIDRef& story)
{
    if (!story.GetDataBase() || story.GetUID() == kInvalidUID)
        return kVTNothingExportedError;
    InterfacePtr<IPMStream> stream(StreamUtil::CreateMemoryStreamWrite(this, 0, 1));
    InterfacePtr<IVeltroUtils> utils(static_cast<IVeltroUtils*>(UtilsBoss::QueryUtils(IID_IVELTROUTILS)));
    if (!stream || !utils)
        return kVTNothingExportedError;
    ErrorCode result = utils->ExportStoryICML(stream.get(), story);
    // The stopped error becomes a cancel only if the bar confirms it; otherwise the caller gets
    // the error unchanged.
    if (result == kICMLExportStoppedError && BarWasCancelled())
        result = kCancel;
    else if (result == kSuccess)
    {
        const CountedBlock* block = GetBlock();
        // A success without bytes counts as an error, and this is tested before the cancel.
        if (!block || block->length == 0)
            result = kVTNothingExportedError;
        else if (BarWasCancelled())
            result = kCancel;
    }
    stream->Close();
    return result;
}
