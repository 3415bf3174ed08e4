/*
 * Gives the plug-in's objects, messages and errors the fixed numbers by which the host and the
 * rest of the code find them. Every prefixed value is a sum: 0x139900 + 0x02 = 0x139902, which is
 * at once an implementation, a boss, an interface, a service and an error code. The kind of ID
 * tells these apart, so a new number has to be unused within its own kind. Some values are also
 * written into stored data and must then keep their meaning.
 */
#pragma once
#include "HostIDs.h"
#include "IDType.h"

// The core plug-in's IDs. Each is the prefix 0x139900 plus a small number, counted separately in
// each kind of ID, so one number means different things in different kinds.

constexpr uint32 kVeltroPrefix = 0x139900;
// The bare prefix, in effect number 0x00; IID_IVELTROREMOTESERVICE and kVTNoRemoteServiceError
// have the same value in their own kinds.
constexpr PluginID kVeltroPluginID{kVeltroPrefix};

// ---- Implementations (47 in all; four persistent) ---------------------------------------
constexpr ImplementationID kVeltroRAServiceProviderImpl{kVeltroPrefix + 0x01};
constexpr ImplementationID kVTGDocsRemoteServiceImpl{kVeltroPrefix + 0x02};
constexpr ImplementationID kVeltroStartupServiceImpl{kVeltroPrefix + 0x03};
constexpr ImplementationID kVTUserDataImpl{kVeltroPrefix + 0x04};
// The host keeps a persistent implementation's ID with its data and uses it to find the code that
// reads the data back. Renumbering one, or giving its number to another class, would cut existing
// data off from its reader.
constexpr ImplementationID kVTPersistUserDataImpl{kVeltroPrefix + 0x05}; // persistent
constexpr ImplementationID kVTRemoteAssetDataImpl{kVeltroPrefix + 0x06};
// Paired with the plain implementation just above, as 0x05 is with 0x04; bosses whose data must be
// saved need this one.
constexpr ImplementationID kVTPersistRemoteAssetDataImpl{kVeltroPrefix + 0x07}; // persistent
// Unlike the other three persistent implementations, this one has no plain counterpart in the
// list.
constexpr ImplementationID kVTPersistSessionManagerImpl{kVeltroPrefix + 0x08};  // persistent
constexpr ImplementationID kVeltroUtilsImpl{kVeltroPrefix + 0x09};
constexpr ImplementationID kVTGDocsLinkResourceFactoryImpl{kVeltroPrefix + 0x0A};
constexpr ImplementationID kVTGDocsLinkResourceHandlerImpl{kVeltroPrefix + 0x0B};
constexpr ImplementationID kVTGDocsLinkResourceStateUpdaterImpl{kVeltroPrefix + 0x0C};
// Implementation and boss numbers of a command do not match: this is 0x0D, while
// kVTSetPasswordCmdBoss is 0x04.
constexpr ImplementationID kVTSetPasswordCmdImpl{kVeltroPrefix + 0x0D};
constexpr ImplementationID kVTSetSessionIDCmdImpl{kVeltroPrefix + 0x0E};
constexpr ImplementationID kVTErrorStringServiceImpl{kVeltroPrefix + 0x0F};
constexpr ImplementationID kVTStateUpdateIdleTaskImpl{kVeltroPrefix + 0x10};
constexpr ImplementationID kVTStateUpdateProcessorImpl{kVeltroPrefix + 0x11};
constexpr ImplementationID kVTScriptProviderImpl{kVeltroPrefix + 0x12};
constexpr ImplementationID kVTPrefsScriptProviderImpl{kVeltroPrefix + 0x13};
constexpr ImplementationID kVTImportProviderImpl{kVeltroPrefix + 0x14};
constexpr ImplementationID kVTSetLinkTextFilesCmdImpl{kVeltroPrefix + 0x15};
constexpr ImplementationID kVeltroSuiteASBImpl{kVeltroPrefix + 0x16};
constexpr ImplementationID kVeltroSuiteLayoutCSBImpl{kVeltroPrefix + 0x17};
constexpr ImplementationID kVeltroSuiteTextCSBImpl{kVeltroPrefix + 0x18};
constexpr ImplementationID kVeltroSuiteTableCSBImpl{kVeltroPrefix + 0x19};
constexpr ImplementationID kVeltroSuiteDefaultCSBImpl{kVeltroPrefix + 0x1A};
constexpr ImplementationID kVTDocObserverImpl{kVeltroPrefix + 0x1B};
constexpr ImplementationID kVTDocResponderServiceProviderImpl{kVeltroPrefix + 0x1C};
constexpr ImplementationID kVTDocResponderImpl{kVeltroPrefix + 0x1D};
// The count does not give the next free number: 47 implementations reach up to 0x35, which is 53,
// because 0x1E, 0x21, 0x22 and 0x30 to 0x32 are not assigned here.
constexpr ImplementationID kVTSetImportOptionsCmdImpl{kVeltroPrefix + 0x1F};
constexpr ImplementationID kVTGDocsLinkResourceHelperHandlerImpl{kVeltroPrefix + 0x20};
constexpr ImplementationID kVTIteratorRegisterImpl{kVeltroPrefix + 0x23};
constexpr ImplementationID kVTCmdInterceptorImpl{kVeltroPrefix + 0x24};
constexpr ImplementationID kVTRebaseStoryCmdImpl{kVeltroPrefix + 0x25};
constexpr ImplementationID kVTLinkFrameAdornmentShapeImpl{kVeltroPrefix + 0x26};
constexpr ImplementationID kVTLinkFrameAdornmentTipImpl{kVeltroPrefix + 0x27};
constexpr ImplementationID kVTURIListDataImpl{kVeltroPrefix + 0x28};
constexpr ImplementationID kVTLinkStateM2MListenerImpl{kVeltroPrefix + 0x29};
constexpr ImplementationID kVeltroPreferencesImpl{kVeltroPrefix + 0x2A};
// VeltroPersistPrefs is registered under this ID and also passes it to PreDirty before each
// change; the two uses must agree.
constexpr ImplementationID kVeltroPersistPrefsImpl{kVeltroPrefix + 0x2B}; // persistent
constexpr ImplementationID kVTSetStoryModificationStateCmdImpl{kVeltroPrefix + 0x2C};
constexpr ImplementationID kVTAppResumeObserverImpl{kVeltroPrefix + 0x2D};
constexpr ImplementationID kVTUTF8StringDataImpl{kVeltroPrefix + 0x2E};
constexpr ImplementationID kVTDocM2MListenerImpl{kVeltroPrefix + 0x2F};
constexpr ImplementationID kVTExportStoryPDFCmdImpl{kVeltroPrefix + 0x33};
constexpr ImplementationID kVTSetPreferencesCmdImpl{kVeltroPrefix + 0x34};
constexpr ImplementationID kVTLinkResourceStateUpdateCmdImpl{kVeltroPrefix + 0x35};

