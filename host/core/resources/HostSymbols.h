#pragma once
#include <string>

#include "IDType.h"

namespace Host
{
// The symbols by which resource files name the host's IDs ("IID_ISUBJECT", "kApplicationBoss"),
// each with its kind: a name found under another kind than the one asked for does not resolve.
class HostSymbols
{
public:
    static bool Find(IDKind kind, const std::string& name, uint32& number);
    // The symbol of a host ID, or empty.
    static std::string NameOf(IDKey key);
};
} // namespace Host
