#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

class PMString;

// Asked about every action when the host builds its action table: may give the action to
// another component. The title and menu path are the host's and are left alone.
class IActionFilter : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IACTIONFILTER;

    virtual void FilterAction(ClassID* componentClass, ActionID* action, PMString* title,
                              PMString* menuPath) = 0; // 3
};
