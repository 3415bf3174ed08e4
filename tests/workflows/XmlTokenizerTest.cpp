/*
 * Runs XmlTokenizer over short texts and sample documents, calling Next until it reports the end
 * of the data and turning each tag into one comparable line. The tokenizer keeps its place as an
 * offset, so a later call goes on from there when it gets the same text again, longer or at
 * another address, counted from its first byte. Several tests build on that: tags cut in two, text
 * arriving in pieces, and text edited between calls, which needs AdjustAfterEdit first. The sample
 * tests are skipped when their document cannot be read.
 */
#include "workflows/XmlTokenizer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Turns both an absent span (null bytes) and an empty one into an empty string; where the
// difference matters, the tests look at span.bytes. The copy is needed because spans point into
// the caller's buffer.
std::string Text(XmlByteSpan span)
{
    return span.bytes ? std::string(span.bytes, span.length) : std::string();
}

// One line per tag: event, name and the attributes as read; an attribute without a value
// shows without '='.
std::string Describe(const XmlTokenizer& tokenizer)
{
    std::string line = std::to_string(tokenizer.event) + " " + Text(tokenizer.name);
    for (const XmlAttribute& attribute : tokenizer.attributes)
    {
        line += " " + Text(attribute.name);
        // Testing the pointer, not the length, keeps x="" apart from a bare flag: the first shows
        // as x="", the second as its name alone.
        if (attribute.value.bytes)
        {
            line += "=\"" + Text(attribute.value) + "\"";
        }
    }
    return line;
}

// The buffer is an exact heap copy, so that a read past its end is caught by ASan.
std::vector<std::string> Walk(XmlTokenizer& tokenizer, const std::string& text)
{
    // The copy dies with this call, so the spans left in the tokenizer must not be read
    // afterwards. The positions are offsets and stay valid, which lets a test call Walk again with
    // a longer text.
    const std::vector<char> buffer(text.begin(), text.end());
    std::vector<std::string> tags;
    while (tokenizer.Next(buffer.data(), buffer.size()) != kXmlEndOfData)
    {
        tags.push_back(Describe(tokenizer));
    }
    return tags;
}

std::vector<std::string> Walk(const std::string& text)
{
    XmlTokenizer tokenizer;
    return Walk(tokenizer, text);
}

// Feeds the text in pieces of the given size, as a writer appending to a stream would.
std::vector<std::string> WalkInPieces(const std::string& text, size_t pieceSize)
{
    // One tokenizer serves all pieces. Each round passes the text from its start with a greater
    // length, not the new piece alone: ten bytes in pieces of four are offered as 4, 8 and 10
    // bytes. A piece size of 0 would never finish.
    XmlTokenizer tokenizer;
    std::vector<std::string> tags;
    for (size_t length = 0; length < text.size();)
    {
        length = std::min(text.size(), length + pieceSize);
        // Takes all tags that are complete so far; a cut tag ends this loop and is tried again
        // with the next length.
        while (tokenizer.Next(text.data(), length) != kXmlEndOfData)
        {
            tags.push_back(Describe(tokenizer));
        }
    }
    return tags;
}

