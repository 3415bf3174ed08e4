// The tokenizer against expat and pugixml over 10 MB of ICML, whole and as the host's export
// writes it: in 4 KB pieces appended to a growing buffer, read up to the end after each.
#include "workflows/XmlTokenizer.h"

#include "RunBenchmarks.h"
#include "SyntheticIcml.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr size_t kDocumentSize = 10u << 20;
constexpr size_t kPieceSize = 4096;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in)
    {
        bytes << in.rdbuf();
    }
    return bytes.str();
}

// The story of pandoc's ICML sample, repeated to the same size inside one Document.
std::string MakeIcmlFromSample()
{
    const std::string sample = ReadFile(std::string(VELTRO_SAMPLES_DIR) + "/icml/pandoc-writer.icml");
    // The sample is cut into everything up to the end of the Story start tag, the story's content,
    // and the rest from the end tag on. Only the content is repeated, so the copies share one
    // Story.
    const size_t storyTag = sample.find("<Story ");
    const size_t storyEnd = sample.find("</Story>");
    if (storyTag == std::string::npos || storyEnd == std::string::npos)
    {
        return std::string();
    }
    const size_t bodyStart = sample.find('>', storyTag) + 1;
    const std::string head = sample.substr(0, bodyStart);
    const std::string body = sample.substr(bodyStart, storyEnd - bodyStart);
    const std::string tail = sample.substr(storyEnd);
    std::string document = head;
    // The tail is counted in, so the loop ends once the whole reaches kDocumentSize, less than one
    // body beyond it.
    while (document.size() + tail.size() < kDocumentSize)
    {
        document += body;
    }
    return document + tail;
}

struct Input
{
    const char* label;
    std::string text;
};

// Expat's handlers count, so that no work is optimised away.
struct TagCount
{
    // Attributes are counted here too, as Tokenize does.
    size_t starts = 0;
    size_t ends = 0;
};

// Reads until the tokenizer has nothing more in the given bytes. It does not reset, so the
// tokenizer's state carries over to the next call, which TokenizerPieces depends on. A tag with
// two attributes adds 3.
size_t Tokenize(XmlTokenizer& tokenizer, const char* buffer, size_t length)
{
    size_t tags = 0;
    while (tokenizer.Next(buffer, length) != kXmlEndOfData)
    {
        tags += 1 + tokenizer.attributes.size();
        benchmark::DoNotOptimize(tokenizer.name.bytes);
    }
    return tags;
}

void TokenizerWhole(benchmark::State& state, const std::string* text)
{
    XmlTokenizer tokenizer;
    size_t tags = 0;
    for (auto _ : state)
    {
        tokenizer.Reset();
        tags = Tokenize(tokenizer, text->data(), text->size());
        benchmark::DoNotOptimize(tags);
    }
    state.counters["tags+attributes"] = static_cast<double>(tags);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text->size()));
}

void TokenizerPieces(benchmark::State& state, const std::string* text)
{
    XmlTokenizer tokenizer;
    // clear() keeps the capacity, so reallocation is paid mainly in the first iteration. An insert
    // may move the bytes, so data() is fetched again for each piece and the tokenizer gets the
    // whole buffer from its start.
    std::vector<char> stream;
    size_t tags = 0;
    for (auto _ : state)
    {
        tokenizer.Reset();
        stream.clear();
        // Added up over the pieces of one pass, so it starts at zero each time; the counter then
        // shows one pass, as in TokenizerWhole.
        tags = 0;
        for (size_t offset = 0; offset < text->size(); offset += kPieceSize)
        {
            const size_t piece = std::min(kPieceSize, text->size() - offset);
            stream.insert(stream.end(), text->data() + offset, text->data() + offset + piece);
            tags += Tokenize(tokenizer, stream.data(), stream.size());
        }
        benchmark::DoNotOptimize(tags);
    }
    state.counters["tags+attributes"] = static_cast<double>(tags);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text->size()));
}

void XMLCALL ExpatStart(void* data, const XML_Char*, const XML_Char** attributes)
{
    TagCount* count = static_cast<TagCount*>(data);
    ++count->starts;
    // Expat passes name and value in turn with a null at the end, hence the step of two: a tag
    // with two attributes adds 3 to starts.
    while (*attributes)
    {
        ++count->starts;
        attributes += 2;
    }
}

void XMLCALL ExpatEnd(void* data, const XML_Char*)
{
    ++static_cast<TagCount*>(data)->ends;
}

// Serves both registrations: with pieceSize equal to the text's size the inner loop runs once.
void Expat(benchmark::State& state, const std::string* text, size_t pieceSize)
{
    TagCount count;
    for (auto _ : state)
    {
        count = TagCount();
        // Creating and freeing the parser is part of the timed work, while the tokenizer is only
        // reset.
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &count);
        XML_SetElementHandler(parser, ExpatStart, ExpatEnd);
        bool good = true;
        for (size_t offset = 0; good && offset < text->size(); offset += pieceSize)
        {
            const size_t piece = std::min(pieceSize, text->size() - offset);
            // True with the final piece only; it tells expat that the document ends there, so an
            // unclosed element is an error.
            const bool last = offset + piece == text->size();
            good = XML_Parse(parser, text->data() + offset, static_cast<int>(piece), last) == XML_STATUS_OK;
        }
        XML_ParserFree(parser);
        if (!good)
        {
            state.SkipWithError("expat rejected the document");
            break;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text->size()));
}

void PugiMinimal(benchmark::State& state, const std::string* text)
{
    for (auto _ : state)
    {
        pugi::xml_document document;
        // load_buffer parses a copy and leaves the text intact for the next iteration. It needs
        // the complete document, so there is no row in pieces. Building and destroying the tree
        // count in the time.
        const pugi::xml_parse_result result =
            document.load_buffer(text->data(), text->size(), pugi::parse_minimal, pugi::encoding_utf8);
        if (!result)
        {
            state.SkipWithError("pugixml rejected the document");
            break;
        }
        benchmark::DoNotOptimize(document.first_child());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text->size()));
}
} // namespace

int main(int argc, char** argv)
{
    static std::vector<Input> inputs;
    inputs.push_back({"synthetic", SyntheticIcml::MakeSyntheticIcml(kDocumentSize)});
    std::string fromSample = MakeIcmlFromSample();
    if (!fromSample.empty())
    {
        inputs.push_back({"pandoc", std::move(fromSample)});
    }
    else
    {
        std::fprintf(stderr, "pandoc ICML sample absent: synthetic input only\n");
    }

    // The benchmarks keep pointers to the texts, so they are registered after the last push_back,
    // which could have moved the elements, and the static vector outlives the run.
    for (const Input& input : inputs)
    {
        const std::string suffix = std::string("/") + input.label;
        const std::string* text = &input.text;
        benchmark::RegisterBenchmark(("XmlTokenizer_Whole" + suffix).c_str(), TokenizerWhole, text);
        benchmark::RegisterBenchmark(("XmlTokenizer_4KPieces" + suffix).c_str(), TokenizerPieces, text);
        benchmark::RegisterBenchmark(("Expat_Whole" + suffix).c_str(), Expat, text, text->size());
        benchmark::RegisterBenchmark(("Expat_4KPieces" + suffix).c_str(), Expat, text, kPieceSize);
        benchmark::RegisterBenchmark(("PugiXml_Minimal_Whole" + suffix).c_str(), PugiMinimal, text);
    }
    return RunRegisteredBenchmarks(argc, argv);
}
