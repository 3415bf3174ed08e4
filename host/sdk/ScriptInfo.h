#pragma once
#include "IDType.h"

namespace ScriptInfo
{
// What a script request runs in: the script manager (client) it came through.
struct EngineContext
{
    ClassID client;

    bool IsValid() const { return client.IsValid(); }
};
} // namespace ScriptInfo
