#include "workflows/FrameThreadsShownState.h"

#include "CmdUtils.h"
#include "ICommand.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "IFrameThreadsData.h"
#include "IFrameThreadsSetting.h"
#include "InterfacePtr.h"
#include "workflows/PendingErrorAside.h"

bool16 GetFrameThreadsShown(IDataBase* database)
{
    InterfacePtr<IDocument> document(database, database ? database->GetRootUID() : kInvalidUID, IID_IDOCUMENT);
    InterfacePtr<IFrameThreadsSetting> setting(document ? document->GetDocWorkSpace() : UIDRef::gNull,
                                               IID_IFRAMETHREADSSETTING);
    return setting && setting->GetFrameThreadsShown() ? kTrue : kFalse;
}

ErrorCode SetFrameThreadsShown(const UIDRef& document, bool16 shown)
{
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kSetFrameThreadsShownCmdBoss));
    InterfacePtr<IFrameThreadsData> data(command, IID_IFRAMETHREADSDATA);
    if (!command || !data)
        return kFailure;
    data->Set(document.GetDataBase(), document.GetUID(), shown);
    return CmdUtils::ProcessCommand(command.get());
}

FrameThreadsShownState::FrameThreadsShownState(IDataBase* database, bool16 wanted)
    : fPrevious(GetFrameThreadsShown(database)), fWanted(wanted ? kTrue : kFalse)
{
    InterfacePtr<IDocument> document(database, database ? database->GetRootUID() : kInvalidUID, IID_IDOCUMENT);
    InterfacePtr<IFrameThreadsSetting> setting(document ? document->GetDocWorkSpace() : UIDRef::gNull,
                                               IID_IFRAMETHREADSSETTING);
    if (!setting || fPrevious == fWanted)
        return;
    const UIDRef documentRef(database, database->GetRootUID());
    if (SetFrameThreadsShown(documentRef, fWanted) == kSuccess)
        fDocument = documentRef;
}

FrameThreadsShownState::~FrameThreadsShownState()
{
    if (fDocument.IsNull() || GetFrameThreadsShown(fDocument.GetDataBase()) != fWanted)
        return;
    WithPendingErrorSetAside([this] { static_cast<void>(SetFrameThreadsShown(fDocument, fPrevious)); });
}