std::string ReadSample(const std::string& relativePath)
{
    // Binary mode keeps line breaks as they are in the file, so offsets match its bytes.
    std::ifstream in(std::string(VELTRO_SAMPLES_DIR) + "/" + relativePath, std::ios::binary);
    if (!in)
    {
        // An unreadable file and an empty one look alike to the callers, and both lead to a skip.
        return std::string();
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Expected lines start with the event's number: 0 for an instruction or empty element, 1 for a
// start tag, 2 for an end tag.
struct TagsCase
{
    const char* text;
    std::vector<std::string> tags;
};
// GoogleTest finds this overload by the argument's type and prints the text in test output instead
// of the struct's raw bytes.
void PrintTo(const TagsCase& tagsCase, std::ostream* out)
{
    *out << testing::PrintToString(std::string(tagsCase.text));
}

class XmlTokenizerTags : public testing::TestWithParam<TagsCase>
{
};

TEST_P(XmlTokenizerTags, ReadsTagsAsWritten)
{
    EXPECT_EQ(Walk(GetParam().text), GetParam().tags) << GetParam().text;
}

// Some cases worked through. In "PlatformName=$ID/ " the '/' is followed by a blank and stays in
// the value, while the one in "Arial/>" closes the element. "<!-- a --->" does not end its
// comment, so <b/> is still inside it and only <d/> is read. "<!ABCDEF>" has eight bytes from its
// '!', one too few, so it is passed over only once more text follows. An attribute without a name
// is dropped and the rest of the tag is still read. A lone '<' at the end is an unfinished tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlTokenizerTags,
    testing::Values(
        // Processing instructions: the name keeps its '?', attributes are not read.
        TagsCase{"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Document/>",
                 {"0 ?xml", "0 Document"}},
        TagsCase{"<?aid style=\"50\" type=\"snippet\" ?><?xml?>", {"0 ?aid", "0 ?xml"}},
        TagsCase{"<?pi a > b ?>", {"0 ?pi"}},
        // End tags lose the blanks before their '>'.
        TagsCase{"<Content>x</Content  \t\r\n>", {"1 Content", "2 Content"}},
        TagsCase{"<Row Self=\"t1Row0\" Name=\"0\"/>", {"0 Row Self=\"t1Row0\" Name=\"0\""}},
        TagsCase{"<Br />", {"0 Br"}},
        // Unquoted values: a '/' ends them only before '>'.
        TagsCase{"<Font PlatformName=$ID/ PostScriptName=Arial/>",
                 {"0 Font PlatformName=\"$ID/\" PostScriptName=\"Arial\""}},
        TagsCase{"<a v=x/y w=z>", {"1 a v=\"x/y\" w=\"z\""}},
        TagsCase{"<a x=\"1\" flag />", {"0 a x=\"1\" flag"}},
        TagsCase{"<a x = '1'\n\ty=\"it's\" z='say \"hi\"'>", {"1 a x=\"1\" y=\"it's\" z=\"say \"hi\"\""}},
        TagsCase{"<a x=\"1>2\" y=\"/>\">", {"1 a x=\"1>2\" y=\"/>\""}}, TagsCase{"<a x=>", {"1 a x=\"\""}},
        TagsCase{"<a =\"1\" y=\"2\">", {"1 a y=\"2\""}},
        // Entity references stay as written.
        TagsCase{"<a&amp; t=\"x&amp;y\"/>", {"0 a&amp; t=\"x&amp;y\""}},
        // Comments end only at a "-->" whose hyphens follow another byte.
        TagsCase{"<!-- a ---><b/> c --><d/>", {"0 d"}}, TagsCase{"<!-- a ---><b/>", {}},
        TagsCase{"<!----><b/><!-- x <c/> --><d/>", {"0 b", "0 d"}},
        // Other declarations need nine bytes from their '!' even when complete.
        TagsCase{"<!a>", {}}, TagsCase{"<!ABCDEF>", {}}, TagsCase{"<!ABCDEF><b/>", {"0 b"}},
        TagsCase{"<!DOCTYPE x [<!ENTITY e \"v\">]><b/>", {"0 b"}},
        TagsCase{"<a><![CDATA[<b>]]]></a>", {"1 a", "2 a"}}, TagsCase{"<![CDATA[]]><b/>", {"0 b"}},
        TagsCase{"<a>text<", {"1 a"}}));

// A tag cut anywhere reads as the end of the data and leaves the next position where it was;
// once the rest is there the same tag is read whole.
struct PieceCase
{
    // The text before the cut, the text after it, and the line expected for the one tag that the
    // joined text adds.
    const char* head;
    const char* rest;
    const char* tag;
};
// The '|' in the output marks where the text was cut.
void PrintTo(const PieceCase& pieceCase, std::ostream* out)
{
    *out << testing::PrintToString(std::string(pieceCase.head) + "|" + pieceCase.rest);
}

class XmlTokenizerResume : public testing::TestWithParam<PieceCase>
{
};

TEST_P(XmlTokenizerResume, ReadsACutTagOnceItIsComplete)
{
    // The leading "<r>" puts the resume position at 3, so that staying there can be told from
    // falling back to 0.
    const std::string head = std::string("<r>") + GetParam().head;
    const std::string whole = head + GetParam().rest;
    XmlTokenizer tokenizer;
    ASSERT_EQ(Walk(tokenizer, head), std::vector<std::string>{"1 r"});
    // These hold even for the head "text", which has no '<' at all: text that no tag follows is
    // not passed over either. The failed call also leaves the tag and content offsets of <r>
    // alone.
    EXPECT_EQ(tokenizer.nextPosition, 3u);
    EXPECT_EQ(tokenizer.tagStart, 0u);
    EXPECT_EQ(tokenizer.contentStart, 3u);

    // The second walk gets the whole text again, yet <r> is not reported twice, because reading
    // goes on from offset 3.
    EXPECT_EQ(Walk(tokenizer, whole), std::vector<std::string>{GetParam().tag}) << whole;
    EXPECT_EQ(tokenizer.nextPosition, whole.size());
}

// The cuts fall inside names, values and quotes, and inside the openings and endings of comments,
// instructions and CDATA. For "<a b=1/" the '/' cannot be judged until the next byte is there;
// with '>' it makes an empty element, not a value "1/".
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlTokenizerResume,
    testing::Values(PieceCase{"<a b=\"1\"", ">", "1 a b=\"1\""}, PieceCase{"<a b=\"1", "\">", "1 a b=\"1\""},
                    PieceCase{"<a b=", "\"1\">", "1 a b=\"1\""}, PieceCase{"<a b", " >", "1 a b"},
                    PieceCase{"<a b=1/", ">", "0 a b=\"1\""}, PieceCase{"<a b=\"1\"/", ">", "0 a b=\"1\""},
                    PieceCase{"<a", "/>", "0 a"}, PieceCase{"<", "a>", "1 a"}, PieceCase{"</a", ">", "2 a"},
                    PieceCase{"<?xml version=\"1.0\" ?", ">", "0 ?xml"}, PieceCase{"<?xml", "?>", "0 ?xml"},
                    PieceCase{"<!-- x --", "><b/>", "0 b"}, PieceCase{"<!-", "- x --><b/>", "0 b"},
                    PieceCase{"<![CDATA[ x ]]", "><b/>", "0 b"}, PieceCase{"<!DOCT", "YPE x><b/>", "0 b"},
                    PieceCase{"text", " more<b/>", "0 b"}));

