#include <gtest/gtest.h>

#include "IActiveContext.h"
#include "IApplication.h"
#include "ICommand.h"
#include "ICommandInterceptor.h"
#include "ICommandProcessor.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "IErrorStringService.h"
#include "IIdleTask.h"
#include "IK2ServiceProvider.h"
#include "IK2ServiceRegistry.h"
#include "IObjectModelRegistration.h"
#include "IObserver.h"
#include "IPMStream.h"
#include "IPlugInList.h"
#include "ISession.h"
#include "ISessionFlags.h"
#include "IStartupShutdownService.h"
#include "IStringData.h"
#include "ISubject.h"
#include "ISystemInfo.h"
#include "LazyNotificationData.h"
#include "PlugIn.h"
#include "support/VirtualSlot.h"

namespace
{
// Where the plug-ins say a method sits, by slot number (slot 3 is the first after IPMUnknown's).
TEST(SdkSlots, NumberedMethodsSitAtTheirSlots)
{
    struct Case
    {
        const char* name;
        int slot;
        int expected;
    };
    const Case cases[] = {
        {"IPMUnknown::QueryInterface", VirtualSlot(&IPMUnknown::QueryInterface), 0},
        {"IPMUnknown::Release", VirtualSlot(&IPMUnknown::Release), 2},
        {"ISubject::IsAttached", VirtualSlot(&ISubject::IsAttached), 3},
        {"ISubject::AttachLazyObserver", VirtualSlot(&ISubject::AttachLazyObserver), 5},
        {"ISubject::AttachObserver", VirtualSlot(&ISubject::AttachObserver), 6},
        {"ISubject::DetachLazyObserver", VirtualSlot(&ISubject::DetachLazyObserver), 7},
        {"ISubject::DetachObserver", VirtualSlot(&ISubject::DetachObserver), 8},
        {"IObserver::Update", VirtualSlot(&IObserver::Update), 3},
        {"IObserver::AutoAttach", VirtualSlot(&IObserver::AutoAttach), 4},
        {"IObserver::AutoDetach", VirtualSlot(&IObserver::AutoDetach), 5},
        {"IObserver::LazyUpdate", VirtualSlot(&IObserver::LazyUpdate), 10},
        {"IPMStream::XferByte", VirtualSlot(&IPMStream::XferByte), 4},
        {"IPMStream::Seek", VirtualSlot(&IPMStream::Seek), 39},
        {"IPMStream::Close", VirtualSlot(&IPMStream::Close), 49},
        {"IDataBase::IsValidUID", VirtualSlot(&IDataBase::IsValidUID), 7},
        {"IDataBase::GetRootUID", VirtualSlot(&IDataBase::GetRootUID), 8},
        {"IDataBase::GetClass", VirtualSlot(&IDataBase::GetClass), 9},
        {"IDataBase::IsModified", VirtualSlot(&IDataBase::IsModified), 17},
        {"IDataBase::GetSysFile", VirtualSlot(&IDataBase::GetSysFile), 21},
        {"IDataBase::SetModified", VirtualSlot(&IDataBase::SetModified), 28},
        {"ICommand::GetItemList", VirtualSlot(&ICommand::GetItemList), 7},
        {"ICommand::SetItemList", VirtualSlot(&ICommand::SetItemList), 8},
        {"ICommandProcessor::AddInterceptor", VirtualSlot(&ICommandProcessor::AddInterceptor), 16},
        {"ICommandProcessor::RemoveInterceptor", VirtualSlot(&ICommandProcessor::RemoveInterceptor), 17},
        {"ICommandInterceptor::InterceptProcessCommand",
         VirtualSlot(&ICommandInterceptor::InterceptProcessCommand), 3},
        {"ICommandInterceptor::InstallSelf", VirtualSlot(&ICommandInterceptor::InstallSelf), 6},
        {"ICommandInterceptor::DeinstallSelf", VirtualSlot(&ICommandInterceptor::DeinstallSelf), 7},
        {"ICommandInterceptor::InterceptUndoRedo", VirtualSlot(&ICommandInterceptor::InterceptUndoRedo), 8},
        {"ISession::GetActiveContext", VirtualSlot(&ISession::GetActiveContext), 3},
        {"ISession::QueryApplication", VirtualSlot(&ISession::QueryApplication), 6},
        {"ISession::GetWorkspaceRef", VirtualSlot(&ISession::GetWorkspaceRef), 8},
        {"ISession::QueryCommandProcessor", VirtualSlot(&ISession::QueryCommandProcessor), 9},
        {"IApplication::GetMinorVersion", VirtualSlot(&IApplication::GetMinorVersion), 4},
        {"IApplication::GetFeatureLevel", VirtualSlot(&IApplication::GetFeatureLevel), 6},
        {"IApplication::GetVersionText", VirtualSlot(&IApplication::GetVersionText), 9},
        {"IApplication::GetBuildText", VirtualSlot(&IApplication::GetBuildText), 10},
        {"IApplication::GetApplicationName", VirtualSlot(&IApplication::GetApplicationName), 11},
        {"IDocument::GetName", VirtualSlot(&IDocument::GetName), 15},
        {"IDocument::GetDocWorkSpace", VirtualSlot(&IDocument::GetDocWorkSpace), 17},
        {"IIdleTask::RunTask", VirtualSlot(&IIdleTask::RunTask), 3},
        {"IIdleTask::GetTaskName", VirtualSlot(&IIdleTask::GetTaskName), 6},
        {"IK2ServiceRegistry::QueryServiceProviderByClassID",
         VirtualSlot(&IK2ServiceRegistry::QueryServiceProviderByClassID), 3},
        {"IK2ServiceRegistry::QueryDefaultServiceProvider",
         VirtualSlot(&IK2ServiceRegistry::QueryDefaultServiceProvider), 4},
        {"IK2ServiceProvider::HasMultipleIDs", VirtualSlot(&IK2ServiceProvider::HasMultipleIDs), 7},
        {"IK2ServiceProvider::GetServiceIDs", VirtualSlot(&IK2ServiceProvider::GetServiceIDs), 8},
        {"IStartupShutdownService::Startup", VirtualSlot(&IStartupShutdownService::Startup), 3},
        {"IStartupShutdownService::Shutdown", VirtualSlot(&IStartupShutdownService::Shutdown), 4},
        {"IStringData::Set", VirtualSlot(&IStringData::Set), 3},
        {"IStringData::Get", VirtualSlot(&IStringData::Get), 4},
        {"ISystemInfo::GetOSMajorVersion", VirtualSlot(&ISystemInfo::GetOSMajorVersion), 3},
        {"ISystemInfo::GetOSMinorVersion", VirtualSlot(&ISystemInfo::GetOSMinorVersion), 4},
        {"ISessionFlags::SetFlags", VirtualSlot(&ISessionFlags::SetFlags), 3},
        {"ISessionFlags::GetFlags", VirtualSlot(&ISessionFlags::GetFlags), 4},
        {"IObjectModelRegistration::RegisterImplementations",
         VirtualSlot(&IObjectModelRegistration::RegisterImplementations), 3},
        // Not IPMUnknowns: counted from their own slot 0.
        {"PlugIn::Load", VirtualSlot(&PlugIn::Load), 0},
        {"PlugIn::Unload", VirtualSlot(&PlugIn::Unload), 1},
        {"PlugIn::GetPluginID", VirtualSlot(&PlugIn::GetPluginID), 5},
        {"LazyNotificationData::CreateCopy", VirtualSlot(&LazyNotificationData::CreateCopy), 1},
        {"LazyNotificationData::IsEmpty", VirtualSlot(&LazyNotificationData::IsEmpty), 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.slot, c.expected) << c.name;
}
} // namespace
