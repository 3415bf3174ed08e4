#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "UIDList.h"
#include "UIDRef.h"

// The host's hyperlink facade (79155, on the utilities object). Its layout is the host
// version's: 21.0 and 21.2 place the operations alike (21.2 adds one at the end), 21.1 has one
// more operation after slot 16, so everything after it sits one slot higher. Each layout names
// its operations alike, so that code written once over a layout reaches the right slots.
//
// Only UpdateDestinations and RefreshHyperlinks do work in this host; the other operations
// are there for their slots and answer kFailure.
namespace Facade
{
// The 16-byte and 32-byte values some operations pass by value.
struct Value16
{
    uint64 first = 0, second = 0;
};
struct Block32
{
    uint8 bytes[32] = {};
};

#define VELTRO_HYPERLINK_FACADE_HEAD                                                                            \
    virtual ErrorCode CreateHyperlink(Value16 source, Value16 destination, void* name, int16 a, int16 b,       \
                                      int16 c, int32 d, int32 e, int32 f, int32 g, void* out) = 0; /* 3 */     \
    HOST_RESERVED_SLOTS(4, 12)                                                                                  \
    /* Brings the destinations of the hyperlinks up to date; flag 1 also finds missing ones again by */        \
    /* name. kFailure when one could not be found (the others are updated all the same). */                    \
    virtual ErrorCode UpdateDestinations(UIDList hyperlinks, uint16 findMissing) = 0; /* 16 */

#define VELTRO_HYPERLINK_FACADE_TAIL                                                                            \
    virtual ErrorCode SetSourceHidden(UIDList sources) = 0; /* 17 (18 on 21.1) */                              \
    virtual ErrorCode SetSourceAppearance(Value16 source, int64 a, int64 b, void* c, void* d, int32 e,         \
                                          int16 f) = 0; /* 18 */                                               \
    virtual ErrorCode SetHyperlinkAppearance(Value16 hyperlink, int64 a, int64 b, int32 c, void* d, void* e,   \
                                             int16 f) = 0; /* 19 */                                            \
    HOST_RESERVED_SLOTS(20, 3)                                                                                  \
    virtual ErrorCode SetHyperlinkName(Value16 hyperlink, int64 a, int64 b) = 0; /* 23 */                      \
    HOST_RESERVED_SLOTS(24, 2)                                                                                  \
    /* Refreshes what the hyperlinks show of their destinations; the list may name hyperlinks or */            \
    /* their sources. Nothing is found again by name. */                                                       \
    virtual ErrorCode RefreshHyperlinks(UIDList hyperlinksOrSources) = 0; /* 26 */                             \
    virtual void Reserved27() {}                                                                                \
    virtual ErrorCode SetHyperlinkVisible(Value16 hyperlink, int64 a, int64 b, int16 c) = 0; /* 28 */          \
    HOST_RESERVED_SLOTS(29, 3)                                                                                  \
    virtual ErrorCode DeleteHyperlinks(UIDList hyperlinks) = 0; /* 32 */                                       \
    virtual ErrorCode CreateURLDestination(Value16 document, int64 a, int64 b, void* c, int16 d, int16 e,      \
                                           int32 f) = 0; /* 33 */                                              \
    virtual ErrorCode CreateTextAnchor(Value16 story, int64 a, int64 b, void* c, void* d, int32 e) = 0; /* 34 */ \
    virtual void Reserved35() {}                                                                                \
    virtual ErrorCode SetDestination(Value16 hyperlink, int64 a, Value16 destination, int16 b, int32 c,        \
                                     int16 d, void* e) = 0; /* 36 */                                           \
    virtual ErrorCode CreatePageDestination(Value16 page, int64 a, int64 b, int16 c, void* d, int32 e,         \
                                            Block32 f, int32 g) = 0; /* 37 */                                  \
    virtual ErrorCode EditPageDestination(Value16 destination, int64 a, int64 b, void* c, int32 d, Block32 e,  \
                                          int32 f) = 0; /* 38 */                                               \
    HOST_RESERVED_SLOTS(39, 4)                                                                                  \
    virtual ErrorCode CreatePageItemSource(Value16 item, int64 a, Value16 b, int16 c, void* d, int16 e,        \
                                           int32 f, int16 g, Block32 h) = 0; /* 43 */                          \
    HOST_RESERVED_SLOTS(44, 4)                                                                                  \
    virtual ErrorCode SetDestinationProperties(int64 a, int64 b, int64 c, int64 d, int64 e) = 0; /* 48 */

class IHyperlinkFacade_21_0 : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IHYPERLINKFACADE;
    VELTRO_HYPERLINK_FACADE_HEAD
    VELTRO_HYPERLINK_FACADE_TAIL
};

class IHyperlinkFacade_21_1 : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IHYPERLINKFACADE;
    VELTRO_HYPERLINK_FACADE_HEAD
    // The operation 21.1 added (and 21.2 took out again).
    virtual ErrorCode ConvertSources(UIDList sources) = 0; // 17
    VELTRO_HYPERLINK_FACADE_TAIL
};

class IHyperlinkFacade_21_2 : public IHyperlinkFacade_21_0
{
public:
    virtual ErrorCode ValidateHyperlinks(UIDList hyperlinks) = 0; // 49
};

#undef VELTRO_HYPERLINK_FACADE_HEAD
#undef VELTRO_HYPERLINK_FACADE_TAIL
} // namespace Facade
