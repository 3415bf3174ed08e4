#pragma once
#include <vector>

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "WideString.h"

// The provider of one or more URI schemes for the Links machinery, found by the host through
// the link-resource service (its provider boss also carries this interface).
class ILinkResourceFactory : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ILINKRESOURCEFACTORY;

    virtual void GetSchemes(std::vector<WideString>& out) const = 0; // 3, emptied first
    // New objects with one reference for the caller (35903 and 35904).
    virtual IPMUnknown* CreateHandler() const = 0;       // 4
    virtual IPMUnknown* CreateHelperHandler() const = 0; // 5
};
