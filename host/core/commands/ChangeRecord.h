#pragma once
#include <memory>
#include <vector>

#include "PMString.h"
#include "database/ObjectImage.h"

class LazyNotificationData;

namespace Host
{
class Database;

// One change made inside a command, kept so that it can be taken back: an implementation's data
// before it changed (PreDirty), an object that was made, or an object that was deleted (with
// its image). Applying a record exchanges the model's state with the record's, so the same
// record applied again restores what it took back: undo applies a step's records last to first,
// redo first to last.
struct ChangeRecord
{
    enum Kind
    {
        kData,
        kCreated,
        kDeleted,
    };

    Kind kind = kData;
    Database* database = nullptr;
    UID uid;
    ImplementationID implementation;
    std::vector<uint8> bytes;
    ObjectImage image;

    bool SameData(const ChangeRecord& other) const
    {
        return kind == kData && other.kind == kData && database == other.database && uid == other.uid &&
               implementation == other.implementation;
    }
};

void ApplyChange(ChangeRecord& record);
void ApplyChangesBackward(std::vector<ChangeRecord>& records);
void ApplyChangesForward(std::vector<ChangeRecord>& records);

// A lazy broadcast made inside an undoable step, kept so that undo and redo deliver it again:
// the object whose subject broadcast it, the protocol and a copy of its data.
struct KeptLazyBroadcast
{
    Database* database = nullptr;
    UID uid;
    PMIID protocol;
    std::shared_ptr<LazyNotificationData> data;
};

struct UndoStep
{
    PMString name;
    std::vector<ChangeRecord> records;
    std::vector<KeptLazyBroadcast> lazyBroadcasts;
};

// The undo history of a database: done steps (oldest first) and steps that were undone.
struct UndoHistory
{
    std::vector<UndoStep> done;
    std::vector<UndoStep> undone;

    void Clear()
    {
        done.clear();
        undone.clear();
    }
};
} // namespace Host
