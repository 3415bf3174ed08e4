#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// The session's settings of PDF output shared by every export (9488).
class IPDFSessionPrefs : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IPDFSESSIONPREFS;

    virtual void CopyPrefs(const IPDFSessionPrefs* other) = 0; // 3
    // The PDF's producer entry.
    virtual PMString GetProducer() const = 0; // 4
};
