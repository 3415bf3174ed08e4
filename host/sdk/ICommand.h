#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "UIDList.h"

class IDataBase;

// A host command: a boss whose ICommand holds its undoability, target and item list, and whose
// data interfaces hold its inputs. Processed by CmdUtils::ProcessCommand.
class ICommand : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ICOMMAND;

    // Decision: 0 (kAutoUndo) makes no undo step of its own: inside a sequence its changes
    // belong to the sequence (and roll back with it), at the top level they enter no undo
    // history. 1 (kRegularUndo, the default) makes an undo step named by the command, or joins
    // the enclosing sequence's step.
    enum Undoability : int32
    {
        kAutoUndo = 0,
        kRegularUndo = 1,
    };
    // Predefined targets: 0 is the session workspace.
    enum PredefinedTarget : int32
    {
        kSessionWorkspaceTarget = 0,
    };
    enum CommandState : int32
    {
        kNotDone = 0,
        kDone = 1,
        kFailed = 2,
        kRefused = 3,
    };
    // Scheduled commands run highest priority first; ProcessScheduledCmds(p) runs every queued
    // command of priority p or higher, so 0 runs all.
    enum Priority : int32
    {
        kLowestPriority = 0,
        kLowPriority = 1,
        kMediumPriority = 2,
        kHighPriority = 3,
    };

    virtual void SetUndoability(int32 undoability) = 0; // 3
    virtual int32 GetUndoability() const = 0;           // 4
    virtual void SetTargetPredefined(int32 target) = 0; // 5
    // The database whose root subject hears the command's messages and whose undo history gets
    // its step: the one set, else that of the item list, else nil.
    virtual IDataBase* GetTarget() const = 0;                // 6
    virtual const UIDList* GetItemList() const = 0;          // 7
    virtual void SetItemList(const UIDList& items) = 0;      // 8
    virtual void SetTargetDataBase(IDataBase* database) = 0; // 9
    // The command's name for the undo history: the one set, else CreateName's, else empty.
    virtual PMString GetName() = 0;                 // 10
    virtual void SetName(const PMString& name) = 0; // 11
    virtual int32 GetCommandState() const = 0;      // 12
    // Called by the command processor only.
    virtual void Do() = 0;       // 13
    virtual void DoNotify() = 0; // 14
    // A new name (the caller deletes it), or nil.
    virtual PMString* CreateName() = 0;            // 15
    virtual void SetUpTarget() = 0;                // 16
    virtual void SetCommandState(int32 state) = 0; // 17
};
