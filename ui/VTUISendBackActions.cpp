/*
 * Decides when stories can be sent back or their companion PDFs exported and opened, and does it.
 * Links are narrowed in stages: all or selected links, those of a remote service, then those with
 * an edited live story. The state and the action use these same helpers. An action works either on
 * the selection suite or on link lists through the utilities object, and its errors end up in the
 * global error.
 */
#include "ui/VTUISendBackActions.h"

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "HostUIIDs.h"
#include "IActiveContext.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "IStoryLinkObject.h"
#include "InterfacePtr.h"
#include "PMString.h"
#include "PreferenceUtils.h"
#include "model/IVeltroPreferences.h"
#include "model/IVeltroSuite.h"
#include "model/IVeltroUtils.h"
#include "model/VeltroID.h"
#include "ui/VTUICoreAccess.h"
#include "ui/VTUIExportFlow.h"
#include "ui/VTUIPlaceActions.h"
#include "ui/VeltroUIID.h"

namespace
{
constexpr const char* kUpdateOriginalsSequenceKey = "13EDcUO";
constexpr int32 kUIFlagsWithoutDialog = 1;

int16 Enabled(bool enabled)
{
    return enabled ? kEnabledAction : kDisabled_Unselected;
}

// The versions agree, there is a selection suite and the session allows uploads.
bool UploadGate(bool versionMismatch, const IVeltroSuite* suite)
{
    InterfacePtr<IVeltroPreferences> preferences(QuerySessionPreferences<IVeltroPreferences>());
    // A true result also proves that suite is not nil. SendBackActionState relies on this when it
    // calls the suite after "upload &&".
    return !versionMismatch && suite && preferences && preferences->GetAllowUpload();
}

// Returns the links themselves, which UpdateOriginals needs. LinkStories returns the stories
// behind them, which the companion-PDF calls take.
UIDList SelectedStoryLinks(const IPMUnknown* widget)
{
    return FilterVeltroStoryLinks(GetSelectedLinks(widget, 0));
}

UIDList LinkStories(const IPMUnknown* widget)
{
    return GetLinkedStories(FilterVeltroLinks(GetSelectedLinks(widget, 0)));
}

UIDList DocumentStoryLinks(const IActiveContext* context)
{
    return FilterVeltroStoryLinks(GetDocumentLinks(context ? context->GetContextDocument() : nil));
}

// Used for the companion-PDF calls on the utilities object, which return their error code, so it
// still reaches the global error.
void SetGlobalError(ErrorCode code)
{
    ErrorUtils::PMSetGlobalErrorCode(code);
}
} // namespace

// The link manager is looked up on the root object of the document's database. With no document
// the count is 0 and the list has no database.
UIDList GetDocumentLinks(const IDocument* document)
{
    IDataBase* database = document ? ::GetDataBase(document) : nil;
    UIDList links(database);
    InterfacePtr<ILinkManager> manager(database, database ? database->GetRootUID() : kInvalidUID, IID_ILINKMANAGER);
    for (int32 i = 0, count = manager ? manager->CountLinks() : 0; i < count; ++i)
        links.Append(manager->GetNthLink(i));
    return links;
}

UIDList FilterVeltroLinks(const UIDList& links)
{
    // The result is bound to the same database as the input, because a UID has a meaning only
    // within its own database.
    UIDList kept(links.GetDataBase());
    InterfacePtr<IVeltroUtils> utils(QueryVeltroUtils());
    // The test for utils is part of the loop condition, so without the utilities object nothing is
    // kept.
    for (int32 i = 0; utils && i < links.Length(); ++i)
        if (utils->IsVeltroLink(links.GetRef(i)))
            kept.Append(links[i]);
    return kept;
}

