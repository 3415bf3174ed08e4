/*
 * Declares four small persistent holders of story metadata. Their getters return the kept members
 * directly, while changes go through methods that mark the object dirty first. Set and Merge are
 * not part of the interfaces, so the commands cast to the concrete classes to reach them.
 */
#pragma once
#include "CPMUnknown.h"
#include "IMetadataObject.h"
#include "IStoryMetadataRef.h"
#include "IStorySource.h"
#include "IStorySyncState.h"

class IPMStream;

// The persistent parts of a story's metadata: its reference to its metadata object, its sync
// state, its source, and the metadata object itself.
namespace Host
{
class StoryMetadataRefImpl final : public CPMUnknown<IStoryMetadataRef>
{
public:
    explicit StoryMetadataRefImpl(IPMUnknown* boss) : CPMUnknown<IStoryMetadataRef>(boss) {}
    UID GetMetadataObject() const override { return fObject; }
    void SetMetadataObject(UID uid) override;
    // A failed read leaves kInvalidUID here, so callers must be ready for a story without a
    // metadata object.
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    UID fObject;
};

// The two flags are independent: setting one never changes the other.
class StorySyncStateImpl final : public CPMUnknown<IStorySyncState>
{
public:
    explicit StorySyncStateImpl(IPMUnknown* boss) : CPMUnknown<IStorySyncState>(boss) {}
    void SetInSync(bool16 inSync) override;
    bool16 IsInSync() const override { return fInSync; }
    void SetCheckedOut(bool16 checkedOut) override;
    bool16 IsCheckedOut() const override { return fCheckedOut; }
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    bool16 fInSync = kFalse;
    bool16 fCheckedOut = kFalse;
};

class StorySourceImpl final : public CPMUnknown<IStorySource>
{
public:
    explicit StorySourceImpl(IPMUnknown* boss) : CPMUnknown<IStorySource>(boss) {}
    const PMString& GetPath() const override { return fPath; }
    bool16 IsLocalFile() const override { return fLocalFile; }
    // Command 42008's change.
    void Set(const PMString& path, bool16 localFile);
    // The path and then the flag are stored; a failed read keeps both old values.
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    PMString fPath;
    bool16 fLocalFile = kFalse;
};

class MetadataObjectImpl final : public CPMUnknown<IMetadataObject>
{
public:
    explicit MetadataObjectImpl(IPMUnknown* boss) : CPMUnknown<IMetadataObject>(boss) {}
    // The reference is to the live fields, so a later Merge or read shows through it.
    const MetadataFields& GetFields() const override { return fFields; }
    // Command 75266's change: every present field replaces the kept one.
    void Merge(const MetadataFields& fields);
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    MetadataFields fFields;
};
} // namespace Host
