#pragma once
#include "HostTypes.h"
#include "UIDRef.h"

class IVeltroUtils;

// Sends a linked story's local edits to its remote document: the story is exported as ICML,
// the back end merges it into the remote document and uploads the result, and the story is
// rebased on the version that came back. Every outcome is the host's global error, returned:
// 1 without a message for a link without resource; the core's no-service, upload-disabled and
// not-logged-in errors before any bar or back-end call; a cancel anywhere is 2 without a
// message. When the flow ends before its command sequence, the story and link are untouched.
[[nodiscard]] ErrorCode UpdateOriginalOfLink(IVeltroUtils& utils, const UIDRef& link, int32 uiFlags);
