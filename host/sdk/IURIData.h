#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "URI.h"

// A URI carried by an object (430), such as the stream of a link resource.
class IURIData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IURIDATA;

    virtual void Set(const URI& uri) = 0; // 3
    virtual URI GetURI() const = 0;       // 4
};
