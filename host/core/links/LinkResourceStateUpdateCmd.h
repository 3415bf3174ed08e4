#pragma once
#include "Command.h"

namespace Host
{
// Host command 35921: gives the resource named by its state-update data (35909) the values the
// data holds, as one undoable model change. Missing data or a missing resource fails it (1).
class LinkResourceStateUpdateCmd final : public Command
{
public:
    explicit LinkResourceStateUpdateCmd(IPMUnknown* boss) : Command(boss) {}

protected:
    void Do() override;
    PMString* CreateName() override { return new PMString("Update Link Resource"); }
};
} // namespace Host
