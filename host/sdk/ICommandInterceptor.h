#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

class ICommand;

// Called by the command processor while registered (ICommandProcessor slots 16 and 17).
// Decision on results: 0 lets the command go on; 2 refuses it: a refused command is not run,
// sends no messages and its processing returns 2 (cancel) without setting the global error.
// Other values count as 0.
class ICommandInterceptor : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ICOMMANDINTERCEPTOR;

    enum InterceptResult : int32
    {
        kContinue = 0,
        kRefuse = 2,
    };

    // Before every command is processed; the interceptor may change the command first.
    virtual int32 InterceptProcessCommand(ICommand* command) = 0;  // 3
    virtual int32 InterceptScheduleCommand(ICommand* command) = 0; // 4
    // Right before the command's Do.
    virtual int32 InterceptExecuteDo(ICommand* command) = 0; // 5
    virtual void InstallSelf() = 0;                          // 6
    virtual void DeinstallSelf() = 0;                        // 7
    // Before an undo (1) or redo (2) of a step.
    virtual int32 InterceptUndoRedo(int32 undoOrRedo) = 0; // 8
};
