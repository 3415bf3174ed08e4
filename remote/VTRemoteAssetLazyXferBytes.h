#pragma once
#include "IPMUnknown.h"
#include "workflows/ArMemoryXferBytes.h"

// The bytes of a remote document's read stream: downloaded from the back end on the first read
// or seek that needs data. The download also leaves the document's record and the back end's
// document info on the stream boss (IVeltroRemoteAssetData, IVeltroUTF8StringData), where the
// import provider finds them. A failed fetch stays failed: the stream then reads nothing and
// reports the failed state.
class VTRemoteAssetLazyXferBytes final : public ArMemoryXferBytes
{
public:
    // The stream boss owns these bytes, so it is not counted here.
    explicit VTRemoteAssetLazyXferBytes(IPMUnknown* streamBoss) : fStreamBoss(streamBoss) {}

    // A nil buffer or a count of 0 never fetches.
    uint32 Read(void* buffer, uint32 count) override;
    // A seek to 0 from the start or the current position never fetches; any other does.
    uint64 Seek(int64 offset, int32 mode) override;

    static constexpr int32 kNotFetched = -1;
    // -1 not fetched, 0 fetched, else the error code of the failed fetch.
    int32 GetFetchResult() const { return fFetchResult; }
    bool HasFailed() const { return fFetchResult != kNotFetched && fFetchResult != 0; }

private:
    // True when the bytes are there (now or before).
    bool EnsureFetched();
    // The download, with the URI on the stream boss; 0 or the code it reported.
    ErrorCode Download();

    int32 fFetchResult = kNotFetched;
    IPMUnknown* fStreamBoss;
};
