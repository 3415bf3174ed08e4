#pragma once
#include "Command.h"

namespace Host
{
// Host command 42102: with its data (42023) set to accept, the tracked insertions of the item
// list's stories become ordinary text (their user and colour are dropped), as one text edit of
// each story that had any; not accepting leaves the changes tracked. Items without content are
// passed over.
class AcceptTrackedChangesCmd final : public Command
{
public:
    explicit AcceptTrackedChangesCmd(IPMUnknown* boss) : Command(boss) {}

protected:
    void Do() override;
    PMString* CreateName() override { return new PMString("Accept All Changes"); }
};
} // namespace Host
