// JSON parse and write against RapidJSON, simdjson (parse only) and nlohmann-json, on a
// 10 MB JSON-RPC reply carrying one document string (plain ASCII, and escape-heavy as a
// Python back end writes it) and on 1 MB of file metadata objects. Bytes per second count
// the input text's bytes for every library.
#define RAPIDJSON_SSE2
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "UnicodeSavvyString.h"
#include "foundation/JsonValue.h"

namespace
{
// Counts bytes of JSON text with the escapes written out, not of the decoded string. The builders
// test it before each append, so a reply ends a little above it.
constexpr size_t kReplyBytes = 10 * 1024 * 1024;
constexpr int kMetadataObjects = 5000;

// A linear congruential generator with a fixed start state. Every builder makes its own instance,
// so each one starts on the same sequence and does not depend on which builder ran before it.
class Random
{
public:
    uint32 Next()
    {
        // The unsigned multiplication wraps at 2^64, which serves as the generator's modulus.
        fState = fState * 6364136223846793005ull + 1442695040888963407ull;
        // The low bits of such a generator repeat after short periods, so only the upper 31 are
        // handed out: 0 to 2147483647.
        return static_cast<uint32>(fState >> 33);
    }
    // Gives 0 to limit - 1; limit must not be 0, as it is the divisor.
    uint32 Below(uint32 limit) { return Next() % limit; }

private:
    uint64 fState = 0x853C49E6748FEA9Bull;
};

const char* const kWords[] = {"the",    "story", "link",     "document", "paragraph", "remote", "style",
                              "update", "merge", "revision", "page",     "frame",     "text",   "table",
                              "of",     "and",   "with",     "heading",  "footnote",  "image"};

// Puts single spaces between the words but none before or after them, so the caller adds its own
// separators. A count of 0 leaves the text unchanged.
void AppendWords(std::string& text, Random& random, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (i)
            text += ' ';
        text += kWords[random.Below(sizeof(kWords) / sizeof(kWords[0]))];
    }
}

// The literal goes in unchanged, so it must already be a complete JSON value, with its quotes and
// escapes.
std::string ReplyAround(const std::string& literal)
{
    return "{\"jsonrpc\":\"2.0\",\"id\":41,\"result\":" + literal + "}";
}

// Sentences of plain printable ASCII: nothing to escape.
std::string AsciiReply()
{
    Random random;
    std::string literal = "\"";
    // The opening quote is already counted, and the last sentence may carry the literal past the
    // limit.
    while (literal.size() < kReplyBytes)
    {
        AppendWords(literal, random, 12);
        literal += ". ";
    }
    literal += '"';
    return ReplyAround(literal);
}

// A raw document serialised into a string as Python's json.dumps writes it: quotes and
// backslashes escaped, a line feed per line, non-ASCII as \u escapes (pairs above U+FFFF).
std::string EscapedReply()
{
    Random random;
    // Each entry is one complete escape as it stands in the JSON text: the first is the two
    // characters backslash and quote. The surrogate pair is a single entry so that a random pick
    // cannot split it.
    const char* const pieces[] = {"\\\"",    "\\\\",    "\\n",     "\\t", "\\u00e9",
                                  "\\u2014", "\\u201c", "\\u201d", "\\/", "\\ud83d\\ude00"};
    std::string literal = "\"";
    while (literal.size() < kReplyBytes)
    {
        // The inner document's quotes are escaped once for the outer string, so a parser of the
        // reply sees one long string and no nested objects.
        literal += "{\\\"textRun\\\": {\\\"content\\\": \\\"";
        // 3 to 10 words a line.
        const int words = 3 + static_cast<int>(random.Below(8));
        for (int i = 0; i < words; ++i)
        {
            AppendWords(literal, random, 1);
            // About one word in three is followed by an escape instead of a space, which breaks up
            // the plain runs a parser could copy in one go.
            literal += random.Below(3) == 0 ? pieces[random.Below(sizeof(pieces) / sizeof(pieces[0]))] : " ";
        }
        // The line ends in the two-character escape for a line feed, since JSON does not allow a
        // raw one inside a string.
        literal += "\\\", \\\"path\\\": \\\"C:\\\\Users\\\\story\\\\links\\\"}}\\n";
    }
    literal += '"';
    return ReplyAround(literal);
}

