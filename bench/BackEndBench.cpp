// The back end's document work inside the embedded interpreter, called through the bridge as
// the core calls it: "gdocs.raw2icml", "gdocs.icml2raw" and the three-way merge
// "gdocs.transmergify" of a story of 100 pages (about 1 MB as raw JSON) and of 150 pages (3,500
// characters of text a page, headings, bold, italic and linked runs, a table every 40
// paragraphs), edited on both sides. Each call is polled every 0.1 ms rather than on the
// synchronous wait's schedule, so the time is the call's own: the request written, the back
// end's work, the reply read into its value. The CPU column is the calling thread's share.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "WideString.h"
#include "bridge/BackEndBridge.h"
#include "bridge/JsonRpcReply.h"
#include "bridge/RLRPCAsyncRequest.h"
#include "bridge/RLRemoteServiceStatus.h"
#include "foundation/JsonValue.h"
#include "RunBenchmarks.h"

namespace
{
constexpr size_t kCharactersPerPage = 3500;

struct Run
{
    std::string text;
    bool bold = false;
    bool italic = false;
    int link = 0; // 0: none, else the number of its URL
};

struct Block
{
    std::string style = "$ID/NormalParagraphStyle";
    std::vector<Run> runs;
    std::vector<std::vector<std::string>> cells; // a table when not empty
};

// A story of about that many pages, the same for the same pages.
std::vector<Block> MakeStory(size_t pages)
{
    static const char* const words[] = {"layout",   "story",  "remote",    "document",   "paragraph", "merge",
                                        "conflict", "column", "table",     "style",      "heading",   "bold",
                                        "italic",   "link",   "fonts",     "page",       "spread",    "frame",
                                        "text",     "editor", "update",    "export",     "import",    "sheet",
                                        "cell",     "value",  "caf\u00e9", "na\u00efve", "\u20ac"};
    const size_t wordCount = sizeof words / sizeof words[0];
    std::mt19937 random(7);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    auto phrase = [&](size_t count)
    {
        std::string text;
        for (size_t i = 0; i < count; ++i)
            text += std::string(i ? " " : "") + words[pick(wordCount)];
        return text;
    };

    std::vector<Block> story;
    size_t size = 0;
    int links = 0;
    while (size < pages * kCharactersPerPage)
    {
        Block block;
        if ((story.size() + 1) % 40 == 0)
        {
            block.cells.assign(6, std::vector<std::string>(4));
            for (auto& row : block.cells)
                for (auto& cell : row)
                {
                    cell = phrase(3);
                    size += cell.size();
                }
        }
        else
        {
            if ((story.size() + 1) % 12 == 0)
                block.style = "Heading " + std::to_string(1 + pick(3));
            for (size_t r = 0, count = 3 + pick(6); r < count; ++r)
            {
                Run run;
                run.text = phrase(4 + pick(11)) + " ";
                const size_t kind = pick(20);
                run.bold = kind < 2;
                run.italic = kind == 2 || kind == 3;
                run.link = kind == 4 ? ++links : 0;
                size += run.text.size();
                block.runs.push_back(run);
            }
        }
        story.push_back(block);
    }
    return story;
}

// Every so many paragraphs, from the offset on: a word put in front of the paragraph, or
// (atEnd) after its last word.
std::vector<Block> Edited(std::vector<Block> story, size_t every, size_t offset, const std::string& word,
                          bool atEnd = false)
{
    for (size_t i = offset; i < story.size(); i += every)
    {
        Block& block = story[i];
        if (block.runs.empty())
            continue;
        if (atEnd)
            block.runs.back().text += word + " ";
        else
            block.runs.front().text = word + " " + block.runs.front().text;
    }
    return story;
}

// The story in the back end's ICML subset (its words need no escapes).
std::string Icml(const std::vector<Block>& story)
{
    const std::string noStyle = "AppliedCharacterStyle=\"CharacterStyle/$ID/[No character style]\"";
    auto range = [&](const Run& run)
    {
        std::string attributes;
        if (run.bold || run.italic)
            attributes = std::string(" FontStyle=\"") + (run.bold ? "Bold" : "Italic") + "\"";
        return "<CharacterStyleRange " + noStyle + attributes + "><Content>" + run.text +
               "</Content></CharacterStyleRange>";
    };
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<?aid style=\"50\" type=\"snippet\" readerVersion=\"6.0\" featureSet=\"513\" "
                      "product=\"8.0(370)\" ?>\n<?aid SnippetType=\"InCopyInterchange\"?>\n"
                      "<Document DOMVersion=\"8.0\" Self=\"bench_doc\">\n<Story Self=\"bench_story\">\n";
    std::string hyperlinks;
    int tables = 0;
    for (const Block& block : story)
    {
        out += "<ParagraphStyleRange AppliedParagraphStyle=\"ParagraphStyle/" + block.style + "\">";
        if (!block.cells.empty())
        {
            const std::string t = "t" + std::to_string(++tables);
            out += "<CharacterStyleRange " + noStyle + "><Table Self=\"" + t + "\" BodyRowCount=\"" +
                   std::to_string(block.cells.size()) + "\" ColumnCount=\"" +
                   std::to_string(block.cells[0].size()) + "\">";
            for (size_t r = 0; r < block.cells.size(); ++r)
                out += "<Row Self=\"" + t + "Row" + std::to_string(r) + "\" Name=\"" + std::to_string(r) +
                       "\" />";
            for (size_t c = 0; c < block.cells[0].size(); ++c)
                out += "<Column Self=\"" + t + "Column" + std::to_string(c) + "\" Name=\"" +
                       std::to_string(c) + "\" />";
            for (size_t r = 0; r < block.cells.size(); ++r)
                for (size_t c = 0; c < block.cells[r].size(); ++c)
                    out += "<Cell Self=\"" + t + "i" + std::to_string(c) + "i" + std::to_string(r) +
                           "\" Name=\"" + std::to_string(c) + ":" + std::to_string(r) +
                           "\"><ParagraphStyleRange AppliedParagraphStyle=\"ParagraphStyle/$ID/"
                           "NormalParagraphStyle\">" +
                           range(Run{block.cells[r][c]}) + "</ParagraphStyleRange></Cell>";
            out += "</Table><Br /></CharacterStyleRange>";
        }
        for (const Run& run : block.runs)
        {
            if (!run.link)
            {
                out += range(run);
                continue;
            }
            const std::string n = std::to_string(run.link);
            out += "<HyperlinkTextSource Self=\"hs" + n + "\" Name=\"Hyperlink " + n +
                   "\" Hidden=\"false\">" + range(run) + "</HyperlinkTextSource>";
            hyperlinks += "<HyperlinkURLDestination Self=\"hd" + n + "\" Name=\"https://example.com/" + n +
                          "\" DestinationURL=\"https://example.com/" + n + "\" DestinationUniqueKey=\"" + n +
                          "\" />\n<Hyperlink Self=\"h" + n + "\" Name=\"Hyperlink " + n + "\" Source=\"hs" +
                          n + "\" Visible=\"false\" DestinationUniqueKey=\"" + n +
                          "\"><Properties><Destination type=\"object\">hd" + n +
                          "</Destination></Properties></Hyperlink>\n";
        }
        if (!block.runs.empty())
            out += "<CharacterStyleRange " + noStyle + "><Br /></CharacterStyleRange>";
        out += "</ParagraphStyleRange>\n";
    }
    return out + "</Story>\n" + hyperlinks + "</Document>\n";
}

JsonValue StringValue(const std::string& text)
{
    JsonValue value;
    value.SetString(text.data(), static_cast<int64>(text.size()));
    return value;
}

// The call's result; null (with the reason in error) when it failed.
JsonValue Call(const char* method, const JsonValue& params, std::string& error)
{
    RLRPCAsyncRequest request(method, params);
    while (!request.IsDone())
    {
        PollRPCEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    JsonValue reply;
    RLRemoteServiceStatus status;
    request.GetResult(reply, status);
    if (!IsReplySuccess(reply))
    {
        error = std::string(method) + ": " + status.message.GetUTF8String();
        return JsonValue();
    }
    return reply.FindMember("result");
}

// The documents of one size, made once through the back end itself.
struct Documents
{
    std::string baseRaw;     // the last remote raw the story was made from
    std::string remoteRaw;   // the remote document since, edited by a collaborator
    std::string localIcml;   // the story, edited in the layout
    std::string writtenIcml; // what raw2icml writes of the base
    size_t textBytes = 0;
    std::string error;
};

const Documents& DocumentsOf(size_t pages)
{
    static std::map<size_t, Documents> made;
    auto found = made.find(pages);
    if (found != made.end())
        return found->second;
    Documents& documents = made[pages];
    const std::vector<Block> story = MakeStory(pages);
    for (const Block& block : story)
    {
        for (const Run& run : block.runs)
            documents.textBytes += run.text.size();
        for (const auto& row : block.cells)
            for (const auto& cell : row)
                documents.textBytes += cell.size();
    }
    // Edits of one side only, and of both sides in the same paragraphs (merged word by word).
    const std::vector<Block> remote = Edited(Edited(story, 25, 3, "REMOTE"), 50, 20, "EARLY");
    const std::vector<Block> local = Edited(Edited(story, 25, 11, "LOCAL"), 50, 20, "LATE", true);

    auto raw = [&](const std::vector<Block>& version)
    {
        JsonValue params(kJsonObject);
        params.GetOrAddMember("content") = StringValue(Icml(version));
        return std::string(Call("gdocs.icml2raw", params, documents.error).FindMember("content").GetString());
    };
    documents.baseRaw = raw(story);
    documents.remoteRaw = raw(remote);
    documents.localIcml = Icml(local);
    JsonValue params(kJsonObject);
    params.GetOrAddMember("content") = StringValue(documents.baseRaw);
    documents.writtenIcml = std::string(Call("gdocs.raw2icml", params, documents.error).GetString());
    if (documents.error.empty())
        std::printf("document of %zu pages: text %.2f MB, raw JSON %.2f MB, ICML %.2f MB (as the back end "
                    "writes it)\n",
                    pages, documents.textBytes / 1e6, documents.baseRaw.size() / 1e6,
                    documents.writtenIcml.size() / 1e6);
    return documents;
}

// Times one method on one request; check says whether its result is what it should be.
template <typename Check>
void TimeCall(benchmark::State& state, const char* method, const JsonValue& params, size_t inputBytes,
              Check check)
{
    size_t outputBytes = 0;
    for (auto _ : state)
    {
        std::string error;
        const JsonValue result = Call(method, params, error);
        if (!error.empty() || !check(result))
        {
            state.SkipWithError(
                (error.empty() ? std::string(method) + ": unexpected result" : error).c_str());
            break;
        }
        outputBytes = result.GetKind() == kJsonString ? result.GetString().size()
                                                      : result.FindMember("content").GetString().size();
    }
    state.counters["in_MB"] = inputBytes / 1e6;
    state.counters["out_MB"] = outputBytes / 1e6;
    state.counters["in_MB_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * inputBytes / 1e6, benchmark::Counter::kIsRate);
}

void Raw2Icml(benchmark::State& state)
{
    const Documents& documents = DocumentsOf(static_cast<size_t>(state.range(0)));
    if (!documents.error.empty())
        return state.SkipWithError(documents.error.c_str());
    JsonValue params(kJsonObject);
    params.GetOrAddMember("content") = StringValue(documents.baseRaw);
    TimeCall(state, "gdocs.raw2icml", params, documents.baseRaw.size(),
             [&](const JsonValue& icml) { return icml.GetString().size() == documents.writtenIcml.size(); });
}

void Icml2Raw(benchmark::State& state)
{
    const Documents& documents = DocumentsOf(static_cast<size_t>(state.range(0)));
    if (!documents.error.empty())
        return state.SkipWithError(documents.error.c_str());
    JsonValue params(kJsonObject);
    params.GetOrAddMember("content") = StringValue(documents.writtenIcml);
    TimeCall(state, "gdocs.icml2raw", params, documents.writtenIcml.size(),
             [](const JsonValue& result) { return result.FindMember("content").GetString().size() > 1000; });
}

void TransMergify(benchmark::State& state)
{
    const Documents& documents = DocumentsOf(static_cast<size_t>(state.range(0)));
    if (!documents.error.empty())
        return state.SkipWithError(documents.error.c_str());
    JsonValue params(kJsonObject);
    params.GetOrAddMember("base") = StringValue(documents.baseRaw);
    params.GetOrAddMember("doc1") = StringValue(documents.remoteRaw);
    params.GetOrAddMember("doc2") = StringValue(documents.localIcml);
    params.GetOrAddMember("sessionid") = StringValue("");
    const size_t input = documents.baseRaw.size() + documents.remoteRaw.size() + documents.localIcml.size();
    TimeCall(state, "gdocs.transmergify", params, input,
             [](const JsonValue& merged)
             {
                 // Both sides' edits, and both of the paragraphs that each side changed, without conflicts.
                 const std::string_view text = merged.GetString();
                 return text.find("REMOTE ") != text.npos && text.find("LOCAL ") != text.npos &&
                        text.find("EARLY ") != text.npos && text.find("LATE ") != text.npos &&
                        text.find("<Change ") == text.npos;
             });
}
} // namespace

int main(int argc, char** argv)
{
    // The conversions touch no store; the back end gets one of its own all the same, away
    // from the user's settings.
    std::string scratch = (std::filesystem::temp_directory_path() / "veltro-backend-bench-XXXXXX").string();
    if (!mkdtemp(scratch.data()))
        return 1;
    setenv("OSTREL_STORE", (scratch + "/drive").c_str(), 1);
    setenv("OSTREL_SETTINGS", (scratch + "/settings.json").c_str(), 1);
    setenv("OSTREL_DIAGNOSTICS", "1", 1);
    SetBackEndHome(WideString(VELTRO_BINARY_DIR "/plugins/Veltro Resources/ostrel"));

    // Started once, outside every measurement; says which JSON code the back end runs.
    std::string error;
    const JsonValue runtime = Call("diag.runtime", JsonValue(kJsonObject), error);
    if (!error.empty())
    {
        std::fprintf(stderr, "the back end did not start: %s\n", error.c_str());
        return 1;
    }
    const JsonValue& accelerators = runtime.FindMember("jsonAccelerators");
    const bool fast = accelerators.FindMember("c_scanstring").IsTrue() &&
                      accelerators.FindMember("c_make_scanner").IsTrue() &&
                      accelerators.FindMember("c_make_encoder").IsTrue();
    std::printf("embedded Python %.*s, JSON accelerators: %s\n", 6,
                runtime.FindMember("version").GetString().data(),
                fast ? "C (_json)" : "MISSING, pure Python");

    benchmark::RegisterBenchmark("BackEnd_raw2icml", Raw2Icml)
        ->Arg(100)
        ->Arg(150)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BackEnd_icml2raw", Icml2Raw)
        ->Arg(100)
        ->Arg(150)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BackEnd_transmergify", TransMergify)
        ->Arg(100)
        ->Arg(150)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);

    if (const int failed = RunRegisteredBenchmarks(argc, argv); failed != 0)
        return failed;

    RequestBackEndShutdown();
    while (RiloInternal::BackEndBridge::Instance().Host().State() != RiloInternal::kInterpreterIdle)
    {
        PollRPCEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return 0;
}
