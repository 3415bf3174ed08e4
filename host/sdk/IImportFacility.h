#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "URI.h"

class IDataBase;

// The host's import of a URI (29453, given by the layout-object utilities 90371 slot 5): finds
// or makes the URI's link resource, asks its scheme's handler for a read stream, lets the first
// import provider that can read it import it into a new story in a new frame on the first page
// and links the story when the document links placed text files. The outcome is the global
// error.
class IImportFacility : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IIMPORTFACILITY;

    virtual bool16 CanWork() const = 0; // 3
    virtual void Import(const URI& uri, IDataBase* database, bool16 replaceSelectedItem, int32 uiFlags,
                        int32 fixedOne, bool16 convertQuotes, bool16 applyCJKGrid) = 0; // 4
};
