/*
 * Carries out undo, redo and roll-back by swapping state between a record and its database, so
 * that a record turns into its own inverse. The two list functions run this swap over a whole
 * step; their direction matters because later records can depend on earlier ones.
 */
#include "commands/ChangeRecord.h"

#include "database/Database.h"

namespace Host
{
void ApplyChange(ChangeRecord& record)
{
    Database* database = record.database;
    if (!Database::IsOpen(database))
        return;
    switch (record.kind)
    {
    case ChangeRecord::kData:
    {
        Boss* boss = database->FindBoss(record.uid);
        const Boss::Instance* instance = boss ? boss->FindInstance(record.implementation, nullptr) : nullptr;
        if (!instance)
            return;
        // With 5 in the record and 8 in the object, the object ends with 5 and the record with 8.
        std::vector<uint8> current;
        boss->WriteInstance(*instance, current);
        boss->ReadInstance(*instance, record.bytes);
        record.bytes.swap(current);
        break;
    }
    case ChangeRecord::kCreated:
        // The image must be captured before the object is removed, because RestoreImage later
        // rebuilds the object from it.
        record.image = database->CaptureImage(record.uid);
        database->RemoveObject(record.uid);
        record.kind = ChangeRecord::kDeleted;
        break;
    case ChangeRecord::kDeleted:
        database->RestoreImage(record.image);
        record.image = ObjectImage();
        record.kind = ChangeRecord::kCreated;
        break;
    }
    database->MarkModified();
}

void ApplyChangesBackward(std::vector<ChangeRecord>& records)
{
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        ApplyChange(*it);
}

void ApplyChangesForward(std::vector<ChangeRecord>& records)
{
    for (ChangeRecord& record : records)
        ApplyChange(record);
}
} // namespace Host
