/*
 * Takes a menu export from the document's name to the finished remote document. The base file name
 * seeds the export dialog, the dialog's answers go to the suite, and the suite fills in the new
 * document's URI. That URI is read only after a success, to find the service that can give an edit
 * URL. A dialog that is not confirmed ends the flow before the suite is called.
 */
#include "ui/VTUIExportFlow.h"

#include <string>

#include "FileUtils.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "InterfacePtr.h"
#include "URI.h"
#include "WideString.h"
#include "foundation/OpenWithShell.h"
#include "model/IVeltroSuite.h"
#include "model/IVeltroUserData.h"
#include "model/IVeltroUtils.h"
#include "remote/IVeltroRemoteService.h"
#include "ui/VTUICoreAccess.h"
#include "ui/VTUIDialogScripts.h"
#include "ui/VTUIWindowHelpers.h"

PMString GetDocumentFileName(const IDocument* document)
{
    PMString name;
    IDataBase* database = document ? ::GetDataBase(document) : nil;
    // A document without a database, or whose database has no file yet, leaves the name empty and
    // falls through to the document's own name.
    if (const IDFile* file = database ? database->GetSysFile() : nil)
        name = FileUtils::GetFileName(*file);
    if (name.IsEmpty() && document)
        name = document->GetName();
    name.SetTranslatable(kFalse);
    return name;
}

void ExportStory(const IPMUnknown* component, const IVeltroSuite* suite, const IDocument* document, ClassID service,
                 int32 mode)
{
    const PMString fileName = GetDocumentFileName(document);
    const PMString baseName = FileUtils::GetBaseFileName(IDFile(fileName.GetUTF8String()));
    WideString name(baseName.GrabUTF16Buffer(), static_cast<size_t>(baseName.NumUTF16TextChars()));
    WideString folder;
    bool16 createLink = kFalse;
    bool16 showUI = kFalse;
    if (!suite || !RunExportDialog(component, name, folder, createLink, showUI, service))
        return;
    InterfacePtr<IVeltroUserData> userData(component, IID_IVELTROUSERDATA);
    URI created;
    // The flag follows DocumentDialogChoices::UIFlags: 2 lets the import's own dialog show, 1 does
    // not.
    const ErrorCode result =
        suite->ExportStoryAsNewDocument(&created, userData.get(), name, folder, createLink, showUI ? 2 : 1);
    // The new link's update and unlisting come with the Links panel; an unlinked document is
    // shown in the browser.
    if (result == kSuccess && mode != kVTUIExportOnly && !createLink)
    {
        InterfacePtr<IVeltroUtils> utils(QueryVeltroUtils());
        InterfacePtr<IVeltroRemoteService> remote(utils ? utils->QueryRemoteServiceForURI(created) : nil);
        std::string editURL;
        if (remote && remote->GetEditURLUTF8(editURL, created))
            OpenWithShell(editURL.c_str());
    }
    // Reached after a failed export too, since the failure skips only the browser step above.
    ShowGlobalError();
}
