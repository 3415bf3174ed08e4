#pragma once
#include "DataExchange.h"
#include "HostDataExchangeIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

class ICommandSequence;
class IDataExchangeHandler;

// The host's side of a drag in progress: what the dragged data can become and, at the drop,
// the data turned into one flavor by that flavor's handler.
class IDragDropController : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IDRAGDROPCONTROLLER;

    HOST_RESERVED_SLOTS(3, 3);
    // Whether the flavor's handler can convert the dragged data; all zero without a handler. A
    // dragged URL is judged by its flavor alone (its bytes come only with the drop): a handler
    // that converts URLs takes it.
    virtual DataExchangeResponse CanInternalizeFlavor(PMFlavor flavor) const = 0; // 6
    HOST_RESERVED_SLOTS(7, 38);
    // The sequence the drop's commands run in; nil outside a drop. Not reference counted.
    virtual ICommandSequence* GetDropSequence() const = 0; // 45
    // The object the drag started from inside the host, with a reference; nil for data from
    // outside.
    virtual IPMUnknown* QueryDragSource() const = 0; // 46
    HOST_RESERVED_SLOTS(47, 1);
    // The handler the drag was internalised into, with a reference; nil before.
    virtual IDataExchangeHandler* QueryDataExchangeHandler() const = 0; // 48
    HOST_RESERVED_SLOTS(49, 3);
    // The flavor's handler is cleared and imports the dragged data; its error (the global error
    // it set when it failed with one), or 1 without a handler or data.
    [[nodiscard]] virtual ErrorCode InternalizeDrag(int32 reserved, PMFlavor flavor) = 0; // 52
};
