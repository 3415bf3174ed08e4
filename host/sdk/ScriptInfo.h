#pragma once
#include "IDType.h"

class IScriptManager;

namespace ScriptInfo
{
// What a script request runs in: the script manager (client) it came through.
struct EngineContext
{
    ClassID client;

    bool IsValid() const { return client.IsValid(); }
};

// What a request is made in: the client's script manager (not referenced), its engine's
// context and the version of the object model the engine speaks.
struct RequestContext
{
    IScriptManager* manager = nullptr;
    EngineContext engine{kInvalidClass};
    int32 version = 0;

    bool IsValid() const { return manager != nullptr && engine.IsValid(); }
};
} // namespace ScriptInfo
