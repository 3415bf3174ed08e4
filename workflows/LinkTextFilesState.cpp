#include "workflows/LinkTextFilesState.h"

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IBoolData.h"
#include "ICommand.h"
#include "IDocument.h"
#include "ITextImportPreferences.h"
#include "InterfacePtr.h"
#include "model/VeltroID.h"
#include "workflows/PendingErrorAside.h"

bool16 GetLinkTextFiles(IDocument* document)
{
    if (!document)
        return kFalse;
    InterfacePtr<ITextImportPreferences> preferences(document->GetDocWorkSpace(), IID_ITEXTIMPORTPREFERENCES);
    return preferences && preferences->GetLinkPlacedTextFiles() ? kTrue : kFalse;
}

ErrorCode SetLinkTextFiles(const UIDRef& document, bool16 value)
{
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kVTSetLinkTextFilesCmdBoss));
    InterfacePtr<IBoolData> data(command, IID_IBOOLDATA);
    if (!command || !data)
        return kFailure;
    command->SetTargetDataBase(document.GetDataBase());
    data->Set(value);
    return CmdUtils::ProcessCommand(command.get());
}

LinkTextFilesState::LinkTextFilesState(bool16 wanted, IDocument* document)
    : fPrevious(GetLinkTextFiles(document)), fWanted(wanted ? kTrue : kFalse)
{
    if (!document || fPrevious == fWanted)
        return;
    if (SetLinkTextFiles(document->GetDocumentRef(), fWanted) == kSuccess)
        fDocument = document->GetDocumentRef();
}

LinkTextFilesState::~LinkTextFilesState()
{
    if (fDocument.IsNull())
        return;
    InterfacePtr<IDocument> document(fDocument, IID_IDOCUMENT);
    if (!document || GetLinkTextFiles(document.get()) != fWanted)
        return;
    WithPendingErrorSetAside([this] { static_cast<void>(SetLinkTextFiles(fDocument, fPrevious)); });
}
