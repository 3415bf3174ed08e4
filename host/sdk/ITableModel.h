#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// Row heights and column widths of a table (46622), in points.
class ITableModel : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ITABLEMODEL;

    // The second argument is the host's (1 is passed).
    virtual double GetRowHeight(int32 row, int32 kind) const = 0; // 3
    virtual void Reserved4() {}
    virtual double GetColumnWidth(int32 column, int32 kind) const = 0; // 5
};
