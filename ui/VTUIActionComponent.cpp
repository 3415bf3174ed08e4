/*
 * Sets the state and title of menu actions and carries them out, choosing the code to run by
 * action ID. The filter at the end changes the component class of three Links-panel actions, so
 * the host brings them here, and this component passes them on to the host's own Links component,
 * which it creates once and keeps. The states come from rule functions outside the class. A state
 * of 0 means no opinion and leaves the list as the host filled it.
 */
#include "CActionComponent.h"
#include "CPMUnknown.h"
#include "IActionFilter.h"
#include "IActionStateList.h"
#include "IObjectModel.h"
#include "InterfacePtr.h"
#include "model/IVeltroSessionManager.h"
#include "model/IVeltroSuite.h"
#include "model/IVeltroUtils.h"
#include "model/VeltroID.h"
#include "ui/ArSingleActionStateList.h"
#include "ui/VTUIActionRules.h"
#include "ui/VTUICoreAccess.h"
#include "ui/VTUILoginFlow.h"
#include "ui/VTUIPlaceActions.h"
#include "ui/VTUIPlaceFlow.h"
#include "ui/VTUISendBackActions.h"
#include "ui/VeltroUIPlugIn.h"
#include "ui/VeltroUIRegistrations.h"

namespace
{
constexpr ClassID kLinksPanelActionComponentBoss{132617};

bool IsLinksPanelAction(ActionID action)
{
    return action == kLinksPanelUpdateActionID || action == kLinksPanelRelinkActionID ||
           action == kLinksPanelEditActionID;
}

// The result is also empty when there is no session manager, and ToggleLogIn takes that as nobody
// being logged in.
WideString ActiveAccount(ClassID service)
{
    InterfacePtr<IVeltroSessionManager> sessions(QueryVeltroSessionManager());
    return sessions ? sessions->GetActiveAccount(service) : WideString();
}

// The product's menu actions, and the host's Links-panel actions that the filter routes here.
class VTUIActionComponent final : public CActionComponent
{
public:
    explicit VTUIActionComponent(IPMUnknown* boss) : CActionComponent(boss) {}
    // Gives back the one reference that CreateObject handed to the member; the references added
    // for callers are released by those callers.
    ~VTUIActionComponent() override
    {
        if (fLinksComponent)
            fLinksComponent->Release();
    }

    void UpdateActionStates(IActiveContext* context, IActionStateList* list, GSysPoint mousePoint,
                            IPMUnknown* widget) override
    {
        for (int32 i = list->Length() - 1; i >= 0; --i)
        {
            const ActionID action = list->GetNthAction(i);
            if (action == kVTUILogInOutActionID)
            {
                const int16 state = LogInOutActionState(VTUIVersionMismatch);
                if (state)
                    list->SetNthActionState(i, state);
                if (!VTUIVersionMismatch)
                {
                    // Both flags are false, so showing the menu only asks whether a user is logged
                    // in. StartDialogRun passes true first, because there a log-in is allowed.
                    // With differing versions this block is skipped and the item keeps the name it
                    // had.
                    const bool loggedIn = EnsureLoggedIn(kVTGDocsRemoteServiceBoss, false, false);
                    list->SetNthActionName(
                        i, LogInOutActionTitle(loggedIn, ActiveAccount(kVTGDocsRemoteServiceBoss)));
                }
            }
            else if (IsLinksPanelAction(action))
                UpdateLinksPanelAction(context, list, i, mousePoint, widget);
            else if (IsSendBackAction(action))
            {
                InterfacePtr<IVeltroSuite> suite(QueryContextSuite(context));
                if (const int16 state = SendBackActionState(action, VTUIVersionMismatch, suite.get(), context, widget))
                    list->SetNthActionState(i, state);
            }
            else
                UpdateSelectionAction(context, list, i, widget);
        }
    }

    void DoAction(IActiveContext* context, ActionID action, GSysPoint mousePoint, IPMUnknown* widget) override
    {
        // The temporary InterfacePtr in some of these branches lives until its whole call
        // statement ends, so the raw pointer from get() is valid during the call but must not be
        // kept by the callee without a reference of its own.
        if (action == kVTUILogInOutActionID)
            ToggleLogIn();
        else if (action == kVTUIPlaceActionID)
            PlaceRemoteDocuments(this, InterfacePtr<IVeltroSuite>(QueryContextSuite(context)).get(),
                                 kVTGDocsRemoteServiceBoss);
        else if (action == kVTUIDumpMergeFilesActionID)
            DumpMergeFilesIntoChosenFolder(context);
        else if (action == kVTUIImportOptionsActionID)
            EditImportOptions(InterfacePtr<IVeltroSuite>(QueryContextSuite(context)).get(), context, widget);
        else if (IsSendBackAction(action))
            DoSendBackAction(action, this, context, widget);
        else if (IsLinksPanelAction(action))
            if (IActionComponent* links = QueryLinksUIComponent())
            {
                // Forwarded with the same action ID and context. The reference belongs to this
                // block, so the release has to come after the call.
                links->DoAction(context, action, mousePoint, widget);
                links->Release();
            }
    }

private:
    static void ToggleLogIn()
    {
        // The active account alone decides the direction: empty starts a log-in, anything else
        // logs that very account out. The same string is passed to Logout, so the account tested
        // is the account closed.
        const WideString account = ActiveAccount(kVTGDocsRemoteServiceBoss);
        if (account.IsEmpty())
        {
            LoginWithProgress(kVTGDocsRemoteServiceBoss);
            return;
        }
        InterfacePtr<IVeltroUtils> utils(QueryVeltroUtils());
        if (utils)
            utils->Logout(kVTGDocsRemoteServiceBoss, account);
    }

