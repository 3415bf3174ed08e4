/*
 * Runs the core plug-in in a new test host for each test and supplies helpers to build, read and
 * search raw bytes. SetUp points the user's folders at a scratch folder and calls StartHost, which
 * registers the test classes, loads the plug-in, restores the workspace and starts the services,
 * in that order; TearDown stops the host. The responder and the observers write to one shared log,
 * HostTest::Log(), so a test clears it just before the step it checks. The workspace file lies in
 * the scratch folder, which is how session state gets across RestartHost.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CResponder.h"
#include "CServiceProvider.h"
#include "HostRuntime.h"
#include "IDataBase.h"
#include "IObserver.h"
#include "IPMStream.h"
#include "ISession.h"
#include "ISignalMgr.h"
#include "ISubject.h"
#include "ImplementationRegistration.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "StreamUtil.h"
#include "WideString.h"
#include "database/Database.h"
#include "model/IVeltroPreferences.h"
#include "model/IVeltroSessionManager.h"
#include "model/VeltroID.h"
#include "objects/ObjectModel.h"
#include "plugins/PlugInManager.h"
#include "session/DocumentManager.h"
#include "support/HostTestObjects.h"
#include "support/TempFolder.h"

// StartHost hands this entry point to AddInProcess, so the plug-in has to be linked into the test
// program.
extern "C" PlugIn* GetPlugIn();

namespace ModelSupport
{
// A test that defines a class of its own needs a number not taken here, as the drag data class
// does with 0x7D0210.
constexpr PluginID kResponderPlugInID{0x7D0000};
constexpr ImplementationID kTestSessionResponderImpl{0x7D0101};
constexpr ImplementationID kTestSessionResponderProviderImpl{0x7D0102};
constexpr ClassID kTestSessionResponderBoss{0x7D0201};

// Answers the session registry's signal by logging it.
class TestSessionResponder final : public CResponder
{
public:
    explicit TestSessionResponder(IPMUnknown* boss) : CResponder(boss) {}
    void Respond(ISignalMgr* signal) override
    {
        HostTest::Log().push_back("Respond " + std::to_string(signal->GetSignal().Get()));
    }
};

// Names the service that the boss offers. It sits on the same boss as TestSessionResponder, so
// finding the provider of this service leads to the object whose Respond writes the log.
class TestSessionResponderProvider final : public CServiceProvider
{
public:
    explicit TestSessionResponderProvider(IPMUnknown* boss) : CServiceProvider(boss) {}
    ServiceID GetServiceID() override { return kVTSessionChangedSignalResponderService; }
};

inline void RegisterResponder(Host::ObjectModel& model)
{
    // Static because the model is given the address of each node: the nodes outlive this call and
    // serve again when RestartHost registers the responder with the next host.
    static const ImplementationRegistration nodes[] = {
        MakeImplementationRegistration<TestSessionResponder>(kTestSessionResponderImpl),
        MakeImplementationRegistration<TestSessionResponderProvider>(kTestSessionResponderProviderImpl),
    };
    for (const ImplementationRegistration& node : nodes)
        model.RegisterImplementation(kResponderPlugInID, &node, nullptr);
    model.DefineClass({kTestSessionResponderBoss,
                       kInvalidClass,
                       kResponderPlugInID,
                       "kTestSessionResponderBoss",
                       {{IID_IK2SERVICEPROVIDER, kTestSessionResponderProviderImpl, kResponderPlugInID},
                        {IID_IRESPONDER, kTestSessionResponderImpl, kResponderPlugInID}}},
                      nullptr);
}

// The bytes a stream writer makes.
class Bytes
{
public:
    Bytes() : fStream(StreamUtil::CreateVectorStreamWrite(&fBytes)) {}
    IPMStream* Stream() const { return fStream; }
    Bytes& Int16(int16 value)
    {
        fStream->XferInt16(value);
        return *this;
    }
    Bytes& Int32(int32 value)
    {
        fStream->XferInt32(value);
        return *this;
    }
    Bytes& Int64(int64 value)
    {
        fStream->XferInt64(value);
        return *this;
    }
    // Written by WideString's own ReadWrite: a count of UTF-16 units, then two bytes for each. The
    // title "Budget \xE2\x82\xAC" has 8 units and takes 4 + 16 = 20 bytes.
    Bytes& Wide(const char* text)
    {
        WideString value(text);
        value.ReadWrite(fStream);
        return *this;
    }
    // A count of bytes, then the bytes with no terminator: "VTGDocs" takes 4 + 7 = 11 bytes, an
    // empty text just the 4 of its zero count.
    Bytes& Text(const std::string& text)
    {
        Int32(static_cast<int32>(text.size()));
        if (!text.empty())
            fStream->XferByte(reinterpret_cast<uint8*>(const_cast<char*>(text.data())),
                              static_cast<int32>(text.size()));
        return *this;
    }
    // A reference into this object. When called on a temporary, copy the result within the same
    // expression, as the case tables do.
    const std::vector<uint8>& Get() const { return fBytes; }

private:
    // The stream writes here through a pointer, so this member must stay declared before fStream:
    // it is then built first and destroyed last.
    std::vector<uint8> fBytes;
    InterfacePtr<IPMStream> fStream;
};

// The stream gets a pointer and a size, so keep the vector alive and unchanged while reading from
// it.
inline InterfacePtr<IPMStream> ReadStream(const std::vector<uint8>& bytes)
{
    return InterfacePtr<IPMStream>(StreamUtil::CreatePointerStreamRead(bytes.data(), bytes.size()));
}

// A file that can't be opened gives an empty vector, the same as an empty file.
inline std::vector<uint8> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline bool Contains(const std::vector<uint8>& haystack, const std::vector<uint8>& needle)
{
    // std::search finds an empty needle in anything, so an empty needle is answered with false;
    // otherwise a check on an empty value would pass without proof.
    return !needle.empty() &&
           std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// The text as UTF-8 bytes and as UTF-16 little-endian units.
inline bool ContainsText(const std::vector<uint8>& bytes, const std::string& text)
{
    std::vector<uint8> utf8(text.begin(), text.end());
    // Each char becomes one unit with a zero high byte, which is right for ASCII text: "Bo"
    // becomes 42 00 6F 00.
    std::vector<uint8> utf16;
    for (const char c : text)
    {
        utf16.push_back(static_cast<uint8>(c));
        utf16.push_back(0);
    }
    return Contains(bytes, utf8) || Contains(bytes, utf16);
}
} // namespace ModelSupport

// The core plug-in in a running host with the session workspace kept in a file, a responder to
// the session registry's signal and the host's test objects; the user's folders (data, key)
// are scratch folders.
class ModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fHome.IsValid());
        // The folders must be set before StartHost, since the plug-in is loaded there and could
        // otherwise reach the user's real ones.
        fEnvironment.Set("XDG_DATA_HOME", fHome.Path() + "/data");
        fEnvironment.Set("XDG_CONFIG_HOME", fHome.Path() + "/config");
        HostTest::Log().clear();
        StartHost();
        EXPECT_EQ(fMessages, std::vector<std::string>())
            << "the host took the plug-in's resources as they are";
    }
    void TearDown() override
    {
        // The host stops while the fixture still holds its observers; they are released
        // afterwards.
        Host::Runtime::Stop();
        fObservers.clear();
    }

    std::string WorkspaceFile() const { return fHome.Path() + "/workspace.vtws"; }
    std::string Scratch(const std::string& name) const { return fHome.Path() + "/" + name; }

    // The application answers the minor version (0, 1, 2 for 21.0, 21.1, 21.2).
    void StartHost(int32 minorVersion = Host::RuntimeOptions().minorVersion)
    {
        Host::RuntimeOptions options;
        options.minorVersion = minorVersion;
        options.workspaceFile = IDFile(WorkspaceFile());
        // The sink holds this fixture, so the host must be stopped before the fixture goes.
        // Messages from a restart are added to those of the first start.
        options.messageSink = [this](const std::string& message) { fMessages.push_back(message); };
        fRuntime = Host::Runtime::Start(options);
        ASSERT_NE(fRuntime, nullptr);
        // The test classes are registered before the plug-in loads and the services start, so the
        // responder is already defined by then.
        HostTest::RegisterTestObjects(fRuntime->Objects());
        ModelSupport::RegisterResponder(fRuntime->Objects());
        ASSERT_TRUE(fRuntime->PlugIns().AddInProcess(GetPlugIn(), VELTRO_MODEL_RESOURCE_FILE, fHome.Path()));
        fRuntime->LoadPlugIns();
        fRuntime->RestoreWorkspace();
        fRuntime->StartServices();
    }
    // Quits (saving the session workspace) and starts again from the saved workspace.
    void RestartHost()
    {
        // The next start uses the default minor version, even if the test had started the host
        // with another one. fRuntime is replaced, and databases and interfaces taken from the old
        // host must not be used again.
        Host::Runtime::Stop();
        StartHost();
    }

    UIDRef WorkspaceRef() const { return GetExecutionContextSession()->GetWorkspaceRef(); }
    InterfacePtr<IVeltroSessionManager> Sessions() const
    {
        return InterfacePtr<IVeltroSessionManager>(WorkspaceRef(), IID_IVELTROSESSIONMANAGER);
    }
    InterfacePtr<IVeltroPreferences> SessionPreferences() const
    {
        return InterfacePtr<IVeltroPreferences>(WorkspaceRef(), IID_IVELTROPREFERENCES);
    }
    Host::Database* NewDocument(const char* name = "")
    {
        return fRuntime->Documents().NewDocument(PMString(name));
    }
    UIDRef DocumentWorkspace(IDataBase* document) const;
    // Saves the document to the scratch file, closes it and opens it again.
    Host::Database* SaveAndReopen(Host::Database* document, const std::string& name);

    // A test observer attached to the object's subject for the protocols, logging every update.
    void Observe(const UIDRef& object, std::initializer_list<PMIID> protocols);
    std::vector<std::string>& Log() { return HostTest::Log(); }

    TempFolder fHome;
    ScopedEnvironment fEnvironment;
    Host::Runtime* fRuntime = nullptr;
    std::vector<std::string> fMessages;
    std::vector<InterfacePtr<IObserver>> fObservers;
};

#include "IDocument.h"
#include "IObjectModel.h"

inline UIDRef ModelTest::DocumentWorkspace(IDataBase* document) const
{
    // The document must not be null. A root without IDocument gives an empty UIDRef.
    InterfacePtr<IDocument> root(document, document->GetRootUID(), IID_IDOCUMENT);
    return root ? root->GetDocWorkSpace() : UIDRef();
}

inline Host::Database* ModelTest::SaveAndReopen(Host::Database* document, const std::string& name)
{
    const IDFile file(Scratch(name));
    ErrorCode error = kSuccess;
    std::string problem;
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    // After a failure the steps go on and the result may be null.
    EXPECT_TRUE(fRuntime->Documents().SaveDocument(document, &file, error, problem)) << problem;
    fRuntime->Documents().CloseDocument(document);
    Host::Database* reopened = fRuntime->Documents().OpenDocument(file, error, problem);
    EXPECT_NE(reopened, nullptr) << problem;
    return reopened;
}

inline void ModelTest::Observe(const UIDRef& object, std::initializer_list<PMIID> protocols)
{
    InterfacePtr<IObserver> observer(
        static_cast<IObserver*>(CreateObject(HostTest::kTestObserverBoss, HostTest::IID_ITESTOBSERVER)));
    InterfacePtr<ISubject> subject(object, IID_ISUBJECT);
    // A failure here leaves just this function; the calling test runs on with no observer
    // attached.
    ASSERT_TRUE(observer && subject);
    for (const PMIID& protocol : protocols)
        subject->AttachObserver(observer, protocol, HostTest::IID_ITESTOBSERVER);
    // Held until TearDown so that the observer lives as long as the test. One observer serves all
    // the given protocols.
    fObservers.push_back(observer);
}
