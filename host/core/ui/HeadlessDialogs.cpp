/*
 * Provides dialogs without windows, as objects in the host's object model. DialogMgrImpl sits on
 * the application object and keeps open dialogs in a list, while a dialog and its panel share one
 * object and one spec. Open creates the object, copies the spec into it and lists it; Close takes
 * it off the list again unless the spec still has refusals left. Openings and closings go to the
 * transcript when a runtime exists.
 */
#include "ui/HeadlessDialogs.h"

#include <algorithm>

#include "HostDialogIDs.h"
#include "HostRuntime.h"
#include "IObjectModel.h"
#include "ImplementationRegistration.h"
#include "objects/Boss.h"
#include "objects/ObjectModel.h"
#include "ui/HostUI.h"

namespace Host
{
namespace
{
// The model is handed the addresses of these entries, which last as long as the program.
const ImplementationRegistration kHostDialogImplementations[] = {
    MakeImplementationRegistration<DialogMgrImpl>(kDialogMgrImpl),
    MakeImplementationRegistration<HeadlessDialogImpl>(kHeadlessDialogImpl),
    MakeImplementationRegistration<HeadlessPanelImpl>(kHeadlessPanelImpl),
};
} // namespace

void HeadlessDialogImpl::Close(IPMUnknown*)
{
    // Refused requests count as well. With refusedCloses at 2, the first two calls return early
    // and the third closes the dialog, leaving fCloseRequests at 3.
    ++fCloseRequests;
    if (fSpec.refusedCloses > 0)
    {
        --fSpec.refusedCloses;
        return;
    }
    if (Runtime* runtime = Runtime::Current())
        runtime->UI().Print("dialog \"" + fSpec.name + "\" closed");
    // Last step on purpose: the list may hold the last reference, so this object can be gone when
    // Remove returns. The name is printed before that.
    if (DialogMgrImpl* dialogs = CurrentDialogs())
        dialogs->Remove(this);
}

IPMUnknown* HeadlessPanelImpl::FindWidget(WidgetID widget, int32 depth) const
{
    // Panel and dialog are interfaces of the same object, so the widget list is reached by asking
    // for IID_IDIALOG. The cast below relies on the class registering HeadlessDialogImpl for it.
    InterfacePtr<IDialog> dialog(this, IID_IDIALOG);
    if (!dialog || depth < 1)
        return nil;
    const std::vector<WidgetID>& widgets = static_cast<HeadlessDialogImpl*>(dialog.get())->fSpec.widgets;
    // The panel stands for its widgets: they have no objects of their own.
    return std::find(widgets.begin(), widgets.end(), widget) != widgets.end() ? const_cast<HeadlessPanelImpl*>(this)
                                                                              : nil;
}

HeadlessDialogImpl* DialogMgrImpl::Open(const DialogSpec& spec)
{
    InterfacePtr<IDialog> dialog(static_cast<IDialog*>(::CreateObject(kHeadlessDialogBoss, IID_IDIALOG)));
    if (!dialog)
        return nullptr;
    auto* impl = static_cast<HeadlessDialogImpl*>(dialog.get());
    impl->fSpec = spec;
    // The list's own reference keeps the dialog alive after the local pointer goes, and so keeps
    // the returned plain pointer usable until the dialog is removed.
    fDialogs.push_back(dialog);
    if (Runtime* runtime = Runtime::Current())
        runtime->UI().Print("dialog \"" + spec.name + "\" opened");
    return impl;
}

void DialogMgrImpl::Remove(const IDialog* dialog)
{
    // The reference goes after the entry is out of the list, which it may be the last of.
    InterfacePtr<IDialog> keep;
    for (auto at = fDialogs.begin(); at != fDialogs.end(); ++at)
        if (at->get() == dialog)
        {
            keep = *at;
            fDialogs.erase(at);
            break;
        }
}

// Gives nullptr when the runtime, the application object or the interface is missing. The cast
// holds because RegisterHostDialogObjects puts DialogMgrImpl behind IID_IDIALOGMGR.
DialogMgrImpl* CurrentDialogs()
{
    Runtime* runtime = Runtime::Current();
    Boss* application = runtime ? runtime->ApplicationBoss() : nullptr;
    const Boss::Instance* instance = application ? application->Materialize(IID_IDIALOGMGR) : nullptr;
    return instance ? static_cast<DialogMgrImpl*>(instance->object) : nullptr;
}

void RegisterHostDialogObjects(ObjectModel& model)
{
    for (const ImplementationRegistration& node : kHostDialogImplementations)
        model.RegisterImplementation(kHostPluginID, &node, nullptr);
    // Putting both interfaces on one class is what lets the panel find its dialog.
    model.DefineClass(ClassDefinition{kHeadlessDialogBoss, kInvalidClass, kHostPluginID, "kHeadlessDialogBoss",
                                      {{IID_IDIALOG, kHeadlessDialogImpl, kHostPluginID},
                                       {IID_IPANELCONTROLDATA, kHeadlessPanelImpl, kHostPluginID}}},
                      nullptr);
    // Adds the manager to the application class, where CurrentDialogs looks for it.
    model.AddInterfaces(kApplicationBoss, kHostPluginID, {{IID_IDIALOGMGR, kDialogMgrImpl, kHostPluginID}}, nullptr);
}
} // namespace Host
