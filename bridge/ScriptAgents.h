#pragma once
#include <string>
#include <string_view>

#include "AString.h"
#include "HostTypes.h"
#include "IDFile.h"
#include "PMString.h"

class IPMUnknown;
class RLRemoteServiceProgress;

// The back end's script agents: which script file serves an action, and running one with the
// plug-in's named arguments.

// The back-end method that names an action's script: the service name cut to 63 bytes, then
// as much of ".getScriptPath" as fits in 63 bytes in all.
std::string ScriptAgentPathMethod(std::string_view service);

// Asks the back end for the script of the action ({"action": action}). True when it named a
// valid path, which the file then holds; otherwise the file is untouched and the progress
// object (when given) holds the back end's error.
bool FetchScriptAgentPath(IDFile& file, std::string_view service, std::string_view action,
                          RLRemoteServiceProgress* progress);

// Outcomes of RunScriptAgent besides a host error from reading the result as text.
constexpr int32 kScriptAgentSucceeded = 0;
constexpr int32 kScriptAgentFileMissing = 1;
constexpr int32 kScriptAgentFailed = 2;

// Runs the script with the named arguments "pluginName", "pluginVersion", "serviceName",
// "presetsFolder", "dataFolder", "docSettings", "docInfo", "activeDocumentID", "storyID" and
// "method", in this order, without user interface unless showUI. Success: the document
// settings become the script's result text and the document information the "docInfo"
// argument as the script left it. A failing script gives 2 with its message (without a final
// full stop); one that returned nothing gives 2. The script-argument store is as before on
// every path.
int32 RunScriptAgent(const IDFile& script, std::string_view method, bool16 showUI,
                     const PMString& serviceName, const IPMUnknown* activeDocument, const IPMUnknown* story,
                     std::string& docSettings, std::string& docInfo, PMString& errorText);

// The object's scripting ID as decimal text; empty when it has none.
void GetScriptingIDString(PMString& out, const IPMUnknown* object);

AString AStringFromUtf8(std::string_view utf8);
