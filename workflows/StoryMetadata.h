#pragma once
#include "HostTypes.h"
#include "IDFile.h"
#include "UIDRef.h"
#include "foundation/CountedBlock.h"

class IKeyedStoryData;

// The documents a linked story keeps for the three-way merge, stored with the story as raw
// DEFLATE: the last remote raw document, the story's own ICML at the last synchronisation
// (snapshot), and the base and result of the last merge. Every read inflates once, every write
// compresses once; nothing is cached.

// A stored value read back in memory can be no larger than this: a few kilobytes of deflated
// data could otherwise demand gigabytes. A value past it reads as nothing, with a log line.
constexpr uint64 kMaxStoryMetadataBytes = uint64{256} << 20;

// The key's value unpacked: stored as it is when it begins "<?xml" (6 bytes at least) or, not
// inflating, begins "{" (a value whose compression failed); otherwise inflated. Nil when
// there is no keyed data or no value, or the value does not inflate or inflates past the cap.
CountedBlockPtr UnpackStoryMetadata(const IKeyedStoryData* data, StoryDataKeyID key);
// The same for a value already read, with the cap given.
CountedBlockPtr UnpackStoredMetadata(CountedBlockPtr stored, StoryDataKeyID key, uint64 cap);
CountedBlockPtr GetStoryMetadata(const UIDRef& story, StoryDataKeyID key);

// Stores the bytes compressed (uncompressed when compression fails), or removes the key for nil
// bytes. Always 0: failures are only logged, as every caller expects.
ErrorCode PutStoryMetadata(const UIDRef& story, StoryDataKeyID key, const void* bytes, uint64 length);
ErrorCode PutLastRemoteRaw(const UIDRef& story, const CountedBlock* block);
ErrorCode PutLocalSnapshot(const UIDRef& story, const CountedBlock* block);
ErrorCode PutMergeBase(const UIDRef& story, const CountedBlock* block);
ErrorCode PutMergeResult(const UIDRef& story, const CountedBlock* block);

// The newer raw key's document, else the legacy key's, else nil.
CountedBlockPtr GetLastRemoteRaw(const UIDRef& story);
CountedBlockPtr GetLocalSnapshot(const UIDRef& story);

// The object has keyed data with at least one byte under a raw key.
bool IsLinkedStory(const UIDRef& story);

// Copies the source's stored bytes under the source key to the destination key (as stored,
// compressed or not). 1 when the source holds nothing there; otherwise the write's result (0
// when the destination is no valid reference, which strips the source; 1 when the object named
// has no keyed data). With the remove flag
// the source key is removed once the write succeeded, or when the destination is not valid;
// a failed write keeps it.
ErrorCode MoveStoryMetadataBlob(const UIDRef& destination, StoryDataKeyID destinationKey, const UIDRef& source,
                                const IKeyedStoryData* sourceData, StoryDataKeyID sourceKey, bool remove);
// Moves a story's blobs and companion-PDF labels to another story (an invalid destination with
// the remove flag strips the source). 1 without keyed data, or the raw step's result when no raw document moved (the
// other keys are then left); else 0.
ErrorCode MoveStoryMetadata(const UIDRef& destination, const UIDRef& source, bool remove);

// Writes base.txt, doc1.txt (the legacy raw key when it holds data), doc2.txt and result.txt of
// the story's blobs into the folder, each deleted first and left out when the blob is missing.
// 1 when the story has no keyed data or the folder is not a writable folder.
ErrorCode DumpMergeFiles(const UIDRef& story, const IDFile& folder);
