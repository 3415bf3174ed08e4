// Drops on a layout: dragged remote documents (the remote-asset flavor) are placed as linked
// stories at the target, one by one under a bar, inside the drop's command sequence.
#include "CDragDropTargetFlavorHelper.h"
#include "ErrorUtils.h"
#include "ICommandSequence.h"
#include "IDataExchangeHandler.h"
#include "IDataObjectIterator.h"
#include "IDragDropController.h"
#include "IDragDropTarget.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "KeyboardModifiers.h"
#include "ProgressBars.h"
#include "bridge/RLRemoteServiceProgress.h"
#include "model/IVeltroURIListData.h"
#include "model/IVeltroUtils.h"
#include "platform/Clock.h"
#include "remote/IVeltroRemoteService.h"
#include "remote/LinkURI.h"
#include "remote/VTRemoteAsset.h"
#include "ui/IVeltroUIPreferences.h"
#include "ui/VTUICoreAccess.h"
#include "ui/VTUIFrontDialogs.h"
#include "ui/VTUILoginFlow.h"
#include "ui/VTUITextUtilities.h"
#include "ui/VeltroUIRegistrations.h"

namespace
{
constexpr PMFlavor kVTRemoteAssetFlavor = 21057;
constexpr int32 kShowImportUI = 2;
// Counted in ticks of Platform::GetTickCount64, from just before the log-in check to the start of
// placing.
constexpr uint64 kLoginCheckBudget = 1000;
constexpr const char* kCheckBarTitleKey = "13EDcDF";
constexpr const char* kCheckBarTaskKey = "13EDsCD";
constexpr const char* kDropSequenceKey = "13EDcDB";
constexpr const char* kDropBarTitleKey = "13EDsDF";
constexpr const char* kDropBarTaskKey = "13EDsID";
constexpr const char* kMetadataFailedKey = "13EDDDF";

DragDrop::TargetResponse Accepting(const DataExchangeResponse& response)
{
    return DragDrop::TargetResponse{response, 4, 0, 0};
}

// The drag internalised after the log-in check, under a one-task bar; its error.
ErrorCode CheckAndInternalise(IDragDropController* controller, ClassID service)
{
    TaskProgressBar bar(PMString(kCheckBarTitleKey, PMString::kDontTranslateDuringCall), 1, kFalse, kTrue, nil, 0);
    bar.DoTask(PMString(kCheckBarTaskKey, PMString::kDontTranslateDuringCall), 1);
    // Neither allowed nor forced: a drop does not start a log-in, it fails with the error below,
    // which the caller makes global.
    if (!EnsureLoggedIn(service, false, false))
        return kVTUINotLoggedInError;
    return controller->InternalizeDrag(0, kVTRemoteAssetFlavor);
}

// Each dropped document: its metadata, then placed by its canonical URI; the first error ends it.
ErrorCode PlaceDroppedDocuments(IDragDropTarget* target, IDragDropController* controller, IVeltroUtils* utils,
                                const IVeltroURIListData& uris, IVeltroRemoteService* service, int32 uiFlags,
                                bool slowStart)
{
    // Translated here and then marked as finished text, so that the name is not looked up as a key
    // again once it is part of the sequence name and the bar title.
    PMString serviceName(service->GetServiceName());
    serviceName.Translate();
    serviceName.SetTranslatable(kFalse);
    // Without a drop sequence only the naming is skipped; the documents are placed all the same.
    if (ICommandSequence* sequence = controller->GetDropSequence())
    {
        PMString name(kDropSequenceKey, PMString::kTranslateDuringCall);
        name.Append(serviceName);
        name.SetTranslatable(kFalse);
        sequence->SetName(name);
    }
    PMString title;
    SetKeyWithParameter(title, kDropBarTitleKey, serviceName);
    TaskProgressBar bar(title, uris.Count(), slowStart ? kTrue : kFalse, kTrue, nil, 0);
    bar.DisableChildProgressBars(kTrue);
    ErrorCode result = kSuccess;
    for (int32 i = 0; i < uris.Count(); ++i)
    {
        VTRemoteAsset record;
        // Made anew for each document, so that an error report carries this document's status and
        // nothing from the one before.
        RLRemoteServiceProgress status;
        // A failure leaves the loop at once. Documents placed in earlier turns are not undone
        // here; they belong to the drop's sequence, and the returned error tells the host that it
        // failed.
        if (!utils->GetMetadata(record, uris.At(i), &status))
            return utils->ReportServiceError(kStreamMissingInterfacesError, PMString(kMetadataFailedKey), uris.At(i),
                                             status);
        PMString recordTitle(record.title.GrabUTF16Buffer(), static_cast<size_t>(record.title.NumUTF16TextChars()));
        recordTitle.SetTranslatable(kFalse);
        PMString task;
        SetKeyWithParameter(task, kDropBarTaskKey, recordTitle);
        bar.DoTask(task, 1);
        std::string canonical;
        URI uri;
        // The import gets the URI built from the metadata record, not the one that was dropped.
        // The string canonical is handed to GetURI as its buffer, so it has to live until the URI
        // is set.
        SetURIFromUtf8(uri, record.GetURI(canonical));
        result = utils->ImportRemoteDocument(uri, UIDRef(target->GetTargetDataBase(), kInvalidUID), kTrue, kFalse,
                                             uiFlags, kFalse, kFalse);
        // Leaving before the close below keeps the dialogs of the last or failed document open.
        // With three documents that all succeed, dialogs are closed after the first and the second
        // only.
        if (i + 1 == uris.Count() || result != kSuccess)
            break;
        CloseFrontDialogs();
    }
    return result;
}

// Serves a drag in two phases. CouldAcceptTypes only answers whether a drop would be possible and
// converts nothing; ProcessDragDropCommand does the log-in check, the conversion and the placing
// once the user has dropped.
class VTUILayoutDDTargetFlavorHelper final : public CDragDropTargetFlavorHelper
{
public:
    explicit VTUILayoutDDTargetFlavorHelper(IPMUnknown* boss) : CDragDropTargetFlavorHelper(boss) {}