    // The actions that work on the context's selection; others keep what the host gave them.
    static void UpdateSelectionAction(IActiveContext* context, IActionStateList* list, int32 index, IPMUnknown* widget)
    {
        // Other actions leave before the suite is queried, so their entries are not touched at
        // all.
        const ActionID action = list->GetNthAction(index);
        if (action != kVTUIPlaceActionID && action != kVTUIDumpMergeFilesActionID && action != kVTUIImportOptionsActionID)
            return;
        InterfacePtr<IVeltroSuite> suite(QueryContextSuite(context));
        int16 state = 0;
        if (action == kVTUIPlaceActionID)
            state = PlaceActionState(VTUIVersionMismatch, suite.get());
        else if (action == kVTUIDumpMergeFilesActionID)
            state = DumpMergeFilesActionState(VTUIVersionMismatch, suite.get());
        else
        {
            // ImportOptionsActionState returns the state and fills the title as well. The name is
            // written even when the state is 0, so an untouched title would blank the item's name.
            PMString title;
            state = ImportOptionsActionState(VTUIVersionMismatch, suite.get(), context, widget, title);
            list->SetNthActionName(index, title);
        }
        if (state)
            list->SetNthActionState(index, state);
    }

    // The host's Links-panel component decides; nil when the host has none.
    IActionComponent* QueryLinksUIComponent()
    {
        // Created at the first request, not in the constructor. A failed creation is not
        // remembered, so the next request tries again.
        if (!fLinksComponent)
            fLinksComponent = static_cast<IActionComponent*>(
                ::CreateObject(kLinksPanelActionComponentBoss, IID_IACTIONCOMPONENTLINKSPANEL));
        // After the first successful call two references exist: one held by the member until the
        // destructor, one for the caller, who must release it. Without this AddRef the caller's
        // release would destroy the object behind the member.
        if (fLinksComponent)
            fLinksComponent->AddRef();
        return fLinksComponent;
    }

    void UpdateLinksPanelAction(IActiveContext* context, IActionStateList* list, int32 index, GSysPoint mousePoint,
                                IPMUnknown* widget)
    {
        IActionComponent* links = QueryLinksUIComponent();
        if (!links)
            return;
        // The host's component sees a list of length 1 holding this action and its present name.
        // If the menu entry is number 7, the component writes to index 0 of the small list, and
        // the lines below copy name and state back to 7.
        ArSingleActionStateList single(list->GetNthAction(index), list->GetNthActionName(index));
        links->UpdateActionStates(context, &single, mousePoint, widget);
        // The name is copied back in every case; it started as the entry's own name, so a
        // component that sets none changes nothing.
        list->SetNthActionName(index, single.GetNthActionName(0));
        // The product's own links are kept away from relink and edit; none are told apart
        // until the link parts come, so the host's state stands.
        if (const int16 state = single.GetNthActionState(0))
            list->SetNthActionState(index, state);
        links->Release();
    }

    // A raw pointer that owns one reference from the first successful creation until the
    // destructor.
    IActionComponent* fLinksComponent = nil;
};

// Routes three of the host's Links-panel actions to the product's component.
class VTUIActionFilter final : public CPMUnknown<IActionFilter>
{
public:
    explicit VTUIActionFilter(IPMUnknown* boss) : CPMUnknown<IActionFilter>(boss) {}
    void FilterAction(ClassID* componentClass, ActionID* action, PMString*, PMString*) override
    {
        // Only the class is replaced. The action ID stays as it was, which is how
        // UpdateActionStates and DoAction recognise it when it arrives.
        if (componentClass && action && IsLinksPanelAction(*action))
            *componentClass = kVTUIActionComponentBoss;
    }
};
} // namespace

VTUI_REGISTER_IMPLEMENTATION(VTUIActionComponent, kVTUIActionComponentImpl);
VTUI_REGISTER_IMPLEMENTATION(VTUIActionFilter, kVTUIActionFilterImpl);
