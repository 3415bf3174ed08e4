#pragma once
#include "HostIDs.h"
#include "IDFile.h"
#include "IPMUnknown.h"
#include "IScriptArgs.h"
#include "PMString.h"
#include "ReservedSlots.h"
#include "ScriptData.h"
#include "ScriptInfo.h"

#include <utility>
#include <vector>

class IScriptDataConverter;
class IScriptManager;

// The host's scripting utilities (30485, on the utilities object).
//
// The script engine runs Python script files as their own process (/usr/bin/python3 with the
// file's path), over the script-agent protocol: one JSON object on standard input
// ({"arguments": {name: text}, "userInteraction": "interactWithAll" | "neverInteract"}) and one
// on the last line of standard output ({"protocol": 1, "result": value, "arguments": {name:
// text}} or {"protocol": 1, "error": text}).
class IScriptUtils : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISCRIPTUTILS;

    // Decision on the run option: kRunWithArguments passes the named arguments to the script and
    // writes the ones it set or changed into the script-argument store (30489) after a run that
    // succeeded. Any other option runs the script without arguments and keeps none.
    enum RunOption : uint32
    {
        kRunWithArguments = 0x65537255,
    };

    virtual void Reserved3() {}
    // A converter of values to script text for requests of that engine context, with a
    // reference; nil for an invalid context.
    virtual IScriptDataConverter* QueryDataConverter(const ScriptInfo::EngineContext& context) = 0; // 4
    // One request that sets every key-value label of the list on the object's script object
    // (30467), in list order. kFailure, with nothing set, for an invalid context or an object
    // that keeps no labels.
    virtual ErrorCode SetScriptLabels(const ScriptInfo::EngineContext& context, IPMUnknown* object,
                                      const std::vector<std::pair<PMString, PMString>>& labels) = 0; // 5
    virtual void Reserved6() {}
    // The script manager of a scripting client (kScriptManagerBoss for the host's own), with a
    // reference added; nil for an unknown client.
    virtual IScriptManager* QueryScriptManager(ClassID client) = 0; // 7
    virtual void Reserved8() {}
    // True while a script file runs.
    virtual bool16 IsRunningScript() const = 0; // 9
    // Decision on the state query and the switch of a run without user interface: whether
    // scripts may interact with the user ("interactWithAll"; on in a new session), and the
    // switch that turns it off for a run ("neverInteract") and on again.
    virtual bool16 GetUserInteractionEnabled() const = 0;       // 10
    virtual void SetUserInteractionEnabled(bool16 enabled) = 0; // 11
    HOST_RESERVED_SLOTS(12, 26);
    // Runs the script file with the arguments. kSuccess with the script's result (nothing when
    // it returned nothing); otherwise the error text (as the script or the engine gave it) and
    // kScriptFileMissingError or kScriptRunFailedError. The last three arguments are unused
    // (0, false, empty).
    virtual ErrorCode RunScriptFile(const IDFile& file, const ScriptArgumentList& arguments,
                                    ScriptData& result, PMString& errorText, uint32 runOption,
                                    int32 reserved1 = 0, bool16 reserved2 = kFalse,
                                    const PMString& reserved3 = kNullString) = 0; // 38
};
