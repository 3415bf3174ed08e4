/*
 * Keeps a JSON value as a 32-byte payload plus a kind word, and the flag bits in that word decide
 * how the payload is read and whether it is freed. The Init functions fill raw storage, Destroy
 * releases what the value owns, and the setters and assignments are built from the two. Arrays and
 * objects are growable runs of entries kept in insertion order, and objects are searched from
 * front to back by comparing fixed-size key fields. Growth and erasure move entries, so references
 * into a container do not outlast a change of its size.
 */
#include "foundation/JsonValue.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/CountedBlock.h"
#include "foundation/JsonEntryStorage.h"
#include "foundation/JsonReadCommon.h"
#include "foundation/TextEncoding.h"
#include "foundation/Utf16Text.h"

// The constexpr constructor lets this be initialised at compile time, so lookups made while other
// static objects are being constructed can already return it.
const JsonValue kJsonSharedNull;

namespace
{
constexpr size_t kInitialEntries = 8;

// Keys and inline strings are short: overlapping word copies instead of a call to memcpy.
inline void CopyShort(char* to, const char* from, size_t count)
{
    // The two copies overlap when count is not a power of two: for 20 bytes the first writes 0 to
    // 15 and the second 4 to 19. Nothing outside the count is read or written. Above 32 bytes a
    // gap would stay uncopied; the callers here pass at most 31.
    if (count >= 16)
    {
        std::memcpy(to, from, 16);
        std::memcpy(to + count - 16, from + count - 16, 16);
    }
    else if (count >= 8)
    {
        std::memcpy(to, from, 8);
        std::memcpy(to + count - 8, from + count - 8, 8);
    }
    else if (count >= 4)
    {
        std::memcpy(to, from, 4);
        std::memcpy(to + count - 4, from + count - 4, 4);
    }
    else
    {
        for (size_t i = 0; i < count; ++i)
            to[i] = from[i];
    }
}

// Up to eight bytes as the low bytes of a (little-endian) word, zeros above.
inline uint64 LoadPartialWord(const char* bytes, size_t count)
{
    uint64 word = 0;
    if (count >= 8)
    {
        std::memcpy(&word, bytes, 8);
        return word;
    }
    if (count >= 4)
    {
        uint32 low, high;
        std::memcpy(&low, bytes, 4);
        std::memcpy(&high, bytes + count - 4, 4);
        // The two halves overlap below eight bytes, and the shared bytes land on the same bits, so
        // the OR leaves them intact. For count 6, high holds bytes 2 to 5 and is shifted by 16
        // bits, which puts byte 2 at bit 16, where low already has it.
        return low | static_cast<uint64>(high) << (8 * (count - 4));
    }
    for (size_t i = 0; i < count; ++i)
        word |= static_cast<uint64>(static_cast<uint8>(bytes[i])) << (8 * i);
    return word;
}
constexpr uint16 kStringFlags = kJsonOwnsStorage | kJsonBlockString;

inline bool IsContinuationByte(char byte)
{
    return (static_cast<uint8>(byte) & 0xC0) == 0x80;
}

// The bytes of a key that the field keeps: all of a short key; of a longer one the first 31,
// less the start of a character that the cut would split. Bytes that are no UTF-8 (a run of
// continuation bytes longer than a character) are cut at 31.
size_t CutKeyLength(std::string_view text)
{
    if (text.size() <= kJsonKeyMax)
        return text.size();
    // The byte at the cut tells whether a character would be split. If a two-byte character sits
    // at 30 and 31, text[31] is a continuation byte and text[30] is not, so the key is cut to 30
    // bytes. The lowest length tried is 28, enough for a four-byte character.
    for (size_t length = kJsonKeyMax; length + 3 >= kJsonKeyMax; --length)
    {
        if (!IsContinuationByte(text[length]))
            return length;
    }
    return kJsonKeyMax;
}

void* AllocateEntries(size_t count, size_t entrySize)
{
    void* memory = AllocateJsonEntries(count * entrySize);
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

// Gives null both for a null source and when no block can be had; GetString reads a null block as
// the empty string.
CountedBlock* CopyBlock(const CountedBlock* source)
{
    if (!source)
        return nullptr;
    CountedBlock* block = NewCountedBlock(source->length, source->Bytes());
    if (block)
        block->Bytes()[block->length] = 0;
    return block;
}
} // namespace

void JsonMember::SetKey(std::string_view text)
{
    FillKeyField(key, text);
}

// Key fields are zero past the key's terminator, so two fields hold the same key exactly when
// all 32 bytes are equal.
void FillKeyField(char* field, std::string_view text)
{
    const size_t length = CutKeyLength(text);
    // The field is wiped before the text is read, so the text must not lie inside the field
    // itself.
    std::memset(field, 0, kJsonKeyFieldSize);
    CopyShort(field, text.data(), length);
    // The last byte holds 31 minus the length: 27 for a key of four bytes, and 0 for one of 31,
    // where it doubles as the terminating NUL. It also keeps apart keys that differ only in
    // trailing NUL bytes.
    field[kJsonKeyFieldSize - 1] = static_cast<char>(kJsonKeyMax - length);
}

// ---- construction

void JsonValue::InitContainer(JsonKind kind)
{
    const size_t entrySize = kind == kJsonArray ? sizeof(JsonValue) : sizeof(JsonMember);
    char* entries = static_cast<char*>(AllocateJsonEntries(kInitialEntries * entrySize));
    fSequence.begin = entries;
    fSequence.end = entries;
    // Without memory the container is valid but has no room: all three pointers are null, and the
    // next GrowSequence tries again and throws if that fails too. This keeps InitContainer itself
    // from throwing.
    fSequence.capacityEnd = entries ? entries + kInitialEntries * entrySize : nullptr;
    fWords[3] = 0;
    fKindWord = static_cast<uint16>(kind | kJsonOwnsStorage);
}

void JsonValue::InitInline(const char* bytes, size_t length)
{
    fWords[0] = fWords[1] = fWords[2] = fWords[3] = 0;
    CopyShort(fInline, bytes, length);
    fInline[length] = 0;
    // Same scheme as the key field: a 5-byte string stores 24 here, and a 29-byte string stores 0,
    // which is then its terminator as well.
    fInline[kJsonInlineStringMax] = static_cast<char>(kJsonInlineStringMax - length);
    fKindWord = kJsonString | kJsonOwnsStorage;
}

void JsonValue::InitKind(JsonKind kind)
{
    switch (kind)
    {
    case kJsonString:
        InitInline(nullptr, 0);
        return;
    case kJsonArray:
    case kJsonObject:
        InitContainer(kind);
        return;
    case kJsonFalse:
    case kJsonTrue:
    case kJsonInt64:
    case kJsonUInt64:
    case kJsonDouble:
        break;
    default:
        // Any number that is not a known kind becomes null, so the kind word always holds a kind
        // that the other switches handle.
        kind = kJsonNull;
        break;
    }
    fWords[0] = fWords[1] = fWords[2] = fWords[3] = 0;
    fKindWord = static_cast<uint16>(kind | kJsonOwnsStorage);
}

void JsonValue::InitBool(bool value)
{
    // Relies on kJsonTrue being the number right after kJsonFalse.
    InitKind(static_cast<JsonKind>(kJsonFalse + (value ? 1 : 0)));
}

void JsonValue::InitInt64(int64 value)
{
    InitKind(kJsonInt64);
    fInt64 = value;
}

void JsonValue::InitUInt64(uint64 value)
{
    InitKind(kJsonUInt64);
    fUInt64 = value;
}

void JsonValue::InitDouble(double value)
{
    InitKind(kJsonDouble);
    fDouble = value;
}

void JsonValue::InitString(const char* bytes, int64 length)
{
    if (!bytes)
        length = 0;
    else if (length < 0)
        length = static_cast<int64>(std::strlen(bytes));
    StoreStringUtf8(bytes, static_cast<size_t>(length));
}

void JsonValue::InitStringUtf16(const UTF16TextChar* units, int64 count)
{
    if (!units)
        count = 0;
    else if (count < 0)
        count = static_cast<int64>(Utf16Length(units));
    StoreStringUtf16(units, static_cast<size_t>(count));
}

void JsonValue::InitStringRef(std::string_view text)
{
    fWords[2] = fWords[3] = 0;
    fRef.bytes = text.data();
    fRef.length = text.size();
    // With neither flag set, GetString reads the payload as pointer and length, and Destroy leaves
    // the bytes alone.
    fKindWord = kJsonString;
}

void JsonValue::StoreStringUtf8(const char* bytes, size_t length)
{
    if (length <= kJsonInlineStringMax)
    {
        InitInline(bytes, length);
        return;
    }
    fWords[1] = fWords[2] = fWords[3] = 0;
    CountedBlock* block = NewCountedBlock(length, bytes);
    if (block)
        block->Bytes()[length] = 0;
    // A failed allocation leaves a null block, which reads as an empty string; nothing is thrown.
    fBlock = block;
    fKindWord = kJsonString | kStringFlags;
}

void JsonValue::StoreStringUtf16(const UTF16TextChar* units, size_t count)
{
    fWords[0] = fWords[1] = fWords[2] = fWords[3] = 0;
    // The converter gives nothing for text that ends in a high surrogate; the text before it
    // is kept, and the surrogate becomes '?' as an unpaired one does anywhere else.
    const bool endsInHighSurrogate = count > 0 && JsonRead::IsHighSurrogate(units[count - 1]);
    const size_t converted = endsInHighSurrogate ? count - 1 : count;
    const size_t tail = endsInHighSurrogate ? 1 : 0;
    // Each UTF-16 unit needs at least one byte of UTF-8, so more than 29 units can never fit
    // inline. Fewer may still not fit: 15 units of two bytes each make 30 bytes and go to a block.
    if (count <= kJsonInlineStringMax)
    {
        const size_t written =
            ConvertFromUtf16(fInline, kJsonInlineStringMax, kTextEncodingUtf8, units, converted);
        // 0 from a non-empty text means it did not fit.
        if ((written > 0 || converted == 0) && written + tail <= kJsonInlineStringMax)
        {
            if (tail)
                fInline[written] = '?';
            fInline[written + tail] = 0;
            fInline[kJsonInlineStringMax] = static_cast<char>(kJsonInlineStringMax - written - tail);
            fKindWord = kJsonString | kJsonOwnsStorage;
            return;
        }
        // The failed attempt may have left bytes in the payload, so it is cleared before the block
        // pointer goes in.
        fWords[0] = fWords[1] = fWords[2] = fWords[3] = 0;
    }
    // The first call has no output buffer and only measures; the '?' for a cut-off surrogate is
    // added to the size.
    const size_t needed = ConvertFromUtf16(nullptr, 0, kTextEncodingUtf8, units, converted) + tail;
    CountedBlock* block = NewCountedBlock(needed, nullptr);
    if (block)
    {
        size_t written = ConvertFromUtf16(block->Bytes(), block->capacity, kTextEncodingUtf8, units, converted);
        if (written >= block->capacity)
            written = 0;
        if (tail)
            block->Bytes()[written++] = '?';
        // The length is set from what was really written, not from the size asked for.
        block->length = static_cast<uint32>(written);
        block->Bytes()[block->length] = 0;
    }
    fBlock = block;
    fKindWord = kJsonString | kStringFlags;
}

void JsonValue::InitCopy(const JsonValue& other)
{
    // This is the whole copy for numbers, inline strings, borrowed strings and shared blocks. The
    // last two go on pointing at the same bytes, so those must outlive the copy too.
    std::memcpy(fWords, other.fWords, sizeof(fWords));
    fKindWord = other.fKindWord;
    switch (other.GetKind())
    {
    case kJsonString:
        if (other.HoldsOwnedBlock())
            fBlock = CopyBlock(other.fBlock);
        return;
    case kJsonArray:
    {
        const size_t count = other.GetCount();
        // A copy gets room for exactly its entries, but no less than the usual starting room: 3
        // entries get 8 places, 20 get 20.
        const size_t capacity = count < kInitialEntries ? kInitialEntries : count;
        auto* entries = static_cast<JsonValue*>(AllocateEntries(capacity, sizeof(JsonValue)));
        fSequence.begin = fSequence.end = entries;
        fSequence.capacityEnd = entries + capacity;
        const JsonValue* source = other.GetElements();
        try
        {
            for (size_t i = 0; i < count; ++i)
            {
                new (entries + i) JsonValue(source[i]);
                // The end moves only after an entry is complete, so that Destroy in the handler
                // below sees constructed entries and nothing else.
                fSequence.end = entries + i + 1;
            }
        }
        catch (...)
        {
            // When this runs inside a constructor that throws, the destructor will not run, so the
            // entries made so far have to be freed here.
            Destroy();
            throw;
        }
        return;
    }
    case kJsonObject:
    {
        const size_t count = other.GetCount();
        const size_t capacity = count < kInitialEntries ? kInitialEntries : count;
        auto* entries = static_cast<JsonMember*>(AllocateEntries(capacity, sizeof(JsonMember)));
        fSequence.begin = fSequence.end = entries;
        fSequence.capacityEnd = entries + capacity;
        const JsonMember* source = other.GetMembers();
        try
        {
            for (size_t i = 0; i < count; ++i)
            {
                std::memcpy(entries[i].key, source[i].key, sizeof(entries[i].key));
                new (&entries[i].value) JsonValue(source[i].value);
                // The key is already written when the value's copy throws, but the entry is not
                // yet counted; a key needs no destruction.
                fSequence.end = entries + i + 1;
            }
        }
        catch (...)
        {
            Destroy();
            throw;
        }
        return;
    }
    default:
        return;
    }
}

void JsonValue::InitMove(JsonValue& other) noexcept
{
    std::memcpy(fWords, other.fWords, sizeof(fWords));
    fKindWord = other.fKindWord;
    const JsonKind kind = other.GetKind();
    // A moved-from container stays an empty one. Anything else only loses its ownership bit, which
    // stops a block from being freed twice. For an inline string that makes the kind word say
    // borrowed, so its text would be taken for a pointer; this is why a moved-from value must not
    // be read.
    if (kind == kJsonArray || kind == kJsonObject)
        other.fSequence.begin = other.fSequence.end = other.fSequence.capacityEnd = nullptr;
    else
        other.fKindWord = static_cast<uint16>(other.fKindWord & ~kJsonOwnsStorage);
}

void JsonValue::Relocate(JsonValue& source) noexcept
{
    std::memcpy(fWords, source.fWords, sizeof(fWords));
    fKindWord = source.fKindWord;
    // The source becomes null so that its destructor, which still runs for the local values in the
    // setters and assignments, frees nothing.
    source.fKindWord = kJsonNull | kJsonOwnsStorage;
}

// ---- destruction and assignment

namespace
{
template <typename Sequence> inline void PrefetchSequence(const Sequence& sequence)
{
    const char* begin = static_cast<const char*>(sequence.begin);
    const char* end = static_cast<const char*>(sequence.end);
    // At most 512 bytes are fetched, which is eight steps of 64, so a large container does not
    // push everything else out of the cache.
    if (end - begin > 512)
        end = begin + 512;
    for (const char* line = begin; line < end; line += 64)
        __builtin_prefetch(line);
}
} // namespace

// Recurses once per level of nesting through the destructors of the entries. The payload and kind
// word are left as they were, so a second call without an Init between them would free the same
// storage twice.
void JsonValue::Destroy() noexcept
{
    switch (GetKind())
    {
    case kJsonString:
        if (HoldsOwnedBlock())
            FreeCountedBlock(fBlock);
        return;
    case kJsonArray:
    {
        auto* entries = static_cast<JsonValue*>(fSequence.begin);
        auto* end = static_cast<JsonValue*>(fSequence.end);
        for (JsonValue* entry = entries; entry != end; ++entry)
        {
            // The entries of the next containers are far apart in memory: fetch ahead.
            if (end - entry > 2 && entry[2].GetKind() >= kJsonArray)
                PrefetchSequence(entry[2].fSequence);
            // Numbers, literals, and inline or borrowed strings have nothing to free, so the call
            // is saved for them.
            if (entry->OwnsSomething())
                entry->~JsonValue();
        }
        FreeJsonEntries(entries);
        return;
    }
    case kJsonObject:
    {
        auto* entries = static_cast<JsonMember*>(fSequence.begin);
        auto* end = static_cast<JsonMember*>(fSequence.end);
        for (JsonMember* entry = entries; entry != end; ++entry)
        {
            if (entry->value.OwnsSomething())
                entry->value.~JsonValue();
        }
        FreeJsonEntries(entries);
        return;
    }
    default:
        return;
    }
}

// Both assignments build the new content before destroying the old, so that the source
// may be this value or live inside it.
void JsonValue::AssignCopy(const JsonValue& other)
{
    // If the copy throws, this value has not been touched yet and keeps its old content.
    JsonValue copy(other);
    Destroy();
    Relocate(copy);
}

void JsonValue::AssignMove(JsonValue& other) noexcept
{
    if (&other == this)
        return;
    JsonValue taken(std::move(other));
    Destroy();
    Relocate(taken);
}

void JsonValue::Swap(JsonValue& other) noexcept
{
    // Also works when other is this value: the first AssignMove does nothing and the second brings
    // the content back.
    JsonValue temporary(std::move(*this));
    AssignMove(other);
    other.AssignMove(temporary);
}

// ---- setters

void JsonValue::SetKind(JsonKind kind)
{
    if (GetKind() == kind)
        return;
    Destroy();
    InitKind(kind);
}

// The scalar setters can destroy first because their argument is passed by value and cannot be
// part of the old content.
void JsonValue::SetBool(bool value)
{
    Destroy();
    InitBool(value);
}

void JsonValue::SetInt64(int64 value)
{
    Destroy();
    InitInt64(value);
}

void JsonValue::SetUInt64(uint64 value)
{
    Destroy();
    InitUInt64(value);
}

void JsonValue::SetDouble(double value)
{
    Destroy();
    InitDouble(value);
}

// The new string is made first: its bytes may be this value's own.
void JsonValue::SetString(const char* bytes, int64 length)
{
    JsonValue made;
    made.InitString(bytes, length);
    Destroy();
    Relocate(made);
}

void JsonValue::SetStringUtf16(const UTF16TextChar* units, int64 count)
{
    JsonValue made;
    made.InitStringUtf16(units, count);
    Destroy();
    Relocate(made);
}

void JsonValue::SetStringRef(const char* bytes, size_t length)
{
    // The old content goes first, so the bytes must not belong to this value, unlike with
    // SetString. A null pointer becomes an empty string whatever the length.
    Destroy();
    InitStringRef(std::string_view(bytes ? bytes : "", bytes ? length : 0));
}

void JsonValue::SetStringRefCStr(const char* text)
{
    SetStringRef(text, text ? std::strlen(text) : 0);
}

void JsonValue::SetStringRefView(std::string_view text)
{
    Destroy();
    InitStringRef(text);
}

void JsonValue::AdoptStringBlock(CountedBlock* block)
{
    // The block must not be one this value still owns, or it would be freed here. One obtained
    // from ReleaseStringBlock may be handed back, since its ownership bit is already clear.
    Destroy();
    fWords[1] = fWords[2] = fWords[3] = 0;
    fBlock = block;
    fKindWord = kJsonString | kStringFlags;
}

void JsonValue::ShareStringBlock(CountedBlock* block)
{
    Destroy();
    fWords[1] = fWords[2] = fWords[3] = 0;
    fBlock = block;
    // Without the ownership bit the block must outlive this value and its copies, because InitCopy
    // duplicates owned blocks only.
    fKindWord = kJsonString | kJsonBlockString;
}

CountedBlock* JsonValue::ReleaseStringBlock()
{
    if (GetKind() != kJsonString || !HoldsOwnedBlock())
        return nullptr;
    // The block bit stays set, so GetString still finds the text. A second call returns null, and
    // the caller must keep the block alive for as long as this value reads it.
    fKindWord = static_cast<uint16>(fKindWord & ~kJsonOwnsStorage);
    return fBlock;
}

// ---- reading

int64 JsonValue::GetInt64() const
{
    // INT64_MAX has no exact double, but two to the 63rd does, so the limit is tested against
    // that. The tests come before the cast because converting an out-of-range double to an integer
    // is undefined.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    switch (GetKind())
    {
    case kJsonInt64:
        return fInt64;
    case kJsonUInt64:
        return fUInt64 > static_cast<uint64>(INT64_MAX) ? INT64_MAX : static_cast<int64>(fUInt64);
    case kJsonDouble:
        if (std::isnan(fDouble))
            return 0;
        if (fDouble >= kTwoTo63)
            return INT64_MAX;
        if (fDouble <= -kTwoTo63)
            return INT64_MIN;
        // 2.5 gives 3 and -2.5 gives -3. Rounding cannot reach the limit again, since doubles that
        // close to it are whole numbers already.
        return static_cast<int64>(std::round(fDouble));
    default:
        return 0;
    }
}

uint64 JsonValue::GetUInt64() const
{
    constexpr double kTwoTo64 = 18446744073709551616.0;
    switch (GetKind())
    {
    case kJsonInt64:
        return fInt64 < 0 ? 0 : static_cast<uint64>(fInt64);
    case kJsonUInt64:
        return fUInt64;
    case kJsonDouble:
        // Written as a negation so that NaN, which fails every comparison, also gives 0.
        if (!(fDouble > 0))
            return 0;
        if (fDouble >= kTwoTo64)
            return UINT64_MAX;
        return static_cast<uint64>(std::round(fDouble));
    default:
        return 0;
    }
}

double JsonValue::GetDouble() const
{
    switch (GetKind())
    {
    case kJsonInt64:
        return static_cast<double>(fInt64);
    case kJsonUInt64:
        return static_cast<double>(fUInt64);
    case kJsonDouble:
        return fDouble;
    default:
        return 0;
    }
}

size_t JsonValue::GetCount() const
{
    switch (GetKind())
    {
    case kJsonArray:
        // Array and object entries differ in size, 40 and 72 bytes, so the pointers must be
        // subtracted as the right type.
        return static_cast<size_t>(static_cast<JsonValue*>(fSequence.end) -
                                   static_cast<JsonValue*>(fSequence.begin));
    case kJsonObject:
        return static_cast<size_t>(static_cast<JsonMember*>(fSequence.end) -
                                   static_cast<JsonMember*>(fSequence.begin));
    default:
        return 0;
    }
}

bool JsonValue::IsEmpty() const
{
    switch (GetKind())
    {
    case kJsonNull:
        return true;
    case kJsonArray:
    case kJsonObject:
        return fSequence.begin == fSequence.end;
    // Strings, numbers and booleans are not empty, not even "" or 0.
    default:
        return false;
    }
}

const JsonValue* JsonValue::GetElements() const
{
    // An array without entries can still have room allocated, so a non-null result does not mean
    // there is something to read; go by GetCount.
    return GetKind() == kJsonArray ? static_cast<const JsonValue*>(fSequence.begin) : nullptr;
}

const JsonMember* JsonValue::GetMembers() const
{
    return GetKind() == kJsonObject ? static_cast<const JsonMember*>(fSequence.begin) : nullptr;
}

JsonMember* JsonValue::FindKey(std::string_view key) const
{
    // The first and the last eight bytes of the field (the last hold the length byte) tell
    // most keys apart; the middle is compared only when they agree. They are made from the
    // key text, as the field of a member with that key would hold them.
    const size_t length = key.size();
    const char* text = key.data();
    const uint64 head = LoadPartialWord(text, length < 8 ? length : 8);
    // Bytes 24 to 30 of the key take the low seven bytes of the word and the length byte the top
    // one. For the key "id" the low part is 0 and the top byte 29. A length over 31 would wrap the
    // subtraction, hence the limit that callers check.
    const uint64 tail = (length > 24 ? LoadPartialWord(text + 24, length - 24) : 0) |
                        static_cast<uint64>(kJsonKeyMax - length) << 56;
    // The part between the two words: 0 for keys of up to 8 bytes, 12 for a key of 20, and 16 from
    // 24 bytes on. Since the length byte has matched by then, comparing just the key's own bytes
    // is enough.
    const size_t middle = length > 8 ? (length < 24 ? length : 24) - 8 : 0;
    auto* end = static_cast<JsonMember*>(fSequence.end);
    for (auto* member = static_cast<JsonMember*>(fSequence.begin); member != end; ++member)
    {
        uint64 memberHead, memberTail;
        std::memcpy(&memberHead, member->key, 8);
        std::memcpy(&memberTail, member->key + 24, 8);
        if (memberHead == head && memberTail == tail &&
            (middle == 0 || std::memcmp(member->key + 8, text + 8, middle) == 0))
            return member;
    }
    return nullptr;
}

JsonMember* JsonValue::FindMemberEntry(std::string_view key) const
{
    // A key longer than the field is stored cut and never matches.
    if (GetKind() != kJsonObject || key.size() > kJsonKeyMax)
        return nullptr;
    return FindKey(key);
}

bool JsonValue::HasMember(std::string_view key) const
{
    return FindMemberEntry(key) != nullptr;
}

const JsonValue& JsonValue::FindMember(std::string_view key) const
{
    const JsonMember* member = FindMemberEntry(key);
    return member ? member->value : kJsonSharedNull;
}

const JsonValue& JsonValue::GetElement(size_t index) const
{
    // The kind check is needed because GetCount also counts the members of an object, which are
    // not laid out as array elements.
    if (index >= GetCount() || GetKind() != kJsonArray)
        return kJsonSharedNull;
    return static_cast<const JsonValue*>(fSequence.begin)[index];
}

// ---- changing lookups

template <typename Entry> Entry* JsonValue::GrowSequence()
{
    auto* begin = static_cast<Entry*>(fSequence.begin);
    auto* end = static_cast<Entry*>(fSequence.end);
    auto* capacityEnd = static_cast<Entry*>(fSequence.capacityEnd);
    if (end == capacityEnd)
    {
        const size_t count = static_cast<size_t>(end - begin);
        // Room goes 8, 16, 32 and so on, which keeps the average cost of an append constant. An
        // empty container whose first allocation failed starts at 8 here.
        const size_t capacity = count < kInitialEntries ? kInitialEntries : count * 2;
        // The entries hold no pointers into themselves, so they move as plain bytes.
        void* moved = ResizeJsonEntries(begin, count * sizeof(Entry), capacity * sizeof(Entry));
        if (!moved)
            throw std::bad_alloc();
        begin = static_cast<Entry*>(moved);
        end = begin + count;
        fSequence.begin = begin;
        fSequence.capacityEnd = begin + capacity;
    }
    // The new entry is counted although it is still raw memory, so the caller must construct its
    // value before anything can throw or destroy the container.
    fSequence.end = end + 1;
    return end;
}

JsonValue& JsonValue::GetOrAddMember(std::string_view key)
{
    // The key may be bytes of this value: it is copied out before the value is destroyed or
    // its members move.
    char field[kJsonKeyFieldSize];
    JsonMember* member;
    if (GetKind() != kJsonObject)
    {
        FillKeyField(field, key);
        Destroy();
        InitKind(kJsonObject);
        member = GrowSequence<JsonMember>();
        std::memcpy(member->key, field, kJsonKeyFieldSize);
    }
    else
    {
        // A key over 31 bytes is not looked up, so each call with one appends another entry under
        // the cut key.
        if (key.size() <= kJsonKeyMax)
        {
            if (JsonMember* found = FindKey(key))
                return found->value;
        }
        // Growing may move the entries and release the old memory, which the key may point into.
        // With room to spare nothing moves, and the key can go straight into the new entry.
        if (fSequence.end == fSequence.capacityEnd)
        {
            FillKeyField(field, key);
            member = GrowSequence<JsonMember>();
            std::memcpy(member->key, field, kJsonKeyFieldSize);
        }
        else
        {
            member = GrowSequence<JsonMember>();
            FillKeyField(member->key, key);
        }
    }
    new (&member->value) JsonValue();
    return member->value;
}

JsonValue& JsonValue::GetOrAppendElement(size_t index)
{
    if (GetKind() != kJsonArray)
    {
        Destroy();
        InitKind(kJsonArray);
    }
    else if (index < GetCount())
        return static_cast<JsonValue*>(fSequence.begin)[index];
    // The index plays no part in the append: asking for 5 in an array of 2 gives the new element
    // at 2.
    JsonValue* element = GrowSequence<JsonValue>();
    new (element) JsonValue();
    return *element;
}

bool JsonValue::RemoveMember(std::string_view key)
{
    const JsonMember* member = FindMemberEntry(key);
    if (!member)
        return false;
    // Only the first member with the key goes; a later one with the same key then becomes the one
    // that lookups find.
    EraseMemberAt(static_cast<size_t>(member - static_cast<const JsonMember*>(fSequence.begin)));
    return true;
}

void JsonValue::EraseMemberAt(size_t position)
{
    const size_t count = GetCount();
    if (GetKind() != kJsonObject || position >= count)
        return;
    auto* members = static_cast<JsonMember*>(fSequence.begin);
    // Closes the gap and keeps the order. Erasing position 1 of 4 moves entry 2 to 1 and 3 to 2,
    // and each AssignMove frees what its target held.
    for (size_t i = position; i + 1 < count; ++i)
    {
        std::memcpy(members[i].key, members[i + 1].key, sizeof(members[i].key));
        members[i].value.AssignMove(members[i + 1].value);
    }
    // The last entry is either moved-from or, when it is the one being erased, still whole; its
    // destructor is right for both. The room stays allocated for later additions.
    members[count - 1].value.~JsonValue();
    fSequence.end = members + count - 1;
}

// ---- iteration

JsonIterator JsonValue::GetBegin() const
{
    const JsonKind kind = GetKind();
    if (kind == kJsonArray || kind == kJsonObject)
        return JsonIterator(this, fSequence.begin);
    // Other kinds give the same pair of arguments here and in GetEnd, so iterating over a number
    // or a string covers an empty range.
    return JsonIterator(&kJsonSharedNull, nullptr);
}

JsonIterator JsonValue::GetEnd() const
{
    const JsonKind kind = GetKind();
    if (kind == kJsonArray || kind == kJsonObject)
        return JsonIterator(this, fSequence.end);
    return JsonIterator(&kJsonSharedNull, nullptr);
}
