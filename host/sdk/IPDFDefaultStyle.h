#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

// The default PDF export style (9493, beside the style list): the style used when none is named.
class IPDFDefaultStyle : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IPDFDEFAULTSTYLE;

    virtual PMString GetDefaultStyleName() const = 0;           // 3
    virtual void SetDefaultStyleName(const PMString& name) = 0; // 4
};
