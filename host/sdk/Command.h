#pragma once
#include "CPMUnknown.h"
#include "ICommand.h"

// Base of the plug-ins' commands. A subclass overrides Do, and where it has one DoNotify,
// CreateName and SetUpTarget. Destroyed through its virtual destructor.
class HOST_API Command : public CPMUnknown<ICommand>
{
public:
    explicit Command(IPMUnknown* boss);
    virtual ~Command();

    void SetUndoability(int32 undoability) override { fUndoability = undoability; }
    int32 GetUndoability() const override { return fUndoability; }
    void SetTargetPredefined(int32 target) override;
    IDataBase* GetTarget() const override;
    const UIDList* GetItemList() const override { return &fItems; }
    void SetItemList(const UIDList& items) override { fItems = items; }
    void SetTargetDataBase(IDataBase* database) override;
    PMString GetName() override;
    void SetName(const PMString& name) override;
    int32 GetCommandState() const override { return fState; }
    void SetCommandState(int32 state) override { fState = state; }

    void SetTarget(PredefinedTarget target) { SetTargetPredefined(target); }
    void SetTarget(IDataBase* database) { SetTargetDataBase(database); }

protected:
    void Do() override = 0;
    void DoNotify() override {}
    PMString* CreateName() override { return nil; }
    // Without a target set, the item list's database becomes the target.
    void SetUpTarget() override;

private:
    int32 fUndoability = kRegularUndo;
    int32 fState = kNotDone;
    IDataBase* fTarget = nil;
    bool fTargetSet = false;
    UIDList fItems;
    PMString fName;
    bool fNameSet = false;
};
