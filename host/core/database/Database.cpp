/*
 * Holds a database's objects in two maps ordered by UID: live bosses, and stored images of classes
 * the model does not define. NewUID and DeleteUID report to the command engine, while
 * CreateObject, RemoveObject and RestoreImage do the same work beneath them without recording.
 * Each change to a map is followed by NoteObjectsChanged, which drops the index cursor and
 * advances the generation. Saving runs Capture, EncodeDataBase and a rename; loading runs
 * ReadFile, whose contents Restore then builds into objects. Close ends the objects but leaves the
 * pointer answerable through IsOpen.
 */
#include "database/Database.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <mutex>
#include <unordered_set>

#include <sys/stat.h>
#include <unistd.h>

#include "HostRuntime.h"
#include "commands/CommandEngine.h"
#include "database/DataBaseFile.h"
#include "objects/Boss.h"
#include "objects/ObjectModel.h"

namespace Host
{
namespace
{
// Guards the set of open databases below. It is not recursive, so no code that may call IsOpen can
// run while it is held.
std::mutex gOpenMutex;
std::unordered_set<const IDataBase*>& OpenDataBases()
{
    // Built at first use, so a database made during static initialization finds it ready. The
    // pointers are only compared, never followed, which lets IsOpen take the address of a database
    // that has ended.
    static std::unordered_set<const IDataBase*> open;
    return open;
}

// Null when no runtime is current. Each caller tests for that, so a database also works without an
// engine, with nothing recorded.
CommandEngine* Engine()
{
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->Commands() : nullptr;
}
} // namespace

Database::Database(const ObjectModel& model, int32 kind, const PMString& name)
    : fModel(model), fKind(kind), fName(name)
{
    std::lock_guard<std::mutex> lock(gOpenMutex);
    OpenDataBases().insert(this);
}

Database::~Database()
{
    // Does nothing when Close was already called, because fClosed is then set.
    Close();
}

bool Database::IsOpen(const IDataBase* database)
{
    std::lock_guard<std::mutex> lock(gOpenMutex);
    return database && OpenDataBases().count(database) != 0;
}

IPMUnknown* Database::QueryInterface(PMIID interfaceID) const
{
    if (interfaceID != IID_IDATABASE && interfaceID != IID_IOWNER)
        return nullptr;
    AddRef();
    return const_cast<Database*>(this);
}

// A class the model does not define is refused here, whereas CreateObject would store it as a
// foreign object. The engine hears of the creation before the persistent data is made.
UID Database::NewUID(ClassID objectClass)
{
    if (fClosed || !fModel.FindClass(objectClass))
        return kInvalidUID;
    const UID uid = CreateObject(objectClass);
    if (CommandEngine* engine = Engine())
        engine->NoteCreated(this, uid);
    // A new object's data is made at its creation (see DocumentManager::NewDocument).
    if (Boss* boss = FindBoss(uid))
        boss->MaterializePersistent();
    MarkModified();
    return uid;
}

bool16 Database::DeleteUID(UID uid)
{
    // The root can't be deleted, so GetRootUID keeps naming an existing object while the database
    // is in use.
    if (fClosed || uid == fRoot || !IsValidUID(uid))
        return kFalse;
    // The image must be taken before the removal: afterwards the UID is in neither map and
    // CaptureImage would return an empty image of kInvalidClass.
    if (CommandEngine* engine = Engine())
        engine->NoteDeleted(this, CaptureImage(uid));
    RemoveObject(uid);
    MarkModified();
    return kTrue;
}

// A foreign object has no boss, so its UID is valid and yet gives null here.
IPMUnknown* Database::Instantiate(UID uid, PMIID interfaceID)
{
    Boss* boss = FindBoss(uid);
    return boss ? boss->QueryInterface(interfaceID) : nullptr;
}

bool16 Database::IsValidUID(UID uid) const
{
    return !fClosed && (fObjects.count(uid) || fForeignObjects.count(uid)) ? kTrue : kFalse;
}

ClassID Database::GetClass(UID uid) const
{
    if (const Boss* boss = FindBoss(uid))
        return boss->GetClass();
    const auto foreign = fForeignObjects.find(uid);
    return foreign == fForeignObjects.end() ? kInvalidClass : foreign->second.objectClass;
}

int32 Database::CountUIDs() const
{
    return static_cast<int32>(fObjects.size() + fForeignObjects.size());
}

// Merges the two ordered maps. With live objects 1 and 4 and a foreign object 2, indices 0, 1 and
// 2 give UIDs 1, 2 and 4, and index 3 gives kInvalidUID.
UID Database::GetNthUID(int32 index) const
{
    if (index < 0)
        return kInvalidUID;
    // This const method changes fCursor, so callers take turns.
    std::lock_guard<std::mutex> lock(fCursorMutex);
    UIDCursor at = fCursor;
    // The cursor only moves forward, so an index behind it starts again from the first UID. In the
    // example above, after index 1 the cursor stands at live 4 and foreign 2, and index 2 takes a
    // single step.
    if (at.index < 0 || at.index > index)
        at = UIDCursor{0, fObjects.begin(), fForeignObjects.begin()};
    for (;; ++at.index)
    {
        // True when the next UID in order is a live object's; otherwise it is a foreign one's,
        // unless both maps are at their end.
        const bool object = at.object != fObjects.end() &&
                            (at.foreign == fForeignObjects.end() || at.object->first < at.foreign->first);
        if (!object && at.foreign == fForeignObjects.end())
            return kInvalidUID;
        if (at.index == index)
        {
            fCursor = at;
            return object ? at.object->first : at.foreign->first;
        }
        if (object)
            ++at.object;
        else
            ++at.foreign;
    }
}

// To be called after a map has changed. The reset cursor has index -1, which makes the next
// GetNthUID begin anew instead of using iterators that may point to erased entries.
void Database::NoteObjectsChanged()
{
    std::lock_guard<std::mutex> lock(fCursorMutex);
    fCursor = UIDCursor{};
    fObjectsGeneration.fetch_add(1);
}

Boss* Database::FindBoss(UID uid) const
{
    const auto it = fObjects.find(uid);
    return it == fObjects.end() ? nullptr : it->second;
}

UID Database::CreateObject(ClassID objectClass, UID uid)
{
    if (fClosed)
        return kInvalidUID;
    // A missing or taken UID is replaced, so the caller must use the returned UID and not the one
    // it passed.
    if (!uid.IsValid() || IsValidUID(uid))
        uid = UID(fNextUID);
    // Keeps fNextUID above the UID in use: with fNextUID 5, a given UID 9 moves it to 10, and no
    // UID moves it to 6.
    if (uid.Get() >= fNextUID)
        fNextUID = uid.Get() + 1;
    if (!fModel.FindClass(objectClass))
    {
        fForeignObjects[uid] = ObjectImage{uid, objectClass, {}};
        NoteObjectsChanged();
        return uid;
    }
    fObjects[uid] = new Boss(fModel, objectClass, this, uid);
    NoteObjectsChanged();
    return uid;
}

bool Database::RemoveObject(UID uid)
{
    if (fForeignObjects.erase(uid))
    {
        NoteObjectsChanged();
        return true;
    }
    const auto it = fObjects.find(uid);
    if (it == fObjects.end())
        return false;
    Boss* boss = it->second;
    // Taken out of the map before it is detached, so anything that runs during the detaching no
    // longer finds the object by its UID.
    fObjects.erase(it);
    NoteObjectsChanged();
    boss->DetachFromDataBase();
    return true;
}

// A foreign object's segments come back just as they were stored. A UID in neither map gives an
// image of kInvalidClass, not an error.
ObjectImage Database::CaptureImage(UID uid) const
{
    const auto foreign = fForeignObjects.find(uid);
    if (foreign != fForeignObjects.end())
        return foreign->second;
    const Boss* boss = FindBoss(uid);
    if (!boss)
        return ObjectImage{uid, kInvalidClass, {}};
    return ObjectImage{uid, boss->GetClass(), boss->CaptureSegments()};
}

// Puts an object back under its own UID, so references stored as UIDs find it again. It refuses a
// UID in use rather than choosing another.
bool Database::RestoreImage(const ObjectImage& image)
{
    if (fClosed || !image.uid.IsValid() || IsValidUID(image.uid) || !image.objectClass.IsValid())
        return false;
    if (!fModel.FindClass(image.objectClass))
    {
        fForeignObjects[image.uid] = image;
        NoteObjectsChanged();
        if (image.uid.Get() >= fNextUID)
            fNextUID = image.uid.Get() + 1;
        return true;
    }
    // The UID was found free and the class defined, so CreateObject keeps the UID and FindBoss
    // can't return null.
    const UID uid = CreateObject(image.objectClass, image.uid);
    FindBoss(uid)->RestoreSegments(image.segments);
    return true;
}

DataBaseContents Database::Capture() const
{
    DataBaseContents contents;
    contents.kind = fKind;
    contents.root = fRoot;
    contents.nextUID = UID(fNextUID);
    std::vector<UID> uids;
    uids.reserve(fObjects.size() + fForeignObjects.size());
    for (const auto& object : fObjects)
        uids.push_back(object.first);
    for (const auto& object : fForeignObjects)
        uids.push_back(object.first);
    // The maps were gathered one after the other: live 1, 4 and foreign 2 arrive as 1, 4, 2 and
    // are written as 1, 2, 4.
    std::sort(uids.begin(), uids.end());
    contents.objects.reserve(uids.size());
    for (const UID uid : uids)
        contents.objects.push_back(CaptureImage(uid));
    return contents;
}

void Database::Restore(const DataBaseContents& contents)
{
    // The counter only grows, so UIDs handed out before the save, even of objects since deleted,
    // are not given out again.
    if (contents.nextUID.Get() > fNextUID)
        fNextUID = contents.nextUID.Get();
    fRoot = contents.root;
    // Every object exists before any reader runs, so readers may reach other objects.
    for (const ObjectImage& image : contents.objects)
        if (!IsValidUID(image.uid))
        {
            if (fModel.FindClass(image.objectClass))
                CreateObject(image.objectClass, image.uid);
            else
            {
                fForeignObjects[image.uid] = image;
                NoteObjectsChanged();
            }
        }
    // Foreign images are passed over here, since they have no boss and were stored whole in the
    // first pass.
    for (const ObjectImage& image : contents.objects)
        if (Boss* boss = FindBoss(image.uid))
            boss->RestoreSegments(image.segments);
}

void Database::RemoveAllObjects()
{
    fHistory.Clear();
    // Each pass removes the highest UID left, so later objects end before earlier ones, as in
    // Close. The root UID and the UID counter stay as they were.
    while (!fObjects.empty())
        RemoveObject(fObjects.rbegin()->first);
    fForeignObjects.clear();
    NoteObjectsChanged();
}

bool Database::SaveToFile(const IDFile& file, std::string& problem)
{
    const std::string& path = file.GetUTF8Path();
    struct stat existing{};
    // A path that does not exist passes, since a first save creates the file.
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    {
        problem = "\"" + path + "\" is " + DescribeFileType(existing.st_mode) + ", not a file";
        return false;
    }
    const std::vector<uint8> bytes = EncodeDataBase(Capture());
    // Placed beside the target so that the rename stays within one directory; the process ID keeps
    // two processes saving to one path from sharing a temporary file.
    const std::string temporary = path + ".saving-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out)
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        // Buffered bytes may only fail to be written at the flush, so it is tested before the old
        // file is replaced.
        if (!out || !out.flush())
        {
            problem = "cannot write \"" + temporary + "\": " + std::strerror(errno);
            std::remove(temporary.c_str());
            return false;
        }
    }
    // The rename swaps the whole file at once, so until it succeeds the previous save is still
    // there under its name.
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        problem = "cannot replace \"" + path + "\": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    // Reached only on success: a failed save leaves the database modified and tied to its earlier
    // file.
    fFile = file;
    fModified = false;
    return true;
}

