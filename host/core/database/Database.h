#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "IDataBase.h"
#include "commands/ChangeRecord.h"
#include "database/DataBaseFile.h"
#include "database/ObjectImage.h"
#include "files/RegularFile.h"

namespace Host
{
class Boss;
class ObjectModel;

// What reading a database file learnt of the file itself, for a caller that must decide what to
// do with a file that is not sound.
struct DataBaseFileFacts
{
    RegularFile::Status opened = RegularFile::Status::kMissing; // the rest is set when kOpen
    DataBaseHeader header;
    dev_t device = 0;
    ino_t inode = 0;
};

// A database of UIDs: objects (bosses) by UID, a root object, the UIDs handed out so far, the
// modified state and an undo history. Objects of classes this run does not define are kept as
// stored and written back.
class Database final : public IDataBase
{
public:
    Database(const ObjectModel& model, int32 kind, const PMString& name);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The database is the host's: references do not end it, Close does.
    IPMUnknown* QueryInterface(PMIID interfaceID) const override;
    void AddRef() const override { fRefCount.fetch_add(1); }
    void Release() const override { fRefCount.fetch_sub(1); }

    UID NewUID(ClassID objectClass) override;
    bool16 DeleteUID(UID uid) override;
    IPMUnknown* Instantiate(UID uid, PMIID interfaceID) override;
    int32 GetDataBaseKind() const override { return fKind; }
    bool16 IsValidUID(UID uid) const override;
    UID GetRootUID() const override { return fRoot; }
    ClassID GetClass(UID uid) const override;
    int32 CountUIDs() const override;
    // UIDs in ascending order, kInvalidUID past the last. A walk from 0 upwards costs one step
    // a UID, not one walk from the first each.
    UID GetNthUID(int32 index) const override;
    // A number that changes whenever an object is added or removed: what was gathered of the
    // objects under one number still holds under it.
    uint64 ObjectsGeneration() const { return fObjectsGeneration.load(); }
    PMString GetName() const override { return fName; }
    bool16 IsModified() const override { return fModified ? kTrue : kFalse; }
    const IDFile* GetSysFile() const override { return fFile.IsEmpty() ? nil : &fFile; }
    void SetModified(bool16 modified) override { fModified = modified != kFalse; }

    void MarkModified() { fModified = true; }
    void SetName(const PMString& name) { fName = name; }
    void SetFile(const IDFile& file) { fFile = file; }
    void SetRoot(UID root) { fRoot = root; }
    // A document's number in the session, from 1 in the order documents were made or opened;
    // 0 for the session workspace.
    int32 GetScriptingSerial() const { return fScriptingSerial; }
    void SetScriptingSerial(int32 serial) { fScriptingSerial = serial; }

    Boss* FindBoss(UID uid) const;
    // Without recording anything for undo. A given UID must be free; else the next one is used.
    UID CreateObject(ClassID objectClass, UID uid = kInvalidUID);
    bool RemoveObject(UID uid);
    ObjectImage CaptureImage(UID uid) const;
    bool RestoreImage(const ObjectImage& image);

    DataBaseContents Capture() const;
    // Builds the objects of stored contents into this (empty) database and runs the readers of
    // their persistent implementations.
    void Restore(const DataBaseContents& contents);
    // Ends every object (nothing recorded for undo) and forgets the undo history.
    void RemoveAllObjects();
    // Saves to the file (written beside it, then moved over it). False with the reason.
    bool SaveToFile(const IDFile& file, std::string& problem);
    // Reads a database file; false with the error code and reason: kDataBaseFileUnreadableError
    // (missing, no permission, a read failed), kDataBaseNotAFileError (not a regular file, or a
    // link where links are refused) or kDataBaseFileDamagedError. Only a regular file is opened,
    // its header is checked against its size before the rest is read, and nothing is thrown.
    static bool ReadFile(const IDFile& file, DataBaseContents& contents, ErrorCode& error,
                         std::string& problem, RegularFile::Links links = RegularFile::Links::kFollow,
                         DataBaseFileFacts* facts = nullptr);

    // Ends every object and the database; the object itself stays for pointer checks.
    void Close();
    bool IsClosed() const { return fClosed; }
    static bool IsOpen(const IDataBase* database);

    UndoHistory& History() { return fHistory; }

private:
    // Where the last GetNthUID stopped in the ordered merge of both maps.
    struct UIDCursor
    {
        int32 index = -1; // none
        std::map<UID, Boss*>::const_iterator object;
        std::map<UID, ObjectImage>::const_iterator foreign;
    };
    // Every addition or removal of an object moves the indices (and may end the iterators).
    void NoteObjectsChanged();

    const ObjectModel& fModel;
    const int32 fKind;
    PMString fName;
    IDFile fFile;
    bool fModified = false;
    bool fClosed = false;
    UID fRoot;
    uint32 fNextUID = 1;
    int32 fScriptingSerial = 0;
    std::map<UID, Boss*> fObjects;
    std::map<UID, ObjectImage> fForeignObjects;
    mutable std::mutex fCursorMutex;
    mutable UIDCursor fCursor;
    std::atomic<uint64> fObjectsGeneration{0};
    UndoHistory fHistory;
    mutable std::atomic<int32> fRefCount{0};
};
} // namespace Host
