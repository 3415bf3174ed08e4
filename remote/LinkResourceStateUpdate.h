#pragma once
#include "HostTypes.h"

class LinkResourceStatePacket;

// Hands a packet's new values to the core's state-update command: scheduled for a background
// update, processed at once otherwise. 0 without a command when the packet changes nothing, its
// URI has no scheme or its stamp is empty; 1 when the command cannot be made; else its result.
[[nodiscard]] ErrorCode ApplyLinkResourceStatePacket(const LinkResourceStatePacket& packet, bool background);
