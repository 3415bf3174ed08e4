#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

// A command sequence: the commands processed between its beginning and its end form one undo
// step.
//
// Decision on failed sequences: an ordinary sequence that ends while the global error is set
// keeps what its commands did before the failure (a failed command itself is rolled back by
// the command processor); the step stays in the undo history when it holds undoable work. Only
// an abortable sequence is rolled back: when CmdUtils::AbortCommandSequence is called, and
// also when it ends while the global error is set. A rolled-back sequence leaves no undo step.
class ICommandSequence : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ICOMMANDSEQUENCE;

    virtual void SetName(const PMString& name) = 0; // 3
    virtual PMString GetName() const = 0;           // 4
    virtual bool16 IsAbortable() const = 0;         // 5
    virtual bool16 IsOpen() const = 0;              // 6
};

class IAbortableCmdSeq : public ICommandSequence
{
public:
    static constexpr PMIID kDefaultIID = IID_IABORTABLECMDSEQ;
};
