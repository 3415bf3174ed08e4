#pragma once

// The host's pages, PDF export, PDF export styles and script labels in the object model.
namespace Host
{
class ObjectModel;
void RegisterHostPageAndPDFObjects(ObjectModel& model);
} // namespace Host
