/*
 * Collects the actions that plug-in resources define, lets filters change them, and then lists or
 * runs them. The table is built once, on the first call to Actions(), and keeps its order, so
 * states returned by UpdateStates line up with it by index. Component objects are created on
 * demand and cached until ReleaseComponents. Invoke ties it together: find the action, refresh the
 * states, check that it is enabled, then call its component.
 */
#include "ui/ActionManager.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "HostRuntime.h"
#include "HostUIIDs.h"
#include "IActionComponent.h"
#include "IActionFilter.h"
#include "IActionStateList.h"
#include "IObjectModel.h"
#include "ISession.h"
#include "objects/Boss.h"
#include "objects/IDText.h"
#include "plugins/PlugInManager.h"
#include "services/ServiceRegistry.h"
#include "ui/HostUI.h"

namespace Host
{
namespace
{
// The host's list for one component: the actions it owns, each with state 0 and the
// registered title to start from.
class HostActionStateList final : public IActionStateList
{
public:
    struct Entry
    {
        ActionID action;
        int16 state = 0;
        PMString title;
    };
    std::vector<Entry> fEntries;

    int32 Length() const override { return static_cast<int32>(fEntries.size()); }
    ActionID GetNthAction(int32 index) const override { return InRange(index) ? fEntries[index].action : ActionID(); }
    void SetNthActionState(int32 index, int16 state) override
    {
        if (InRange(index))
            fEntries[index].state = state;
    }
    int16 GetNthActionState(int32 index) const override { return InRange(index) ? fEntries[index].state : 0; }
    void SetNthActionName(int32 index, const PMString& title) override
    {
        if (InRange(index))
            fEntries[index].title = title;
    }
    PMString GetNthActionName(int32 index) const override { return InRange(index) ? fEntries[index].title : PMString(); }

private:
    // Guards the accessors: reading a bad index gives a default value and writing to one does
    // nothing.
    bool InRange(int32 index) const { return index >= 0 && static_cast<size_t>(index) < fEntries.size(); }
};

// Accepts a whole decimal text, or a hexadecimal one after 0x, that fits 32 bits. "0x1F" gives 31,
// while "12a" and "4294967296" are refused. The number is left untouched on failure.
bool ParseNumber(const std::string& text, uint32& number)
{
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    // strtoull takes a sign and would wrap "-1" to a huge value, so a leading sign is refused
    // first.
    if (digits.empty() || digits[0] == '-' || digits[0] == '+')
        return false;
    // strtoull reports overflow through errno but does not clear it on success, so an older error
    // would look like a failure here.
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(digits.c_str(), &end, hex ? 16 : 10);
    if (errno || !end || *end || value > 0xFFFFFFFFull)
        return false;
    number = static_cast<uint32>(value);
    return true;
}
} // namespace

ActionManager::~ActionManager()
{
    ReleaseComponents();
}

// Gives back the references the cache holds. Entries can be null, for components that could not be
// created. Clearing the map lets ComponentOf create them again later.
void ActionManager::ReleaseComponents()
{
    for (auto& [component, object] : fComponents)
        if (object)
            object->Release();
    fComponents.clear();
}

void ActionManager::Build()
{
    // Set before the work starts, so a call to Actions() made during the build returns the table
    // so far instead of starting a second build.
    fBuilt = true;
    std::vector<IActionFilter*> filters;
    ServiceRegistry& services = fRuntime.Services();
    for (int32 i = 0; i < services.Count(kActionFilterService); ++i)
        if (Boss* provider = services.Nth(kActionFilterService, i))
            if (auto* filter = static_cast<IActionFilter*>(provider->QueryInterface(IID_IACTIONFILTER)))
                filters.push_back(filter);

    for (const PlugInRecord& record : fRuntime.PlugIns().PlugIns())
    {
        // Plug-ins that are not in use add no actions.
        if (!record.IsInUse())
            continue;
        for (const ActionDefinition& definition : record.resources.actions)
        {
            Action action;
            action.id = definition.id;
            action.name = definition.name;
            action.component = definition.component;
            action.title.SetKey(definition.title.c_str());
            action.menu = definition.menu;
            PMString menu(definition.menu.c_str());
            // Filters run in service order on the same variables, so a later filter sees the
            // component, ID and title an earlier one left.
            for (IActionFilter* filter : filters)
                filter->FilterAction(&action.component, &action.id, &action.title, &menu);
            fActions.push_back(action);
        }
    }
    // Balances the references QueryInterface gave when the filters were gathered.
    for (IActionFilter* filter : filters)
        filter->Release();
}

const std::vector<ActionManager::Action>& ActionManager::Actions()
{
    if (!fBuilt)
        Build();
    return fActions;
}

// The first match in table order wins, by number or by exact name. An action without a name can be
// found by number alone. The pointer goes into fActions and stays good because the table does not
// change once built.
const ActionManager::Action* ActionManager::Find(const std::string& idOrName)
{
    uint32 number = 0;
    const bool isNumber = ParseNumber(idOrName, number);
    for (const Action& action : Actions())
        if ((isNumber && action.id.Get() == number) || (!action.name.empty() && action.name == idOrName))
            return &action;
    return nullptr;
}

// A failed creation is cached as null too, so it is not tried again until ReleaseComponents
// empties the map.
IActionComponent* ActionManager::ComponentOf(ClassID component)
{
    const auto found = fComponents.find(component);
    if (found != fComponents.end())
        return found->second;
    auto* object = static_cast<IActionComponent*>(::CreateObject(component, IID_IACTIONCOMPONENT));
    fComponents[component] = object;
    return object;
}

std::vector<ActionManager::State> ActionManager::UpdateStates()
{
    const std::vector<Action>& actions = Actions();
    std::vector<State> states(actions.size());
    // Starting from the registered titles leaves an action whose component cannot be created with
    // its title and state 0, which shows as disabled.
    for (size_t i = 0; i < actions.size(); ++i)
        states[i].title = actions[i].title;
    // Distinct components in order of first appearance, so that each is asked once for its whole
    // group of actions.
    std::vector<ClassID> components;
    for (const Action& action : actions)
        if (std::find(components.begin(), components.end(), action.component) == components.end())
            components.push_back(action.component);
    IActiveContext* context = fRuntime.Session()->GetActiveContext();
    for (const ClassID component : components)
    {
        IActionComponent* object = ComponentOf(component);
        if (!object)
            continue;
        HostActionStateList list;
        // Maps list positions back to table positions. If actions 0 and 2 share a component,
        // places is {0, 2}, and what the component sets on entry 1 lands in states[2].
        std::vector<size_t> places;
        for (size_t i = 0; i < actions.size(); ++i)
            if (actions[i].component == component)
            {
                list.fEntries.push_back({actions[i].id, 0, actions[i].title});
                places.push_back(i);
            }
        object->UpdateActionStates(context, &list, GSysPoint(), nil);
        for (size_t k = 0; k < places.size(); ++k)
        {
            states[places[k]].state = list.fEntries[k].state;
            states[places[k]].title = list.fEntries[k].title;
        }
    }
    return states;
}

void ActionManager::PrintMenus()
{
    const std::vector<Action>& actions = Actions();
    const std::vector<State> states = UpdateStates();
    HostUI& ui = fRuntime.UI();
    // Menus print in the order their first action appears in the table, and actions in table order
    // within them.
    std::vector<std::string> menus;
    for (const Action& action : actions)
        if (std::find(menus.begin(), menus.end(), action.menu) == menus.end())
            menus.push_back(action.menu);
    if (menus.empty())
        ui.Print("menus: none");
    for (const std::string& menu : menus)
    {
        ui.Print("menu " + menu);
        for (size_t i = 0; i < actions.size(); ++i)
            if (actions[i].menu == menu)
                ui.Print(std::string("  ") + ((states[i].state & kEnabledAction) ? "[enabled]  " : "[disabled] ") +
                         "\"" + HostUI::Shown(states[i].title) + "\" " + IDText(actions[i].id.Get()) +
                         (actions[i].name.empty() ? std::string() : " " + actions[i].name));
    }
}

bool ActionManager::Invoke(const std::string& idOrName, std::string& problem)
{
    const Action* action = Find(idOrName);
    if (!action)
    {
        problem = "no action \"" + idOrName + "\"";
        return false;
    }
    // The pointer's offset in fActions is the action's index, and the same index holds its state.
    // This works because Find returns a pointer into that vector.
    const size_t index = static_cast<size_t>(action - fActions.data());
    // States are refreshed on each call, so the check follows what the component says now and not
    // an earlier listing.
    const std::vector<State> states = UpdateStates();
    if (!(states[index].state & kEnabledAction))
    {
        problem = "the action \"" + HostUI::Shown(states[index].title) + "\" is disabled";
        return false;
    }
    IActionComponent* component = ComponentOf(action->component);
    if (!component)
    {
        problem = "the action's component " + IDText(action->component.Get()) + " cannot be made";
        return false;
    }
    // Printed before the action runs, so whatever the action prints follows it in the transcript.
    fRuntime.UI().Print("action \"" + HostUI::Shown(states[index].title) + "\" " + IDText(action->id.Get()));
    component->DoAction(fRuntime.Session()->GetActiveContext(), action->id, GSysPoint(), nil);
    return true;
}
} // namespace Host
