#pragma once
#include "CPMUnknown.h"
#include "Command.h"
#include "IMetadataCmdData.h"

// The host commands that change a story's metadata.
namespace Host
{
class MetadataCmdDataImpl final : public CPMUnknown<IMetadataCmdData>
{
public:
    explicit MetadataCmdDataImpl(IPMUnknown* boss) : CPMUnknown<IMetadataCmdData>(boss) {}
    void Set(const UIDRef& object, const MetadataFields& fields) override
    {
        fObject = object;
        fFields = fields;
    }
    const UIDRef& GetObject() const override { return fObject; }
    const MetadataFields& GetFields() const override { return fFields; }

private:
    UIDRef fObject;
    MetadataFields fFields;
};

// 75266: sets the present fields of its data on the metadata object its data names; fails (1)
// when that is no metadata object.
class SetMetadataCmd final : public Command
{
public:
    explicit SetMetadataCmd(IPMUnknown* boss) : Command(boss) {}

protected:
    void Do() override;
    PMString* CreateName() override { return new PMString("Set Metadata"); }
};

// 42008: records the story's source (item 0): the path of its string data (4103) and whether
// that is a local file (its boolean data, 4099). Fails (1) without a story that can keep it.
class SetStorySourceCmd final : public Command
{
public:
    explicit SetStorySourceCmd(IPMUnknown* boss) : Command(boss) {}

protected:
    void Do() override;
    PMString* CreateName() override { return new PMString("Set Story Source"); }
};
} // namespace Host
