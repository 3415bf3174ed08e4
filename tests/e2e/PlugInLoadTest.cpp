/*
 * Loads the built core library into a running host the way a user's plug-ins folder would, and
 * checks what it registers, logs and does on suspend, resume and quit. Tests mostly run in one
 * order: fill a folder, start the host, AddPlugInFolder, LoadPlugIns and, where services matter,
 * StartServices. Results are read from the host's registries, from the messages its sink collects
 * in fMessages, from captured debug output and from the call log of the probes. Two tests go round
 * the folder scan and look at the library file directly.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ErrorUtils.h"
#include "HostRuntime.h"
#include "IApplication.h"
#include "IK2ServiceProvider.h"
#include "IK2ServiceRegistry.h"
#include "IPlugInList.h"
#include "IObserver.h"
#include "ISession.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "PlugInProbes.h"
#include "model/VeltroID.h"
#include "objects/Boss.h"
#include "objects/ObjectModel.h"
#include "plugins/PlugInManager.h"
#include "services/ServiceRegistry.h"
#include "support/DebugCapture.h"

namespace
{
namespace fs = std::filesystem;

// The resource file shares the library's stem: Veltro.so goes with Veltro.resources.json. The
// rejected cases further down keep that pairing for Broken and Platform.
const std::string kLibrary = std::string(VELTRO_PLUGINS_DIR) + "/Veltro.so";
const std::string kResources = std::string(VELTRO_PLUGINS_DIR) + "/Veltro.resources.json";

// A plug-ins folder of its own for each test, holding the core library the build made.
class PlugInLoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log is one static vector for the whole process, so entries of an earlier test would
        // still be in it.
        Probes::Log().clear();
        // Process ID and test name together keep test processes that run side by side out of each
        // other's folders.
        fFolder =
            fs::temp_directory_path() / ("veltro-plugins-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder of this name, and create_symlink fails
        // where the link already exists.
        fs::remove_all(fFolder);
        fs::create_directories(fFolder);
    }
    void TearDown() override
    {
        // The host stops first because the library and resources it uses lie in the folder removed
        // next. Tests that started no host, or stopped it themselves, come through here too, so
        // Stop has to accept having nothing to stop.
        Host::Runtime::Stop();
        std::error_code error;
        // The overload with an error code reports a failed removal there and does not throw out of
        // TearDown.
        fs::remove_all(fFolder, error);
    }

    fs::path MakeFolder(const std::string& name)
    {
        const fs::path folder = fFolder / name;
        fs::create_directories(folder);
        return folder;
    }
    static void AddCore(const fs::path& folder, bool withBackEnd)
    {
        // Only a link to the library is made, yet the core is expected to look for its resources
        // beside the link: the missing back end is reported with this folder's path, not with that
        // of the build.
        fs::create_symlink(kLibrary, folder / "Veltro.so");
        fs::copy_file(kResources, folder / "Veltro.resources.json");
        if (withBackEnd)
        {
            // This is the place where the core looks for its back end while loading. Without it
            // the plug-in still loads but logs a line.
            fs::create_directories(folder / "Veltro Resources");
            fs::create_directory_symlink(VELTRO_OSTREL_HOME, folder / "Veltro Resources" / "ostrel");
        }
    }
    void StartHost(bool withProbes)
    {
        Host::RuntimeOptions options;
        // The sink keeps a pointer to the fixture, so the host must not outlive the test; TearDown
        // sees to that.
        options.messageSink = [this](const std::string& message) { fMessages.push_back(message); };
        fRuntime = Host::Runtime::Start(options);
        ASSERT_NE(fRuntime, nullptr);
        // Probes go in before LoadPlugIns, since the core takes hold of the session's processor
        // during its load.
        if (withProbes)
            Probes::Install(fRuntime->Objects());
    }
    int32 ApplicationObservers()
    {
        InterfacePtr<IApplication> application(GetExecutionContextSession()->QueryApplication());
        InterfacePtr<ISubject> subject(application, IID_ISUBJECT);
        return subject->CountObservers(IID_IAPPLICATIONSTATEPROTOCOL);
    }

    fs::path fFolder;
    Host::Runtime* fRuntime = nullptr;
    std::vector<std::string> fMessages;
};

TEST_F(PlugInLoad, TheCoreLibraryRegistersItsTableAndServesItsServices)
{
    const fs::path folder = MakeFolder("plug-ins");
    AddCore(folder, true);
    StartHost(false);
    // Created after the host has started, so that only output from adding, loading and starting
    // the core counts against the test.
    DebugCapture output;
    // The result is the number of plug-ins accepted from the folder. If it is not 1, the host's
    // first message tells why.
    ASSERT_EQ(fRuntime->AddPlugInFolder(folder.string()), 1) << (fMessages.empty() ? "" : fMessages[0]);
    fRuntime->LoadPlugIns();
    fRuntime->StartServices();
    EXPECT_TRUE(output.Lines().empty()) << output.All();
    EXPECT_TRUE(fMessages.empty());

    const Host::PlugInRecord* record = fRuntime->PlugIns().Find(kVeltroPluginID);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->loaded);
    EXPECT_EQ(record->version.GetUTF8String(), "4.0.1");
    Host::ObjectModel& model = fRuntime->Objects();
    // Both totals are exact: adding or removing an implementation in the core means changing them
    // here as well.
    EXPECT_EQ(model.CountImplementations(kVeltroPluginID), 35);
    EXPECT_EQ(model.CountPersistentImplementations(kVeltroPluginID), 4);
    // The total alone would miss one implementation replaced by another, so a few are looked up by
    // ID.
    for (const ImplementationID id :
         {kVeltroStartupServiceImpl, kVTErrorStringServiceImpl, kVTAppResumeObserverImpl,
          kVTPersistSessionManagerImpl, kVeltroPersistPrefsImpl})
        EXPECT_NE(model.FindImplementation(id), nullptr) << id.Get();
    EXPECT_EQ(model.ResolveImplementation(kApplicationBoss, IID_IVTAPPRESUMEOBSERVER),
              kVTAppResumeObserverImpl);

    InterfacePtr<IK2ServiceRegistry> services(GetExecutionContextSession(), IID_IK2SERVICEREGISTRY);
    ASSERT_EQ(services->GetServiceProviderCount(kStartupShutdownService), 1);
    EXPECT_EQ(services->GetNthServiceProviderID(kStartupShutdownService, 0), kVeltroStartupServiceBoss);
    EXPECT_EQ(services->GetServiceProviderCount(kErrorStringService), 1);
    EXPECT_TRUE(InterfacePtr<IK2ServiceProvider>(
        services->QueryServiceProviderByClassID(kErrorStringService, kVTErrorStringServiceBoss)));
    // The number is built from the core's own prefix but names no service, so the registry has to
    // answer with a count of zero.
    EXPECT_EQ(services->GetServiceProviderCount(ServiceID(kVeltroPrefix + 0x03)), 0)
        << "another kind's number";
    // Interfaces are let go by hand once used; as locals they would otherwise be held until after
    // Quit at the end of the test.
    services.reset();

    InterfacePtr<IPlugInList> plugIns(GetExecutionContextSession(), IID_IPLUGINLIST);
    ASSERT_TRUE(plugIns->GetPluginVersionString(kVeltroPluginID));
    EXPECT_EQ(plugIns->GetPluginVersionString(kVeltroPluginID)->GetUTF8String(), "4.0.1");
    EXPECT_EQ(plugIns->GetPluginVersionString(PluginID(0x13ED00)), nullptr) << "a plug-in that is not there";
    plugIns.reset();

    // The start-up service attached the application observer; shutdown detaches it.
    EXPECT_EQ(ApplicationObservers(), 1);
    InterfacePtr<IApplication> application(GetExecutionContextSession()->QueryApplication());
    InterfacePtr<IObserver> observer(application, IID_IVTAPPRESUMEOBSERVER);
    ASSERT_TRUE(observer);
    EXPECT_EQ(observer->GetAttachIID(), IID_IVTAPPRESUMEOBSERVER);
    // StartServices has already attached this observer. Attaching again must leave the count at 1,
    // or one detach at shutdown would not bring it to 0.
    observer->AutoAttach();
    EXPECT_EQ(ApplicationObservers(), 1) << "attached once";
    observer.reset();
    application.reset();
    fRuntime->Quit();
    // The application can still be queried here because Quit leaves the runtime in place until
    // TearDown stops it.
    EXPECT_EQ(ApplicationObservers(), 0);
}

TEST_F(PlugInLoad, TheLibraryExportsOnlyGetPlugIn)
{
    // Error output is merged into the list, so that a complaint from nm shows up among the
    // symbols.
    FILE* pipe = ::popen(("nm -D --defined-only '" + kLibrary + "' 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> symbols;
    char line[512];
    while (std::fgets(line, sizeof line, pipe))
    {
        std::string text(line);
        const size_t last = text.find_last_of(' ');
        // For "0000000000001139 T GetPlugIn" and a newline, last is 18 and the final character of
        // the name is at 27, so 27 - 18 = 9 characters are taken from 19 on. Without a space, last
        // is npos, last + 1 wraps to 0 and the whole line is kept.
        symbols.push_back(text.substr(last + 1, text.find_last_not_of("\r\n") - last));
    }
    ASSERT_EQ(::pclose(pipe), 0);
    EXPECT_EQ(symbols, (std::vector<std::string>{"GetPlugIn"}));
}

TEST_F(PlugInLoad, AMissingBackEndFolderIsLoggedOnceWithItsPath)
{
    const fs::path folder = MakeFolder("plug-ins");
    AddCore(folder, false);
    StartHost(false);
    DebugCapture output;
    ASSERT_EQ(fRuntime->AddPlugInFolder(folder.string()), 1);
    fRuntime->LoadPlugIns();
    // Comparing the whole list proves that the line came once and alone. Services are not started,
    // so it stems from the load itself.
    EXPECT_EQ(output.Lines(), (std::vector<std::string>{"Veltro 4.0.1: Couldn't find Ostrel (" +
                                                        folder.string() + "/Veltro Resources/ostrel)."}));
    EXPECT_TRUE(fRuntime->PlugIns().Find(kVeltroPluginID)->loaded);
}

TEST_F(PlugInLoad, LoadHoldsTheSessionsProcessorAndUnloadCancelsAndReleasesIt)
{
    const fs::path folder = MakeFolder("plug-ins");
    AddCore(folder, true);
    StartHost(true);
    ASSERT_EQ(fRuntime->AddPlugInFolder(folder.string()), 1);
    // Taken after the folder is added, so the difference measured below is due to LoadPlugIns
    // alone.
    const int32 before = fRuntime->SessionBoss()->GetRefCount();
    fRuntime->LoadPlugIns();
    EXPECT_EQ(fRuntime->SessionBoss()->GetRefCount(), before + 1) << "the plug-in keeps the processor";
    EXPECT_TRUE(Probes::Log().empty());
    fRuntime->Quit();
    // The probe writes "(all)" when it is given a null database, so this is one cancel across all
    // databases.
    EXPECT_EQ(Probes::Log(), (std::vector<std::string>{"CancelStateUpdates(all)"}));
    EXPECT_EQ(fRuntime->SessionBoss()->GetRefCount(), before) << "and lets it go at unload";
}

TEST_F(PlugInLoad, SuspendReachesTheServicesAndResumeFirstResetsTheLinkStatusWork)
{
    const fs::path folder = MakeFolder("plug-ins");
    AddCore(folder, true);
    StartHost(true);
    ASSERT_EQ(fRuntime->AddPlugInFolder(folder.string()), 1);
    fRuntime->LoadPlugIns();
    fRuntime->StartServices();

    fRuntime->SetApplicationSuspended(true);
    EXPECT_EQ(Probes::Log(), (std::vector<std::string>{"Broadcast 257"}));
    Probes::Log().clear();
    fRuntime->SetApplicationSuspended(false);
    // The order matters: queued updates and back-off are dropped before the services hear of the
    // resume.
    EXPECT_EQ(Probes::Log(),
              (std::vector<std::string>{"CancelStateUpdates(all)", "ClearBackOff(all)", "Broadcast 258"}));
    Probes::Log().clear();
    InterfacePtr<IApplication> application(GetExecutionContextSession()->QueryApplication());
    // The observer has to check both message and protocol. This call has the right protocol with a
    // foreign message, the next one the resume message under a foreign protocol.
    InterfacePtr<ISubject>(application, IID_ISUBJECT)
        ->Change(ClassID(3597), IID_IAPPLICATIONSTATEPROTOCOL, nil);
    InterfacePtr<ISubject>(application, IID_ISUBJECT)->Change(kResumeMessage, PMIID(0x7D0F00), nil);
    EXPECT_TRUE(Probes::Log().empty()) << "other changes and protocols are ignored";
}

TEST_F(PlugInLoad, TheCoresErrorCodesHaveTheirTexts)
{
    const fs::path folder = MakeFolder("plug-ins");
    AddCore(folder, true);
    StartHost(false);
    ASSERT_EQ(fRuntime->AddPlugInFolder(folder.string()), 1);
    fRuntime->LoadPlugIns();
    fRuntime->StartServices();
    PMString text = ErrorUtils::PMGetErrorString(kVTNotLoggedInError);
    // What comes back is a string key; Translate then replaces it in place with the readable text.
    EXPECT_EQ(text.GetUTF8String(), "1399eNLI");
    EXPECT_TRUE(text.Translate());
    EXPECT_EQ(text.GetUTF8String(), "You are not logged in to the remote service.");
    EXPECT_TRUE(ErrorUtils::PMGetErrorString(kVeltroPrefix + 0x03).IsEmpty())
        << "a code of the core without text";
    EXPECT_EQ(ErrorUtils::PMGetErrorString(kCancel).GetUTF8String(), "The operation was cancelled.");
}

TEST_F(PlugInLoad, LibrariesThatCannotServeAreReportedAndSkipped)
{
    // The name serves as folder name and as label in failures, and message is a fragment of the
    // expected report. A plain function pointer holds make, so the lambdas cannot capture and use
    // only constants and macros.
    struct Case
    {
        const char* name;
        void (*make)(const fs::path& folder);
        const char* message;
    };
    const Case cases[] = {
        {"no resource file", [](const fs::path& f) { fs::create_symlink(kLibrary, f / "Veltro.so"); },
         "cannot be opened"},
        {"malformed resource file",
         [](const fs::path& f)
         {
             fs::create_symlink(kLibrary, f / "Veltro.so");
             // The two closing braces are missing, which makes the parser fail before any field is
             // looked at.
             std::ofstream(f / "Veltro.resources.json") << "{ \"plugin\": { \"id\": \"0x139900\" ";
         },
         "is malformed: it is not valid JSON"},
        {"resource file without a version",
         [](const fs::path& f)
         {
             fs::create_symlink(kLibrary, f / "Veltro.so");
             std::ofstream(f / "Veltro.resources.json")
                 << R"({"plugin": {"id": "0x139900", "name": "Veltro"}})";
         },
         "\"version\" is missing"},
        {"resource file of another plug-in",
         [](const fs::path& f)
         {
             fs::create_symlink(kLibrary, f / "Veltro.so");
             // Well formed and complete, so the ID that differs from the library's own is the sole
             // reason to refuse it.
             std::ofstream(f / "Veltro.resources.json")
                 << R"({"plugin": {"id": "0x13ED00", "name": "Veltro", "version": "4.0.1"}})";
         },
         "is for plug-in 0x13ED00"},
        {"not a library",
         [](const fs::path& f)
         {
             std::ofstream(f / "Broken.so") << "not an ELF file";
             // A good resource file, so that the failure comes from loading the library.
             fs::copy_file(kResources, f / "Broken.resources.json");
         },
         "does not load"},
        {"no GetPlugIn",
         [](const fs::path& f)
         {
             // A genuine library that loads, so the search for the entry point is what fails.
             fs::create_symlink(VELTRO_PLATFORM_LIBRARY, f / "Platform.so");
             fs::copy_file(kResources, f / "Platform.resources.json");
         },
         "has no GetPlugIn"},
    };
    for (const Case& c : cases)
    {
        const fs::path folder = MakeFolder(c.name);
        c.make(folder);
        // Each case gets its own folder, an empty message list and a new host, so the single
        // message checked below belongs to it.
        fMessages.clear();
        StartHost(false);
        EXPECT_EQ(fRuntime->AddPlugInFolder(folder.string()), 0) << c.name;
        ASSERT_EQ(fMessages.size(), 1u) << c.name;
        EXPECT_NE(fMessages[0].find(c.message), std::string::npos) << c.name << ": " << fMessages[0];
        EXPECT_NE(fMessages[0].find("skipped"), std::string::npos) << fMessages[0];
        // A refused library must leave nothing registered behind.
        EXPECT_EQ(fRuntime->Objects().CountImplementations(kVeltroPluginID), 0) << c.name;
        Host::Runtime::Stop();
    }
}

TEST_F(PlugInLoad, TheBasesLoadFailsWithoutRegistrationAndSaysSo)
{
    StartHost(false);
    // Opened directly and not through the host, so nobody registers the plug-in before Load.
    // RTLD_NOW makes an unresolved function fail here and not at its first call.
    void* handle = ::dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << ::dlerror();
    auto getPlugIn = reinterpret_cast<GetPlugInFunction>(::dlsym(handle, "GetPlugIn"));
    ASSERT_NE(getPlugIn, nullptr);
    PlugIn* plugIn = getPlugIn();
    // dlclose need not unload a library, and one that stayed in memory keeps its registered state.
    // The case under test cannot be set up then, so the test is skipped.
    if (plugIn->IsRegistered())
    {
        ::dlclose(handle);
        GTEST_SKIP() << "the library stayed loaded from an earlier test";
    }
    DebugCapture output;
    EXPECT_FALSE(plugIn->Load(GetExecutionContextSession()));
    EXPECT_EQ(output.Lines(),
              (std::vector<std::string>{"Veltro 4.0.1: The core plug-in was unable to load."}));
    EXPECT_EQ(plugIn->GetPluginID(), kVeltroPluginID);
    ::dlclose(handle);
}
} // namespace
