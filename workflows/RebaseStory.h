#pragma once
#include "HostTypes.h"
#include "UIDRef.h"
#include "foundation/CountedBlock.h"

class VTRemoteAsset;
class WideString;

// Makes the story agree with a remote version again, inside one command of the caller's
// sequence: the raw document becomes its last remote raw document, the merge inputs go unless
// kept, the story counts as unmodified, and its link resource takes the version's URI, stamp,
// modification time, size, folder path and edit URL. 1 without a raw document (no command) or
// when the command cannot be made; else the command's result.
[[nodiscard]] ErrorCode RebaseStory(const UIDRef& story, const CountedBlock* raw, UID link,
                                    const VTRemoteAsset& record, const WideString* folderPath, bool discard);
