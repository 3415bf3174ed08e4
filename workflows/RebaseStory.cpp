/*
 * Packs the story, raw document, link and asset record into one command and processes it. Nothing
 * in the story is changed here directly, so a missing interface found before processing leaves it
 * untouched.
 */
#include "workflows/RebaseStory.h"

#include "CmdUtils.h"
#include "IBoolData.h"
#include "ICommand.h"
#include "IPointerData.h"
#include "IUIDData.h"
#include "IWideStringData.h"
#include "InterfacePtr.h"
#include "UIDList.h"
#include "model/IVeltroRemoteAssetData.h"
#include "model/VeltroID.h"
#include "remote/VTRemoteAsset.h"

ErrorCode RebaseStory(const UIDRef& story, const CountedBlock* raw, UID link, const VTRemoteAsset& record,
                      const WideString* folderPath, bool discard)
{
    if (!raw)
        return kFailure;
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kVTRebaseStoryCmdBoss));
    InterfacePtr<IPointerData> bytes(command, UseDefaultIID());
    InterfacePtr<IBoolData> keep(command, UseDefaultIID());
    InterfacePtr<IUIDData> linkData(command, UseDefaultIID());
    InterfacePtr<IVeltroRemoteAssetData> recordData(command, IID_IVELTROREMOTEASSETDATA);
    InterfacePtr<IWideStringData> pathData(command, UseDefaultIID());
    // All the data interfaces are checked together before the first is filled, so a half-filled
    // command is never processed.
    if (!command || !bytes || !keep || !linkData || !recordData || !pathData)
        return kFailure;
    command->SetItemList(UIDList(story));
    bytes->Set(raw->Bytes(), raw->length);
    // The command's flag means keep while the parameter means discard, so the value is inverted.
    keep->Set(discard ? kFalse : kTrue);
    linkData->Set(story.GetDataBase(), link);
    recordData->Set(record);
    // Without a folder path the command's path data is left as it was created.
    if (folderPath)
        pathData->Set(*folderPath);
    return CmdUtils::ProcessCommand(command.get());
}
