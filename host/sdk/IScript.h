#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"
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
    // The object's key-value script label; empty when it has none under the key. Stories keep
    // labels (saved with the document); other objects keep none.
    virtual PMString GetLabel(const PMString& key) const = 0; // 4
    // Labels are set by a request through the script utilities (30485 slot 5). An empty value
    // removes the label. False when the object keeps no labels.
    virtual bool16 SetLabel(const PMString& key, const PMString& value) = 0; // 5
};
