#pragma once
#include <string>
#include <vector>

#include "PMString.h"
#include "PlugIn.h"
#include "resources/ResourceFile.h"

namespace Host
{
class Runtime;

struct PlugInRecord
{
    std::string libraryPath; // empty for a plug-in linked into the program
    std::string folder;      // the plug-ins folder it came from
    void* handle = nullptr;
    PlugIn* plugIn = nullptr;
    PluginID id;
    PMString name;
    PMString version;
    PlugInResources resources;
    bool loaded = false;   // Load answered true
    bool declined = false; // Load answered false: the host does not use it
    bool unloaded = false;

    bool IsInUse() const { return !declined && !unloaded; }
};

// The plug-ins of the run: libraries opened from a folder (or plug-ins linked in), their
// registrations, resources, Load and Unload.
class PlugInManager
{
public:
    explicit PlugInManager(Runtime& runtime) : fRuntime(runtime) {}
    ~PlugInManager();
    PlugInManager(const PlugInManager&) = delete;
    PlugInManager& operator=(const PlugInManager&) = delete;

    // Every library "<name>.so" of the folder with its "<name>.resources.json" beside it, in
    // name order: opened, asked for GetPlugIn, its resource file read, its implementations
    // registered and its classes, add-ins and tables applied. A library that fails any step is
    // reported and skipped. Returns the number added.
    int32 AddFolder(const std::string& folder);
    // A plug-in object of the program itself, with its resource file; the folder stands for
    // the library's.
    bool AddInProcess(PlugIn* plugIn, const std::string& resourceFile, const std::string& folder);

    // Load of each added plug-in, in order. A plug-in that declines is dropped from the object
    // model.
    void LoadAll();
    // Unload of each loaded plug-in, last loaded first.
    void UnloadAll();
    // Closes the libraries (after every object of theirs is gone).
    void CloseLibraries();

    const std::vector<PlugInRecord>& PlugIns() const { return fPlugIns; }
    const PlugInRecord* Find(PluginID id) const;
    std::vector<PluginID> LoadedIDs() const;
    bool FindErrorString(PluginID plugin, RsrcID table, ErrorCode code, PMString& key) const;

private:
    bool Add(PlugInRecord record, const std::string& resourceFile, const std::string& label);
    void ApplyResources(const PlugInRecord& record, const std::string& label);

    Runtime& fRuntime;
    std::vector<PlugInRecord> fPlugIns;
};
} // namespace Host
