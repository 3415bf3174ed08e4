// The rewriting of exported ICML as the host's export feeds it (4 KB writes into the stream)
// against the tokenizer's own scan of the same bytes in one piece, at 1, 5 and 10 MB: the
// rewriting should stay within twice the scan and grow linearly with the size.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "SyntheticIcml.h"
#include "foundation/CountedBlock.h"
#include "workflows/ArICMLXferBytes.h"
#include "workflows/XmlTokenizer.h"

namespace
{
constexpr size_t kPieceSize = 4096;

// A document that knows the font, sizes every table and resolves every hyperlink's file, so
// that each fix-up the ICML calls for is made.
class KnowingDocument final : public ICMLRewriteLookups
{
public:
    int16 GetHostValue() const override { return 5; }
    bool HasFontLookup() const override { return true; }
    std::string FindPlatformName(const PMString&) const override { return "Minion Pro Regular"; }
    bool IsHyperlink(UID) const override { return true; }
    std::optional<double> GetTableSize(UID, bool row, int32 index) const override
    {
        return row ? 14.4 : 120.0 + index;
    }
    bool ResolveHyperlinkLinkFile(UID, IDFile& file) const override
    {
        file = IDFile(std::string("/srv/reports/q1.pdf"));
        return true;
    }
};

const std::string& Icml(int64_t megabytes)
{
    static std::map<int64_t, std::string> made;
    std::string& text = made[megabytes];
    if (text.empty())
        text = SyntheticIcml::MakeSyntheticIcml(static_cast<size_t>(megabytes) << 20);
    return text;
}

void RewriteIn4KPieces(benchmark::State& state)
{
    const std::string& text = Icml(state.range(0));
    size_t grownBy = 0;
    for (auto _ : state)
    {
        ArICMLXferBytes stream(std::make_unique<KnowingDocument>());
        for (size_t offset = 0; offset < text.size(); offset += kPieceSize)
        {
            const uint32 piece = static_cast<uint32>(std::min(kPieceSize, text.size() - offset));
            benchmark::DoNotOptimize(stream.Write(text.data() + offset, piece));
        }
        stream.Flush();
        CountedBlockPtr block(stream.ReleaseBlock());
        grownBy = block->length - text.size();
        benchmark::DoNotOptimize(block.get());
    }
    state.counters["bytes added"] = static_cast<double>(grownBy);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void TokenizerScanWhole(benchmark::State& state)
{
    const std::string& text = Icml(state.range(0));
    XmlTokenizer tokenizer;
    for (auto _ : state)
    {
        tokenizer.Reset();
        size_t tags = 0;
        while (tokenizer.Next(text.data(), text.size()) != kXmlEndOfData)
            ++tags;
        benchmark::DoNotOptimize(tags);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
} // namespace

BENCHMARK(TokenizerScanWhole)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(RewriteIn4KPieces)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
