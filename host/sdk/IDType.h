#pragma once
#include <cstddef>
#include <functional>

#include "HostTypes.h"

// The kinds of IDs. Each kind is its own number space: the plug-ins give one number several
// meanings at once (0x139901 is an implementation, an interface, a service, an error, a change
// and an alert of the core plug-in). Each kind below is its own C++ type, so a table keyed by one
// kind cannot be asked with a number of another; a table that holds several kinds (the symbols
// of the resource files) is keyed by (kind, number), never by the number alone.
//
// Decisions:
// - Protocols are interface IDs (a protocol is the interface ID of what changed), so they are
//   PMIID values; changes (message IDs) travel as ClassID values, because a command's change is
//   its own boss class and observers receive every change as a class ID.
// - Signals are service IDs (a responder registers for a signal as a service).
// - Error codes stay plain ErrorCode values (32 bits); each plug-in's error-string table is
//   found by the code's upper 24 bits, which are the owning plug-in's prefix.
enum class IDKind : uint8
{
    kPlugIn = 1,
    kImplementation,
    kClass,
    kInterface,
    kService,
    kAction,
    kWidget,
    kResource,
    kAlert,
    kStoryDataKey,
    kScriptElement,
    kUID,
    kFileType,
    kError,
};

template <IDKind Kind> class IDType
{
public:
    static constexpr IDKind kKind = Kind;

    constexpr IDType() = default;
    constexpr explicit IDType(uint32 number) : fNumber(number) {}

    constexpr uint32 Get() const { return fNumber; }
    constexpr bool IsValid() const { return fNumber != 0; }

    friend constexpr bool operator==(IDType a, IDType b) { return a.fNumber == b.fNumber; }
    friend constexpr bool operator!=(IDType a, IDType b) { return a.fNumber != b.fNumber; }
    friend constexpr bool operator<(IDType a, IDType b) { return a.fNumber < b.fNumber; }

private:
    uint32 fNumber = 0;
};

typedef IDType<IDKind::kPlugIn> PluginID;
typedef IDType<IDKind::kImplementation> ImplementationID;
typedef IDType<IDKind::kClass> ClassID;
typedef IDType<IDKind::kInterface> PMIID;
typedef IDType<IDKind::kService> ServiceID;
typedef IDType<IDKind::kAction> ActionID;
typedef IDType<IDKind::kWidget> WidgetID;
typedef IDType<IDKind::kResource> RsrcID;
typedef IDType<IDKind::kAlert> AlertID;
typedef IDType<IDKind::kStoryDataKey> StoryDataKeyID;
typedef IDType<IDKind::kScriptElement> ScriptID;
typedef IDType<IDKind::kUID> UID;
typedef IDType<IDKind::kFileType> FileTypeID;

constexpr PluginID kInvalidPlugin{0};
constexpr ImplementationID kInvalidImpl{0};
constexpr ClassID kInvalidClass{0};
constexpr PMIID kInvalidInterfaceID{0};
constexpr ServiceID kInvalidService{0};
constexpr UID kInvalidUID{0};

// A number together with its kind, for tables that hold several kinds.
struct IDKey
{
    IDKind kind = IDKind::kPlugIn;
    uint32 number = 0;

    constexpr IDKey() = default;
    constexpr IDKey(IDKind k, uint32 n) : kind(k), number(n) {}
    template <IDKind K> constexpr IDKey(IDType<K> id) : kind(K), number(id.Get()) {}

    friend constexpr bool operator==(IDKey a, IDKey b) { return a.kind == b.kind && a.number == b.number; }
    friend constexpr bool operator!=(IDKey a, IDKey b) { return !(a == b); }
    friend constexpr bool operator<(IDKey a, IDKey b)
    {
        return a.kind != b.kind ? a.kind < b.kind : a.number < b.number;
    }
};

// Four-character script codes are read big-endian: 'VLup' is 0x564C7570.
constexpr uint32 FourCharCode(const char (&code)[5])
{
    return (static_cast<uint32>(static_cast<uint8>(code[0])) << 24) |
           (static_cast<uint32>(static_cast<uint8>(code[1])) << 16) |
           (static_cast<uint32>(static_cast<uint8>(code[2])) << 8) |
           static_cast<uint32>(static_cast<uint8>(code[3]));
}

namespace std
{
template <IDKind K> struct hash<IDType<K>>
{
    size_t operator()(IDType<K> id) const noexcept { return std::hash<uint32>()(id.Get()); }
};
template <> struct hash<IDKey>
{
    size_t operator()(IDKey key) const noexcept
    {
        return std::hash<uint64>()((static_cast<uint64>(key.kind) << 32) | key.number);
    }
};
} // namespace std