TEST(XmlTokenizer, EmptyElementsKeepTheContentStartOfTheEnclosingStartTag)
{
    const std::string text = "<Table Self=\"t\"><Row Self=\"tRow0\"/><Column Self=\"tColumn0\" />"
                             "&lt;b&gt; &amp;x</Table>";
    const std::vector<char> buffer(text.begin(), text.end());
    XmlTokenizer tokenizer;
    ASSERT_EQ(tokenizer.Next(buffer.data(), buffer.size()), kXmlStartTag);
    // Offset of the first byte after the start tag's '>'. It is kept to show that the two empty
    // elements below do not move it.
    const uint64 tableContent = tokenizer.contentStart;
    EXPECT_EQ(tableContent, text.find("<Row"));

    ASSERT_EQ(tokenizer.Next(buffer.data(), buffer.size()), kXmlInstructionOrEmptyElement);
    EXPECT_EQ(tokenizer.tagStart, text.find("<Row"));
    EXPECT_EQ(tokenizer.contentStart, tableContent);
    ASSERT_EQ(tokenizer.Next(buffer.data(), buffer.size()), kXmlInstructionOrEmptyElement);
    EXPECT_EQ(Describe(tokenizer), "0 Column Self=\"tColumn0\"");
    EXPECT_EQ(tokenizer.contentStart, tableContent);

    ASSERT_EQ(tokenizer.Next(buffer.data(), buffer.size()), kXmlEndTag);
    // At an end tag the bytes from contentStart up to tagStart are the element's content. It comes
    // back here with its empty elements and undecoded entities, since no other start tag came
    // between.
    EXPECT_EQ(text.substr(tokenizer.contentStart, tokenizer.tagStart - tokenizer.contentStart),
              "<Row Self=\"tRow0\"/><Column Self=\"tColumn0\" />&lt;b&gt; &amp;x");
    EXPECT_EQ(tokenizer.nextPosition, text.size());
    EXPECT_EQ(tokenizer.Next(buffer.data(), buffer.size()), kXmlEndOfData);
    // Reaching the end does not move the position, so asking again is harmless.
    EXPECT_EQ(tokenizer.nextPosition, text.size());
}

