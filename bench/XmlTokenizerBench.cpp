// The tokenizer against expat and pugixml over 10 MB of ICML, whole and as the host's export
// writes it: in 4 KB pieces appended to a growing buffer, read up to the end after each.
#include "workflows/XmlTokenizer.h"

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

const char kIcmlHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<?aid style=\"50\" type=\"snippet\" readerVersion=\"6.0\" featureSet=\"257\" product=\"21.0(55)\" ?>\n"
    "<?aid SnippetType=\"InCopyInterchange\"?>\n"
    "<Document DOMVersion=\"21.0\" Self=\"d\">\n"
    "<FontFamily Self=\"di2\" Name=\"Minion Pro\">\n"
    "<Font Self=\"di2FontnMinion Pro Regular\" FontFamily=\"Minion Pro\" Name=\"Minion Pro Regular\" "
    "PostScriptName=\"MinionPro-Regular\" Status=\"Installed\" FontStyleName=\"Regular\" "
    "FontType=\"OpenTypeCFF\" "
    "WritingScript=\"0\" FullName=\"Minion Pro\" FullNameNative=\"Minion Pro\" "
    "FontStyleNameNative=\"Regular\" "
    "PlatformName=\"$ID/\" Version=\"Version 2.112;PS 2.000;hotconv 1.0.70;makeotf.lib2.5.5900\" />\n"
    "</FontFamily>\n"
    "<Story Self=\"u1a4\" UserText=\"true\" IsEndnoteStory=\"false\" AppliedTOCStyle=\"n\" "
    "TrackChanges=\"false\" "
    "StoryTitle=\"$ID/\" AppliedNamedGrid=\"n\">\n"
    "<StoryPreference OpticalMarginAlignment=\"false\" OpticalMarginSize=\"12\" FrameType=\"TextFrameType\" "
    "StoryOrientation=\"Horizontal\" StoryDirection=\"LeftToRightDirection\" />\n";

// One paragraph group with text, breaks, a hyperlink source, a small table, a comment and a
// CDATA section; numbered so that no two are alike.
void AppendIcmlParagraphs(std::string& out, int n)
{
    char buffer[8192];
    std::snprintf(
        buffer, sizeof buffer,
        "<ParagraphStyleRange AppliedParagraphStyle=\"ParagraphStyle/$ID/NormalParagraphStyle\">\n"
        "\t<CharacterStyleRange AppliedCharacterStyle=\"CharacterStyle/$ID/[No character style]\" "
        "FontStyle=\"Regular\" PointSize=\"11\">\n"
        "\t\t<Content>Paragraph %d: Lorem ipsum dolor sit amet, consectetur adipiscing elit &amp; sed do "
        "eiusmod tempor incididunt ut labore et dolore magna aliqua.</Content>\n"
        "\t\t<Br />\n"
        "\t\t<Content>Ut enim ad minim veniam, quis nostrud exercitation \xE2\x80\x9Cullamco\xE2\x80\x9D "
        "laboris "
        "nisi ut aliquip ex ea commodo consequat.</Content>\n"
        "\t</CharacterStyleRange>\n"
        "\t<HyperlinkTextSource Self=\"htss-%d\" Name=\"Hyperlink %d\" Hidden=\"false\" "
        "AppliedCharacterStyle=\"n\">\n"
        "\t\t<CharacterStyleRange AppliedCharacterStyle=\"CharacterStyle/Link\" Underline=\"true\">\n"
        "\t\t\t<Content>see the report</Content>\n"
        "\t\t</CharacterStyleRange>\n"
        "\t</HyperlinkTextSource>\n"
        "\t<!-- table %d -->\n"
        "\t<CharacterStyleRange AppliedCharacterStyle=\"CharacterStyle/$ID/[No character style]\">\n"
        "\t\t<Table Self=\"ut%d\" HeaderRowCount=\"0\" FooterRowCount=\"0\" BodyRowCount=\"2\" "
        "ColumnCount=\"2\" "
        "AppliedTableStyle=\"TableStyle/$ID/[Basic Table]\" TableDirection=\"LeftToRightDirection\">\n"
        "\t\t\t<Row Self=\"ut%dRow0\" Name=\"0\" SingleRowHeight=\"14.4\" MinimumHeight=\"3\" />\n"
        "\t\t\t<Row Self=\"ut%dRow1\" Name=\"1\" MinimumHeight=\"3\" />\n"
        "\t\t\t<Column Self=\"ut%dColumn0\" Name=\"0\" SingleColumnWidth=\"120\" />\n"
        "\t\t\t<Column Self=\"ut%dColumn1\" Name=\"1\" />\n"
        "\t\t\t<Cell Self=\"ut%di0\" Name=\"0:0\" RowSpan=\"1\" ColumnSpan=\"1\" "
        "AppliedCellStyle=\"CellStyle/$ID/[None]\" AppliedCellStylePriority=\"0\">\n"
        "\t\t\t\t<ParagraphStyleRange AppliedParagraphStyle=\"ParagraphStyle/$ID/NormalParagraphStyle\">"
        "<CharacterStyleRange AppliedCharacterStyle=\"CharacterStyle/$ID/[No character style]\">"
        "<Content>Cell A%d</Content></CharacterStyleRange></ParagraphStyleRange>\n"
        "\t\t\t</Cell>\n"
        "\t\t\t<Cell Self=\"ut%di1\" Name=\"1:0\" RowSpan=\"1\" ColumnSpan=\"1\" "
        "AppliedCellStyle=\"CellStyle/$ID/[None]\" AppliedCellStylePriority=\"0\" />\n"
        "\t\t\t<Cell Self=\"ut%di2\" Name=\"0:1\" RowSpan=\"1\" ColumnSpan=\"1\" "
        "AppliedCellStyle=\"CellStyle/$ID/[None]\" AppliedCellStylePriority=\"0\" />\n"
        "\t\t\t<Cell Self=\"ut%di3\" Name=\"1:1\" RowSpan=\"1\" ColumnSpan=\"1\" "
        "AppliedCellStyle=\"CellStyle/$ID/[None]\" AppliedCellStylePriority=\"0\" />\n"
        "\t\t</Table>\n"
        "\t</CharacterStyleRange>\n"
        "\t<CharacterStyleRange AppliedCharacterStyle=\"CharacterStyle/Code\">\n"
        "\t\t<Content><![CDATA[if (a < b && c > d) { return \"<none>\"; }]]></Content>\n"
        "\t</CharacterStyleRange>\n"
        "</ParagraphStyleRange>\n"
        "<Br />\n",
        n, n, n, n, n, n, n, n, n, n, n, n, n, n);
    out += buffer;
}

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