// ---- Bosses the plug-in creates, tests or names --------------------------------------------
// The remote-service boss's class ID is also the remote-service ID stored in user data, the
// session registry and the UI preferences.
constexpr ClassID kVTGDocsRemoteServiceBoss{kVeltroPrefix + 0x02};
constexpr ClassID kVTRemoteAssetStreamBoss{kVeltroPrefix + 0x03};
// Doubles as the change that VTSetPasswordCmd sends in DoNotify, so observers can compare against
// it.
constexpr ClassID kVTSetPasswordCmdBoss{kVeltroPrefix + 0x04};
// Sent under the same protocol as the password command's change, IID_IVELTROSESSIONMANAGER; the
// class ID is what tells the two apart.
constexpr ClassID kVTSetSessionIDCmdBoss{kVeltroPrefix + 0x05};
// Its change goes out under the host's IID_ITEXTIMPORTPREFERENCES, not under an interface of this
// plug-in.
constexpr ClassID kVTSetLinkTextFilesCmdBoss{kVeltroPrefix + 0x0A};
constexpr ClassID kVTGDocsLinkResourceHandlerBoss{kVeltroPrefix + 0x0D};
constexpr ClassID kVTSetImportOptionsCmdBoss{kVeltroPrefix + 0x12};
constexpr ClassID kVTSessionChangedSignalBoss{kVeltroPrefix + 0x16};
constexpr ClassID kVTRebaseStoryCmdBoss{kVeltroPrefix + 0x18};
constexpr ClassID kVTLinkFrameAdornmentBoss{kVeltroPrefix + 0x1A};
// VTSetStoryModificationStateCmd adds no notification of its own, unlike the other setting
// commands here.
constexpr ClassID kVTSetStoryModificationStateCmdBoss{kVeltroPrefix + 0x1D};
constexpr ClassID kVTExportStoryPDFCmdBoss{kVeltroPrefix + 0x20};
// Sent with Change, where the password, session, import-options and text-link commands use
// ModelChange.
constexpr ClassID kVTSetPreferencesCmdBoss{kVeltroPrefix + 0x21};
constexpr ClassID kVTLinkResourceStateUpdateCmdBoss{kVeltroPrefix + 0x22};
// The providers of the "VTGDocs" link resources and of the import of remote documents.
constexpr ClassID kVTGDocsLinkResourceProviderBoss{kVeltroPrefix + 0x0C};
// The boss numbers run across all three groups: 0x0C and 0x0E here, and 0x06 to 0x09 below, fit
// between numbers of the first group. Look through every group before taking a number.
constexpr ClassID kVTImportProviderBoss{kVeltroPrefix + 0x0E};
// Bosses that only the resources name: the service providers of the start-up service, the
// error-string service and the session registry's content-iterator register, and the stored
// remote record (persistent user data and remote-asset data with a subject) that documents may
// hold.
constexpr ClassID kVeltroStartupServiceBoss{kVeltroPrefix + 0x06};
constexpr ClassID kVTErrorStringServiceBoss{kVeltroPrefix + 0x07};
constexpr ClassID kVTIteratorRegisterBoss{kVeltroPrefix + 0x08};
// Since documents may hold objects of this class, its number has to stay as it is for them to open
// with their record.
constexpr ClassID kVTRemoteRecordBoss{kVeltroPrefix + 0x09};

