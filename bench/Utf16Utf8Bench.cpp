// UTF-16 to UTF-8 (ConvertFromUtf16) and back (ReplaceWithUtf8 into an empty string) on
// 10 MB texts, beside glibc iconv and ICU. Throughput counts the UTF-8 bytes of the text in both
// directions, so the rows of one text compare directly.
#include <iconv.h>
#include <unicode/ustring.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "foundation/TextEncoding.h"
#include "RunBenchmarks.h"

namespace
{
constexpr size_t kTextBytes = 10 * 1024 * 1024;

struct Sample
{
    const char* name;
    const char* paragraph;
};

// The samples differ in bytes per character: one for ascii, one or two for latin, three for cjk,
// and mostly four, a surrogate pair in UTF-16, for emoji. Literals are broken after some escapes
// because a hex escape swallows each hex digit that follows: "\xA9diteur" would read the d as part
// of the number.
const Sample kSamples[] = {
    {"ascii", "The quick brown fox jumps over the lazy dog while the editor links the story to its "
              "document, keeps the layout and sends every change back when asked. "},
    {"latin", "L'\xC3\xA9"
              "diteur relie l'article \xC3\xA0 son document : les \xC3\xA9l\xC3\xA8ves "
              "fran\xC3\xA7"
              "ais lisent \xC2\xAB na\xC3\xAF"
              "vet\xC3\xA9 \xC2\xBB. Die M\xC3\xBC"
              "digkeit "
              "der Stra\xC3\x9F"
              "e \xC3\xA4ndert \xC3\xB6"
              "fter die Gr\xC3\xB6\xC3\x9F"
              "e der B\xC3\xA4ume. "},
    {"cjk", "\xE7\xB7\xA8\xE9\x9B\x86\xE8\x80\x85\xE3\x81\xAF\xE8\xA8\x98\xE4\xBA\x8B\xE3\x82\x92"
            "\xE6\x96\x87\xE6\x9B\xB8\xE3\x81\xAB\xE7\xB5\x90\xE3\x81\xB3\xE4\xBB\x98\xE3\x81\x91"
            "\xE3\x81\xBE\xE3\x81\x99\xE3\x80\x82\xE6\x96\x87\xE7\xAB\xA0\xE4\xB8\x8E\xE6\x96\x87"
            "\xE6\xA1\xA3\xE4\xBF\x9D\xE6\x8C\x81\xE5\x90\x8C\xE6\xAD\xA5\xE3\x80\x82"},
    {"emoji", "\xF0\x9F\x98\x80\xF0\x9F\x8E\x89\xF0\x9F\x91\x8D\xF0\x9F\x9A\x80 \xF0\x9F\x8C\x8D"
              "\xF0\x9F\x93\x9A\xF0\x9F\x92\xA1\xE2\x9C\xA8 \xF0\x9F\x94\xA5\xF0\x9F\x98\x8E"
              "\xF0\x9F\x8D\x95\xF0\x9F\x90\xB1 "},
};

struct Text
{
    std::string utf8;
    std::u16string utf16;
};

[[noreturn]] void Fail(const char* what, const char* sample)
{
    std::fprintf(stderr, "%s: %s\n", sample, what);
    std::exit(1);
}

// Builds a text on its first request and returns the kept one afterwards. The benchmarks call it
// ahead of their timed loops, so neither building nor checking is measured. The vector has its
// full length from the start and is never resized, so returned references stay valid.
const Text& TextFor(size_t index)
{
    static std::vector<Text> texts(sizeof kSamples / sizeof kSamples[0]);
    Text& text = texts[index];
    if (text.utf8.empty())
    {
        const std::string paragraph = kSamples[index].paragraph;
        // Whole paragraphs only, so no character is cut at the end. The cjk paragraph has 81 bytes
        // and 27 UTF-16 units: 129,453 copies give 10,485,693 bytes, and the 67 bytes left cannot
        // take another.
        while (text.utf8.size() + paragraph.size() <= kTextBytes)
            text.utf8 += paragraph;
        ReplaceWithUtf8(text.utf16, 0, 0, reinterpret_cast<const uint8*>(text.utf8.data()), text.utf8.size());

        // Every contestant must give the same text.
        std::vector<UChar> icu(text.utf8.size());
        int32_t icuLength = 0;
        UErrorCode status = U_ZERO_ERROR;
        // One unit per UTF-8 byte is room enough: one to three bytes give one unit, four bytes
        // give two. An ascii text fills the buffer exactly, which ICU reports as a
        // missing-terminator warning, and U_FAILURE ignores warnings.
        u_strFromUTF8(icu.data(), static_cast<int32_t>(icu.size()), &icuLength, text.utf8.data(),
                      static_cast<int32_t>(text.utf8.size()), &status);
        if (U_FAILURE(status) || std::u16string(icu.data(), static_cast<size_t>(icuLength)) != text.utf16)
            Fail("decoded text differs from ICU's", kSamples[index].name);
        std::string back(text.utf8.size(), '\0');
        const size_t written =
            ConvertFromUtf16(&back[0], back.size(), kTextEncodingUtf8, text.utf16.data(), text.utf16.size());
        if (written != text.utf8.size() || back != text.utf8)
            Fail("encoded text differs from the original", kSamples[index].name);
    }
    return text;
}

// Uses the UTF-8 size even when the input is UTF-16: an ascii iteration that reads about 20 MB of
// units still counts about 10 MB. It must come after the loop, when iterations() is the number
// run.
void Finish(benchmark::State& state, const Text& text)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.utf8.size()));
}

// --- UTF-16 to UTF-8 ------------------------------------------------------------------------

