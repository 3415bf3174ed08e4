#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "HostTypes.h"
#include "foundation/CountedBlock.h"
#include "foundation/JsonIterator.h"

struct JsonMember;
class UnicodeSavvyString;

// Low byte of the kind word.
enum JsonKind : uint8
{
    kJsonNull = 0,
    kJsonFalse = 1,
    kJsonTrue = 2,
    kJsonInt64 = 3,
    kJsonUInt64 = 4,
    kJsonDouble = 5,
    kJsonString = 6,
    kJsonArray = 7,
    kJsonObject = 8,
};

constexpr uint16 kJsonKindMask = 0x00FF;
// The value frees what its payload points at (an owned block); set by every constructor.
constexpr uint16 kJsonOwnsStorage = 0x100;
// The string lives in a CountedBlock (owned when kJsonOwnsStorage is set too).
constexpr uint16 kJsonBlockString = 0x200;

// Strings of up to this many bytes are kept in the payload.
constexpr size_t kJsonInlineStringMax = 29;
// Keys are stored cut to this many bytes, in a field of 32.
constexpr size_t kJsonKeyMax = 31;
constexpr size_t kJsonKeyFieldSize = 32;
// Containers nested deeper than this fail the parse rather than the stack.
constexpr uint32 kJsonMaxDepth = 512;

// The one JSON value type: 32 bytes of payload and a kind word. Numbers and strings of up
// to 29 bytes live in the payload; longer strings live in a CountedBlock that can be taken
// over or handed in without a copy. Arrays and objects are contiguous sequences.
//
// The Init operations construct into uninitialised storage and Destroy leaves the storage
// uninitialised; the constructors, destructor and assignments below call them, so ordinary
// C++ use needs neither. A value that has been moved from may only be destroyed or assigned.
class JsonValue
{
public:
    constexpr JsonValue() noexcept : fWords{0, 0, 0, 0}, fKindWord(kJsonNull | kJsonOwnsStorage) {}
    explicit JsonValue(JsonKind kind) { InitKind(kind); }
    JsonValue(const JsonValue& other) { InitCopy(other); }
    JsonValue(JsonValue&& other) noexcept { InitMove(other); }
    ~JsonValue() { Destroy(); }
    JsonValue& operator=(const JsonValue& other)
    {
        AssignCopy(other);
        return *this;
    }
    JsonValue& operator=(JsonValue&& other) noexcept
    {
        AssignMove(other);
        return *this;
    }

    // Construction into uninitialised storage.
    void InitKind(JsonKind kind);
    void InitBool(bool value);
    void InitInt64(int64 value);
    void InitUInt64(uint64 value);
    void InitDouble(double value);
    // An owned copy; length -1 measures up to the first NUL.
    void InitString(const char* bytes, int64 length);
    // An owned UTF-8 copy; count -1 measures up to the first 0 unit.
    void InitStringUtf16(const UTF16TextChar* units, int64 count);
    // Borrowed: the bytes must outlive the value.
    void InitStringRef(std::string_view text);
    void InitCopy(const JsonValue& other);
    void InitMove(JsonValue& other) noexcept;

    void StoreStringUtf8(const char* bytes, size_t length);
    void StoreStringUtf16(const UTF16TextChar* units, size_t count);

    // Frees what the value owns; the storage must be initialised again before use.
    void Destroy() noexcept;
    // Safe when other is this value or lives inside it.
    void AssignCopy(const JsonValue& other);
    void AssignMove(JsonValue& other) noexcept;
    void Swap(JsonValue& other) noexcept;

    // Nothing when the kind is already that kind.
    void SetKind(JsonKind kind);
    void SetBool(bool value);
    void SetInt64(int64 value);
    void SetUInt64(uint64 value);
    void SetDouble(double value);
    void SetString(const char* bytes, int64 length);
    void SetStringUtf16(const UTF16TextChar* units, int64 count);
    void SetStringRef(const char* bytes, size_t length);
    void SetStringRefCStr(const char* text);
    void SetStringRefView(std::string_view text);
    // The value takes the block over and frees it.
    void AdoptStringBlock(CountedBlock* block);
    // The value reads the block and never frees it.
    void ShareStringBlock(CountedBlock* block);
    // Hands an owned block to the caller; the value keeps reading it as shared. Null when
    // the value owns no block.
    CountedBlock* ReleaseStringBlock();

    JsonKind GetKind() const { return static_cast<JsonKind>(fKindWord & kJsonKindMask); }
    uint16 GetKindWord() const { return fKindWord; }
    bool IsTrue() const { return GetKind() == kJsonTrue; }
    // A string's bytes; (null, 0) for other kinds.
    std::string_view GetString() const;
    // Rounded, halves away from zero, and clamped to the int64 range; 0 for other kinds.
    int64 GetInt64() const;
    // The number as stored or converted; 0 for other kinds and negative integers.
    uint64 GetUInt64() const;
    double GetDouble() const;
    size_t GetCount() const;
    // True for null and for containers without entries.
    bool IsEmpty() const;
    bool HasMember(std::string_view key) const;
    // kJsonSharedNull when absent or not an object.
    const JsonValue& FindMember(std::string_view key) const;
    // kJsonSharedNull when out of range or not an array.
    const JsonValue& GetElement(size_t index) const;

    // Makes the value an object when it is not; returns the first member with the key, or
    // a new null member (key cut to 31 bytes). Valid until the member sequence next changes
    // size.
    JsonValue& GetOrAddMember(std::string_view key);
    // Makes the value an array when it is not; returns the element at the index, or else
    // appends one null element whatever the index.
    JsonValue& GetOrAppendElement(size_t index);
    bool RemoveMember(std::string_view key);
    void EraseMemberAt(size_t position);

