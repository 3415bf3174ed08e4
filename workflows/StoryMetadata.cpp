/*
 * Stores, reads, moves and dumps the documents kept with a story under separate keys. Writing
 * packs a value as raw DEFLATE and falls back to the plain bytes; reading accepts both forms, with
 * a cap on the unpacked size. Moving copies the stored bytes as they are, without unpacking, and
 * the dump unpacks them into text files. The raw remote document can sit under a current or a
 * legacy key, so code that looks for it has to consider both.
 */
#include "workflows/StoryMetadata.h"
#include "workflows/CompanionPDFLabels.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <zlib.h>

#include "AFile.h"
#include "IKeyedStoryData.h"
#include "IStoryDataUtils.h"
#include "IStringData.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "model/LogDebug.h"
#include "model/VeltroID.h"

namespace
{
constexpr uint32 kInflateStep = 64 * 1024;

// The minimum length must be at least the prefix's, since the comparison reads the whole prefix; a
// shorter block is turned down before any byte is read.
bool BeginsWith(const CountedBlock* block, const char* prefix, uint32 minimumLength)
{
    const size_t size = std::strlen(prefix);
    return block->length >= minimumLength && std::memcmp(block->Bytes(), prefix, size) == 0;
}

// Raw DEFLATE into a new block; nil when the data does not inflate, or inflates past the cap
// (too large: set).
CountedBlockPtr Inflate(const CountedBlock* stored, uint64 cap, bool& tooLarge)
{
    tooLarge = false;
    z_stream stream{};
    // Negative window bits select raw DEFLATE without a zlib header or checksum. Deflate uses the
    // same value, and the two must stay alike for stored values to be readable.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return nullptr;
    CountedBlockPtr out(NewCountedBlock(0, nullptr));
    stream.next_in = const_cast<Bytef*>(stored->Bytes());
    stream.avail_in = stored->length;
    int status = Z_OK;
    while (out && status == Z_OK)
    {
        const uint64 used = out->length;
        // Tested before growing, so the output passes the cap by at most one step. With a cap of
        // 100000, the passes start at 0 and 65536; if the data goes on, the third finds 131072 and
        // stops.
        if (used > cap)
        {
            tooLarge = true;
            break;
        }
        // Resizing may replace the block, so the owner lets go of it first and takes the resulting
        // pointer back afterwards; on failure it is freed by hand.
        CountedBlock* grown = out.release();
        if (!ResizeCountedBlock(&grown, used + kInflateStep, 4096))
        {
            FreeCountedBlock(grown);
            break;
        }
        out.reset(grown);
        // Set anew on each pass, because the block may have moved when it grew.
        stream.next_out = out->Bytes() + used;
        stream.avail_out = kInflateStep;
        status = inflate(&stream, Z_NO_FLUSH);
        // Counts only what was written: with 65536 used and 60000 of the step left over, the
        // length becomes 71072.
        out->length = static_cast<uint32>(used + kInflateStep - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    inflateEnd(&stream);
    // Cut-off data never reaches the end of the stream, so its partial output is thrown away. The
    // length is tested again because the last pass can finish the stream beyond the cap.
    if (status != Z_STREAM_END || tooLarge || !out || out->length > cap)
    {
        tooLarge = tooLarge || (out && out->length > cap);
        return nullptr;
    }
    return out;
}

// Packs in a single call; returns nil when the input is too long, memory is short or zlib does not
// finish the stream.
CountedBlockPtr Deflate(const void* bytes, uint64 length)
{
    if (length > kCountedBlockMaxLength)
        return nullptr;
    // The output block is sized for the worst case up front, which is why there is no growing loop
    // as in Inflate.
    const uLong bound = compressBound(static_cast<uLong>(length));
    CountedBlockPtr out(NewCountedBlock(bound, nullptr));
    if (!out)
        return nullptr;
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return nullptr;
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(bytes));
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = out->Bytes();
    stream.avail_out = static_cast<uInt>(bound);
    const int status = deflate(&stream, Z_FINISH);
    out->length = static_cast<uint32>(bound - stream.avail_out);
    deflateEnd(&stream);
    return status == Z_STREAM_END ? std::move(out) : nullptr;
}

IStoryDataUtils* QueryStoryDataUtils()
{
    return static_cast<IStoryDataUtils*>(UtilsBoss::QueryUtils(IID_ISTORYDATAUTILS));
}

// A nil block becomes null bytes, which makes PutStoryMetadata remove the key.
ErrorCode PutBlock(const UIDRef& story, StoryDataKeyID key, const CountedBlock* block)
{
    return PutStoryMetadata(story, key, block ? block->Bytes() : nullptr, block ? block->length : 0);
}

// The key's value as stored; nil when there is none (or no memory for it).
CountedBlockPtr ReadStoredValue(const IKeyedStoryData* data, StoryDataKeyID key)
{
    const int32 size = data ? data->GetSize(key) : 0;
    if (size <= 0)
        return nullptr;
    CountedBlockPtr stored(NewCountedBlock(static_cast<uint64>(size), nullptr));
    // The length is taken from what Read returns, not from the size asked for.
    if (stored)
        stored->length = static_cast<uint32>(data->Read(key, stored->Bytes(), size));
    return stored;
}

bool HoldsData(const IKeyedStoryData* data, StoryDataKeyID key)
{
    return data && data->GetSize(key) > 0;
}

// Writes the blob into the folder's file of that name, deleting what a former dump left there
// first. Never writes through a link or into anything but a regular file of its own making.
// Replaces a dump file, never writing through a link or into anything but a regular file. Null
// bytes only remove the old file, so a dump never shows a stale copy of a value that is gone.
void ReplaceDumpFile(const std::filesystem::path& file, const char* bytes, size_t length)
{
    std::error_code error;
    // Looks at the link itself and not at its target, so a link is no regular file and is left
    // alone.
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    if (!error && std::filesystem::exists(status))
    {
        if (!std::filesystem::is_regular_file(status))
            return;
        // Deleting first means the stream below creates a new file; if the old one cannot be
        // removed, nothing is written.
        std::filesystem::remove(file, error);
        if (error)
            return;
    }
    // Null and empty differ: a non-null pointer with length 0 still leaves an empty file.
    if (!bytes)
        return;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes, static_cast<std::streamsize>(length));
}

void WriteMetadataFile(const IKeyedStoryData* data, StoryDataKeyID key, const std::filesystem::path& file)
{
    CountedBlockPtr blob = UnpackStoryMetadata(data, key);
    ReplaceDumpFile(file, blob ? blob->Chars() : nullptr, blob ? blob->length : 0);
}
} // namespace