bool Database::ReadFile(const IDFile& file, DataBaseContents& contents, ErrorCode& error,
                        std::string& problem, RegularFile::Links links, DataBaseFileFacts* facts)
{
    contents = DataBaseContents();
    DataBaseFileFacts found;
    // The lambda gives every early return one way out, so the error is set and the facts are
    // handed over on failure too.
    error = [&]() -> ErrorCode
    {
        const std::string& path = file.GetUTF8Path();
        RegularFile in;
        found.opened = in.Open(path, links, problem);
        switch (found.opened)
        {
        case RegularFile::Status::kOpen:
            break;
        case RegularFile::Status::kNotRegular:
            return kDataBaseNotAFileError;
        default:
            return kDataBaseFileUnreadableError;
        }
        found.device = in.Device();
        found.inode = in.Inode();
        uint8 head[kDataBaseHeaderSize];
        // A file shorter than the header is read only as far as it goes: one of 10 bytes gives a
        // head of 10, not 28, and the header check then reports it.
        const size_t headLength = in.Size() < sizeof head ? static_cast<size_t>(in.Size()) : sizeof head;
        if (!in.ReadAt(0, head, headLength, problem))
            return kDataBaseFileUnreadableError;
        found.header = ReadDataBaseHeader(head, headLength);
        std::string reason;
        // Done before the buffer is allocated, so a file that fails it costs no more than its
        // header.
        if (!CheckDataBaseHeader(found.header, in.Size(), reason))
        {
            problem = "\"" + path + "\": " + reason;
            return kDataBaseFileDamagedError;
        }
        try
        {
            std::vector<uint8> bytes(static_cast<size_t>(in.Size()));
            if (!in.ReadAt(0, bytes.data(), bytes.size(), problem))
                return kDataBaseFileUnreadableError;
            if (!DecodeDataBase(bytes.data(), bytes.size(), contents, reason))
            {
                problem = "\"" + path + "\": " + reason;
                return kDataBaseFileDamagedError;
            }
        }
        catch (const std::exception&)
        {
            // Decoding may have filled part of the contents before memory ran out.
            contents = DataBaseContents();
            problem = "\"" + path + "\" is too large to read into memory";
            return kDataBaseFileUnreadableError;
        }
        return kSuccess;
    }();
    if (facts)
        *facts = found;
    return error == kSuccess;
}

void Database::Close()
{
    if (fClosed)
        return;
    // Set first, so that during the rest of Close no UID is valid and no object can be made.
    fClosed = true;
    {
        // Released before any object is detached, so code run by the detaching may call IsOpen.
        std::lock_guard<std::mutex> lock(gOpenMutex);
        OpenDataBases().erase(this);
    }
    fHistory.Clear();
    std::map<UID, Boss*> objects;
    // With the map emptied first, detaching can't find or change the entries being walked.
    objects.swap(fObjects);
    NoteObjectsChanged();
    // Last to first: later objects may refer to earlier ones (the root first of all).
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        it->second->DetachFromDataBase();
    fForeignObjects.clear();
    NoteObjectsChanged();
    if (CommandEngine* engine = Engine())
        engine->ForgetDataBase(this);
}
} // namespace Host

namespace DBUtils
{
bool16 IsValidDataBase(const IDataBase* database)
{
    return Host::Database::IsOpen(database) ? kTrue : kFalse;
}
} // namespace DBUtils
