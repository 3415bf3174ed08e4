#pragma once
#include "IActionStateList.h"

// An action-state list of exactly one action, to ask another component about that action
// alone. The index is ignored; the state starts at 0.
class ArSingleActionStateList final : public IActionStateList
{
public:
    ArSingleActionStateList(ActionID action, const PMString& title) : fAction(action), fTitle(title) {}

    int32 Length() const override { return 1; }
    ActionID GetNthAction(int32) const override { return fAction; }
    void SetNthActionState(int32, int16 state) override { fState = state; }
    int16 GetNthActionState(int32) const override { return fState; }
    void SetNthActionName(int32, const PMString& title) override { fTitle = title; }
    PMString GetNthActionName(int32) const override { return fTitle; }

private:
    ActionID fAction;
    PMString fTitle;
    int16 fState = 0;
};
