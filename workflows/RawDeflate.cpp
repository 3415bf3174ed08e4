/*
 * Compresses a buffer to raw DEFLATE, splitting large input among threads. Workers draw piece
 * numbers from a shared counter and each puts its result in that piece's own slot, so joining the
 * slots in order gives the same stream whichever thread finishes first. A single failed piece
 * makes the whole result nil.
 */
#include "workflows/RawDeflate.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include <zlib.h>

namespace
{
constexpr int kLevel = 6;
constexpr uint64 kDictionaryBytes = 32 * 1024;
constexpr size_t kMostThreads = 8;
// What a sync flush adds (an empty stored block) beyond deflateBound, with room to spare.
constexpr uLong kFlushMargin = 16;

// One piece into a block of its own: the stream's end when last, else up to a sync flush.
// Nil when zlib fails.
CountedBlockPtr DeflatePiece(const Bytef* piece, uInt length, const Bytef* dictionary, uInt dictionaryLength,
                             bool last)
{
    z_stream stream{};
    // The negative window size is how zlib is told to write neither header nor trailer.
    if (deflateInit2(&stream, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return nullptr;
    // The output block is sized for the worst case, because deflate is called once and is not
    // given more room later.
    const uLong bound = deflateBound(&stream, length) + kFlushMargin;
    CountedBlockPtr out(NewCountedBlock(bound, nullptr));
    int status = out ? Z_OK : Z_MEM_ERROR;
    if (status == Z_OK && dictionaryLength)
        status = deflateSetDictionary(&stream, dictionary, dictionaryLength);
    if (status == Z_OK)
    {
        stream.next_in = const_cast<Bytef*>(piece);
        stream.avail_in = length;
        stream.next_out = out->Bytes();
        stream.avail_out = static_cast<uInt>(bound);
        status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
        out->length = static_cast<uint32>(bound - stream.avail_out);
    }
    // A sync flush is complete only if all input was taken and output space is left over; a full
    // buffer could mean that bytes are still pending inside zlib.
    const bool whole = last ? status == Z_STREAM_END
                            : status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0;
    deflateEnd(&stream);
    return whole ? std::move(out) : nullptr;
}
} // namespace

CountedBlockPtr RawDeflate(const void* bytes, uint64 length)
{
    if (length > kCountedBlockMaxLength)
        return nullptr;
    const Bytef* input = static_cast<const Bytef*>(bytes);
    // Empty input also comes this way and yields a valid finished stream of no data.
    if (length <= kRawDeflatePieceBytes)
        return DeflatePiece(input, static_cast<uInt>(length), nullptr, 0, true);

    // Rounds up: 300 KiB makes three pieces, of 128, 128 and 44 KiB.
    const size_t pieces = static_cast<size_t>((length + kRawDeflatePieceBytes - 1) / kRawDeflatePieceBytes);
    std::vector<CountedBlockPtr> packed(pieces);
    std::atomic<size_t> next{0};
    auto work = [&]
    {
        // fetch_add hands each index to one thread only, so the slots of packed need no lock.
        for (size_t i; (i = next.fetch_add(1)) < pieces;)
        {
            const uint64 start = i * kRawDeflatePieceBytes;
            // The first piece has nothing before it and gets no dictionary; the second starts at
            // 128 KiB and gets the 32 KiB that end there.
            const uint64 dictionary = std::min(start, kDictionaryBytes);
            packed[i] = DeflatePiece(input + start, static_cast<uInt>(std::min(kRawDeflatePieceBytes, length - start)),
                                     input + start - dictionary, static_cast<uInt>(dictionary), i + 1 == pieces);
        }
    };
    const size_t threads =
        std::min({pieces, static_cast<size_t>(std::max(1u, std::thread::hardware_concurrency())), kMostThreads});
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t)
    {
        // Without another thread the pieces left are this thread's.
        try
        {
            helpers.emplace_back(work);
        }
        catch (const std::system_error&)
        {
            break;
        }
    }
    // The calling thread works too, which is why the helper loop starts at 1.
    work();
    // The joins must come before packed is read, and before the locals that the helpers use by
    // reference go away.
    for (std::thread& helper : helpers)
        helper.join();

    uint64 total = 0;
    for (const CountedBlockPtr& piece : packed)
    {
        if (!piece)
            return nullptr;
        total += piece->length;
    }
    CountedBlockPtr out(total <= kCountedBlockMaxLength ? NewCountedBlock(total, nullptr) : nullptr);
    if (!out)
        return nullptr;
    uint8* at = out->Bytes();
    for (const CountedBlockPtr& piece : packed)
    {
        std::memcpy(at, piece->Bytes(), piece->length);
        at += piece->length;
    }
    return out;
}
