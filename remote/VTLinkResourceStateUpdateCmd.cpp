#include "CmdUtils.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "ICommand.h"
#include "IDataBase.h"
#include "ILink.h"
#include "ILinkFacade.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceStateUpdateData.h"
#include "InterfacePtr.h"
#include "UIDList.h"
#include "UtilsBoss.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"
#include "remote/LinkStamps.h"
#include "remote/LinkURI.h"

namespace
{
// Carries a link resource's new values into the host's Links machinery through the host's own
// state-update command; a URI change is followed by a second command for what else changed.
// Then, for a current resource of one part of a document (a sheet, a tab), its links are marked
// up to date or out of date again by their own stamps, since another part's change moves the
// document's stamp without changing theirs. Without state-update data it fails (1) and
// processes nothing.
class VTLinkResourceStateUpdateCmd final : public Command
{
public:
    explicit VTLinkResourceStateUpdateCmd(IPMUnknown* boss) : Command(boss) { SetUndoability(kAutoUndo); }

protected:
    void Do() override
    {
        InterfacePtr<ILinkResourceStateUpdateData> data(this, UseDefaultIID());
        if (!data)
        {
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
        ErrorCode result = ProcessHostUpdate(data->Get());
        if (data->Get().changeKind == 1 && result == kSuccess)
        {
            ILinkResourceStateUpdateData::Values second = data->Get();
            second.changeKind = 2;
            second.further[1] = 0;
            result = ProcessHostUpdate(second);
        }
        if (result == kSuccess)
            RemarkPartLinks(data->Get().database, data->Get().resource);
    }
    PMString* CreateName() override { return new PMString("Update Veltro Link Resource Status"); }
    void SetUpTarget() override
    {
        InterfacePtr<ILinkResourceStateUpdateData> data(this, UseDefaultIID());
        if (data && data->Get().database)
            SetTarget(data->Get().database);
    }

private:
    // Links without a stored stamp are left alone, and so are those already marked right.
    static void RemarkPartLinks(IDataBase* database, UID resourceUID)
    {
        InterfacePtr<ILinkResource> resource(database, resourceUID, IID_ILINKRESOURCE);
        if (!resource || resource->GetState() != ILinkResource::kCurrent || !IsMultiPartResource(resource->GetURI()))
            return;
        const WideString stamp = resource->GetStamp();
        InterfacePtr<ILinkManager> manager(database, database->GetRootUID(), IID_ILINKMANAGER);
        UIDList links(database);
        if (manager)
            manager->QueryLinksOfResource(resourceUID, 0, links);
        UIDList equivalent(database), notEquivalent(database);
        for (int32 i = 0; i < links.Length(); ++i)
        {
            InterfacePtr<ILink> link(links.GetRef(i), IID_ILINK);
            const WideString linkStamp = link ? link->GetStoredStamp() : WideString();
            if (linkStamp.IsEmpty())
                continue;
            const bool same = AreLinkStampsEquivalent(linkStamp, stamp);
            if (same != (link->IsUpToDate() != kFalse))
                (same ? equivalent : notEquivalent).Append(links.At(i));
        }
        InterfacePtr<ILinkFacade> facade(static_cast<ILinkFacade*>(UtilsBoss::QueryUtils(IID_ILINKFACADE)));
        if (!facade)
            return;
        if (notEquivalent.Length() > 0)
            static_cast<void>(facade->MarkLinksUpToDate(notEquivalent, kFalse));
        if (equivalent.Length() > 0)
            static_cast<void>(facade->MarkLinksUpToDate(equivalent, kTrue));
    }

    static ErrorCode ProcessHostUpdate(const ILinkResourceStateUpdateData::Values& values)
    {
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kLinkResourceStateUpdateCmdBoss));
        InterfacePtr<ILinkResourceStateUpdateData> data(command, UseDefaultIID());
        if (!command || !data)
            return kFailure;
        data->Set(values);
        return CmdUtils::ProcessCommand(command.get());
    }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VTLinkResourceStateUpdateCmd, kVTLinkResourceStateUpdateCmdImpl);
