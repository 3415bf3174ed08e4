#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IDFile.h"
#include "PMString.h"

class ISession;

namespace Host
{
class Boss;
class CommandEngine;
class Database;
class DocumentManager;
class HostUI;
class IdleLoop;
class LazyNotifications;
class LinkResourceHandlers;
class ObjectModel;
class PlugInManager;
class ServiceRegistry;

struct RuntimeOptions
{
    // Where the session workspace is restored from at start and saved to at quit; empty: a fresh
    // workspace that is not saved.
    IDFile workspaceFile;
    // The host's settings (the PDF export styles file); empty: the settings the host comes with.
    std::string settingsFolder;
    PMString applicationName{"Veltro Headless Host"};
    PMString versionText{"21.2"};
    PMString buildText{"stand-in"};
    int32 majorVersion = 21;
    int32 minorVersion = 2;
    int16 featureLevel = 5;
    // The fonts the documents' font lookup knows (see fonts/HostFonts.txt); empty: none.
    IDFile fontsFile{std::string(VELTRO_HOST_FONTS_FILE)};
    // The local user (session user preferences, 42025): name and UI colour index.
    PMString userName{"Headless User"};
    int32 userColorIndex = 0;
    // The host's own messages (a library that does not load, a damaged file ...); standard
    // error when not set.
    std::function<void(const std::string&)> messageSink;
};

// One run of the host: the object model, the session with its application, utilities object
// and session workspace, documents, commands, notifications, services, idle tasks and the
// plug-ins. One runtime at a time.
class Runtime
{
public:
    // Nullptr when a runtime is running already.
    static Runtime* Start(const RuntimeOptions& options = RuntimeOptions());
    // Quits when that was not done and ends the runtime.
    static void Stop();
    static Runtime* Current();

    // The steps of a run, in this order: AddPlugInFolder (or AddInProcessPlugIn), LoadPlugIns,
    // RestoreWorkspace, StartServices; then the session; then Quit.
    int32 AddPlugInFolder(const std::string& folder);
    void LoadPlugIns();
    // True when the session may go on: the workspace file was restored, is not there yet, or
    // was a damaged workspace and is set aside (see SetAsideDamaged) for a fresh one. False
    // when the path names anything else (a document, a foreign file, a folder, a device, a
    // FIFO, a link, a file that cannot be read): it is left as it is, the message says why,
    // and no workspace is saved at quit.
    bool RestoreWorkspace();
    void StartServices();
    // Shutdown services (reverse order), closes the documents, saves the session workspace,
    // unloads the plug-ins (reverse load order).
    void Quit();
    bool HasQuit() const { return fQuit; }

    bool SaveWorkspace(std::string& problem);
    void Report(const std::string& message);

    ObjectModel& Objects() { return *fObjects; }
    CommandEngine& Commands() { return *fCommands; }
    LazyNotifications& Lazy() { return *fLazy; }
    IdleLoop& Idle() { return *fIdle; }
    LinkResourceHandlers& LinkHandlers() { return *fLinkHandlers; }
    ServiceRegistry& Services() { return *fServices; }
    PlugInManager& PlugIns() { return *fPlugIns; }
    DocumentManager& Documents() { return *fDocuments; }
    HostUI& UI() { return *fUI; }
    const RuntimeOptions& Options() const { return fOptions; }
    // The settings folder of the options, else the host's own.
    std::string SettingsFolder() const;

    Boss* SessionBoss() const { return fSession; }
    Boss* ApplicationBoss() const { return fApplication; }
    Boss* UtilsObject() const { return fUtils; }
    Database* Workspace() const { return fWorkspace; }
    ISession* Session() const { return fSessionInterface; }
    uint32& SessionFlagWord() { return fSessionFlags; }
    bool IsShuttingDown() const { return fShuttingDown; }
    bool IsApplicationSuspended() const { return fSuspended; }
    // Broadcasts suspend (257) or resume (258) on the application's subject.
    void SetApplicationSuspended(bool suspended);

    // A closed database stays allocated until the runtime ends, so that stale pointers to it
    // are still told apart from open ones.
    void Retire(Database* database);

private:
    explicit Runtime(const RuntimeOptions& options);
    ~Runtime();
    void Build();
    void Destroy();

    RuntimeOptions fOptions;
    std::unique_ptr<ObjectModel> fObjects;
    std::unique_ptr<LazyNotifications> fLazy;
    std::unique_ptr<CommandEngine> fCommands;
    std::unique_ptr<IdleLoop> fIdle;
    std::unique_ptr<LinkResourceHandlers> fLinkHandlers;
    std::unique_ptr<ServiceRegistry> fServices;
    std::unique_ptr<PlugInManager> fPlugIns;
    std::unique_ptr<DocumentManager> fDocuments;
    std::unique_ptr<HostUI> fUI;
    Boss* fSession = nullptr;
    Boss* fApplication = nullptr;
    Boss* fUtils = nullptr;
    Database* fWorkspace = nullptr;
    ISession* fSessionInterface = nullptr;
    std::vector<std::unique_ptr<Database>> fRetired;
    uint32 fSessionFlags = 0;
    bool fServicesStarted = false;
    bool fQuit = false;
    bool fShuttingDown = false;
    bool fSuspended = false;
};
} // namespace Host
