#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

// The text-import preferences (580) of a workspace (a document's, or the session's as the
// default for new documents). Only the option the plug-ins use is modelled; the slots before
// it are the host's other text-import settings.
class ITextImportPreferences : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ITEXTIMPORTPREFERENCES;

    HOST_RESERVED_SLOTS(3, 86);
    // Whether placed text and spreadsheet files are linked (off in a new workspace).
    virtual bool16 GetLinkPlacedTextFiles() const = 0;    // 89
    virtual void SetLinkPlacedTextFiles(bool16 link) = 0; // 90
};
