/*
 * Compares the place that listed virtual methods take in their class's virtual table with the
 * number expected for each. A row pairs a slot worked out from a pointer to the member with a
 * fixed number, and a loop then checks the rows and names those that differ. The slots follow from
 * the order in which the headers declare their virtual methods, so this guards the headers and
 * runs no code of the interfaces. A caller built for another order would reach the wrong method
 * through the table, and neither compiler nor linker would complain.
 */
#include <gtest/gtest.h>

#include "IActiveContext.h"
#include "IBoolData.h"
#include "IContentIteratorRegister.h"
#include "IInt16ListData.h"
#include "IIntData.h"
#include "IPDFDefaultStyle.h"
#include "IPDFExportStyleList.h"
#include "IPMPersist.h"
#include "IResponder.h"
#include "IScript.h"
#include "IScriptArgs.h"
#include "IScriptUtils.h"
#include "ISignalMgr.h"
#include "ILink.h"
#include "ILinkFacade.h"
#include "ILinkManager.h"
#include "ILinkResourceHelperHandler.h"
#include "ILinkResourceStateUpdater.h"
#include "ISessionCallbacks.h"
#include "IStoryLinkObject.h"
#include "IStoryMetadataRef.h"
#include "IStorySyncState.h"
#include "IStoryModificationRecord.h"
#include "ITextImportPreferences.h"
#include "ITextModel.h"
#include "IUIDData.h"
#include "IWideStringData.h"
#include "IApplication.h"
#include "ICommand.h"
#include "ICommandInterceptor.h"
#include "ICommandProcessor.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "IErrorStringService.h"
#include "IIdleTask.h"
#include "IK2ServiceProvider.h"
#include "ILink.h"
#include "ILinkFacade.h"
#include "ILinkResource.h"
#include "ILinksOfObject.h"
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
#include "IFrame.h"
#include "ILayoutTarget.h"
#include "IPageItemUtils.h"
#include "ITableTarget.h"
#include "ITextTarget.h"
#include "LazyNotificationData.h"
#include "PlugIn.h"
#include "support/VirtualSlot.h"

