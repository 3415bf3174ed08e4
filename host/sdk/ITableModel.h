#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

// A table of a story (46622), found from the UID of its ICML "Self".
class ITableModel : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ITABLEMODEL;

    // In points; span is the number of rows (columns) measured from the index.
    virtual double GetRowHeight(int32 row, int32 span) const = 0; // 3
    HOST_RESERVED_SLOTS(4, 1);
    virtual double GetColumnWidth(int32 column, int32 span) const = 0; // 5
};