TEST(XmlTokenizer, AttributeLookupMatchesWholeNamesAndTheFirstWins)
{
    const std::string text = "<a Self=\"1\" Selfish=\"2\" Self=\"3\" Empty=\"\" flag >";
    const std::vector<char> buffer(text.begin(), text.end());
    XmlTokenizer tokenizer;
    ASSERT_EQ(tokenizer.Next(buffer.data(), buffer.size()), kXmlStartTag);

    // The indexes count each attribute as written, repeats included: Self 0, Selfish 1, Self 2,
    // Empty 3, flag 4. The second Self keeps its slot, but a lookup by name never returns it.
    EXPECT_EQ(tokenizer.IndexOfAttribute("Self"), 0);
    EXPECT_EQ(Text(tokenizer.GetAttribute("Self")), "1");
    EXPECT_EQ(tokenizer.IndexOfAttribute("Selfish"), 1);
    // Neither a prefix nor another case matches.
    EXPECT_EQ(tokenizer.IndexOfAttribute("Sel"), -1);
    EXPECT_EQ(tokenizer.IndexOfAttribute("self"), -1);
    EXPECT_EQ(tokenizer.IndexOfAttribute("flag"), 4);

    // An empty value has a non-null pointer and length 0.
    const XmlByteSpan empty = tokenizer.GetAttribute("Empty");
    EXPECT_NE(empty.bytes, nullptr);
    EXPECT_EQ(empty.length, 0u);
    // A bare flag and a missing attribute give the same null span. Only IndexOfAttribute tells
    // them apart: 4 for flag, as above, and -1 for a name that is not there.
    for (const char* absent : {"flag", "Missing"})
    {
        const XmlByteSpan value = tokenizer.GetAttribute(absent);
        EXPECT_EQ(value.bytes, nullptr) << absent;
        EXPECT_EQ(value.length, 0u) << absent;
    }
}

TEST(XmlTokenizer, ResetStartsOverOnANewBuffer)
{
    XmlTokenizer tokenizer;
    EXPECT_EQ(tokenizer.event, kXmlEndOfData);
    EXPECT_EQ(tokenizer.name.bytes, nullptr);
    // A null buffer is accepted when its length is 0.
    EXPECT_EQ(tokenizer.Next(nullptr, 0), kXmlEndOfData);

    const std::string text = "<a x=\"1\"><b/></a>";
    const std::vector<std::string> tags = Walk(tokenizer, text);
    ASSERT_EQ(tags, (std::vector<std::string>{"1 a x=\"1\"", "0 b", "2 a"}));
    // The position already stands at the end of the text, so the same text yields nothing until
    // the tokenizer is reset.
    EXPECT_EQ(Walk(tokenizer, text), std::vector<std::string>{});

    // Moving the position back by hand rereads the first tag, which leaves an event, offsets and
    // an attribute for Reset to clear.
    tokenizer.nextPosition = 0;
    ASSERT_EQ(tokenizer.Next(text.data(), text.size()), kXmlStartTag);
    tokenizer.Reset();
    EXPECT_EQ(tokenizer.event, kXmlEndOfData);
    EXPECT_EQ(tokenizer.nextPosition, 0u);
    EXPECT_EQ(tokenizer.tagStart, 0u);
    EXPECT_EQ(tokenizer.contentStart, 0u);
    EXPECT_TRUE(tokenizer.attributes.empty());
    EXPECT_EQ(Walk(tokenizer, text), tags);
}

