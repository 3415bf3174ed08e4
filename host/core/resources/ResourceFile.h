#pragma once
#include <map>
#include <string>
#include <vector>

#include "objects/ObjectModel.h"
#include "resources/StringTables.h"

namespace Host
{
struct AddIn
{
    ClassID target;
    std::vector<InterfaceBinding> interfaces;
};

// An action: its ID, the component class that owns it, its title (a string key) and the
// menu path it is shown under.
struct ActionDefinition
{
    ActionID id;
    std::string name;
    ClassID component;
    std::string title;
    std::string menu;
};

// What a plug-in's resource file holds.
struct PlugInResources
{
    PluginID id;
    std::string name;
    std::string version;
    std::vector<ClassDefinition> classes;
    std::vector<AddIn> addIns;
    std::map<std::string, StringTables::Table> strings;             // by language
    std::map<RsrcID, std::map<ErrorCode, std::string>> errorTables; // code -> string key
    std::vector<ActionDefinition> actions;
    // The implementations whose persistent data are the plug-in's preferences ("print prefs").
    std::vector<ImplementationID> preferences;
};

// Reads a resource file (JSON):
//   { "format": 1,
//     "plugin": { "id": "0x139900", "name": "Veltro", "version": "4.0.1" },
//     "classes": [ { "id": ..., "name": "...", "parent": ..., "interfaces":
//                    [ { "interface": ..., "implementation": ... } ] } ],
//     "addIns": [ { "class": ..., "interfaces": [ ... ] } ],
//     "strings": { "en_US": { "key": "text" } },
//     "errorStringTables": [ { "id": 21020, "entries": [ { "code": ..., "key": "..." } ] } ],
//     "actions": [ { "id": ..., "name": "...", "component": ..., "title": "key", "menu": "Main:&File" } ],
//     "preferences": [ implementation IDs ] }
// An ID is a number, a text with a decimal or "0x" number, or a host symbol of the ID's kind.
// False with the reason (path and place) when the file is missing or malformed.
bool ReadResourceFile(const std::string& path, PlugInResources& resources, std::string& problem);
bool ParseResources(const std::string& text, PlugInResources& resources, std::string& problem);
} // namespace Host
