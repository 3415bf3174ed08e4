#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "ScriptInfo.h"

// Host utilities on documents and their objects (46628, on the utilities object).
class IDocumentUtils : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IDOCUMENTUTILS;

    HOST_RESERVED_SLOTS(3, 13);
    // The object's export preparation (IExportPreparationObject) for requests of the context,
    // with a reference; nil for a context that is not the export's client, a nil object or one
    // of a class that is not prepared (no 46598).
    virtual IPMUnknown* QueryExportPreparation(const ScriptInfo::RequestContext& context,
                                               IPMUnknown* object) = 0; // 16
};
