#pragma once
#include <string>
#include <vector>

#include "CPMUnknown.h"
#include "IDialog.h"
#include "IDialogMgr.h"
#include "IPanelControlData.h"
#include "InterfacePtr.h"

namespace Host
{
class ObjectModel;

// What a headless dialog is: its name for the transcript, its type, the widgets of its panel,
// and how many close requests it refuses before it closes (a dialog busy with its own work).
struct DialogSpec
{
    std::string name;
    IDialog::DialogType type = IDialog::kModeless;
    std::vector<WidgetID> widgets;
    int32 refusedCloses = 0;
};

class HeadlessDialogImpl final : public CPMUnknown<IDialog>
{
public:
    explicit HeadlessDialogImpl(IPMUnknown* boss) : CPMUnknown<IDialog>(boss) {}
    DialogType GetDialogType() const override { return fSpec.type; }
    void Close(IPMUnknown* reserved) override;

    DialogSpec fSpec;
    int32 fCloseRequests = 0;
};

class HeadlessPanelImpl final : public CPMUnknown<IPanelControlData>
{
public:
    explicit HeadlessPanelImpl(IPMUnknown* boss) : CPMUnknown<IPanelControlData>(boss) {}
    IPMUnknown* FindWidget(WidgetID widget, int32 depth) const override;
};

// The open dialogs, the front one last; each held with a reference until it closes.
class DialogMgrImpl final : public CPMUnknown<IDialogMgr>
{
public:
    explicit DialogMgrImpl(IPMUnknown* boss) : CPMUnknown<IDialogMgr>(boss) {}
    bool16 IsDialogOpen() const override { return fDialogs.empty() ? kFalse : kTrue; }
    IDialog* GetFrontDialog() const override { return fDialogs.empty() ? nil : fDialogs.back().get(); }

    // Opens a dialog in front; nil without a running host.
    HeadlessDialogImpl* Open(const DialogSpec& spec);
    void Remove(const IDialog* dialog);
    // Closes every dialog without asking (at quit and between tests).
    void CloseAll() { fDialogs.clear(); }

private:
    std::vector<InterfacePtr<IDialog>> fDialogs;
};

// The application's dialog manager; nullptr without a running host.
DialogMgrImpl* CurrentDialogs();

void RegisterHostDialogObjects(ObjectModel& model);
} // namespace Host
