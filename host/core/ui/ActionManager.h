#pragma once
#include <map>
#include <string>
#include <vector>

#include "IDType.h"
#include "PMString.h"

class IActionComponent;

namespace Host
{
class Runtime;

// The actions of the loaded plug-ins' resources, each owned by a component class (after the
// action filters had their say), shown in menus and invoked by ID.
class ActionManager
{
public:
    struct Action
    {
        ActionID id;
        std::string name;
        ClassID component;
        PMString title; // the registered title, a key the host translates when shown
        std::string menu;
    };
    struct State
    {
        int16 state = 0;
        PMString title;
    };

    explicit ActionManager(Runtime& runtime) : fRuntime(runtime) {}
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Built on first use, after the plug-ins loaded.
    const std::vector<Action>& Actions();
    // By hexadecimal or decimal ID, or by the name the resources give; nil when unknown.
    const Action* Find(const std::string& idOrName);
    // Every action's state and title, as its component sets them from state 0 and the
    // registered title, in table order.
    std::vector<State> UpdateStates();
    // Prints each menu path with its actions, their states and shown titles.
    void PrintMenus();
    // Updates the states, then runs the action when it is enabled. False with the reason
    // when it is unknown, has no component or is disabled.
    bool Invoke(const std::string& idOrName, std::string& problem);

    void ReleaseComponents();

private:
    void Build();
    IActionComponent* ComponentOf(ClassID component);

    Runtime& fRuntime;
    bool fBuilt = false;
    std::vector<Action> fActions;
    std::map<ClassID, IActionComponent*> fComponents;
};
} // namespace Host
