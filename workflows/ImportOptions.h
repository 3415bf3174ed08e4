#pragma once
#include <string>

#include "HostTypes.h"
#include "PMString.h"
#include "UIDRef.h"

class IDocument;
class IPMUnknown;
class IStringData;

// The options of the back end's conversions, kept as opaque text on the session, documents and
// stories, and the back end's options script.

// The document workspace's holder when its text is not empty; otherwise nil (this host has no
// options owner beside the workspace). With a reference.
IStringData* QueryDocumentOptionsHolder(IDocument* document);
// The holder's text in UTF-8; false (out untouched) when the object carries none.
bool GetStoredOptionsOf(std::string& out, const IPMUnknown* object);
// The document's options, else the session's whatever they are; out untouched without either.
void GetDefaultOptionsOf(std::string& out, IDocument* document);
// Stores the options (with an undo step unless withoutUndo): on a document, in its
// workspace; any other object unchanged. The
// command's error (1 when it cannot be made).
[[nodiscard]] ErrorCode StoreOptionsOn(const UIDRef& object, const std::string& options, bool16 withoutUndo);

// Runs the back end's options script of the method (showUI below 0: without dialog exactly for
// "getDefaultSettings"). True when the script ran and reported success; then the options and
// the document info are the script's. A path that cannot be had, or a missing file, is only
// logged; a script's error text is shown in an alert ("1399IO").
bool RunOptionsScript(std::string& options, std::string& docInfo, const std::string& method,
                      const std::string& serviceKey, const PMString& serviceName, IDocument* document,
                      const IPMUnknown* story, int32 showUI);
