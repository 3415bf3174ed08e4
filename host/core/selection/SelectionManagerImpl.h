#pragma once
#include <vector>

#include "CPMUnknown.h"
#include "IIntegratorSuite.h"
#include "ISelectionManager.h"
#include "InterfacePtr.h"

namespace Host
{
class ObjectModel;

// The session's selection. Nothing selected: the one selection object is the context's
// default object (the front document's workspace, else the session workspace's root). Otherwise the
// selection objects are those the host put there (layout, text, table), in order; the manager
// holds a reference to each until the selection changes.
class SelectionManagerImpl final : public CPMUnknown<ISelectionManager>
{
public:
    explicit SelectionManagerImpl(IPMUnknown* boss) : CPMUnknown<ISelectionManager>(boss) {}

    bool16 HasSelection() const override { return fObjects.empty() ? kFalse : kTrue; }
    void DeselectAll() override { fObjects.clear(); }

    // Replaces the selection; nil entries are dropped. An empty list selects nothing.
    void Select(std::vector<InterfacePtr<IPMUnknown>> objects);
    // The selection objects of the moment, each with a reference added.
    std::vector<IPMUnknown*> QuerySelectionObjects() const;

private:
    std::vector<InterfacePtr<IPMUnknown>> fObjects;
};

// The suite collection over the sibling selection manager's objects.
class IntegratorSuiteImpl final : public CPMUnknown<IIntegratorSuite>
{
public:
    explicit IntegratorSuiteImpl(IPMUnknown* boss) : CPMUnknown<IIntegratorSuite>(boss) {}
    SuiteCollection CreateObjectList(PMIID interfaceID) const override;
};

// The session's selection manager; nullptr without a running host.
SelectionManagerImpl* CurrentSelection();

void RegisterHostSelectionObjects(ObjectModel& model);
} // namespace Host