// Missing data or a missing key comes through as a nil block, which the unpacking answers with
// nil, so callers need no test of their own.
CountedBlockPtr UnpackStoryMetadata(const IKeyedStoryData* data, StoryDataKeyID key)
{
    return UnpackStoredMetadata(ReadStoredValue(data, key), key, kMaxStoryMetadataBytes);
}

CountedBlockPtr UnpackStoredMetadata(CountedBlockPtr stored, StoryDataKeyID key, uint64 cap)
{
    if (!stored)
        return nullptr;
    // Plain XML is recognised before inflating is tried and is returned as it is; the cap applies
    // to inflated output only.
    if (BeginsWith(stored.get(), "<?xml", 6))
        return stored;
    bool tooLarge = false;
    CountedBlockPtr inflated = Inflate(stored.get(), cap, tooLarge);
    if (inflated)
        return inflated;
    // Returns before the test for "{": packed bytes can happen to start with that character and
    // would otherwise be handed out as plain text.
    if (tooLarge)
    {
        LogDebug("Story metadata [%x] unpacks past %llu bytes: read as nothing", key.Get(),
                 static_cast<unsigned long long>(cap));
        return nullptr;
    }
    // A value that could not be compressed was stored as it is.
    return BeginsWith(stored.get(), "{", 1) ? std::move(stored) : nullptr;
}

CountedBlockPtr GetStoryMetadata(const UIDRef& story, StoryDataKeyID key)
{
    InterfacePtr<IKeyedStoryData> data(story, UseDefaultIID());
    return UnpackStoryMetadata(data.get(), key);
}

// Returns kSuccess on every path; trouble is only logged, so callers cannot learn from the result
// whether the value was stored.
ErrorCode PutStoryMetadata(const UIDRef& story, StoryDataKeyID key, const void* bytes, uint64 length)
{
    InterfacePtr<IKeyedStoryData> data(story, UseDefaultIID());
    if (!data)
    {
        LogDebug("Unable to access story metadata for put [%d]", static_cast<int>(story.GetUID().Get()));
        return kSuccess;
    }
    // Null bytes delete the value. A non-null pointer with length 0 instead stores a packed empty
    // value, which still counts as present.
    if (!bytes)
    {
        data->Remove(key);
        return kSuccess;
    }
    CountedBlockPtr packed = Deflate(bytes, length);
    if (!packed)
    {
        LogDebug("Unable to pack story metadata [%x, %d]", key.Get(), static_cast<int>(length));
        // Write takes a signed 32-bit length, so a longer value is not written and the key keeps
        // what it had.
        if (length <= static_cast<uint64>(INT32_MAX))
            data->Write(key, bytes, static_cast<int32>(length));
        return kSuccess;
    }
    data->Write(key, packed->Bytes(), static_cast<int32>(packed->length));
    // The size is read back because the outcome of Write is not looked at; a mismatch is logged
    // and nothing is undone.
    const int32 stored = data->GetSize(key);
    if (stored != static_cast<int32>(packed->length))
        LogDebug("Failed to save story metadata [%x, %d, %d]", key.Get(), static_cast<int>(packed->length),
                 stored);
    return kSuccess;
}

ErrorCode PutLastRemoteRaw(const UIDRef& story, const CountedBlock* block)
{
    return PutBlock(story, kStoryRemoteRawKey, block);
}
ErrorCode PutLocalSnapshot(const UIDRef& story, const CountedBlock* block)
{
    return PutBlock(story, kStoryLocalSnapshotKey, block);
}
ErrorCode PutMergeBase(const UIDRef& story, const CountedBlock* block)
{
    return PutBlock(story, kStoryMergeBaseKey, block);
}
ErrorCode PutMergeResult(const UIDRef& story, const CountedBlock* block)
{
    return PutBlock(story, kStoryMergeResultKey, block);
}

