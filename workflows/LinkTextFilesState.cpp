/*
 * Reads and changes one document preference and hands both operations to the guard's base class as
 * its getter and setter. Reading goes straight to the preferences in the document's workspace,
 * while writing goes through a command.
 */
#include "workflows/LinkTextFilesState.h"

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IBoolData.h"
#include "ICommand.h"
#include "IDocument.h"
#include "ITextImportPreferences.h"
#include "InterfacePtr.h"
#include "model/VeltroID.h"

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
    // The command is aimed at the document's database, and its data is filled in before it is
    // processed.
    command->SetTargetDataBase(document.GetDataBase());
    data->Set(value);
    return CmdUtils::ProcessCommand(command.get());
}

namespace
{
// Fits the getter to the base class: kFalse alone could mean a setting that is off or a document
// that was not found, and present tells them apart.
bool16 GetLinkTextFilesOf(const UIDRef& documentRef, bool* present)
{
    InterfacePtr<IDocument> document(documentRef, IID_IDOCUMENT);
    *present = document != nullptr;
    return GetLinkTextFiles(document.get());
}
} // namespace

LinkTextFilesState::LinkTextFilesState(bool16 wanted, IDocument* document)
    : HeldDocumentSetting(document ? document->GetDocumentRef() : UIDRef::gNull, wanted, GetLinkTextFilesOf,
                          SetLinkTextFiles)
{
}
