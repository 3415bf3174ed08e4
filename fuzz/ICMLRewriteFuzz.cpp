// Arbitrary ICML rewritten as one write and again as the export's writes in pieces: both give
// the same bytes, and a document that answers nothing leaves the bytes as they were.
//
// Input: one byte for the piece size, one for what the document knows, then the ICML.
#include "workflows/ArICMLXferBytes.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/CountedBlock.h"

namespace
{
enum : uint8
{
    kKnowsFonts = 1,
    kKnowsTables = 2,
    kKnowsHyperlinks = 4,
    kSizesTables = 8,
};

// Answers made from the questions, so that every name and number leads somewhere; the names
// carry the bytes the escaping must deal with.
class DerivedLookups final : public ICMLRewriteLookups
{
public:
    explicit DerivedLookups(uint8 knows) : fKnows(knows) {}
    int16 GetHostValue() const override { return (fKnows & kSizesTables) ? 5 : 4; }
    bool HasFontLookup() const override { return (fKnows & kKnowsFonts) != 0; }
    std::string FindPlatformName(const PMString& postScriptName) const override
    {
        const std::string name = postScriptName.GetUTF8String();
        return (fKnows & kKnowsFonts) && name.size() % 3 != 0 ? "<&\"':%>\x01" + name + "\n" : std::string();
    }
    bool IsHyperlink(UID uid) const override { return (fKnows & kKnowsHyperlinks) && uid.Get() % 2 == 1; }
    std::optional<double> GetTableSize(UID table, bool row, int32 index) const override
    {
        if (!(fKnows & kKnowsTables) || table.Get() % 2 == 0)
            return std::nullopt;
        return (row ? 1.25 : -0.5) * index + table.Get() / 7.0;
    }
    bool ResolveHyperlinkLinkFile(UID hyperlink, IDFile& file) const override
    {
        if (hyperlink.Get() % 4 == 3)
            return false;
        file = IDFile("/links/&<" + std::to_string(hyperlink.Get()));
        return true;
    }

private:
    uint8 fKnows;
};

std::string Rewrite(const uint8_t* icml, size_t size, size_t piece, uint8 knows)
{
    ArICMLXferBytes stream(std::make_unique<DerivedLookups>(knows));
    for (size_t at = 0; at < size; at += piece)
    {
        const uint32 count = static_cast<uint32>(std::min(piece, size - at));
        if (stream.Write(icml + at, count) != count)
            std::abort();
    }
    stream.SetEndOfStream();
    CountedBlockPtr block(stream.ReleaseBlock());
    return block ? std::string(block->Chars(), block->length) : std::string();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t piece = 1 + data[0] % 97;
    const uint8 knows = data[1];
    const uint8_t* icml = data + 2;
    const size_t length = size - 2;

    const std::string whole = Rewrite(icml, length, length ? length : 1, knows);
    if (Rewrite(icml, length, piece, knows) != whole)
        std::abort();
    if (Rewrite(icml, length, 1, 0) != std::string(reinterpret_cast<const char*>(icml), length))
        std::abort();
    return 0;
}
