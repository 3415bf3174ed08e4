#pragma once
#include "CPMUnknown.h"
#include "DataExchange.h"
#include "HostIDs.h"

class IDataObjectIterator;
class IDragDropController;
class IDragDropTarget;

namespace DragDrop
{
// A target's answer to a drag: the response of the flavor it takes, then how it takes it.
struct TargetResponse
{
    DataExchangeResponse response;
    int16 how = 0;
    int16 cursor = 0;
    int16 feedback = 0;

    bool Accepts() const { return response.CanDo(); }
};
constexpr TargetResponse kWontAcceptTargetResponse{};
// The command type of the drop itself.
constexpr int32 kDropCommand = 2;
} // namespace DragDrop

// What a drop target asks of each of its flavor helpers.
class IDragDropTargetFlavorHelper : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IDRAGDROPTARGETFLAVORHELPER;

    virtual int32 GetHelperKind() const = 0; // 3
    virtual DragDrop::TargetResponse CouldAcceptTypes(const IDragDropTarget* target, IDataObjectIterator* data,
                                                      const IPMUnknown* source,
                                                      const IDragDropController* controller) const = 0; // 4
    [[nodiscard]] virtual ErrorCode ProcessDragDropCommand(IDragDropTarget* target, IDragDropController* controller,
                                                           int32 commandType) = 0; // 5
};

// The base of flavor helpers: accepts nothing, processes nothing (1).
class CDragDropTargetFlavorHelper : public CPMUnknown<IDragDropTargetFlavorHelper>
{
public:
    explicit CDragDropTargetFlavorHelper(IPMUnknown* boss) : CPMUnknown<IDragDropTargetFlavorHelper>(boss) {}
    int32 GetHelperKind() const override { return 0; }
    DragDrop::TargetResponse CouldAcceptTypes(const IDragDropTarget*, IDataObjectIterator*, const IPMUnknown*,
                                              const IDragDropController*) const override
    {
        return DragDrop::kWontAcceptTargetResponse;
    }
    ErrorCode ProcessDragDropCommand(IDragDropTarget*, IDragDropController*, int32) override { return kFailure; }
};
