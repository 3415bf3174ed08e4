/*
 * Lets an object carry one wide string, set and read whole.
 */
#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "WideString.h"

// Generic WideString data (4151).
class IWideStringData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IWIDESTRINGDATA;

    virtual void Set(const WideString& text) = 0; // 3
    // By reference: copy the text to keep it past a later Set.
    virtual const WideString& Get() const = 0;    // 4
};
