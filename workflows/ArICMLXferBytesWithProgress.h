#pragma once
#include "IProgressBarManager.h"
#include "InterfacePtr.h"
#include "workflows/ArICMLXferBytes.h"

// The ICML stream of an export the user watches: at most every 250 ms a write shows the size
// written so far (from 32 KB on) on the innermost progress bar and answers 0 once the user has
// cancelled it, which stops the host's writer. Without a bar it never cancels and shows nothing.
class ArICMLXferBytesWithProgress : public ArICMLXferBytes
{
public:
    explicit ArICMLXferBytesWithProgress(const UIDRef& objectInDocument);
    explicit ArICMLXferBytesWithProgress(const IDocument* document);
    explicit ArICMLXferBytesWithProgress(std::unique_ptr<ICMLRewriteLookups> lookups);

    // 0 after a cancel, else the count written.
    uint32 Write(const void* buffer, uint32 count) override;
    // Clears the bar's text and ends the updates; the rewriting is left to the writes.
    void Flush() override;

    // Writes the story's ICML into these bytes through a host write stream: 0, 2 when the bar
    // was cancelled (also when the export stopped for it), the core's nothing-exported error for
    // a reference without database or UID, a stream that cannot be made or an export without
    // bytes, else the export's error.
    [[nodiscard]] ErrorCode ExportStory(const UIDRef& story);

private:
    void TakeProgressBars();
    bool BarWasCancelled() const;

    InterfacePtr<IProgressBarManager> fBars;
    uint64 fNextUpdate = 0; // all bits set: no more updates
};
