#pragma once
#include <vector>

#include "HostTypes.h"
#include "URI.h"

// An ordered list of URIs.
class URIList
{
public:
    int32 Length() const { return static_cast<int32>(fURIs.size()); }
    bool IsEmpty() const { return fURIs.empty(); }
    // The index must be below Length().
    const URI& At(int32 index) const { return fURIs[static_cast<size_t>(index)]; }
    void Append(const URI& uri) { fURIs.push_back(uri); }
    void Clear() { fURIs.clear(); }

private:
    std::vector<URI> fURIs;
};
