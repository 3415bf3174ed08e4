#pragma once
#include "HostTypes.h"
#include "UIDRef.h"

class IDocument;
class IVeltroUserData;
class IVeltroUtils;
class URI;
class WideString;

// Uploads a story as a new remote document of the user data's service and account, named and
// placed in the remote folder as given, and with createLink links the story to it instead of
// its former links. The new document's URI goes to out (when given) once it exists. Every
// outcome is the host's global error, returned: upload-disabled and not-logged-in before any
// bar or call; a story reference that is not valid uploads nothing and leaves
// the core's nothing-exported error under "1399CF"; failures while linking ("1399XF") leave
// the new remote document and the steps done before them.
[[nodiscard]] ErrorCode ExportStoryAsNewRemoteDocument(IVeltroUtils& utils, URI* out, IDocument* document,
                                                       const UIDRef& story, const IVeltroUserData* userData,
                                                       const WideString& name, const WideString& folder,
                                                       bool16 createLink, int32 uiFlags);