namespace
{
// Where the plug-ins say a method sits, by slot number (slot 3 is the first after IPMUnknown's).
TEST(SdkSlots, NumberedMethodsSitAtTheirSlots)
{
    // One method to check. The member pointer is turned into a plain int when the row is built,
    // which lets methods of unrelated classes and signatures share one table.
    struct Case
    {
        // Printed when the row fails, since two slot numbers alone would not tell which method
        // moved. It is a separate string that nothing ties to the member pointer beside it, so a
        // renamed or copied row needs both changed together.
        const char* name;
        // The place the method has in the headers this test is built with. It changes when a
        // virtual method is added, removed or moved ahead of this one in the class or in a base
        // class. Non-virtual members, and methods that merely override an inherited one, take no
        // new slot.
        int slot;
        // The place the method must have, counted from 0 over the whole table with the inherited
        // methods included. It is written by hand and not derived from the headers: copying the
        // number a failing row reports into this field would make the row pass and the check
        // worthless, because the callers would still use the old place. When a row fails, look at
        // the order of the declarations first.
        int expected;
    };
    // Only some methods are listed, and the gaps are not watched directly. IObserver has rows for
    // 3, 4, 5 and 10: a virtual method inserted between AutoDetach and LazyUpdate moves LazyUpdate
    // to 11 and fails that row, but two methods swapped within slots 6 to 9 go unnoticed. The
    // highest listed slot of a class therefore guards the count of methods before it, not their
    // order. The order of the rows has no effect, so a class may have rows in several places.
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
        {"IIntData::Get", VirtualSlot(&IIntData::Get), 4},
        {"IBoolData::Set", VirtualSlot(&IBoolData::Set), 3},
        {"IBoolData::Get", VirtualSlot(&IBoolData::Get), 4},
        {"IUIDData::GetRef", VirtualSlot(&IUIDData::GetRef), 7},
        {"IUIDData::GetItemRef", VirtualSlot(&IUIDData::GetItemRef), 8},
        {"IInt16ListData::Get", VirtualSlot(&IInt16ListData::Get), 4},
        {"IWideStringData::Get", VirtualSlot(&IWideStringData::Get), 4},
        {"ITextImportPreferences::GetLinkPlacedTextFiles",
         VirtualSlot(&ITextImportPreferences::GetLinkPlacedTextFiles), 89},
        {"ILayoutTarget::GetUIDList", VirtualSlot(&ILayoutTarget::GetUIDList), 7},
        {"ITextTarget::QueryTextModel", VirtualSlot(&ITextTarget::QueryTextModel), 8},
        {"ITextTarget::GetTextModel", VirtualSlot(&ITextTarget::GetTextModel), 9},
        {"ITextTarget::HasStory", VirtualSlot(&ITextTarget::HasStory), 15},
        {"ITableTarget::GetModel", VirtualSlot(&ITableTarget::GetModel), 6},
        {"IPageItemUtils::GetTextFramesOfItems", VirtualSlot(&IPageItemUtils::GetTextFramesOfItems), 67},
        {"IPageItemUtils::QueryFrameOfColumn", VirtualSlot(&IPageItemUtils::QueryFrameOfColumn), 77},
        {"IFrame::GetTextModelUID", VirtualSlot(&IFrame::GetTextModelUID), 7},
        {"IFrame::QueryTextModel", VirtualSlot(&IFrame::QueryTextModel), 8},
        {"IFrame::GetPageItemUID", VirtualSlot(&IFrame::GetPageItemUID), 47},
        {"ITextModel::TotalLength", VirtualSlot(&ITextModel::TotalLength), 12},
        {"ITextModel::GetLength", VirtualSlot(&ITextModel::GetLength), 13},
        {"ITextModel::GetTextChangeCount", VirtualSlot(&ITextModel::GetTextChangeCount), 15},
        {"ITextModel::GetOtherChangeCount", VirtualSlot(&ITextModel::GetOtherChangeCount), 17},
        {"IStoryLinkObject::IsLocallyModified", VirtualSlot(&IStoryLinkObject::IsLocallyModified), 3},
        {"IStoryLinkObject::SetLocallyModified", VirtualSlot(&IStoryLinkObject::SetLocallyModified), 6},
        {"IStoryLinkObject::IsLinkedObject", VirtualSlot(&IStoryLinkObject::IsLinkedObject), 4},
        {"ILink::GetObjectModificationState", VirtualSlot(&ILink::GetObjectModificationState), 10},
        {"ILink::GetStoredStamp", VirtualSlot(&ILink::GetStoredStamp), 23},
        {"ILinkResource::GetName", VirtualSlot(&ILinkResource::GetName), 9},
        {"ILinksOfObject::GetLinks", VirtualSlot(&ILinksOfObject::GetLinks), 15},
        {"ILinkFacade::CreateResource", VirtualSlot(&ILinkFacade::CreateResource), 3},
        {"ILinkFacade::CreateLink", VirtualSlot(&ILinkFacade::CreateLink), 18},
        {"ILinkFacade::RemoveLinks", VirtualSlot(&ILinkFacade::RemoveLinks), 19},
        
        {"ILinkFacade::CanUpdateLink", VirtualSlot(&ILinkFacade::CanUpdateLink), 39},
        {"IStoryLinkObject::SetLinkStatus", VirtualSlot(&IStoryLinkObject::SetLinkStatus), 9},
        {"IStoryLinkObject::GetLinkStatus", VirtualSlot(&IStoryLinkObject::GetLinkStatus), 10},
        {"IStoryLinkObject::SetLinkStatusValue", VirtualSlot(&IStoryLinkObject::SetLinkStatusValue), 11},
        {"IStoryLinkObject::GetLinkStatusValue", VirtualSlot(&IStoryLinkObject::GetLinkStatusValue), 12},
        {"IStorySyncState::SetInSync", VirtualSlot(&IStorySyncState::SetInSync), 3},
        {"IStorySyncState::SetCheckedOut", VirtualSlot(&IStorySyncState::SetCheckedOut), 5},
        {"ISessionCallbacks::RegisterCallback", VirtualSlot(&ISessionCallbacks::RegisterCallback), 3},
        {"ISessionCallbacks::UnregisterCallback", VirtualSlot(&ISessionCallbacks::UnregisterCallback), 4},
        {"ILink::IsUpToDate", VirtualSlot(&ILink::IsUpToDate), 7},
        {"ILink::SetUpToDate", VirtualSlot(&ILink::SetUpToDate), 8},
        {"ILink::GetStoredStamp", VirtualSlot(&ILink::GetStoredStamp), 23},
        {"ILinkManager::QueryLinksOfResource", VirtualSlot(&ILinkManager::QueryLinksOfResource), 21},
        {"ILinkFacade::MarkLinksUpToDate", VirtualSlot(&ILinkFacade::MarkLinksUpToDate), 38},
        {"ILinkResourceHelperHandler::GetStateIcon", VirtualSlot(&ILinkResourceHelperHandler::GetStateIcon), 3},
        {"ILinkResourceHelperHandler::GetSecondaryStateIcon",
         VirtualSlot(&ILinkResourceHelperHandler::GetSecondaryStateIcon), 4},
        {"ILinkResourceHelperHandler::GetStateDescription",
         VirtualSlot(&ILinkResourceHelperHandler::GetStateDescription), 10},
        {"ILinkResourceStateUpdater::UpdateStateSync", VirtualSlot(&ILinkResourceStateUpdater::UpdateStateSync), 3},
        {"ILinkResourceStateUpdater::UpdateStateAsync", VirtualSlot(&ILinkResourceStateUpdater::UpdateStateAsync), 4},
        {"ILinkResourceStateUpdater::CancelUpdate", VirtualSlot(&ILinkResourceStateUpdater::CancelUpdate), 5},
        {"IStoryModificationRecord::Reset", VirtualSlot(&IStoryModificationRecord::Reset), 3},
        {"IStoryModificationRecord::OtherUnchanged", VirtualSlot(&IStoryModificationRecord::OtherUnchanged),
         6},
        {"IResponder::Respond", VirtualSlot(&IResponder::Respond), 4},
        {"IResponder::SignalFailed", VirtualSlot(&IResponder::SignalFailed), 5},
        {"ISignalMgr::GetSignal", VirtualSlot(&ISignalMgr::GetSignal), 5},
        {"IScriptUtils::QueryScriptManager", VirtualSlot(&IScriptUtils::QueryScriptManager), 7},
        {"IScriptUtils::IsRunningScript", VirtualSlot(&IScriptUtils::IsRunningScript), 9},
        {"IScriptUtils::RunScriptFile", VirtualSlot(&IScriptUtils::RunScriptFile), 38},
        {"IScriptArgs::Set", VirtualSlot(&IScriptArgs::Set), 3},
        {"IScriptArgs::Get", VirtualSlot(&IScriptArgs::Get), 4},
        {"IScriptArgs::Save", VirtualSlot(&IScriptArgs::Save), 7},
        {"IScriptArgs::Restore", VirtualSlot(&IScriptArgs::Restore), 8},
        {"IPDFExportStyleList::GetStyleIndexByName", VirtualSlot(&IPDFExportStyleList::GetStyleIndexByName),
         4},
        {"IPDFDefaultStyle::GetDefaultStyleName", VirtualSlot(&IPDFDefaultStyle::GetDefaultStyleName), 3},
        {"IContentIteratorRegister::CountImplementations",
         VirtualSlot(&IContentIteratorRegister::CountImplementations), 3},
        // Not IPMUnknowns: counted from their own slot 0.
        {"PlugIn::Load", VirtualSlot(&PlugIn::Load), 0},
        {"PlugIn::Unload", VirtualSlot(&PlugIn::Unload), 1},
        {"PlugIn::GetPluginID", VirtualSlot(&PlugIn::GetPluginID), 5},
        {"LazyNotificationData::CreateCopy", VirtualSlot(&LazyNotificationData::CreateCopy), 1},
        {"LazyNotificationData::IsEmpty", VirtualSlot(&LazyNotificationData::IsEmpty), 3},
    };
    // EXPECT lets the loop run on after a mismatch, so one run names each moved method. The
    // pattern helps to find the cause: if the rows of one class are all off by the same amount,
    // something was added or removed ahead of its first listed method. If only the later rows are
    // off, the change lies between the last right row and the first wrong one. If rows of many
    // interfaces are off together, look at the base they share.
    for (const Case& c : cases)
        EXPECT_EQ(c.slot, c.expected) << c.name;
}
} // namespace