    int32 GetHelperKind() const override { return 2; }

    DragDrop::TargetResponse CouldAcceptTypes(const IDragDropTarget*, IDataObjectIterator* data, const IPMUnknown*,
                                              const IDragDropController* controller) const override
    {
        if (!data || !controller)
            return DragDrop::kWontAcceptTargetResponse;
        // Data that already carries the remote-asset flavor is accepted first, before the drag
        // source is looked at, so such drags from inside the host are accepted too.
        const DataExchangeResponse internal = data->FlavorResponse(kVTRemoteAssetFlavor);
        if (internal.CanDo())
            return Accepting(internal);
        // A drag from inside the host is not converted.
        if (InterfacePtr<IPMUnknown>(controller->QueryDragSource()))
            return DragDrop::kWontAcceptTargetResponse;
        // Only asks whether the conversion is possible; CheckAndInternalise performs it at the
        // drop.
        const DataExchangeResponse converted = controller->CanInternalizeFlavor(kVTRemoteAssetFlavor);
        return converted.CanDo() ? Accepting(converted) : DragDrop::kWontAcceptTargetResponse;
    }

    ErrorCode ProcessDragDropCommand(IDragDropTarget* target, IDragDropController* controller,
                                     int32 commandType) override
    {
        // Read before the log-in check and the conversion, as the user may let go of the key while
        // they run.
        const int32 uiFlags = IsOptionAltKeyPressed() ? kShowImportUI : 0;
        ISession* session = GetExecutionContextSession();
        InterfacePtr<IVeltroUIPreferences> preferences(session ? session->GetWorkspaceRef() : UIDRef(),
                                                       IID_IVELTROUIPREFERENCES);
        InterfacePtr<IVeltroUtils> utils(QueryVeltroUtils());
        // Anything but a real drop on a willing target, with a session, an active context and the
        // utilities at hand, fails here without touching the global error.
        if (commandType != DragDrop::kDropCommand || !target || !controller || !target->IsDropAllowed() || !session ||
            !session->GetActiveContext() || !utils)
            return kFailure;
        // Taken before the check so that its duration counts. If the check starts at tick 5000 the
        // deadline is 6000: placing that begins at 6000 is in time, at 6001 it is slow.
        const uint64 deadline = Platform::GetTickCount64() + kLoginCheckBudget;
        // Without preferences the invalid class is passed, which EnsureLoggedIn turns into the
        // default service.
        ErrorCode result =
            CheckAndInternalise(controller, preferences ? preferences->GetServiceID() : ClassID(kInvalidClass));
        if (result == kSuccess)
        {
            // The handler is asked for only now because InternalizeDrag has to run before its URI
            // list can be read.
            InterfacePtr<IDataExchangeHandler> handler(controller->QueryDataExchangeHandler());
            InterfacePtr<IVeltroURIListData> uris(handler.get(), IID_IVELTROURILISTDATA);
            // The first URI decides the service for the whole drop; PlaceDroppedDocuments uses it
            // only for the name in the titles.
            InterfacePtr<IVeltroRemoteService> service(uris && uris->Count() > 0
                                                           ? utils->QueryRemoteServiceForURI(uris->At(0))
                                                           : nil);
            // An empty list or a first URI that no service recognises ends the drop as a success
            // with nothing placed.
            if (!service)
                return kSuccess;
            result = PlaceDroppedDocuments(target, controller, utils.get(), *uris, service.get(), uiFlags,
                                           Platform::GetTickCount64() > deadline);
        }
        // A code that is already the global one is not set again, so whatever was reported
        // together with it stays as it is.
        if (result != kSuccess && result != ErrorUtils::PMGetGlobalErrorCode())
            ErrorUtils::PMSetGlobalErrorCode(result);
        return result;
    }
};
} // namespace

VTUI_REGISTER_IMPLEMENTATION(VTUILayoutDDTargetFlavorHelper, kVTUILayoutDDTargetFlavorHelperImpl);
