/*
 * Turns a link resource packet into one update command: packets with nothing usable are dropped
 * first, then the new values and a single change kind are copied into the command's data, and the
 * command is run or scheduled.
 */
#include "remote/LinkResourceStateUpdate.h"

#include "CmdUtils.h"
#include "ICommand.h"
#include "ILinkResourceStateUpdateData.h"
#include "InterfacePtr.h"
#include "LinkResourceStatePacket.h"
#include "model/VeltroID.h"

namespace
{
// The first change in this order decides, and later ones are not reported: a packet with a new
// stamp and a new size gives 3, not 5. None of the five gives 0.
int32 ChangeKindOf(const LinkResourceStatePacket& packet)
{
    const bool16 changes[] = {packet.URIChanged(), packet.StateChanged(), packet.StampChanged(),
                              packet.ModificationTimeChanged(), packet.SizeChanged()};
    for (int32 i = 0; i < 5; ++i)
        if (changes[i])
            return i + 1;
    return 0;
}
} // namespace

ErrorCode ApplyLinkResourceStatePacket(const LinkResourceStatePacket& packet, bool background)
{
    const LinkResourceStatePacket::Values& next = packet.GetNew();
    if (!packet.LinkResourceChanged() || next.uri.GetComponent(URI::kScheme).IsEmpty() || next.stamp.IsEmpty())
        return kSuccess;
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kVTLinkResourceStateUpdateCmdBoss));
    InterfacePtr<ILinkResourceStateUpdateData> data(command, UseDefaultIID());
    if (!command || !data)
        return kFailure;
    ILinkResourceStateUpdateData::Values values;
    values.database = packet.GetDataBase();
    values.resource = packet.GetResource();
    values.state = next.state;
    values.stamp = next.stamp;
    values.modificationTime = next.modificationTime;
    values.size = next.size;
    values.operation = packet.GetOperation();
    values.changeKind = ChangeKindOf(packet);
    // The URI comes first in the order, so kind 1 covers each packet whose URI changed; for other
    // kinds the command's URI stays at its default.
    if (values.changeKind == 1)
        values.uri = next.uri;
    data->Set(values);
    return background ? CmdUtils::ScheduleCommand(command.get(), 2) : CmdUtils::ProcessCommand(command.get());
}
