/*
 * Asks for remote documents in a dialog, then imports them one by one through the selection suite
 * under a task bar. The dialog's choices hold for the whole batch; only the URI and the shown name
 * change per document. The global error is the link between an import and the loop, which reads it
 * after each one to decide whether to go on.
 */
#include "ui/VTUIPlaceFlow.h"

#include "ErrorUtils.h"
#include "InterfacePtr.h"
#include "ProgressBars.h"
#include "model/IVeltroSuite.h"
#include "model/IVeltroUtils.h"
#include "remote/IVeltroRemoteService.h"
#include "ui/VTUICoreAccess.h"
#include "ui/VTUIDialogScripts.h"
#include "ui/VTUIFrontDialogs.h"
#include "ui/VTUITextUtilities.h"
#include "ui/VTUIWindowHelpers.h"

namespace
{
constexpr const char* kPlaceBarTitleKey = "13EDdPt";
} // namespace

void PlaceRemoteDocuments(const IPMUnknown* component, const IVeltroSuite* suite, ClassID serviceID)
{
    DocumentDialogChoices choices;
    if (!suite || RunDocumentDialog(component, choices, serviceID, false) != kDocumentDialogChosen)
        return;
    InterfacePtr<IVeltroUtils> utils(QueryVeltroUtils());
    InterfacePtr<IVeltroRemoteService> service(utils ? utils->QueryRemoteServiceByID(serviceID) : nil);
    if (!service)
        return;
    PMString serviceName(service->GetServiceName());
    // Translated before it is put into the title, so the bar shows the name and not its key.
    serviceName.Translate();
    PMString title;
    SetKeyWithParameter(title, kPlaceBarTitleKey, serviceName);
    TaskProgressBar bar(title, static_cast<int32>(choices.uris.size()), kFalse, kTrue, nil, 0);
    for (size_t i = 0; i < choices.uris.size(); ++i)
    {
        const URI& uri = choices.uris[i];
        PMString name;
        service->GetDisplayName(name, uri);
        name.SetTranslatable(kFalse);
        bar.DoTask(name, 1);
        // The global error tells the outcome; the code itself adds nothing to it.
        (void)suite->ImportRemoteDocument(uri, choices.createLink, choices.replaceSelectedItem, choices.UIFlags(),
                                          choices.convertQuotes, choices.applyCJKGrid);
        // The code is tested as well, so an error for which ShowGlobalError returns false still
        // stops the batch. The last document also leaves here: with three documents
        // CloseFrontDialogs runs at most twice, and dialogs of the third stay open.
        if (ShowGlobalError() || i + 1 == choices.uris.size() || ErrorUtils::PMGetGlobalErrorCode() != kSuccess)
            break;
        CloseFrontDialogs();
    }
}
