/*
 * Keeps a counted run of bytes on a boss, so zero bytes inside the text survive.
 */
#include "CPMUnknown.h"
#include "model/IVeltroUTF8StringData.h"
#include "model/VeltroRegistrations.h"

namespace
{
class VTUTF8StringData final : public CPMUnknown<IVeltroUTF8StringData>
{
public:
    explicit VTUTF8StringData(IPMUnknown* boss) : CPMUnknown<IVeltroUTF8StringData>(boss) {}

    // A null pointer or zero length empties the text; the bytes are copied.
    void Set(const char* bytes, size_t length) override
    {
        if (bytes && length)
            fText.assign(bytes, length);
        else
            fText.clear();
    }
    const std::string& Get() const override { return fText; }

private:
    std::string fText;
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VTUTF8StringData, kVTUTF8StringDataImpl);
