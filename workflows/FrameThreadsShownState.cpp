/*
 * Reads a document's frame-thread display setting from its workspace and writes it through a host
 * command. FrameThreadsShownState hands these two functions to its base class, which works with
 * them.
 */
#include "workflows/FrameThreadsShownState.h"

#include "CmdUtils.h"
#include "ICommand.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "IFrameThreadsData.h"
#include "IFrameThreadsSetting.h"
#include "InterfacePtr.h"

namespace
{
// The root object of the database is the document; a nil database gives the null reference.
UIDRef DocumentOf(IDataBase* database)
{
    return database ? UIDRef(database, database->GetRootUID()) : UIDRef::gNull;
}

// Both a setting that is off and a missing one return kFalse; present tells them apart.
bool16 GetFrameThreadsShownOf(const UIDRef& documentRef, bool* present)
{
    InterfacePtr<IDocument> document(documentRef, IID_IDOCUMENT);
    InterfacePtr<IFrameThreadsSetting> setting(document ? document->GetDocWorkSpace() : UIDRef::gNull,
                                               IID_IFRAMETHREADSSETTING);
    *present = setting != nullptr;
    return setting && setting->GetFrameThreadsShown() ? kTrue : kFalse;
}
} // namespace

bool16 GetFrameThreadsShown(IDataBase* database)
{
    bool present = false;
    // Here that difference is dropped, so a nil database reads as not shown.
    return GetFrameThreadsShownOf(DocumentOf(database), &present);
}

ErrorCode SetFrameThreadsShown(const UIDRef& document, bool16 shown)
{
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kSetFrameThreadsShownCmdBoss));
    InterfacePtr<IFrameThreadsData> data(command, IID_IFRAMETHREADSDATA);
    if (!command || !data)
        return kFailure;
    // The command gets its document through this data, not through an item list.
    data->Set(document.GetDataBase(), document.GetUID(), shown);
    return CmdUtils::ProcessCommand(command.get());
}

FrameThreadsShownState::FrameThreadsShownState(IDataBase* database, bool16 wanted)
    : HeldDocumentSetting(DocumentOf(database), wanted, GetFrameThreadsShownOf, SetFrameThreadsShown)
{
}
