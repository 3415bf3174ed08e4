#pragma once
#include <array>

#include "HostTypes.h"

// A deterministic automaton over UTF-8 bytes in the style of Björn Höhrmann's decoder: each
// byte falls in one of twelve classes, and states are multiples of 12 so that state + class
// indexes the transition table without a multiplication. The automaton accepts exactly the
// well-formed sequences of RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF.
namespace Utf8Dfa
{
constexpr uint32 kAccept = 0;
constexpr uint32 kReject = 12;

// Byte classes. Continuation bytes are split in three so that the second byte after E0, ED,
// F0 and F4 can be narrowed.
enum ByteClass : uint8
{
    kAscii = 0,          // 00-7F
    kContinuation80 = 1, // 80-8F
    kLead2 = 2,          // C2-DF
    kLead3 = 3,          // E1-EC, EE-EF
    kLeadED = 4,         // ED: second byte 80-9F (no surrogates)
    kLeadF4 = 5,         // F4: second byte 80-8F (nothing above U+10FFFF)
    kLead4 = 6,          // F1-F3
    kContinuationA0 = 7, // A0-BF
    kInvalid = 8,        // C0, C1 (always overlong), F5-FF
    kContinuation90 = 9, // 90-9F
    kLeadE0 = 10,        // E0: second byte A0-BF (no overlong forms)
    kLeadF0 = 11,        // F0: second byte 90-BF (no overlong forms)
};

// States besides accept and reject: what the bytes read so far still need.
constexpr uint32 kNeedOne = 24;
constexpr uint32 kNeedTwo = 36;
constexpr uint32 kAfterE0 = 48;
constexpr uint32 kAfterED = 60;
constexpr uint32 kAfterF0 = 72;
constexpr uint32 kNeedThree = 84;
constexpr uint32 kAfterF4 = 96;
constexpr size_t kStateCount = 9;

constexpr uint8 ClassOf(uint32 byte)
{
    if (byte < 0x80)
        return kAscii;
    if (byte < 0x90)
        return kContinuation80;
    if (byte < 0xA0)
        return kContinuation90;
    if (byte < 0xC0)
        return kContinuationA0;
    if (byte < 0xC2)
        return kInvalid;
    if (byte < 0xE0)
        return kLead2;
    if (byte == 0xE0)
        return kLeadE0;
    if (byte == 0xED)
        return kLeadED;
    if (byte < 0xF0)
        return kLead3;
    if (byte == 0xF0)
        return kLeadF0;
    if (byte < 0xF4)
        return kLead4;
    if (byte == 0xF4)
        return kLeadF4;
    return kInvalid;
}

constexpr std::array<uint8, 256> BuildByteClasses()
{
    std::array<uint8, 256> classes{};
    for (uint32 byte = 0; byte < 256; ++byte)
        classes[byte] = ClassOf(byte);
    return classes;
}

constexpr std::array<uint8, kStateCount * 12> BuildTransitions()
{
    std::array<uint8, kStateCount * 12> next{};
    for (auto& entry : next)
        entry = kReject;
    auto on = [&next](uint32 state, uint8 byteClass, uint32 target) { next[state + byteClass] = target; };

    on(kAccept, kAscii, kAccept);
    on(kAccept, kLead2, kNeedOne);
    on(kAccept, kLead3, kNeedTwo);
    on(kAccept, kLeadE0, kAfterE0);
    on(kAccept, kLeadED, kAfterED);
    on(kAccept, kLead4, kNeedThree);
    on(kAccept, kLeadF0, kAfterF0);
    on(kAccept, kLeadF4, kAfterF4);

    for (uint8 continuation : {kContinuation80, kContinuation90, kContinuationA0})
    {
        on(kNeedOne, continuation, kAccept);
        on(kNeedTwo, continuation, kNeedOne);
        on(kNeedThree, continuation, kNeedTwo);
    }
    on(kAfterE0, kContinuationA0, kNeedOne);
    on(kAfterED, kContinuation80, kNeedOne);
    on(kAfterED, kContinuation90, kNeedOne);
    on(kAfterF0, kContinuation90, kNeedTwo);
    on(kAfterF0, kContinuationA0, kNeedTwo);
    on(kAfterF4, kContinuation80, kNeedTwo);
    return next;
}

inline constexpr std::array<uint8, 256> kByteClass = BuildByteClasses();
inline constexpr std::array<uint8, kStateCount* 12> kTransition = BuildTransitions();

// One byte: a lead byte contributes the payload bits its class leaves (0xFF >> class), a
// continuation byte its low six bits.
inline uint32 Step(uint32 state, uint32& codePoint, uint8 byte)
{
    const uint32 byteClass = kByteClass[byte];
    codePoint = state != kAccept ? (byte & 0x3Fu) | (codePoint << 6) : (0xFFu >> byteClass) & byte;
    return kTransition[state + byteClass];
}
} // namespace Utf8Dfa
