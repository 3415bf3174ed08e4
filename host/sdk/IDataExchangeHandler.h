#pragma once
#include "DataExchange.h"
#include "HostIDs.h"
#include "IPMUnknown.h"

class IPMDataObject;

// Turns external data (drags, the clipboard) into one internal flavor and keeps it until it is
// cleared. The operations answering constants are host queries a handler answers so.
class IDataExchangeHandler : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IDATAEXCHANGEHANDLER;

    virtual int32 GetScrapKind() const = 0;                                                   // 3: 0
    virtual void Clear() = 0;                                                                 // 4
    virtual bool16 IsEmpty() const = 0;                                                       // 5
    virtual PMFlavor GetFlavor() const = 0;                                                   // 6
    virtual DataExchangeResponse CanConvertExternalFlavor(IPMDataObject* data) const = 0;     // 7
    virtual bool16 IsExternalFlavor(PMFlavor flavor) const = 0;                               // 8
    virtual void GetExternalFlavors(PMFlavorList& flavors) const = 0;                         // 9: appends
    virtual int32 GetExportFlavorCount() const = 0;                                           // 10: 0
    virtual bool16 CanPaste() const = 0;                                                      // 11: 1
    virtual bool16 CanCopy() const = 0;                                                       // 12: 1
    virtual bool16 CanDrop() const = 0;                                                       // 13: 1
    [[nodiscard]] virtual ErrorCode ImportExternalData(IPMDataObject* data) = 0;             // 14
};
