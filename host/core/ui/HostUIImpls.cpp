/*
 * Passes the interface calls for progress bars and the main window on to the HostUI of the current
 * runtime. The implementation objects keep no state: each call looks the runtime up again, and
 * without one it does nothing or returns 0, kFalse or nil. A query for the main window goes from
 * MainWindowImpl to the window owner on the same object, then to the separate window object, whose
 * WindowImpl hands out the platform handle. RegisterHostUIObjects sets up the classes this path
 * relies on.
 */
#include "ui/HostUIImpls.h"

#include "HostRuntime.h"
#include "ImplementationRegistration.h"
#include "InterfacePtr.h"
#include "objects/Boss.h"
#include "objects/ObjectModel.h"
#include "ui/HostUI.h"

namespace Host
{
namespace
{
// Null when no runtime is current, so the callers below test the result before using it.
HostUI* UI()
{
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->UI() : nullptr;
}

// The model receives the address of each entry. At namespace scope the entries last until the
// program ends, so such a pointer stays valid.
const ImplementationRegistration kHostUIImplementations[] = {
    MakeImplementationRegistration<ProgressBarManagerImpl>(kProgressBarManagerImpl),
    MakeImplementationRegistration<MainWindowImpl>(kMainWindowImpl),
    MakeImplementationRegistration<WindowOwnerImpl>(kWindowOwnerImpl),
    MakeImplementationRegistration<WindowImpl>(kWindowImpl),
    MakeImplementationRegistration<ActionFilterProvider>(kCActionFilterProviderImpl),
};
} // namespace

void RegisterHostUIObjects(ObjectModel& model)
{
    for (const ImplementationRegistration& node : kHostUIImplementations)
        model.RegisterImplementation(kHostPluginID, &node, nullptr);
    model.DefineClass(ClassDefinition{kMainWindowBoss, kInvalidClass, kHostPluginID, "kMainWindowBoss",
                                      {{IID_IWINDOW, kWindowImpl, kHostPluginID}}},
                      nullptr);
    // The window owner must sit on the same class as the main window interface, because
    // MainWindowImpl finds it by querying its own object.
    model.AddInterfaces(kApplicationBoss, kHostPluginID,
                        {{IID_IPROGRESSBARMANAGER, kProgressBarManagerImpl, kHostPluginID},
                         {IID_IMAINWINDOW, kMainWindowImpl, kHostPluginID},
                         {IID_IWINDOWOWNER, kWindowOwnerImpl, kHostPluginID}},
                        nullptr);
}

// ---- Progress-bar manager -------------------------------------------------------------------

int32 ProgressBarManagerImpl::StartProgressBar(const PMString& title, int32 kind, int32 minimum, int32 maximum,
                                               int32 taskCount, bool16 cancellable)
{
    HostUI* ui = UI();
    // A result of 0 means that no bar was opened, either for lack of a runtime or because an outer
    // bar has disabled its children.
    return ui ? ui->StartBar(title, kind, minimum, maximum, taskCount, cancellable != kFalse) : 0;
}

void ProgressBarManagerImpl::EndProgressBar(int32 barID)
{
    if (HostUI* ui = UI())
        ui->EndBar(barID);
}

void ProgressBarManagerImpl::DoTask(const PMString& text, int32 count, int32 barID)
{
    if (HostUI* ui = UI())
        ui->DoBarTask(barID, text, count);
}

void ProgressBarManagerImpl::SetPosition(int32 position, int32, int32 barID)
{
    if (HostUI* ui = UI())
        ui->SetBarPosition(barID, position);
}

int32 ProgressBarManagerImpl::GetPosition(int32, int32 barID) const
{
    HostUI* ui = UI();
    // The pointer is used at once and not kept: the bars live in a vector, which may move them
    // when one is added or removed.
    const HostUI::Bar* bar = ui ? ui->FindBar(barID) : nullptr;
    return bar ? bar->position : 0;
}

void ProgressBarManagerImpl::SetStatusText(const PMString& text, bool16 translate, int32 barID)
{
    if (HostUI* ui = UI())
        ui->SetBarStatus(barID, text, translate != kFalse);
}

int32 ProgressBarManagerImpl::WasCancelled(bool16 includeOuter)
{
    HostUI* ui = UI();
    // The ID -1 starts at the innermost bar, and includeOuter extends the question to the bars
    // around it.
    return ui && ui->IsBarCancelled(-1, includeOuter != kFalse) ? 1 : 0;
}

bool16 ProgressBarManagerImpl::IsBarCancelled(int32 barID)
{
    HostUI* ui = UI();
    return ui && ui->IsBarCancelled(barID, false) ? kTrue : kFalse;
}

int32 ProgressBarManagerImpl::CountBars() const
{
    HostUI* ui = UI();
    return ui ? static_cast<int32>(ui->Bars().size()) : 0;
}

void ProgressBarManagerImpl::DisableChildBars(int32 barID, bool16 disable)
{
    HostUI* ui = UI();
    if (HostUI::Bar* bar = ui ? ui->FindBar(barID) : nullptr)
        bar->disablesChildren = disable != kFalse;
}

void ProgressBarManagerImpl::CancelBar(int32 barID)
{
    // Passing false marks this as a cancel by code, not by the user.
    if (HostUI* ui = UI())
        ui->CancelBar(barID, false);
}

void ProgressBarManagerImpl::SetText(const PMString& text, bool16 translate, int32 barID)
{
    if (HostUI* ui = UI())
        ui->SetBarText(barID, text, translate != kFalse);
}

// ---- Windows ----------------------------------------------------------------------------------

IWindow* MainWindowImpl::QueryMainWindow() const
{
    InterfacePtr<IWindowOwner> owner(this, IID_IWINDOWOWNER);
    return owner ? owner->QueryWindow() : nil;
}

IWindow* WindowOwnerImpl::QueryWindow() const
{
    Runtime* runtime = Runtime::Current();
    if (!runtime)
        return nil;
    Boss* window = runtime->UI().MainWindowObject();
    // QueryInterface adds a reference, which passes to the caller of QueryWindow to release.
    return window ? static_cast<IWindow*>(window->QueryInterface(IID_IWINDOW)) : nil;
}

void* WindowImpl::GetSysWindow() const
{
    HostUI* ui = UI();
    return ui ? ui->MainWindowHandle() : nil;
}
} // namespace Host