UIDList FilterVeltroStoryLinks(const UIDList& links)
{
    UIDList kept = FilterVeltroLinks(links);
    // Runs from the end because Remove shifts the later entries down. With entries 1 and 2 of four
    // to drop, an upward loop would remove 1, move the old 2 into its place and step over it.
    for (int32 i = kept.Length() - 1; i >= 0; --i)
    {
        InterfacePtr<ILink> link(kept.GetRef(i), IID_ILINK);
        InterfacePtr<IStoryLinkObject> story(kept.GetDataBase(), link ? link->GetObject() : kInvalidUID,
                                             IID_ISTORYLINKOBJECT);
        // A link stays only when it opens, its object's modification state is not 0, and the
        // object is a story that says it is linked. The test of link comes first, as the next one
        // uses it.
        if (!link || link->GetObjectModificationState() == 0 || !story || !story->IsLinkedObject())
            kept.Remove(i);
    }
    return kept;
}

// A linked object without a text model is left out, so the result can be shorter than the input
// and positions in the two lists need not match. Repeats are not looked for: two links to one
// story give two entries.
UIDList GetLinkedStories(const UIDList& links)
{
    UIDList stories(links.GetDataBase());
    for (int32 i = 0; i < links.Length(); ++i)
    {
        InterfacePtr<ILink> link(links.GetRef(i), IID_ILINK);
        // The temporary pointer only tests for a text model and releases its reference when the
        // condition has been evaluated.
        if (link && InterfacePtr<IPMUnknown>(links.GetDataBase(), link->GetObject(), IID_ITEXTMODEL))
            stories.Append(link->GetObject());
    }
    return stories;
}

UIDList GetSelectedLinks(const IPMUnknown*, int32)
{
    return UIDList();
}

void UpdateOriginals(const UIDList& links, int32)
{
    PMString name(kUpdateOriginalsSequenceKey, PMString::kTranslateDuringCall);
    // Opened before the loop and closed on leaving the function, also by the early return, so the
    // host treats the updates as one named step.
    CmdUtils::SequenceContext sequence(&name);
    InterfacePtr<IVeltroUtils> utils(QueryVeltroUtils());
    // For links A, B and C, a B that cannot be updated is skipped and C is still tried, but a
    // failing A ends the run before B. UpdateOriginal returns a nonzero code on failure.
    for (int32 i = 0; utils && i < links.Length(); ++i)
        if (utils->CanUpdateOriginal(links.GetRef(i)) && utils->UpdateOriginal(links.GetRef(i), kUIFlagsWithoutDialog))
            return;
}

// SendBackActionState and DoSendBackAction each have a branch for every ID listed here. A new
// action needs an entry in all three, or it is not recognised, stays disabled or does nothing.
bool IsSendBackAction(ActionID action)
{
    return action == kVTUIExportActionID || action == kVTUIExportThenUpdateUnlistActionID ||
           action == kVTUIExportThenUpdateActionID || action == kVTUIUpdateOriginalActionID ||
           action == kVTUIUpdateDocumentOriginalsActionID || action == kVTUIUpdateOriginalThenUpdateUnlistActionID ||
           action == kVTUIUpdateOriginalThenUpdateActionID || action == kVTUIExportCompanionPDFActionID ||
           action == kVTUIExportLinkCompanionPDFActionID || action == kVTUIOpenCompanionPDFActionID ||
           action == kVTUIOpenLinkCompanionPDFActionID;
}

