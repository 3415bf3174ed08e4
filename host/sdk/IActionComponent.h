#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

class IActionStateList;
class IActiveContext;

// A point on screen, in the system's pixels.
struct GSysPoint
{
    int32 x = 0;
    int32 y = 0;
};

// The component that owns actions (named by the resources). The host gives every listed
// action state 0 and its registered title, asks the component to set them before a menu
// shows, and calls DoAction only for an enabled action.
class IActionComponent : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IACTIONCOMPONENT;

    virtual void UpdateActionStates(IActiveContext* context, IActionStateList* list, GSysPoint mousePoint,
                                    IPMUnknown* widget) = 0; // 3
    virtual void DoAction(IActiveContext* context, ActionID action, GSysPoint mousePoint,
                          IPMUnknown* widget) = 0; // 4
};