// Builds the objects by plain concatenation. That works because words, ids and MIME types hold no
// character that JSON must escape; new entries have to keep to that.
std::string MetadataArray()
{
    Random random;
    const char* const mimeTypes[] = {"application/vnd.google-apps.document",
                                     "application/vnd.google-apps.spreadsheet",
                                     "application/vnd.google-apps.folder", "application/pdf"};
    const char idCharacters[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_";
    auto id = [&](size_t length)
    {
        std::string text;
        // The - 1 leaves out the array's terminating null, so the pick is among 64 characters.
        for (size_t i = 0; i < length; ++i)
            text += idCharacters[random.Below(sizeof(idCharacters) - 1)];
        return text;
    };
    std::string text = "[";
    for (int i = 0; i < kMetadataObjects; ++i)
    {
        if (i)
            text += ',';
        std::string title;
        AppendWords(title, random, 1 + static_cast<int>(random.Below(5)));
        char modified[40];
        // Days stop at 28 so that the date exists in every month. The result is 26 characters with
        // its quotes, which fits the buffer.
        std::snprintf(modified, sizeof(modified), "\"2024-%02u-%02uT%02u:%02u:%02u.%03uZ\"",
                      1 + random.Below(12), 1 + random.Below(28), random.Below(24), random.Below(60),
                      random.Below(60), random.Below(1000));
        // The 4 has to match the number of entries in mimeTypes. About one object in ten is
        // trashed.
        text += "{\"id\":\"" + id(random.Below(2) ? 33 : 44) + "\",\"title\":\"" + title +
                "\",\"mimeType\":\"" + mimeTypes[random.Below(4)] + "\",\"modifiedTime\":" + modified +
                ",\"version\":" + std::to_string(random.Below(900000)) +
                ",\"trashed\":" + (random.Below(10) == 0 ? "true" : "false") + ",\"parents\":[\"" + id(19) +
                "\"]}";
    }
    text += "]";
    return text;
}

// The values index the array in Text, so both must keep the same order.
enum Input
{
    kAsciiReply,
    kEscapedReply,
    kMetadata
};

const std::string& Text(Input input)
{
    // The first call builds all three texts and later calls return references to them. The
    // benchmarks call Text before their loops, so this cost is not timed.
    static const std::string texts[] = {AsciiReply(), EscapedReply(), MetadataArray()};
    return texts[input];
}

// Called after the loop, when the iteration count is final. The counter uses decimal megabytes, so
// a reply of 10 * 1024 * 1024 bytes shows as about 10.49.
void CountBytes(benchmark::State& state, Input input)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(Text(input).size()));
    state.counters["MB"] = static_cast<double>(Text(input).size()) / 1e6;
}

// The value is made and destroyed within each iteration, so the time includes freeing the tree.
void VeltroParse(benchmark::State& state, Input input)
{
    const std::string& text = Text(input);
    for (auto _ : state)
    {
        JsonValue value;
        if (!value.ParseUtf8(text))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(value);
    }
    CountBytes(state, input);
}

// Parsing happens once, untimed. Each iteration starts with an empty string, so growing the output
// is part of the measurement.
void VeltroWrite(benchmark::State& state, Input input)
{
    JsonValue value;
    value.ParseUtf8(Text(input));
    for (auto _ : state)
    {
        std::string out;
        value.WriteUtf8(out);
        benchmark::DoNotOptimize(out.data());
    }
    CountBytes(state, input);
}

// The conversion to UTF-16 is done before the loop. Throughput still counts the UTF-8 bytes, which
// keeps the figure comparable with VeltroParse.
void VeltroParseUtf16(benchmark::State& state, Input input)
{
    UnicodeSavvyString units;
    units.SetUTF8(Text(input).data(), Text(input).size());
    for (auto _ : state)
    {
        JsonValue value;
        if (!value.ParseUtf16(units.GrabUTF16Buffer(), static_cast<size_t>(units.NumUTF16TextChars())))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(value);
    }
    CountBytes(state, input);
}

// This form of Parse leaves its source unchanged, so the shared text can be parsed again in the
// next iteration.
void RapidJsonParse(benchmark::State& state, Input input)
{
    const std::string& text = Text(input);
    for (auto _ : state)
    {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        if (document.HasParseError())
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(document);
    }
    CountBytes(state, input);
}

// Buffer and writer are new in each iteration, so output growth is timed as in VeltroWrite.
void RapidJsonWrite(benchmark::State& state, Input input)
{
    rapidjson::Document document;
    document.Parse(Text(input).data(), Text(input).size());
    for (auto _ : state)
    {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
    CountBytes(state, input);
}

// The padded copy gives simdjson the spare bytes it may read past the end of the text, and is made
// outside the timing.
void SimdjsonParse(benchmark::State& state, Input input)
{
    const simdjson::padded_string padded(Text(input));
    // One parser serves all iterations and reuses its buffers, unlike the other parse benchmarks,
    // which build their document afresh. An element points into the parser and is valid only until
    // its next parse.
    simdjson::dom::parser parser;
    for (auto _ : state)
    {
        simdjson::dom::element element;
        if (parser.parse(padded).get(element) != simdjson::SUCCESS)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(element);
    }
    CountBytes(state, input);
}

// There is no error check because parse throws on malformed input.
void NlohmannParse(benchmark::State& state, Input input)
{
    const std::string& text = Text(input);
    for (auto _ : state)
    {
        nlohmann::json document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    CountBytes(state, input);
}

// dump without arguments writes compact JSON with non-ASCII as raw UTF-8, so the escaped reply
// comes out shorter than the input bytes that are counted.
void NlohmannWrite(benchmark::State& state, Input input)
{
    const nlohmann::json document = nlohmann::json::parse(Text(input));
    for (auto _ : state)
    {
        std::string out = document.dump();
        benchmark::DoNotOptimize(out.data());
    }
    CountBytes(state, input);
}

// Registers a function once per input, under names such as VeltroParse/AsciiReply. The function
// must take the state and an Input; the last line has no semicolon because the use supplies it.
#define JSON_BENCH(function)                                                                                 \
    BENCHMARK_CAPTURE(function, AsciiReply, kAsciiReply)->Unit(benchmark::kMillisecond);                     \
    BENCHMARK_CAPTURE(function, EscapedReply, kEscapedReply)->Unit(benchmark::kMillisecond);                 \
    BENCHMARK_CAPTURE(function, Metadata, kMetadata)->Unit(benchmark::kMillisecond)

JSON_BENCH(VeltroParse);
JSON_BENCH(RapidJsonParse);
JSON_BENCH(SimdjsonParse);
JSON_BENCH(NlohmannParse);
JSON_BENCH(VeltroParseUtf16);
JSON_BENCH(VeltroWrite);
JSON_BENCH(RapidJsonWrite);
JSON_BENCH(NlohmannWrite);
} // namespace

// Stands outside the namespace because it defines main.
BENCHMARK_MAIN();
