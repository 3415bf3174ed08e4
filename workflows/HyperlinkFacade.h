#pragma once
#include "HostTypes.h"
#include "IHyperlinkFacade.h"
#include "UIDList.h"

// The core's one view of the host's hyperlink facade, whatever the host version's layout
// (21.0, 21.1, 21.2): sixteen operations, each forwarded to the host's facade unchanged.
namespace Facade
{
class IHyperlinkFacade
{
public:
    virtual ErrorCode CreateHyperlink(Value16 source, Value16 destination, void* name, int16 a, int16 b, int16 c,
                                      int32 d, int32 e, int32 f, int32 g, void* out) = 0;             // 0
    virtual ErrorCode SetHyperlinkName(Value16 hyperlink, int64 a, int64 b) = 0;                      // 1
    virtual ErrorCode RefreshHyperlinks(UIDList hyperlinksOrSources) = 0;                             // 2
    virtual ErrorCode SetSourceHidden(UIDList sources) = 0;                                           // 3
    virtual ErrorCode SetSourceAppearance(Value16 source, int64 a, int64 b, void* c, void* d, int32 e,
                                          int16 f) = 0;                                               // 4
    virtual ErrorCode UpdateDestinations(UIDList hyperlinks, uint16 findMissing) = 0;                 // 5
    virtual ErrorCode DeleteHyperlinks(UIDList hyperlinks) = 0;                                       // 6
    virtual ErrorCode CreateTextAnchor(Value16 story, int64 a, int64 b, void* c, void* d, int32 e) = 0; // 7
    virtual ErrorCode SetHyperlinkVisible(Value16 hyperlink, int64 a, int64 b, int16 c) = 0;          // 8
    virtual ErrorCode CreatePageDestination(Value16 page, int64 a, int64 b, int16 c, void* d, int32 e, Block32 f,
                                            int32 g) = 0;                                             // 9
    virtual ErrorCode EditPageDestination(Value16 destination, int64 a, int64 b, void* c, int32 d, Block32 e,
                                          int32 f) = 0;                                               // 10
    virtual ErrorCode CreatePageItemSource(Value16 item, int64 a, Value16 b, int16 c, void* d, int16 e, int32 f,
                                           int16 g, Block32 h) = 0;                                   // 11
    virtual ErrorCode CreateURLDestination(Value16 document, int64 a, int64 b, void* c, int16 d, int16 e,
                                           int32 f) = 0;                                              // 12
    virtual ErrorCode SetDestination(Value16 hyperlink, int64 a, Value16 destination, int16 b, int32 c, int16 d,
                                     void* e) = 0;                                                    // 13
    virtual ErrorCode SetDestinationProperties(int64 a, int64 b, int64 c, int64 d, int64 e) = 0;      // 14
    virtual ErrorCode SetHyperlinkAppearance(Value16 hyperlink, int64 a, int64 b, int32 c, void* d, void* e,
                                             int16 f) = 0;                                            // 15

protected:
    ~IHyperlinkFacade() = default;
};
} // namespace Facade

// The process's facade view, for use between the two calls: Get queries the host's facade
// (79155) on first use, or adds a reference to the one held; Release gives that reference back
// and drops the facade after the last use. The layout is chosen on the first Get by the
// application's minor version (0: 21.0, 1: 21.1, other: 21.2) and kept until the plug-in is
// unloaded. Get answers nil when the host has no facade; Release is still called.
[[nodiscard]] Facade::IHyperlinkFacade* GetHyperlinkFacade();
void ReleaseHyperlinkFacade();
