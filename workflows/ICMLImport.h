#pragma once
#include "HostTypes.h"
#include "UIDRef.h"

class IDataBase;
class IPMStream;

// Imports ICML from the stream through the host's ICML import provider: into the target story
// (replacing its text) or, with a null target, into a new story, which the out reference then
// names. A failed import clears the global error and returns its code, for the caller to
// report; a host exception gives 111639; an import that made something other than a story
// deletes it and gives 111626; no ICML provider gives 1.
[[nodiscard]] ErrorCode ImportICMLIntoStory(UIDRef& story, IPMStream* stream, IDataBase* database,
                                            const UIDRef& target);

// Deletes an object that an import left behind through its delete command; 1 without a
// database or the command.
[[nodiscard]] ErrorCode DeleteImportedItem(const UIDRef& item);
