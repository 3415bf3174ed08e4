#pragma once
#include "CPMUnknown.h"
#include "Command.h"
#include "IHyperlinkUtils.h"
#include "IHyperlinkValidity.h"

namespace Host
{
// kHyperlinkUtilsImpl (79135).
class HyperlinkUtilsImpl final : public CPMUnknown<IHyperlinkUtils>
{
public:
    explicit HyperlinkUtilsImpl(IPMUnknown* boss) : CPMUnknown<IHyperlinkUtils>(boss) {}

    int32 CleanUpHyperlinks(IDataBase* database, bool16 hiddenDestinationsToo) override;
    bool16 GetHyperlinkSources(ITextModel* text, IPMUnknown* range, int32 end, UIDList& out) override;
    ICommand* CreateDeleteDestinationsCommand(const UIDList& destinations) override;
    ICommand* CreateRenameDestinationCommand(const UIDRef& destination, const PMString& baseName,
                                             const PMString& candidate) override;
};

// kHyperlinkValidityImpl (79146).
class HyperlinkValidityImpl final : public CPMUnknown<IHyperlinkValidity>
{
public:
    explicit HyperlinkValidityImpl(IPMUnknown* boss) : CPMUnknown<IHyperlinkValidity>(boss) {}

    bool16 IsValidHyperlink(const UIDRef& hyperlink) const override;
};

// The rename command: its item list's destination takes the name of its 4151 data. Fails (1)
// for anything but a destination, an empty name, or a name another destination of the same
// kind has.
class RenameHyperlinkDestinationCmd final : public Command
{
public:
    explicit RenameHyperlinkDestinationCmd(IPMUnknown* boss) : Command(boss) {}

protected:
    void Do() override;
    PMString* CreateName() override { return new PMString("Rename Hyperlink Destination"); }
};

// The delete command: deletes the destinations of its item list; the hyperlinks that used them
// keep their names (missing destinations). Fails (1) when an item is no destination, having
// deleted nothing.
class DeleteHyperlinkDestinationsCmd final : public Command
{
public:
    explicit DeleteHyperlinkDestinationsCmd(IPMUnknown* boss) : Command(boss) {}

protected:
    void Do() override;
    PMString* CreateName() override { return new PMString("Delete Hyperlink Destinations"); }
};
} // namespace Host