void ToUtf8Veltro(benchmark::State& state, size_t sample)
{
    const Text& text = TextFor(sample);
    std::vector<uint8> out(text.utf8.size());
    for (auto _ : state)
    {
        const size_t written =
            ConvertFromUtf16(out.data(), out.size(), kTextEncodingUtf8, text.utf16.data(), text.utf16.size());
        // Nothing reads the result, so these two calls make the count and the written buffer look
        // used; otherwise the compiler could drop the work.
        benchmark::DoNotOptimize(written);
        benchmark::ClobberMemory();
    }
    Finish(state, text);
}

void ToUtf8Iconv(benchmark::State& state, size_t sample)
{
    const Text& text = TextFor(sample);
    // The LE name fixes the byte order and means no byte order mark is expected; the units are
    // passed as they lie in memory, so this relies on a little-endian machine.
    iconv_t converter = iconv_open("UTF-8", "UTF-16LE");
    if (converter == reinterpret_cast<iconv_t>(-1))
    {
        state.SkipWithError("iconv_open failed");
        return;
    }
    std::vector<char> out(text.utf8.size());
    for (auto _ : state)
    {
        // iconv advances both pointers and lowers both counts, so they are set afresh in each
        // iteration. Its input parameter is not const, hence the casts, and lengths are in bytes,
        // two per UTF-16 unit.
        char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.utf16.data()));
        size_t inLeft = text.utf16.size() * 2;
        char* outPosition = out.data();
        size_t outLeft = out.size();
        // With null buffers iconv only returns the converter to its initial state, so an iteration
        // starts like the first.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &in, &inLeft, &outPosition, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
        {
            state.SkipWithError("iconv failed");
            break;
        }
        benchmark::ClobberMemory();
    }
    iconv_close(converter);
    Finish(state, text);
}

void ToUtf8Icu(benchmark::State& state, size_t sample)
{
    const Text& text = TextFor(sample);
    std::vector<char> out(text.utf8.size());
    for (auto _ : state)
    {
        int32_t length = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length, text.utf16.data(),
                    static_cast<int32_t>(text.utf16.size()), &status);
        if (U_FAILURE(status))
        {
            state.SkipWithError("u_strToUTF8 failed");
            break;
        }
        benchmark::ClobberMemory();
    }
    Finish(state, text);
}

// --- UTF-8 to UTF-16 ------------------------------------------------------------------------

void FromUtf8Veltro(benchmark::State& state, size_t sample)
{
    const Text& text = TextFor(sample);
    std::u16string out;
    // Room for one unit per input byte, the most UTF-8 can yield, so that growth of the string
    // stays out of the timing.
    out.reserve(text.utf8.size());
    for (auto _ : state)
    {
        // Emptied so that the range 0, 0 covers the whole string; otherwise each iteration would
        // insert before the last result.
        out.clear();
        ReplaceWithUtf8(out, 0, 0, reinterpret_cast<const uint8*>(text.utf8.data()), text.utf8.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    Finish(state, text);
}

void FromUtf8Iconv(benchmark::State& state, size_t sample)
{
    const Text& text = TextFor(sample);
    iconv_t converter = iconv_open("UTF-16LE", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
    {
        state.SkipWithError("iconv_open failed");
        return;
    }
    std::vector<char16_t> out(text.utf8.size());
    for (auto _ : state)
    {
        char* in = const_cast<char*>(text.utf8.data());
        size_t inLeft = text.utf8.size();
        char* outPosition = reinterpret_cast<char*>(out.data());
        size_t outLeft = out.size() * 2;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &in, &inLeft, &outPosition, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
        {
            state.SkipWithError("iconv failed");
            break;
        }
        benchmark::ClobberMemory();
    }
    iconv_close(converter);
    Finish(state, text);
}

void FromUtf8Icu(benchmark::State& state, size_t sample)
{
    const Text& text = TextFor(sample);
    std::vector<UChar> out(text.utf8.size());
    for (auto _ : state)
    {
        int32_t length = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &length, text.utf8.data(),
                      static_cast<int32_t>(text.utf8.size()), &status);
        if (U_FAILURE(status))
        {
            state.SkipWithError("u_strFromUTF8 failed");
            break;
        }
        benchmark::ClobberMemory();
    }
    Finish(state, text);
}

void RegisterAll()
{
    struct Contestant
    {
        const char* name;
        void (*run)(benchmark::State&, size_t);
    };
    const Contestant toUtf8[] = {{"veltro", ToUtf8Veltro}, {"iconv", ToUtf8Iconv}, {"icu", ToUtf8Icu}};
    const Contestant fromUtf8[] = {
        {"veltro", FromUtf8Veltro}, {"iconv", FromUtf8Iconv}, {"icu", FromUtf8Icu}};
    for (size_t sample = 0; sample < sizeof kSamples / sizeof kSamples[0]; ++sample)
    {
        // make_pair turns both arrays into pointers, which gives the two pairs one type and loses
        // the length, so the inner loop's 3 must match the arrays.
        for (const auto& direction :
             {std::make_pair("Utf16ToUtf8", toUtf8), std::make_pair("Utf8ToUtf16", fromUtf8)})
        {
            for (size_t i = 0; i < 3; ++i)
            {
                const Contestant& contestant = direction.second[i];
                const std::string name =
                    std::string(direction.first) + "/" + kSamples[sample].name + "/" + contestant.name;
                // Names read like Utf16ToUtf8/cjk/icu, 24 in all: four samples, two directions,
                // three contestants. The function pointer and the index are passed by value, so
                // nothing refers to the local arrays afterwards.
                benchmark::RegisterBenchmark(name.c_str(), contestant.run, sample)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    RegisterAll();
    return RunRegisteredBenchmarks(argc, argv);
}
