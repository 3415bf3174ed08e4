#pragma once
#include <set>
#include <vector>

#include "CPMUnknown.h"
#include "Command.h"
#include "IAdornmentList.h"
#include "IClassIDData.h"
#include "IFrame.h"
#include "IFrameList.h"
#include "IHierarchy.h"
#include "ITextFrame.h"

class IPMStream;

// The layout a placed story needs: its frame list, text frames, the page items that show them
// and their adornments. All persistent but the class-ID data and the commands.
namespace Host
{
// Reads or writes a UID list, taking what was read only when all of it read soundly.
void XferUIDs(IPMStream* stream, std::vector<UID>& uids);

// kFrameListImpl (on a story): frame UIDs in thread order.
class FrameListImpl final : public CPMUnknown<IFrameList>
{
public:
    explicit FrameListImpl(IPMUnknown* boss) : CPMUnknown<IFrameList>(boss) {}
    int32 GetFrameCount() const override { return static_cast<int32>(fFrames.size()); }
    UID GetNthFrameUID(int32 n) const override;
    void Append(UID frame);
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    std::vector<UID> fFrames;
};

// kFrameImpl (on a text frame).
class FrameImpl final : public CPMUnknown<IFrame>
{
public:
    explicit FrameImpl(IPMUnknown* boss) : CPMUnknown<IFrame>(boss) {}
    UID GetNextFrameUID() const override { return fNext; }
    UID GetTextModelUID() const override { return fStory; }
    ITextModel* QueryTextModel() const override;
    UID GetPageItemUID() const override { return fPageItem; }
    void Set(UID story, UID pageItem, UID next);
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    UID fStory, fPageItem, fNext;
};

// kTextFrameColumnImpl (on a text frame): the frame's one column.
class TextFrameColumnImpl final : public CPMUnknown<ITextFrame>
{
public:
    explicit TextFrameColumnImpl(IPMUnknown* boss) : CPMUnknown<ITextFrame>(boss) {}
};

// kHierarchyImpl: parent and placement.
class HierarchyImpl final : public CPMUnknown<IHierarchy>
{
public:
    explicit HierarchyImpl(IPMUnknown* boss) : CPMUnknown<IHierarchy>(boss) {}
    UID GetParentUID() const override { return fParent; }
    UID GetPlacementUID() const override { return fPlacement; }
    void Set(UID parent, UID placement);
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    UID fParent, fPlacement;
};

// kAdornmentListImpl: adornment classes, ascending.
class AdornmentListImpl final : public CPMUnknown<IAdornmentList>
{
public:
    explicit AdornmentListImpl(IPMUnknown* boss) : CPMUnknown<IAdornmentList>(boss) {}
    bool16 HasAdornment(ClassID adornment, int32 mask) const override;
    std::vector<ClassID> GetAdornments() const override;
    void Add(ClassID adornment);
    void Remove(ClassID adornment);
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    std::set<uint32> fClasses;
};

// kClassIDDataImpl.
class ClassIDDataImpl final : public CPMUnknown<IClassIDData>
{
public:
    explicit ClassIDDataImpl(IPMUnknown* boss) : CPMUnknown<IClassIDData>(boss) {}
    void Set(ClassID id) override { fID = id; }
    ClassID GetClassID() const override { return fID; }

private:
    ClassID fID = kInvalidClass;
};

// Commands 11323 and 11324: the class of their class-ID data goes on, or off, every page item
// of the item list that has an adornment list.
class AdornmentCmd : public Command
{
public:
    AdornmentCmd(IPMUnknown* boss, bool add) : Command(boss), fAdd(add) {}

protected:
    void Do() override;
    PMString* CreateName() override { return new PMString(fAdd ? "Add Adornment" : "Remove Adornment"); }

private:
    bool fAdd;
};
class AddAdornmentCmd final : public AdornmentCmd
{
public:
    explicit AddAdornmentCmd(IPMUnknown* boss) : AdornmentCmd(boss, true) {}
};
class RemoveAdornmentCmd final : public AdornmentCmd
{
public:
    explicit RemoveAdornmentCmd(IPMUnknown* boss) : AdornmentCmd(boss, false) {}
};

// A page item with one text frame showing the story, on a new page at the end of the
// document, as the story's first frame.
void PlaceStoryInNewFrame(IDataBase* document, UID story);
// The same for the next frame of the story's thread (the first when it has none): the new
// frame's UID, 0 when the story has no frame list.
UID AddFrameOnNewPage(IDataBase* document, UID story);
} // namespace Host