std::string MakeSyntheticIcml()
{
    std::string document = kIcmlHead;
    const std::string tail =
        "</Story>\n"
        "<Hyperlink Self=\"uf-1\" Name=\"report\" Source=\"htss-1\" Visible=\"false\" "
        "DestinationUniqueKey=\"1\">\n<Properties>\n<BorderColor type=\"enumeration\">Black"
        "</BorderColor>\n<Destination type=\"list\"><ListItem type=\"string\">reports/q1.pdf"
        "</ListItem></Destination>\n</Properties>\n</Hyperlink>\n</Document>\n";
    for (int n = 1; document.size() + tail.size() < kDocumentSize; ++n)
    {
        AppendIcmlParagraphs(document, n);
    }
    return document + tail;
}

// The story of pandoc's ICML sample, repeated to the same size inside one Document.
std::string MakeIcmlFromSample()
{
    const std::string sample = ReadFile(std::string(VELTRO_SAMPLES_DIR) + "/icml/pandoc-writer.icml");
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
    size_t starts = 0;
    size_t ends = 0;
};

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
    std::vector<char> stream;
    size_t tags = 0;
    for (auto _ : state)
    {
        tokenizer.Reset();
        stream.clear();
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

void Expat(benchmark::State& state, const std::string* text, size_t pieceSize)
{
    TagCount count;
    for (auto _ : state)
    {
        count = TagCount();
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &count);
        XML_SetElementHandler(parser, ExpatStart, ExpatEnd);
        bool good = true;
        for (size_t offset = 0; good && offset < text->size(); offset += pieceSize)
        {
            const size_t piece = std::min(pieceSize, text->size() - offset);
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
    inputs.push_back({"synthetic", MakeSyntheticIcml()});
    std::string fromSample = MakeIcmlFromSample();
    if (!fromSample.empty())
    {
        inputs.push_back({"pandoc", std::move(fromSample)});
    }
    else
    {
        std::fprintf(stderr, "pandoc ICML sample absent: synthetic input only\n");
    }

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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