CountedBlockPtr GetLastRemoteRaw(const UIDRef& story)
{
    CountedBlockPtr raw = GetStoryMetadata(story, kStoryRemoteRawKey);
    // The legacy key is read when the current one is absent and also when its value cannot be
    // unpacked.
    return raw ? std::move(raw) : GetStoryMetadata(story, kStoryLegacyRemoteRawKey);
}

CountedBlockPtr GetLocalSnapshot(const UIDRef& story)
{
    return GetStoryMetadata(story, kStoryLocalSnapshotKey);
}

bool IsLinkedStory(const UIDRef& story)
{
    InterfacePtr<IKeyedStoryData> data(story, UseDefaultIID());
    // Looks at sizes alone and unpacks nothing, so a story counts as linked even if its raw
    // document turns out to be unreadable.
    return HoldsData(data.get(), kStoryRemoteRawKey) || HoldsData(data.get(), kStoryLegacyRemoteRawKey);
}

// Copies the bytes in their stored form, packed or plain. A missing source value gives kFailure,
// which MoveStoryMetadata uses to go on to the legacy key.
ErrorCode MoveStoryMetadataBlob(const UIDRef& destination, StoryDataKeyID destinationKey,
                                const UIDRef& source, const IKeyedStoryData* sourceData,
                                StoryDataKeyID sourceKey, bool remove)
{
    CountedBlockPtr stored = ReadStoredValue(sourceData, sourceKey);
    if (!stored)
        return kFailure;
    InterfacePtr<IStoryDataUtils> utils(QueryStoryDataUtils());
    ErrorCode result = kSuccess;
    // A null destination skips the write and still counts as success, so together with remove the
    // call just deletes the source value.
    if (!destination.IsNull())
        result = utils ? utils->Write(destination, destinationKey, stored->Bytes(),
                                      static_cast<int32>(stored->length))
                       : kFailure;
    // The source is deleted only after a successful write, so a failed copy does not lose the
    // value.
    if (remove && result == kSuccess && utils)
        static_cast<void>(utils->Remove(source, sourceKey));
    return result;
}

ErrorCode MoveStoryMetadata(const UIDRef& destination, const UIDRef& source, bool remove)
{
    InterfacePtr<IKeyedStoryData> data(source, UseDefaultIID());
    if (!data)
        return kFailure;
    ErrorCode result = MoveStoryMetadataBlob(destination, kStoryRemoteRawKey, source, data.get(),
                                             kStoryRemoteRawKey, remove);
    if (result != kSuccess)
        result = MoveStoryMetadataBlob(destination, kStoryLegacyRemoteRawKey, source, data.get(),
                                       kStoryLegacyRemoteRawKey, remove);
    // The raw document decides the result: if neither key could be moved, the other values and the
    // labels stay where they are.
    if (result != kSuccess)
        return result;
    // These values are optional, and one that is absent reports kFailure, so their results are
    // dropped.
    for (const StoryDataKeyID key : {kStoryLocalSnapshotKey, kStoryMergeBaseKey, kStoryMergeResultKey})
        static_cast<void>(MoveStoryMetadataBlob(destination, key, source, data.get(), key, remove));
    CopyCompanionPDFLabels(destination, source, remove);
    return kSuccess;
}

// Writes the options and four stored values as files into the folder. The options come first and
// do not depend on the story data, so options.txt may be written even when kFailure is returned.
ErrorCode DumpMergeFiles(const UIDRef& story, const IDFile& folder)
{
    const std::filesystem::path path(folder.GetUTF8Path());
    InterfacePtr<IStringData> options(story, IID_IVELTROOPTIONSHOLDER);
    const adobe::afl::AFile folderFile(folder);
    const bool writable = folderFile.GetAttribute(adobe::afl::AFile::kAttributeIsFolder) ||
                          folderFile.GetAttribute(adobe::afl::AFile::kAttributeIsLinkToFolder);
    if (options && writable)
    {
        const std::string text = options->Get().GetUTF8String();
        ReplaceDumpFile(path / "options.txt", text.data(), text.size());
    }
    InterfacePtr<IKeyedStoryData> data(story, UseDefaultIID());
    if (!data || !writable)
        return kFailure;
    // A value that is missing or does not unpack removes its old file, so the folder matches the
    // story after each dump.
    WriteMetadataFile(data.get(), kStoryMergeBaseKey, path / "base.txt");
    WriteMetadataFile(data.get(),
                      HoldsData(data.get(), kStoryLegacyRemoteRawKey) ? kStoryLegacyRemoteRawKey
                                                                      : kStoryRemoteRawKey,
                      path / "doc1.txt");
    WriteMetadataFile(data.get(), kStoryLocalSnapshotKey, path / "doc2.txt");
    WriteMetadataFile(data.get(), kStoryMergeResultKey, path / "result.txt");
    return kSuccess;
}
