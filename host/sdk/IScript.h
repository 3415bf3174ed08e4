#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ScriptInfo.h"

// An object as scripts see it (30467): documents and stories carry it.
class IScript : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISCRIPT;

    // The object's scripting ID: a document's number in the session (from 1, in the order the
    // documents were made or opened), any other object's UID; 0 for an invalid context or an
    // object outside databases.
    virtual int32 GetScriptingID(const ScriptInfo::EngineContext& context) const = 0; // 3
};
