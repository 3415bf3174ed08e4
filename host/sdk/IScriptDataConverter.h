#pragma once
#include "HostMergeUserIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "ScriptData.h"
#include "ScriptInfo.h"
#include "WideString.h"

// A scripting client's request handler (from its script manager, slot 8): the engine context
// its requests run in.
class IScriptRequestHandler : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISCRIPTREQUESTHANDLER;

    HOST_RESERVED_SLOTS(3, 2);
    virtual ScriptInfo::EngineContext GetEngineContext() const = 0; // 5
};

// Writes script values as script text (from the script utilities, slot 4).
class IScriptDataConverter : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISCRIPTDATACONVERTER;

    enum Options : int32
    {
        // Texts in double quotes (with \" and \\ escaped) rather than bare.
        kQuoteTexts = 64,
    };

    HOST_RESERVED_SLOTS(3, 30);
    // Nothing: empty; booleans: true or false; numbers in decimal (reals with up to six digits
    // after the point, trailing zeros dropped); lists: "[a, b, c]".
    virtual WideString ToScriptText(const ScriptData& value, int32 options) const = 0; // 33
};