int16 SendBackActionState(ActionID action, bool versionMismatch, const IVeltroSuite* suite,
                          const IActiveContext* context, const IPMUnknown* widget)
{
    const bool upload = UploadGate(versionMismatch, suite);
    InterfacePtr<IVeltroUtils> utils(QueryVeltroUtils());
    if (action == kVTUIExportActionID || action == kVTUIExportThenUpdateUnlistActionID ||
        action == kVTUIExportThenUpdateActionID)
        return Enabled(upload && suite->CanExportStoryAsNewDocument());
    // The suite is asked first, so the selected links are filtered only when the suite has nothing
    // to update. DoSendBackAction makes its choice in the same order.
    if (action == kVTUIUpdateOriginalActionID)
        return Enabled(upload && (suite->CanUpdateOriginal() || SelectedStoryLinks(widget).Length() > 0));
    // The links of the whole document are collected only when no selected link qualifies, since
    // that walk opens the links one by one.
    if (action == kVTUIUpdateDocumentOriginalsActionID)
        return Enabled(upload && (SelectedStoryLinks(widget).Length() > 0 || DocumentStoryLinks(context).Length() > 0));
    if (action == kVTUIUpdateOriginalThenUpdateUnlistActionID || action == kVTUIUpdateOriginalThenUpdateActionID)
        return Enabled(upload && SelectedStoryLinks(widget).Length() > 0);
    // The companion-PDF actions do not use the upload gate, so they can be enabled while the
    // session disallows uploads.
    if (action == kVTUIExportCompanionPDFActionID)
        return Enabled(!versionMismatch && suite && suite->HasLinkedEditableStory());
    if (action == kVTUIOpenCompanionPDFActionID)
        return Enabled(!versionMismatch && suite && suite->HasCompanionPDF());
    // The link variants need the utilities object but no suite, so they can be enabled when the
    // context has no selection suite.
    if (action == kVTUIExportLinkCompanionPDFActionID)
        return Enabled(!versionMismatch && utils && utils->HasLinkedEditableStory(LinkStories(widget)));
    if (action == kVTUIOpenLinkCompanionPDFActionID)
        return Enabled(!versionMismatch && utils && utils->HasCompanionPDF(LinkStories(widget)));
    // Reached for an ID that is not a send-back action.
    return kDisabled_Unselected;
}

// Neither the version flag nor the upload setting is read here, so the caller must have asked
// SendBackActionState first. Several branches also test suite or utils; when that pointer is nil,
// no other branch matches and the call ends without an effect or an error.
void DoSendBackAction(ActionID action, const IPMUnknown* component, const IActiveContext* context,
                      const IPMUnknown* widget)
{
    // The suite is fetched anew from the context and its reference is dropped on return, so no
    // pointer from an earlier state query has to stay valid.
    InterfacePtr<IVeltroSuite> suite(QueryContextSuite(context));
    IDocument* document = context ? context->GetContextDocument() : nil;
    InterfacePtr<IVeltroUtils> utils(QueryVeltroUtils());
    if (action == kVTUIExportActionID)
        ExportStory(component, suite.get(), document, kVTGDocsRemoteServiceBoss, kVTUIExportOnly);
    else if (action == kVTUIExportThenUpdateUnlistActionID)
        ExportStory(component, suite.get(), document, kVTGDocsRemoteServiceBoss, kVTUIExportThenUpdateUnlist);
    else if (action == kVTUIExportThenUpdateActionID)
        ExportStory(component, suite.get(), document, kVTGDocsRemoteServiceBoss, kVTUIExportThenUpdate);
    else if (action == kVTUIUpdateOriginalActionID)
    {
        // A selection that can be updated wins over links. The links are used only when the suite
        // is nil or declines.
        if (suite && suite->CanUpdateOriginal())
            static_cast<void>(suite->UpdateOriginal(kUIFlagsWithoutDialog)); // its outcome is the global error
        else
            UpdateOriginals(SelectedStoryLinks(widget), 0);
    }
    else if (action == kVTUIUpdateDocumentOriginalsActionID)
        UpdateOriginals(DocumentStoryLinks(context), 0);
    else if (action == kVTUIUpdateOriginalThenUpdateUnlistActionID)
        UpdateOriginals(SelectedStoryLinks(widget), 1);
    else if (action == kVTUIUpdateOriginalThenUpdateActionID)
        UpdateOriginals(SelectedStoryLinks(widget), 2);
    else if (action == kVTUIExportCompanionPDFActionID && suite)
        static_cast<void>(suite->ExportCompanionPDFs(kUIFlagsWithoutDialog));
    else if (action == kVTUIOpenCompanionPDFActionID && suite)
        static_cast<void>(suite->OpenCompanionPDFs());
    else if (action == kVTUIExportLinkCompanionPDFActionID && utils)
        SetGlobalError(utils->ExportCompanionPDFs(LinkStories(widget), kUIFlagsWithoutDialog));
    else if (action == kVTUIOpenLinkCompanionPDFActionID && utils)
        SetGlobalError(utils->OpenCompanionPDFs(LinkStories(widget)));
}
