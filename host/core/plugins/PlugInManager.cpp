/*
 * Gathers plug-ins into one ordered list and carries each from discovery to closing. AddFolder and
 * AddInProcess both end in Add, which checks the resource file, registers the implementations and
 * applies the resources before the record joins the list. LoadAll, UnloadAll and CloseLibraries
 * then walk that list, the last two backwards, and flags in the records keep a repeated call from
 * loading or unloading a plug-in twice. The destructor closes the libraries but calls no Unload,
 * so UnloadAll has to run before it.
 */
#include "plugins/PlugInManager.h"

#include <algorithm>
#include <filesystem>

#include <dlfcn.h>

#include "HostIDs.h"
#include "HostRuntime.h"
#include "objects/IDText.h"
#include "objects/ObjectModel.h"
#include "resources/StringTables.h"

namespace Host
{
namespace
{
constexpr const char* kLibrarySuffix = ".so";
constexpr const char* kResourceSuffix = ".resources.json";
} // namespace

PlugInManager::~PlugInManager()
{
    CloseLibraries();
}

int32 PlugInManager::AddFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    // The error_code overloads turn a file-system failure into a plain false or an ended loop
    // instead of an exception.
    std::error_code error;
    if (!fs::is_directory(folder, error))
    {
        fRuntime.Report("plug-ins folder \"" + folder + "\" does not exist");
        return 0;
    }
    std::vector<std::string> stems;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        const std::string file = it->path().filename().string();
        const size_t suffix = std::char_traits<char>::length(kLibrarySuffix);
        // A file named just ".so" has no stem and is left out. "Draw.so" has 7 characters, so the
        // last 3 are compared from position 4 and the stem is "Draw".
        if (file.size() > suffix && file.compare(file.size() - suffix, suffix, kLibrarySuffix) == 0 &&
            it->is_regular_file(error))
            stems.push_back(file.substr(0, file.size() - suffix));
    }
    // A directory is listed in no particular order; sorting fixes the order of registration, and
    // with it that of Load and Unload, from run to run.
    std::sort(stems.begin(), stems.end());
    int32 added = 0;
    for (const std::string& stem : stems)
    {
        const std::string library = (fs::path(folder) / (stem + kLibrarySuffix)).string();
        const std::string label = "plug-in library \"" + library + "\"";
        // RTLD_NOW makes an unresolved function fail here, where it can be reported, and not at
        // its first call. RTLD_LOCAL keeps the symbols of one library from satisfying those of the
        // next, as each exports a GetPlugIn.
        void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
        {
            const char* reason = ::dlerror();
            fRuntime.Report(label + " does not load: " + (reason ? reason : "unknown reason") + "; skipped");
            continue;
        }
        ::dlerror();
        void* symbol = ::dlsym(handle, "GetPlugIn");
        if (!symbol)
        {
            fRuntime.Report(label + " has no GetPlugIn; skipped");
            ::dlclose(handle);
            continue;
        }
        auto getPlugIn = reinterpret_cast<GetPlugInFunction>(symbol);
        PlugIn* plugIn = getPlugIn();
        if (!plugIn)
        {
            fRuntime.Report(label + ": GetPlugIn gave no plug-in; skipped");
            ::dlclose(handle);
            continue;
        }
        PlugInRecord record;
        record.libraryPath = library;
        record.folder = folder;
        record.handle = handle;
        record.plugIn = plugIn;
        // The library is closed only after Add has returned false, by which time Add has withdrawn
        // whatever the plug-in registered.
        if (Add(std::move(record), (fs::path(folder) / (stem + kResourceSuffix)).string(), label))
            ++added;
        else
            ::dlclose(handle);
    }
    return added;
}

bool PlugInManager::AddInProcess(PlugIn* plugIn, const std::string& resourceFile, const std::string& folder)
{
    if (!plugIn)
        return false;
    // The handle stays null, which tells CloseLibraries that there is no library to close.
    PlugInRecord record;
    record.folder = folder;
    record.plugIn = plugIn;
    return Add(std::move(record), resourceFile, "plug-in " + IDText(plugIn->GetPluginID().Get()));
}

