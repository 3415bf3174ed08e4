#pragma once

namespace Host
{
class ObjectModel;

// The host's own implementations and classes, made known to a new object model.
void RegisterHostObjects(ObjectModel& model);
} // namespace Host
