/*
 * Stores script arguments as a list searched by name. Set is the one way in for a single argument
 * and replaces an existing value, so names stay unique and keep the order in which they were first
 * set.
 */
#include "scripting/ScriptArgsImpl.h"

namespace Host
{
void ScriptArgsImpl::Set(const PMString& name, const PMString& value)
{
    for (ScriptArgument& argument : fArguments)
        if (argument.name == name)
        {
            argument.value = value;
            return;
        }
    fArguments.push_back(ScriptArgument{name, value});
}

PMString ScriptArgsImpl::Get(const PMString& name) const
{
    for (const ScriptArgument& argument : fArguments)
        if (argument.name == name)
            return argument.value;
    // An argument set to an empty string gives the same answer as a missing one; IsDefined tells
    // them apart.
    return PMString();
}

bool16 ScriptArgsImpl::IsDefined(const PMString& name) const
{
    for (const ScriptArgument& argument : fArguments)
        if (argument.name == name)
            return kTrue;
    return kFalse;
}

void ScriptArgsImpl::Restore()
{
    // Without a matching Save there is no earlier state, so Restore empties the list.
    if (fSaved.empty())
    {
        fArguments.clear();
        return;
    }
    fArguments = std::move(fSaved.back());
    fSaved.pop_back();
}
} // namespace Host