    JsonIterator GetBegin() const;
    JsonIterator GetEnd() const;
    JsonIterator begin() const { return GetBegin(); }
    JsonIterator end() const { return GetEnd(); }

    // The entries of a container (null when empty or not of that kind).
    const JsonValue* GetElements() const;
    const JsonMember* GetMembers() const;

    // JSON text. The parse reads the first value and ignores what follows it; on failure
    // the value keeps what was built so far and should be discarded.
    bool ParseUtf8(std::string_view text);
    bool ParseUtf16(const UTF16TextChar* units, size_t count);
    // Empties the string, then appends the compact text.
    void WriteUtf8(std::string& out) const;
    void WriteUtf16(UnicodeSavvyString& out) const;
    void AppendUtf8(std::string& out) const;
    void AppendUtf16(UnicodeSavvyString& out) const;

    // The readers' pieces. Each is entered at its first character; depth counts the
    // containers already open around the value. They return the position after what they
    // read, or null on failure.
    const char* ParseValueUtf8(const char* text, const char* end, uint32 depth = 0);
    const char* ParseArrayUtf8(const char* text, const char* end, uint32 depth = 0);
    const char* ParseObjectUtf8(const char* text, const char* end, uint32 depth = 0);
    const char* ParseStringUtf8(const char* text, const char* end);
    const char* ParseNumberUtf8(const char* text, const char* end);
    const UTF16TextChar* ParseValueUtf16(const UTF16TextChar* text, const UTF16TextChar* end,
                                         uint32 depth = 0);
    const UTF16TextChar* ParseArrayUtf16(const UTF16TextChar* text, const UTF16TextChar* end,
                                         uint32 depth = 0);
    const UTF16TextChar* ParseObjectUtf16(const UTF16TextChar* text, const UTF16TextChar* end,
                                          uint32 depth = 0);
    const UTF16TextChar* ParseStringUtf16(const UTF16TextChar* text, const UTF16TextChar* end);
    const UTF16TextChar* ParseNumberUtf16(const UTF16TextChar* text, const UTF16TextChar* end);

private:
    friend class JsonIterator;
    struct Sequence
    {
        void* begin;
        void* end;
        void* capacityEnd;
    };
    struct StringRef
    {
        const char* bytes;
        uint64 length;
    };

    bool HoldsOwnedBlock() const
    {
        return (fKindWord & (kJsonOwnsStorage | kJsonBlockString)) == (kJsonOwnsStorage | kJsonBlockString);
    }
    // The reader, written once for 8-bit and 16-bit units (JsonReadCommon.h); the Utf8 and
    // Utf16 pieces above are its two instances.
    template <typename Unit> const Unit* ParseValueText(const Unit* text, const Unit* end, uint32 depth);
    template <typename Unit> const Unit* ParseArrayText(const Unit* text, const Unit* end, uint32 depth);
    template <typename Unit> const Unit* ParseObjectText(const Unit* text, const Unit* end, uint32 depth);
    template <typename Unit> const Unit* ParseStringText(const Unit* text, const Unit* end);
    void StoreText(const char* bytes, size_t length) { StoreStringUtf8(bytes, length); }
    void StoreText(const UTF16TextChar* units, size_t count) { StoreStringUtf16(units, count); }

    void InitContainer(JsonKind kind);
    void InitInline(const char* bytes, size_t length);
    // Moves a value's bits into this uninitialised storage; the source is left uninitialised.
    void Relocate(JsonValue& source) noexcept;
    template <typename Entry> Entry* GrowSequence();
    JsonMember* FindMemberEntry(std::string_view key) const;
    // The key is at most 31 bytes.
    JsonMember* FindKey(std::string_view key) const;
    // Containers and owned blocks: what Destroy has to free.
    bool OwnsSomething() const { return GetKind() >= kJsonArray || (GetKind() == kJsonString && HoldsOwnedBlock()); }

    union
    {
        uint64 fWords[4];
        char fInline[32];
        int64 fInt64;
        uint64 fUInt64;
        double fDouble;
        StringRef fRef;
        CountedBlock* fBlock;
        Sequence fSequence;
    };
    uint16 fKindWord;
};
static_assert(sizeof(JsonValue) == 40, "a 32-byte payload and the kind word");

inline std::string_view JsonValue::GetString() const
{
    if (GetKind() != kJsonString)
        return {};
    switch (fKindWord & (kJsonOwnsStorage | kJsonBlockString))
    {
    case kJsonOwnsStorage:
        return {fInline, kJsonInlineStringMax - static_cast<uint8>(fInline[kJsonInlineStringMax])};
    case 0:
        return {fRef.bytes, static_cast<size_t>(fRef.length)};
    default:
        if (!fBlock)
            return {"", 0};
        return {fBlock->Chars(), fBlock->length};
    }
}

// An object's entry: the key field (up to 31 bytes, a NUL, and in the last byte 31 minus
// the key length) and the value.
struct JsonMember
{
    char key[32];
    JsonValue value;

    size_t GetKeyLength() const { return kJsonKeyMax - static_cast<uint8>(key[31]); }
    std::string_view GetKey() const { return {key, GetKeyLength()}; }
    void SetKey(std::string_view text);
};
static_assert(sizeof(JsonMember) == 72, "the key field, then the value");

// Stores a key as a member's key field does: cut to 31 bytes, zeros after it, the length byte.
void FillKeyField(char* field, std::string_view text);

// The shared read-only null that every lookup that finds nothing returns.
extern const JsonValue kJsonSharedNull;
