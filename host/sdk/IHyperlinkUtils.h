#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "ReservedSlots.h"
#include "UIDList.h"

class ICommand;
class ITextModel;

// The host's hyperlink utilities (79135, on the utilities object).
class IHyperlinkUtils : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IHYPERLINKUTILS;

    HOST_RESERVED_SLOTS(3, 5);
    // Deletes, in the document's database, sources that no character carries any more and the
    // hyperlinks that have no source; with the flag also destinations no hyperlink uses that
    // are hidden. The number of objects deleted; 0 for nil or a database without hyperlinks.
    virtual int32 CleanUpHyperlinks(IDataBase* database, bool16 hiddenDestinationsToo) = 0; // 8
    HOST_RESERVED_SLOTS(9, 16);
    // The sources (79108) of the text [0, end) in order of their first character, into the
    // list (set to the text model's database). The range object must be nil here. False when
    // there is none (or no text model).
    virtual bool16 GetHyperlinkSources(ITextModel* text, IPMUnknown* range, int32 end, UIDList& out) = 0; // 25
    HOST_RESERVED_SLOTS(26, 8);
    // A command that deletes the destinations of the list; nil for an empty list.
    virtual ICommand* CreateDeleteDestinationsCommand(const UIDList& destinations) = 0; // 34
    HOST_RESERVED_SLOTS(35, 6);
    // A command that renames the destination to the candidate; nil when the reference is no
    // destination or the candidate is empty. It fails (1) when another destination of the same
    // kind already has the candidate name. The base name stays the destination's.
    virtual ICommand* CreateRenameDestinationCommand(const UIDRef& destination, const PMString& baseName,
                                                     const PMString& candidate) = 0; // 41
};