// The first three are the arguments of AdjustAfterEdit, the other two the state expected after it.
struct EditCase
{
    uint64 offset, removed, inserted;
    uint64 nextPosition;
    int32 event;
};

TEST(XmlTokenizer, AdjustAfterEditMovesTheNextPositionOnly)
{
    // All rows start from position 100. An edit at or after it changes nothing there; an earlier
    // one shifts it by inserted minus removed, but never to before the edit. So 40/10/4 gives 100
    // - 10 + 4 = 94, and 90/20/30 gives 110, while 90/20/5 would give 85 and is held at 90. The
    // event turns to end of data in just the rows where more is inserted than removed.
    const EditCase cases[] = {
        {40, 0, 10, 110, kXmlEndOfData}, // growth before the position: spans are stale
        {40, 10, 4, 94, kXmlStartTag},
        {40, 4, 4, 100, kXmlStartTag},
        {100, 0, 10, 100, kXmlEndOfData}, // at the position: the new bytes are read next
        {120, 5, 0, 100, kXmlStartTag},
        // Removed bytes reaching past the position never move it before the edit.
        {90, 20, 30, 110, kXmlEndOfData},
        {90, 20, 5, 90, kXmlStartTag},
        {0, 150, 0, 0, kXmlStartTag},
    };
    for (const EditCase& edit : cases)
    {
        XmlTokenizer tokenizer;
        // The state is set by hand, as the adjustment works on offsets alone and needs no buffer.
        tokenizer.event = kXmlStartTag;
        tokenizer.nextPosition = 100;
        tokenizer.tagStart = 50;
        tokenizer.contentStart = 60;
        tokenizer.AdjustAfterEdit(edit.offset, edit.removed, edit.inserted);
        const std::string label = std::to_string(edit.offset) + "/" + std::to_string(edit.removed) + "/" +
                                  std::to_string(edit.inserted);
        EXPECT_EQ(tokenizer.nextPosition, edit.nextPosition) << label;
        EXPECT_EQ(tokenizer.event, edit.event) << label;
        // Both offsets stay even when the edit lies before them, so a caller that still needs them
        // must shift its own copies.
        EXPECT_EQ(tokenizer.tagStart, 50u) << label;
        EXPECT_EQ(tokenizer.contentStart, 60u) << label;
    }
}

TEST(XmlTokenizer, WalkGoesOnCorrectlyAfterAnAttributeIsInsertedIntoTheCurrentTag)
{
    std::string text = "<Table><Row Self=\"tRow0\"/><Row Self=\"tRow1\" SingleRowHeight=\"9\"/></Table>";
    XmlTokenizer tokenizer;
    std::vector<std::string> tags;
    // The pointer and size are taken anew for each call, because the insert below can move the
    // string's memory.
    while (tokenizer.Next(text.data(), text.size()) != kXmlEndOfData)
    {
        // The line is built before the edit, while the spans are still valid; this is why the
        // first Row is listed without its new attribute.
        tags.push_back(Describe(tokenizer));
        // The second Row already has a height and is left as it is.
        if (tokenizer.event == kXmlInstructionOrEmptyElement &&
            tokenizer.IndexOfAttribute("SingleRowHeight") < 0)
        {
            const std::string attribute = " SingleRowHeight=\"72\" ";
            // For the first Row the next position is 26 and the "/>" starts at 24. The 22 inserted
            // bytes then move the position to 48, again just after the tag, so the Row is not read
            // twice.
            const uint64 offset = tokenizer.nextPosition - 2; // just before the "/>"
            text.insert(offset, attribute);
            tokenizer.AdjustAfterEdit(offset, 0, attribute.size());
            EXPECT_EQ(tokenizer.event, kXmlEndOfData);
        }
    }
    EXPECT_EQ(tags, (std::vector<std::string>{"1 Table", "0 Row Self=\"tRow0\"",
                                              "0 Row Self=\"tRow1\" SingleRowHeight=\"9\"", "2 Table"}));
    EXPECT_EQ(text, "<Table><Row Self=\"tRow0\" SingleRowHeight=\"72\" /><Row Self=\"tRow1\" "
                    "SingleRowHeight=\"9\"/></Table>");
}

