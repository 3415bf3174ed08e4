#pragma once
#include <vector>

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

// One named text argument of a script.
struct ScriptArgument
{
    PMString name;
    PMString value;
};
typedef std::vector<ScriptArgument> ScriptArgumentList;

// The session's script-argument store (30489, on the utilities object): named texts that a
// script run receives and may change. Names are case-sensitive; the list keeps the order in
// which names were first set.
class IScriptArgs : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISCRIPTARGUMENTS;

    // Replaces the value of a name that is set, else appends it.
    virtual void Set(const PMString& name, const PMString& value) = 0; // 3
    // Empty when the name is not set.
    virtual PMString Get(const PMString& name) const = 0;       // 4
    virtual bool16 IsDefined(const PMString& name) const = 0;   // 5
    virtual const ScriptArgumentList& GetArguments() const = 0; // 6
    // Keeps the whole store (saves nest); Restore puts back the last one kept. A Restore with
    // nothing kept empties the store.
    virtual void Save() = 0;    // 7
    virtual void Restore() = 0; // 8
};
