#pragma once
#include "CPMUnknown.h"
#include "ITableModel.h"

namespace Host
{
// kStoryTableSizesImpl (46622, on a story): this host's tables are no objects of their own, so
// the story stands for its tables (their exported Self ends in the story's UID), and every row
// and column of them has the host's default size. Any index answers the same.
class StoryTableSizesImpl final : public CPMUnknown<ITableModel>
{
public:
    static constexpr double kRowHeight = 18.0;
    static constexpr double kColumnWidth = 108.0;

    explicit StoryTableSizesImpl(IPMUnknown* boss) : CPMUnknown<ITableModel>(boss) {}

    double GetRowHeight(int32, int32) const override { return kRowHeight; }
    double GetColumnWidth(int32, int32) const override { return kColumnWidth; }
};
} // namespace Host