// ---- Interfaces (also message protocols where said) ------------------------------------------
constexpr PMIID IID_IVELTROREMOTESERVICE{kVeltroPrefix + 0x00};
// The password and session-ID commands read the key they act on from this interface on themselves.
constexpr PMIID IID_IVELTROUSERDATA{kVeltroPrefix + 0x01};        // also a protocol
constexpr PMIID IID_IVELTROREMOTEASSETDATA{kVeltroPrefix + 0x02}; // also a protocol
// Serves as a protocol as well: the password and session-ID commands announce their changes under
// it on the session workspace's subject.
constexpr PMIID IID_IVELTROSESSIONMANAGER{kVeltroPrefix + 0x03};
constexpr PMIID IID_IVELTROUTILS{kVeltroPrefix + 0x04};
constexpr PMIID IID_IVTSTATEUPDATEIDLETASK{kVeltroPrefix + 0x05};
constexpr PMIID IID_IVELTROSTATEUPDATEPROCESSOR{kVeltroPrefix + 0x06};
constexpr PMIID IID_IVELTROSUITE{kVeltroPrefix + 0x07};
constexpr PMIID IID_IVTDOCOBSERVER{kVeltroPrefix + 0x08};
// A separate ID for a host interface lets one boss carry several strings side by side.
// VTSetImportOptionsCmd reads the new text under IID_ISTRINGDATA and stores it under this one.
constexpr PMIID IID_IVELTROOPTIONSHOLDER{kVeltroPrefix + 0x09};     // host string data
constexpr PMIID IID_IVTACTIVEACCOUNTPROTOCOL{kVeltroPrefix + 0x0A}; // protocol only
constexpr PMIID IID_IVTSESSIONPROTOCOL{kVeltroPrefix + 0x0B};       // protocol only
constexpr PMIID IID_IVTCMDINTERCEPTOR{kVeltroPrefix + 0x0C};
constexpr PMIID IID_IVELTROURILISTDATA{kVeltroPrefix + 0x0D};
constexpr PMIID IID_IVTLINKSTATEPROTOCOL{kVeltroPrefix + 0x0E}; // protocol only
// Found on the command, as the new values, and on the workspace, as the stored ones; also the
// protocol of that command's change.
constexpr PMIID IID_IVELTROPREFERENCES{kVeltroPrefix + 0x0F};
constexpr PMIID IID_IVTAPPRESUMEOBSERVER{kVeltroPrefix + 0x10};
constexpr PMIID IID_IVELTROUNDOREDOPROTOCOL{kVeltroPrefix + 0x11}; // protocol only
constexpr PMIID IID_IVTFOLDERPATHDATA{kVeltroPrefix + 0x12};       // host string data
constexpr PMIID IID_IVTEDITURLDATA{kVeltroPrefix + 0x13};          // host string data
constexpr PMIID IID_IVELTROUTF8STRINGDATA{kVeltroPrefix + 0x14};

