#pragma once

namespace Host
{
class ObjectModel;

// The hyperlink model's implementations and classes, its table on documents and its utilities
// (79135, 79146, 79155) on the utilities object.
void RegisterHostHyperlinkObjects(ObjectModel& model);
} // namespace Host