// The tags of a real document: start and end tags balance, and the same tags are read
// whether the text arrives whole or in pieces of any size.
void ExpectBalancedAndResumable(const std::string& document)
{
    // The walk over the whole text is the reference for the walks in pieces below.
    const std::vector<std::string> tags = Walk(document);
    // Guards against a cut or wrong sample, for which the checks below would prove little.
    ASSERT_GT(tags.size(), 100u);
    XmlTokenizer tokenizer;
    // A stack of the names of open elements; empty elements and instructions never enter it.
    std::vector<std::string> open;
    while (tokenizer.Next(document.data(), document.size()) != kXmlEndOfData)
    {
        if (tokenizer.event == kXmlStartTag)
        {
            open.push_back(Text(tokenizer.name));
        }
        else if (tokenizer.event == kXmlEndTag)
        {
            // Must come before open.back(), which needs a non-empty stack. A failed ASSERT leaves
            // only this helper, so the calling test still goes on.
            ASSERT_FALSE(open.empty()) << Text(tokenizer.name);
            ASSERT_EQ(open.back(), Text(tokenizer.name)) << "at " << tokenizer.tagStart;
            open.pop_back();
        }
    }
    EXPECT_TRUE(open.empty());
    // The position stops right after the last tag, so a line break at the end of the file is not
    // counted.
    EXPECT_EQ(tokenizer.nextPosition, document.find_last_of('>') + 1);
    // Pieces of one byte cut each tag at each possible place; 4096 bytes leave most tags whole.
    for (size_t pieceSize : {1, 7, 4096})
    {
        EXPECT_EQ(WalkInPieces(document, pieceSize), tags) << "pieces of " << pieceSize;
    }
}

TEST(XmlTokenizerSamples, PandocIcml)
{
    const std::string document = ReadSample("icml/pandoc-writer.icml");
    if (document.empty())
    {
        GTEST_SKIP() << "sample absent";
    }
    ExpectBalancedAndResumable(document);

    const std::vector<std::string> tags = Walk(document);
    // The four lines below index into the list, so a shorter one has to stop the test here.
    ASSERT_GE(tags.size(), 4u);
    EXPECT_EQ(tags[0], "0 ?xml");
    EXPECT_EQ(tags[1], "0 ?aid");
    EXPECT_EQ(tags[2], "0 ?aid");
    EXPECT_EQ(tags[3], "1 Document DOMVersion=\"8.0\" Self=\"pandoc_doc\"");

    XmlTokenizer tokenizer;
    bool inHyperlink = false;
    bool foundHyperlink = false;
    std::string destination;
    std::vector<std::string> contents;
    while (tokenizer.Next(document.data(), document.size()) != kXmlEndOfData)
    {
        const std::string name = Text(tokenizer.name);
        // Meaningful at end tags only. At a start tag contentStart already lies behind tagStart,
        // the unsigned difference wraps and substr returns the rest of the document, so the start
        // tag branch below does not use it.
        const std::string text =
            document.substr(tokenizer.contentStart, tokenizer.tagStart - tokenizer.contentStart);
        if (tokenizer.event == kXmlStartTag && name == "Hyperlink" &&
            tokenizer.GetAttribute("Self").Equals("uf-29"))
        {
            // inHyperlink is cleared at the end tag, while foundHyperlink stays set to prove that
            // the element was met at all. Destinations of other hyperlinks are ignored this way.
            foundHyperlink = inHyperlink = true;
            EXPECT_EQ(Describe(tokenizer), "1 Hyperlink Self=\"uf-29\" Name=\"http://google.com\" "
                                           "Source=\"htss-29\" Visible=\"false\" DestinationUniqueKey=\"1\"");
        }
        else if (tokenizer.event == kXmlEndTag && name == "Hyperlink")
        {
            inHyperlink = false;
        }
        else if (tokenizer.event == kXmlEndTag && name == "Destination" && inHyperlink)
        {
            // The "%3a" in the expected text shows that content is returned without decoding.
            destination = text;
        }
        else if (tokenizer.event == kXmlEndTag && name == "Content")
        {
            contents.push_back(text);
        }
    }
    EXPECT_TRUE(foundHyperlink);
    EXPECT_EQ(destination, "HyperlinkURLDestination/http%3a//google.com");
    // An exact count, and also the guard for the index below.
    ASSERT_EQ(contents.size(), 481u);
    EXPECT_EQ(contents[1], "Headers");
}

