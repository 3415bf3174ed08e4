/*
 * Do works through the command's own data: the item list, the raw remote bytes, a keep flag, a
 * link UID, an asset record and a folder path, all of which must be set before it runs. It first
 * rewrites the story's stored metadata and clears its local-change state. With a link UID and a
 * filled record it then brings the link resource to that version and creates the metadata object
 * from the same record. A missing piece ends or skips the steps that need it, and what was done
 * before it stays.
 */
#include "Command.h"
#include "IBoolData.h"
#include "ILink.h"
#include "ILinkResource.h"
#include "IPointerData.h"
#include "IStoryLinkObject.h"
#include "ISession.h"
#include "IStoryModificationRecord.h"
#include "IStorySyncState.h"
#include "IStringData.h"
#include "IUIDData.h"
#include "IWideStringData.h"
#include "InterfacePtr.h"
#include "LinkResourceStatePacket.h"
#include "UIDList.h"
#include "model/IVeltroRemoteAssetData.h"
#include "model/IVeltroStateUpdateProcessor.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"
#include "remote/LinkResourceStateUpdate.h"
#include "remote/VTRemoteAsset.h"
#include "workflows/FrameLinkMarker.h"
#include "workflows/StoryMetadata.h"
#include "workflows/StoryMetadataObject.h"

namespace
{
// Copies by UTF-16 unit count, so the text needs no terminator. The result is marked as not
// translatable, since a folder path is data and must not be looked up as a string key.
PMString PMStringOf(const WideString& text)
{
    PMString out(text.GrabUTF16Buffer(), static_cast<size_t>(text.NumUTF16TextChars()));
    out.SetTranslatable(kFalse);
    return out;
}

// Rebases the story of item 0 on the remote version its data holds (see RebaseStory). Talks to
// no back end; sets no error of its own.
class VTRebaseStoryCmd final : public Command
{
public:
    // With kAutoUndo the host records the changes to the database and reverts them itself, which
    // is why the class has a Do but no undo or redo method.
    explicit VTRebaseStoryCmd(IPMUnknown* boss) : Command(boss) { SetUndoability(kAutoUndo); }

protected:
    void Do() override
    {
        const UIDList* items = GetItemList();
        InterfacePtr<IPointerData> raw(this, UseDefaultIID());
        // Nothing has been changed up to this point, so a command without an item or without the
        // raw data interface leaves the story as it was.
        if (!items || items->Length() == 0 || !raw)
            return;
        const UIDRef story = items->GetRef(0);
        static_cast<void>(PutStoryMetadata(story, kStoryRemoteRawKey, raw->Get(), raw->GetLength()));
        InterfacePtr<IBoolData> keep(this, UseDefaultIID());
        // A missing flag counts as false. Unless the flag is true, the three keys are put with a
        // null pointer and length 0, while the raw remote data stored above stays in either case.
        if (!keep || !keep->Get())
            for (const StoryDataKeyID key : {kStoryLocalSnapshotKey, kStoryMergeBaseKey, kStoryMergeResultKey})
                static_cast<void>(PutStoryMetadata(story, key, nullptr, 0));
        SetStoryFramesLinkMarker(story, true);
        InterfacePtr<IStoryLinkObject> linkObject(story, UseDefaultIID());
        if (linkObject)
        {
            // The link object's flags, the modification record and the sync state together
            // describe whether the story has local changes. They are reset in one go, so that none
            // of them still reports an edit made before the rebase. The last two are optional and
            // skipped if absent.
            linkObject->SetLocallyModified(kFalse);
            linkObject->SetLinkStatus(kTrue);
            InterfacePtr<IStoryModificationRecord> record(story, UseDefaultIID());
            if (record)
                record->Reset();
            InterfacePtr<IStorySyncState> sync(story, UseDefaultIID());
            if (sync)
            {
                sync->SetInSync(kTrue);
                sync->SetCheckedOut(kFalse);
            }
        }
        InterfacePtr<IUIDData> linkData(this, UseDefaultIID());
        InterfacePtr<IVeltroRemoteAssetData> recordData(this, IID_IVELTROREMOTEASSETDATA);
        // The link resource and the metadata object both take their values from the record, so an
        // empty record must not get further; it would overwrite the resource's address, stamp and
        // size.
        if (!linkData || !recordData || recordData->IsEmpty())
            return;
        UpdateLinkResource(story, linkData->GetItem(), recordData->Get());
        CreateStoryMetadataObject(story, recordData->Get());
    }
    PMString* CreateName() override { return new PMString("1399cRS", PMString::kTranslateDuringCall); }

private:
    // The link data names the story's link or directly its resource.
    void UpdateLinkResource(const UIDRef& story, UID linkOrResource, const VTRemoteAsset& version)
    {
        IDataBase* database = story.GetDataBase();
        UID resourceUID = linkOrResource;
        InterfacePtr<ILink> link(database, resourceUID, IID_ILINK);
        // If the UID has no ILink, it is taken as the resource's own UID. Otherwise it is replaced
        // by the UID of the resource that the link points to, and the link is kept for the step at
        // the end.
        if (link)
            resourceUID = link->GetResource();
        InterfacePtr<ILinkResource> resource(database, resourceUID, IID_ILINKRESOURCE);
        if (!resource)
            return;
        // A status reply still on its way must not overwrite the version applied here.
        InterfacePtr<IVeltroStateUpdateProcessor> processor(GetExecutionContextSession(),
                                                            IID_IVELTROSTATEUPDATEPROCESSOR);
        if (processor)
            processor->CancelStateUpdate(UIDRef(database, resourceUID));
        // The packet is built from what the resource holds now, then its new side gets the
        // address, stamp, time and size of the version. The state is copied into the current
        // values only and is not assigned on the new side here.
        LinkResourceStatePacket::Values current;
        current.uri = resource->GetURI();
        current.state = resource->GetState();
        current.stamp = resource->GetStamp();
        current.modificationTime = resource->GetModificationTime();
        current.size = resource->GetSize();
        LinkResourceStatePacket packet(1, kTrue, database, resourceUID, current);
        std::string uri;
        version.GetURI(uri);
        WideString uriText;
        uriText.SetUTF8(uri.data(), uri.size());
        packet.New().uri = URI(uriText);
        packet.New().stamp = version.stamp;
        packet.New().modificationTime = static_cast<uint64>(version.lastModified);
        packet.New().size = static_cast<uint64>(version.size);
        static_cast<void>(ApplyLinkResourceStatePacket(packet, false));
        if (link)
            link->SetUpToDate(kTrue);
        InterfacePtr<IWideStringData> folderPath(this, UseDefaultIID());
        InterfacePtr<IStringData> folderPathData(resource, IID_IVTFOLDERPATHDATA);
        // An empty folder path leaves the stored one alone, whereas the edit URL below is written
        // even when it is empty.
        if (folderPath && !folderPath->Get().IsEmpty() && folderPathData)
            folderPathData->Set(PMStringOf(folderPath->Get()));
        InterfacePtr<IStringData> editURL(resource, IID_IVTEDITURLDATA);
        if (editURL)
        {
            PMString url;
            url.SetUTF8(version.editURL.data(), version.editURL.size());
            url.SetTranslatable(kFalse);
            editURL->Set(url);
        }
    }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VTRebaseStoryCmd, kVTRebaseStoryCmdImpl);