// ---- Services -------------------------------------------------------------------------------
constexpr ServiceID kVTRemoteAssetService{kVeltroPrefix + 0x01};
constexpr ServiceID kVTSessionChangedSignalResponderService{kVeltroPrefix + 0x02};

// ---- Changes (messages) ---------------------------------------------------------------------
constexpr ClassID kVTLinkStateChangedMessage{kVeltroPrefix + 0x01};
// Messages are ClassIDs like the bosses and share their range of values. No boss above uses 0x01
// or 0x14, and a new one must not either, or the two would compare equal.
constexpr ClassID kVTUndoRedoMessage{kVeltroPrefix + 0x14};

// ---- Don't-show-again alerts ----------------------------------------------------------------
constexpr AlertID kVTLinkCommandWarningAlertID{kVeltroPrefix + 0x01};
constexpr AlertID kVTNoLinkWarningAlertID{kVeltroPrefix + 0x07};

// ---- Story data keys ------------------------------------------------------------------------
constexpr StoryDataKeyID kStoryLegacyRemoteRawKey{kVeltroPrefix + 0x0B};
// Needs to be unique among the story keys only: 0x13990F is also the value of
// IID_IVELTROPREFERENCES.
constexpr StoryDataKeyID kStoryMergeBaseKey{kVeltroPrefix + 0x0F};
constexpr StoryDataKeyID kStoryLocalSnapshotKey{kVeltroPrefix + 0x10};
constexpr StoryDataKeyID kStoryMergeResultKey{kVeltroPrefix + 0x11};
// Distinct from kStoryLegacyRemoteRawKey, 0x0B, so a lookup by one key does not find data stored
// under the other.
constexpr StoryDataKeyID kStoryRemoteRawKey{kVeltroPrefix + 0x19};

// ---- Script elements ------------------------------------------------------------------------
constexpr ScriptID kVTPlaceScriptElement{kVeltroPrefix + 0x17};

// ---- Resources ------------------------------------------------------------------------------
constexpr RsrcID kVTErrorStringTableRsrcID{21020};

// ---- Error codes (texts in the error-string table 21020) ------------------------------------
constexpr ErrorCode kVTNoRemoteServiceError = kVeltroPrefix + 0x00;
// The prefix keeps these codes away from kSuccess: even offset 0x00 above gives 0x139900, not
// zero.
constexpr ErrorCode kVTNotLoggedInError = kVeltroPrefix + 0x01;
constexpr ErrorCode kVTUnexpectedReplyError = kVeltroPrefix + 0x02;
constexpr ErrorCode kVTStreamCreationError = kVeltroPrefix + 0x04;
constexpr ErrorCode kVTPDFPresetNotFoundError = kVeltroPrefix + 0x05;
constexpr ErrorCode kVTTimedOutError = kVeltroPrefix + 0x06;
constexpr ErrorCode kVTCompanionPDFUploadError = kVeltroPrefix + 0x09;
constexpr ErrorCode kVTShortcutResolveError = kVeltroPrefix + 0x0A;
constexpr ErrorCode kVTShortcutReadError = kVeltroPrefix + 0x0B;
constexpr ErrorCode kVTNothingExportedError = kVeltroPrefix + 0x0D;
constexpr ErrorCode kVTCompanionPDFNotFoundError = kVeltroPrefix + 0x0F;
// Codes 0x03, 0x07, 0x08, 0x0C and 0x0E are not assigned here. A new code also needs its text in
// the error-string table.
constexpr ErrorCode kVTUploadDisabledError = kVeltroPrefix + 0x10;
