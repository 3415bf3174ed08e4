// The blobs' compressor: one stream that inflates to the input whatever its size, the same
// bytes as zlib's level 6 in one piece for inputs of one piece, and pieces that reach back across
// their cuts.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include <zlib.h>

#include "workflows/RawDeflate.h"

namespace
{
std::string Level6(const std::string& text)
{
    z_stream stream{};
    deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(compressBound(static_cast<uLong>(text.size())) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(out.size() - stream.avail_out);
    deflateEnd(&stream);
    return out;
}

// The stream inflated in one go; "<does not inflate>" when it is not one whole stream.
std::string Inflated(const CountedBlockPtr& packed, size_t expected)
{
    if (!packed)
        return "<nil>";
    z_stream stream{};
    inflateInit2(&stream, -MAX_WBITS);
    std::string out(expected + 1, '\0');
    stream.next_in = packed->Bytes();
    stream.avail_in = packed->length;
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&stream, Z_FINISH);
    const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
    out.resize(out.size() - stream.avail_out);
    inflateEnd(&stream);
    return whole ? out : "<does not inflate>";
}

std::string Words(size_t bytes)
{
    static const char* const words[] = {"layout ", "story ", "caf\u00e9 ", "\u20ac ", "<Content>", "</Br>\n"};
    std::mt19937 random(3);
    std::string text;
    while (text.size() < bytes)
        text += words[random() % 6];
    text.resize(bytes);
    return text;
}

std::string Noise(size_t bytes)
{
    std::mt19937 random(11);
    std::string text(bytes, '\0');
    for (char& c : text)
        c = static_cast<char>(random());
    return text;
}
} // namespace

TEST(RawDeflate, EveryInputInflatesBackInOneStream)
{
    const uint64 piece = kRawDeflatePieceBytes;
    struct Case
    {
        const char* name;
        std::string input;
    };
    const Case cases[] = {
        {"empty", ""},
        {"short", "{\"doc\": 1}"},
        {"exactly one piece", Words(piece)},
        {"one byte past a piece", Words(piece + 1)},
        {"many pieces and a short last one", Words(9 * piece + 77)},
        {"noise that does not compress, over pieces", Noise(3 * piece + 5)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Inflated(RawDeflate(c.input.data(), c.input.size()), c.input.size()) == c.input) << c.name;
}

TEST(RawDeflate, OnePieceIsZlibsLevel6)
{
    for (const std::string& input : {std::string("{\"doc\": 1}"), Words(kRawDeflatePieceBytes)})
    {
        const CountedBlockPtr packed = RawDeflate(input.data(), input.size());
        ASSERT_TRUE(packed);
        EXPECT_EQ(std::string(packed->Chars(), packed->length), Level6(input)) << input.size();
    }
}

// A block of noise repeated over several pieces: a piece that could not see the end of the one
// before it would store the block's first copy in it again (16 KiB a cut).
TEST(RawDeflate, PiecesMatchAcrossTheirCuts)
{
    const std::string block = Noise(16 * 1024);
    std::string input;
    while (input.size() < 4 * kRawDeflatePieceBytes)
        input += block;
    const CountedBlockPtr packed = RawDeflate(input.data(), input.size());
    ASSERT_TRUE(packed);
    EXPECT_LT(packed->length, Level6(input).size() + 1024);
    EXPECT_TRUE(Inflated(packed, input.size()) == input);
}