TEST(XmlTokenizerSamples, WordPressRss)
{
    const std::string document = ReadSample("rss/wordpress-rss2-dc-atom.xml");
    if (document.empty())
    {
        GTEST_SKIP() << "sample absent";
    }
    ExpectBalancedAndResumable(document);

    XmlTokenizer tokenizer;
    // Limits titles and descriptions to those inside an item; the same names elsewhere in the feed
    // are passed over.
    bool inItem = false;
    std::vector<std::string> titles;
    std::vector<std::string> descriptions;
    std::string selfLink;
    while (tokenizer.Next(document.data(), document.size()) != kXmlEndOfData)
    {
        const std::string name = Text(tokenizer.name);
        const std::string text =
            document.substr(tokenizer.contentStart, tokenizer.tagStart - tokenizer.contentStart);
        if (tokenizer.event == kXmlStartTag && name == "rss")
        {
            // Its attributes run over several lines, with a line break before the '>'.
            EXPECT_EQ(Text(tokenizer.GetAttribute("version")), "2.0");
            // A prefix is part of the name: "xmlns:atom" is looked up as one plain string, with no
            // namespace handling.
            EXPECT_EQ(Text(tokenizer.GetAttribute("xmlns:atom")), "http://www.w3.org/2005/Atom");
            EXPECT_EQ(tokenizer.attributes.size(), 7u);
        }
        else if (tokenizer.event == kXmlInstructionOrEmptyElement && name == "atom:link")
        {
            // This element is written as an empty one, so its address is in an attribute and there
            // is no end tag to wait for.
            selfLink = Text(tokenizer.GetAttribute("href"));
        }
        else if (tokenizer.event == kXmlStartTag && name == "item")
        {
            inItem = true;
        }
        else if (tokenizer.event == kXmlEndTag && name == "item")
        {
            inItem = false;
        }
        else if (tokenizer.event == kXmlEndTag && inItem && name == "title")
        {
            titles.push_back(text);
        }
        else if (tokenizer.event == kXmlEndTag && inItem && name == "description")
        {
            descriptions.push_back(text);
        }
    }
    EXPECT_EQ(selfLink, "http://www.norm2782.com/feed/");
    // Entities stay as written, as in "&#8230;", and letters beyond ASCII stay as their UTF-8
    // bytes. One literal is split after "\xA1" because the 'd' that follows would be read as
    // another hex digit.
    EXPECT_EQ(titles, (std::vector<std::string>{
                          "Wth&#8230; reading books?", "My first few weeks in New Zealand",
                          "Properties in PHP &#8211; revisited", "Filters for Laminas_Paginator",
                          "Laminas-3239", "New in-ear earphones",
                          "Seven Things &#8211; Tagged by P\xC3\xA1"
                          "draic",
                          "AMF Server class for WordPress", "Flex frontend", "Properties in PHP"}));
    // As many descriptions as titles, one for each item.
    ASSERT_EQ(descriptions.size(), 10u);
    for (const std::string& description : descriptions)
    {
        // A CDATA section counts as content, not as a tag, so it comes back with both of its
        // delimiters. Searching backwards from position 0 can match only at the very start.
        EXPECT_EQ(description.rfind("<![CDATA[", 0), 0u);
        EXPECT_EQ(description.substr(description.size() - 3), "]]>");
    }
}
} // namespace
