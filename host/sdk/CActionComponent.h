#pragma once
#include "CPMUnknown.h"
#include "IActionComponent.h"

// Base of the plug-ins' action components: states stay as the host gave them, actions do
// nothing.
class CActionComponent : public CPMUnknown<IActionComponent>
{
public:
    explicit CActionComponent(IPMUnknown* boss) : CPMUnknown<IActionComponent>(boss) {}

    void UpdateActionStates(IActiveContext*, IActionStateList*, GSysPoint, IPMUnknown*) override {}
    void DoAction(IActiveContext*, ActionID, GSysPoint, IPMUnknown*) override {}
    // After the two operations, as the component's own virtual.
    virtual ~CActionComponent() = default;
};