bool PlugInManager::Add(PlugInRecord record, const std::string& resourceFile, const std::string& label)
{
    std::string problem;
    if (!ReadResourceFile(resourceFile, record.resources, problem))
    {
        fRuntime.Report(label + ": " + problem + "; skipped");
        return false;
    }
    record.id = record.plugIn->GetPluginID();
    // Everything in the file is applied under the plug-in's ID, so a file copied from another
    // plug-in has to be caught before anything is registered.
    if (record.resources.id != record.id)
    {
        fRuntime.Report(label + ": its resource file is for plug-in " + IDText(record.resources.id.Get()) +
                        ", the library is plug-in " + IDText(record.id.Get()) + "; skipped");
        return false;
    }
    // The host's own ID counts as taken too, though no record carries it.
    if (Find(record.id) || record.id == kHostPluginID)
    {
        fRuntime.Report(label + ": plug-in " + IDText(record.id.Get()) + " is loaded already; skipped");
        return false;
    }
    record.name.SetCString(record.resources.name.c_str());
    record.version.SetCString(record.resources.version.c_str());
    // Registration comes before ApplyResources, so a plug-in that fails here leaves no classes,
    // add-ins or string tables to undo. ForgetPlugIn clears what was registered up to the failure.
    if (!record.plugIn->RegisterImplementations(fRuntime.Session()))
    {
        fRuntime.Report(label + ": its implementations could not be registered; skipped");
        fRuntime.Objects().ForgetPlugIn(record.id);
        return false;
    }
    ApplyResources(record, label);
    fPlugIns.push_back(std::move(record));
    return true;
}

// A class or add-in that the model refuses is reported and passed over; the others are still
// applied and the plug-in is still added. Classes go first, so an add-in can target a class of the
// same file.
void PlugInManager::ApplyResources(const PlugInRecord& record, const std::string& label)
{
    ObjectModel& model = fRuntime.Objects();
    for (const ClassDefinition& definition : record.resources.classes)
    {
        std::string problem;
        if (!model.DefineClass(definition, &problem))
            fRuntime.Report(label + ": " + problem);
    }
    for (const AddIn& addIn : record.resources.addIns)
    {
        std::string problem;
        if (!model.AddInterfaces(addIn.target, record.id, addIn.interfaces, &problem))
            fRuntime.Report(label + ": " + problem);
    }
    for (const auto& [language, table] : record.resources.strings)
        StringTables::AddTable(record.id, language, table);
}

void PlugInManager::LoadAll()
{
    for (PlugInRecord& record : fPlugIns)
    {
        // Skipping settled records lets LoadAll be called again after further plug-ins were added.
        if (record.loaded || record.declined)
            continue;
        if (record.plugIn->Load(fRuntime.Session()))
        {
            record.loaded = true;
            continue;
        }
        // The record stays in the list and its library stays open until CloseLibraries, so Find
        // still returns it and its ID stays taken.
        record.declined = true;
        fRuntime.Objects().ForgetPlugIn(record.id);
        StringTables::RemoveTables(record.id);
    }
}

void PlugInManager::UnloadAll()
{
    for (auto it = fPlugIns.rbegin(); it != fPlugIns.rend(); ++it)
    {
        // A declined plug-in never had loaded set, so it gets no Unload.
        if (!it->loaded || it->unloaded)
            continue;
        it->plugIn->Unload();
        it->unloaded = true;
    }
}

void PlugInManager::CloseLibraries()
{
    for (auto it = fPlugIns.rbegin(); it != fPlugIns.rend(); ++it)
    {
        StringTables::RemoveTables(it->id);
        // The plug-in object came from the library, so the pointer must not outlast dlclose.
        it->plugIn = nullptr;
        if (it->handle)
            ::dlclose(it->handle);
        it->handle = nullptr;
    }
    // With the list empty, the destructor's call after an explicit one finds nothing to close.
    fPlugIns.clear();
}

// The pointer leads into the vector, so it holds only until the next plug-in is added or the
// libraries are closed.
const PlugInRecord* PlugInManager::Find(PluginID id) const
{
    for (const PlugInRecord& record : fPlugIns)
        if (record.id == id)
            return &record;
    return nullptr;
}

std::vector<PluginID> PlugInManager::LoadedIDs() const
{
    std::vector<PluginID> ids;
    // Being in use does not depend on the loaded flag: a plug-in that was added but not yet asked
    // to Load is listed as well.
    for (const PlugInRecord& record : fPlugIns)
        if (record.IsInUse())
            ids.push_back(record.id);
    return ids;
}

// Looks up the plug-in, then the table, then the code; when one of them is missing, key is left
// untouched. The text found is a string key, hence marked translatable.
bool PlugInManager::FindErrorString(PluginID plugin, RsrcID table, ErrorCode code, PMString& key) const
{
    const PlugInRecord* record = Find(plugin);
    if (!record)
        return false;
    const auto tableIt = record->resources.errorTables.find(table);
    if (tableIt == record->resources.errorTables.end())
        return false;
    const auto entry = tableIt->second.find(code);
    if (entry == tableIt->second.end())
        return false;
    key.SetCString(entry->second.c_str());
    key.SetTranslatable(kTrue);
    return true;
}
} // namespace Host
