#pragma once
#include <vector>

#include "HostTypes.h"

// Data exchange (drag and drop, the clipboard): flavors name kinds of data, a response says
// whether and how a handler can take data of a flavor.
typedef uint32 PMFlavor;
typedef std::vector<PMFlavor> PMFlavorList;

// Files dragged from the desktop, a URL from a browser, plain text (payloads as UTF-8 bytes).
constexpr PMFlavor kDesktopExternalFlavor = 0x68667320; // 'hfs '
constexpr PMFlavor kURLExternalFlavor = 0x75726C20;     // 'url '
constexpr PMFlavor kTEXTExternalFlavor = 0x54455854;    // 'TEXT'
// The host's own flavor of files, whose handler keeps a file list (3602).
constexpr PMFlavor kPMSysFileFlavor = 0x504D7366; // 'PMsf'

// The first field is nonzero when the data can be converted; all zero means no.
struct DataExchangeResponse
{
    int16 canDo = 0;
    int16 how = 0;
    int32 detail = 0;
    int16 extra = 0;

    bool CanDo() const { return canDo != 0; }
};
