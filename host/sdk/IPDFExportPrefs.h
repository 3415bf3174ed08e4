#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "ReservedSlots.h"

// PDF export settings (9479): of a PDF export style, of the session and of the export command.
class IPDFExportPrefs : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IPDFEXPORTPREFS;

    // Copies every setting of the other; nil leaves them as they are.
    virtual void CopyPrefs(const IPDFExportPrefs* other) = 0; // 3
    // The style's description (untranslated; the flag asks for the full text, else the first line).
    virtual PMString GetDescription(bool16 full) const = 0;        // 4
    virtual void SetDescription(const PMString& description) = 0; // 5
    // Whether the exported PDF is opened when written (the host opens nothing headless).
    virtual bool16 GetViewAfterExport() const = 0; // 6
    HOST_RESERVED_SLOTS(7, 80);
    HOST_RESERVED_SLOTS(87, 80);
    HOST_RESERVED_SLOTS(167, 20);
    virtual void SetViewAfterExport(int32 view) = 0; // 187
};
