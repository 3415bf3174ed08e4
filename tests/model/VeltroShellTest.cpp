/*
 * Runs the Veltro plug-in in a headless host and checks its registrations, its resource file and
 * its loading and unloading. The tests prepare the back-end folder or the locale first, then start
 * the host, then load the plug-in through the host or by calling Load directly. An echo request
 * then shows whether the bridge can reach the back end. Captured debug lines, the probes' log and
 * the session's reference count show side effects that the return values do not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ErrorUtils.h"
#include "IObjectModel.h"
#include "ISession.h"
#include "LocaleSetting.h"
#include "bridge/JsonRpcReply.h"
#include "bridge/JsonRpcSync.h"
#include "bridge/RLRemoteServiceProgress.h"
#include "e2e/PlugInProbes.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"
#include "objects/Boss.h"
#include "objects/ObjectModel.h"
#include "resources/ResourceFile.h"
#include "support/DebugCapture.h"
#include "ShellFixture.h"

namespace
{
// Never asks for cancellation, so an echo call ends by its own outcome. The error code that
// EchoCall returns is read from the base class.
class Progress : public RLRemoteServiceProgress
{
public:
    void SetState(uint32) override {}
    bool IsCancelled() override { return false; }
};

// Gives 0 for a successful reply and otherwise the code left in the progress object, which is how
// the tests see kBackEndStartError. The appinfo text is taken from the request as it was sent, not
// from the reply. If the request has no such member, the caller's string stays as it was.
int32 EchoCall(std::string* appinfo = nullptr)
{
    Progress progress;
    JsonValue params;
    params.ParseUtf8("{\"ping\":1}");
    JsonRpcExchange exchange = CallJsonRpcSync("diag.echo", params, &progress);
    if (appinfo)
    {
        if (exchange.request.HasMember("appinfo"))
            *appinfo = std::string(exchange.request.FindMember("appinfo").GetString());
    }
    return IsReplySuccess(exchange.reply) ? 0 : progress.code;
}

TEST_F(ShellTest, RegistrationTableOfTheShell)
{
    StartHost();
    Host::ObjectModel& model = fRuntime->Objects();
    const std::vector<ImplementationID> ids = model.ImplementationsOf(kVeltroPluginID);
    // Compared as a set, because the order of registration is checked separately further down.
    const std::set<ImplementationID> registered(ids.begin(), ids.end());
    EXPECT_EQ(registered, (std::set<ImplementationID>{kVeltroRAServiceProviderImpl,
                                                      kVeltroStartupServiceImpl,
                                                      kVTUserDataImpl,
                                                      kVeltroUtilsImpl,
                                                      kVTPersistUserDataImpl,
                                                      kVTRemoteAssetDataImpl,
                                                      kVTPersistRemoteAssetDataImpl,
                                                      kVTPersistSessionManagerImpl,
                                                      kVTSetPasswordCmdImpl,
                                                      kVTSetSessionIDCmdImpl,
                                                      kVTErrorStringServiceImpl,
                                                      kVTSetLinkTextFilesCmdImpl,
                                                      kVTSetImportOptionsCmdImpl,
                                                      kVTIteratorRegisterImpl,
                                                      kVTURIListDataImpl,
                                                      kVeltroPreferencesImpl,
                                                      kVeltroPersistPrefsImpl,
                                                      kVTSetStoryModificationStateCmdImpl,
                                                      kVTAppResumeObserverImpl,
                                                      kVTUTF8StringDataImpl,
                                                      kVTSetPreferencesCmdImpl, kVTGDocsRemoteServiceImpl,
                                                      kVTGDocsLinkResourceFactoryImpl,
                                                      kVTGDocsLinkResourceHandlerImpl,
                                                      kVTGDocsLinkResourceHelperHandlerImpl,
                                                      kVTGDocsLinkResourceStateUpdaterImpl, kVTImportProviderImpl,
                                                      kVTRebaseStoryCmdImpl, kVTLinkResourceStateUpdateCmdImpl,
                                                      kVTExportStoryPDFCmdImpl,
                                                      kVeltroSuiteASBImpl,
                                                      kVeltroSuiteLayoutCSBImpl,
                                                      kVeltroSuiteTextCSBImpl,
                                                      kVeltroSuiteTableCSBImpl,
                                                      kVeltroSuiteDefaultCSBImpl}));
    // The set would hide an identifier registered twice; the equal counts rule that out.
    EXPECT_EQ(ids.size(), registered.size());
    // The persistent ones are exactly those with a stored form.
    std::set<ImplementationID> persistent;
    for (const ImplementationID id : ids)
        if (model.FindImplementation(id)->node->readWrite)
            persistent.insert(id);
    EXPECT_EQ(persistent,
              (std::set<ImplementationID>{kVTPersistUserDataImpl, kVTPersistRemoteAssetDataImpl,
                                          kVTPersistSessionManagerImpl, kVeltroPersistPrefsImpl}));
    // The host took the nodes in list order, and every node is complete.
    std::vector<ImplementationID> listed;
    // Walks the plug-in's own linked list, so that its order can be compared with the one the host
    // reports.
    for (const ImplementationRegistration* node = GetPlugIn()->GetRegistrationList(); node; node = node->next)
    {
        listed.push_back(node->implementationID);
        EXPECT_TRUE(node->create && node->destroy && node->size) << node->implementationID.Get();
        EXPECT_EQ(node->reserved1, nullptr);
        EXPECT_EQ(node->reserved2, nullptr);
        EXPECT_GT(node->size(), 0u);
    }
    EXPECT_EQ(listed, ids);
}

// Registering puts a node at the head, so after adding the earlier and then the later one the list
// reads later, earlier, old head.
TEST(Registrations, TheListRunsFromTheLastRegisteredToTheFirst)
{
    ImplementationRegistration* const head = gVTRegistrationList;
    ASSERT_NE(head, nullptr);
    // Copying a registered node gives two nodes with valid functions; their links are set anew
    // when they are added.
    ImplementationRegistration earlier = *head, later = *head;
    earlier.implementationID = ImplementationID(0x7D0501);
    later.implementationID = ImplementationID(0x7D0502);
    VTAddRegistration(&earlier);
    VTAddRegistration(&later);
    const ImplementationRegistration* first = gVTRegistrationList;
    // The added nodes live on this function's stack. The old head goes back before the assertion
    // below, which may leave the test early, so the global list never keeps pointers to them.
    gVTRegistrationList = head;
    ASSERT_EQ(first, &later);
    EXPECT_EQ(first->next, &earlier);
    EXPECT_EQ(first->next->next, head);
}

// Checks both directions: each implementation named by a class or an add-in must be registered
// with the host, and each registered one must be named somewhere, apart from the URI list.
TEST_F(ShellTest, TheResourceFileNamesOnlyRegisteredImplementationsAndUsesEveryOne)
{
    StartHost();
    Host::PlugInResources resources;
    std::string problem;
    ASSERT_TRUE(Host::ReadResourceFile(VELTRO_MODEL_RESOURCE_FILE, resources, problem)) << problem;
    EXPECT_EQ(resources.id, kVeltroPluginID);
    EXPECT_EQ(resources.version, "4.0.1");
    std::set<ImplementationID> used;
    // Shared by classes and add-ins, so one set gathers the implementations used by either. An
    // unregistered one is reported by its number and the walk goes on, which shows all such
    // entries in a single run.
    auto collect = [&](const std::vector<Host::InterfaceBinding>& bindings)
    {
        for (const auto& binding : bindings)
        {
            used.insert(binding.implementation);
            EXPECT_NE(fRuntime->Objects().FindImplementation(binding.implementation), nullptr)
                << "unregistered implementation 0x" << std::hex << binding.implementation.Get();
        }
    };
    for (const auto& definition : resources.classes)
        collect(definition.interfaces);
    for (const auto& addIn : resources.addIns)
        collect(addIn.interfaces);
    // The URI list is the drag data of the UI plug-in, whose resources aggregate it.
    for (const ImplementationID id : fRuntime->Objects().ImplementationsOf(kVeltroPluginID))
        EXPECT_TRUE(used.count(id) || id == kVTURIListDataImpl)
            << "implementation 0x" << std::hex << id.Get() << " is on no class";
    // Every error code of the plug-in has a text.
    for (const ErrorCode code :
         {kVTNoRemoteServiceError, kVTNotLoggedInError, kVTUnexpectedReplyError, kVTStreamCreationError,
          kVTPDFPresetNotFoundError, kVTTimedOutError, kVTCompanionPDFUploadError, kVTShortcutResolveError,
          kVTShortcutReadError, kVTNothingExportedError, kVTCompanionPDFNotFoundError,
          kVTUploadDisabledError})
    {
        // The text is found in two steps: the error table turns the code into a string key, and
        // the en_US strings turn that key into the text. A gap in either step would leave the code
        // without a text. The first check is an assertion because at() below would throw for a
        // missing code.
        const auto& table = resources.errorTables[kVTErrorStringTableRsrcID];
        ASSERT_TRUE(table.count(code)) << std::hex << code;
        UnicodeSavvyString key;
        key.SetCString(table.at(code).c_str());
        EXPECT_TRUE(resources.strings["en_US"].count(key.Units())) << table.at(code);
    }
}

TEST_F(ShellTest, WithoutTheBackEndFolderLoadLogsThePathOnceAndSucceeds)
{
    StartHost();
    // Capturing starts after the host is up, so the exact comparison below covers the lines
    // written from here on, the load's among them.
    DebugCapture output;
    fRuntime->LoadPlugIns();
    EXPECT_EQ(output.Lines(),
              (std::vector<std::string>{"Veltro 4.0.1: Couldn't find Ostrel (" + ExpectedHome() + ")."}));
    // A missing back end does not fail the load. The plug-in stays loaded and the first request
    // reports the problem instead.
    EXPECT_TRUE(fRuntime->PlugIns().Find(kVeltroPluginID)->loaded);
    EXPECT_EQ(EchoCall(), kBackEndStartError);
    EXPECT_FALSE(RiloInternal::BackEndBridge::Instance().Host().IsInterpreterLoaded()) << "no load is ever tried";
}

// The counterpart of the test above: with the folder in place the load logs nothing, the echo
// succeeds, and the interpreter is loaded once the request has been made.
TEST_F(ShellTest, WithTheBackEndFolderARequestReachesTheBackEndAndUnloadEndsIt)
{
    WithBackEndFolder();
    StartHost();
    DebugCapture output;
    fRuntime->LoadPlugIns();
    EXPECT_TRUE(output.Lines().empty());
    std::string appinfo;
    EXPECT_EQ(EchoCall(&appinfo), 0);
    EXPECT_EQ(appinfo, "Veltro Headless Host21.2stand-in") << "the application's name, version and build";
    EXPECT_TRUE(RiloInternal::BackEndBridge::Instance().Host().IsInterpreterLoaded());
    // Quitting does not promise that the interpreter is idle on return, so the state is polled
    // before the final check.
    fRuntime->Quit();
    EXPECT_TRUE(WaitUntil(
        [] { return RiloInternal::BackEndBridge::Instance().Host().State() == RiloInternal::kInterpreterIdle; }));
    EXPECT_FALSE(RiloInternal::BackEndBridge::Instance().Host().IsInterpreterLoaded());
}

// The bit is tested on its own, whatever else is set: 0x0400 is the bare bit, 0x0C01 is 0x0800 +
// 0x0400 + 0x0001, and 0x7FFF has the fifteen low bits set. The 0x0100 used at the end lacks it,
// and that load goes on.
TEST_F(ShellTest, AFeatureSetWithBit0x400DeclinesTheLoadSilently)
{
    WithBackEndFolder();
    for (const int16 featureSet : {int16(0x0400), int16(0x0C01), int16(0x7FFF)})
    {
        // The locale is set before the host starts and the plug-in loads, so the load already sees
        // this feature set.
        WLocaleSetting::SetLocale(PMLocaleId(featureSet, PMLocaleId::kEnglishUS));
        StartHost();
        Probes::Install(fRuntime->Objects());
        // Emptied in each round, so that the log compared after the stop holds calls from this
        // round alone.
        Probes::Log().clear();
        // The baseline for the processor check. Taking the state-update processor adds one
        // reference to the session boss, as the successful load at the end shows.
        const int32 sessionReferences = fRuntime->SessionBoss()->GetRefCount();
        DebugCapture output;
        // Load is first called directly, to see its own result and that it writes nothing.
        // LoadPlugIns then goes through the host, to see how the host records the refusal and
        // removes the registrations.
        EXPECT_FALSE(GetPlugIn()->Load(GetExecutionContextSession())) << featureSet;
        EXPECT_TRUE(output.Lines().empty());
        EXPECT_EQ(EchoCall(), kBackEndStartError) << "the bridge was given no home";
        fRuntime->LoadPlugIns();
        EXPECT_TRUE(fRuntime->PlugIns().Find(kVeltroPluginID)->declined);
        EXPECT_EQ(fRuntime->Objects().CountImplementations(kVeltroPluginID), 0)
            << "the host drops a declined plug-in";
        EXPECT_EQ(fRuntime->SessionBoss()->GetRefCount(), sessionReferences)
            << "the state-update processor is not taken";
        // The host is stopped before the log is read, so a call made during shutdown would be
        // caught too.
        Host::Runtime::Stop();
        EXPECT_EQ(Probes::Log(), std::vector<std::string>()) << "nor used";
    }
    // Against a load that goes on: the processor is taken, then cancelled and let go.
    WLocaleSetting::SetLocale(PMLocaleId(0x0100, PMLocaleId::kEnglishUS));
    StartHost();
    Probes::Install(fRuntime->Objects());
    Probes::Log().clear();
    const int32 sessionReferences = fRuntime->SessionBoss()->GetRefCount();
    EXPECT_TRUE(GetPlugIn()->Load(GetExecutionContextSession()));
    // One reference more than the baseline means that the processor is held. Unload has to cancel
    // the pending updates and bring the count back, which the next lines check.
    EXPECT_EQ(fRuntime->SessionBoss()->GetRefCount(), sessionReferences + 1);
    EXPECT_TRUE(GetPlugIn()->Unload());
    EXPECT_EQ(Probes::Log(), std::vector<std::string>{"CancelStateUpdates(all)"});
    EXPECT_EQ(fRuntime->SessionBoss()->GetRefCount(), sessionReferences);
}

} // namespace
