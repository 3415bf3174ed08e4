#pragma once
#include "IDType.h"
#include "PMString.h"

// The actions whose states and titles a component is asked to set before a menu shows. Not an
// IPMUnknown: slot 0 is the deleting destructor. Indices count from 0; an out-of-range index
// gives action 0, state 0 and an empty title and sets nothing.
class IActionStateList
{
public:
    virtual ~IActionStateList() = default;                                   // 0
    virtual int32 Length() const = 0;                                        // 1
    virtual ActionID GetNthAction(int32 index) const = 0;                    // 2
    virtual void SetNthActionState(int32 index, int16 state) = 0;            // 3
    virtual int16 GetNthActionState(int32 index) const = 0;                  // 4
    virtual void SetNthActionName(int32 index, const PMString& title) = 0;   // 5
    virtual PMString GetNthActionName(int32 index) const = 0;                // 6
};
