/*
 * Keeps a list of URIs on a boss in the order of appending, duplicates included.
 */
#include <vector>

#include "CPMUnknown.h"
#include "model/IVeltroURIListData.h"
#include "model/VeltroRegistrations.h"

namespace
{
class VTURIListData final : public CPMUnknown<IVeltroURIListData>
{
public:
    explicit VTURIListData(IPMUnknown* boss) : CPMUnknown<IVeltroURIListData>(boss) {}

    void Append(const URI& uri) override { fURIs.push_back(uri); }
    int32 Count() const override { return static_cast<int32>(fURIs.size()); }
    // A bad index gives an empty URI instead of failing. Append and Clear can invalidate a
    // reference returned earlier.
    const URI& At(int32 index) const override
    {
        static const URI kNoURI;
        return index >= 0 && index < Count() ? fURIs[static_cast<size_t>(index)] : kNoURI;
    }
    void Clear() override { fURIs.clear(); }

private:
    std::vector<URI> fURIs;
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VTURIListData, kVTURIListDataImpl);
