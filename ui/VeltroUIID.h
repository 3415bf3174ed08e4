#pragma once
#include "HostIDs.h"
#include "IDType.h"

// The UI plug-in's IDs. Each is the prefix 0x13ED00 plus a small number, counted separately in
// each kind of ID; the maker's shared components use numbers near the top of the range.

constexpr uint32 kVeltroUIPrefix = 0x13ED00;
constexpr PluginID kVeltroUIPluginID{kVeltroUIPrefix};

// ---- Implementations (29; the persistent ones are marked) ---------------------------------
constexpr ImplementationID kCArWebPortalProviderImpl{kVeltroUIPrefix + 0xC8};
constexpr ImplementationID kCArWebPortalImpl{kVeltroUIPrefix + 0xC9};
constexpr ImplementationID kCArWebPortalIdleTaskImpl{kVeltroUIPrefix + 0xCA};
constexpr ImplementationID kCArWebPortalObserverImpl{kVeltroUIPrefix + 0xCB};
constexpr ImplementationID kCArWebPortalVersionAlertCmdImpl{kVeltroUIPrefix + 0xCC};
constexpr ImplementationID kCArWebPortalActionComponentImpl{kVeltroUIPrefix + 0xCD};
constexpr ImplementationID kCArWebPortalSuppressedUIImpl{kVeltroUIPrefix + 0xCE};
constexpr ImplementationID kCArWebPortalStartupShutdownServiceImpl{kVeltroUIPrefix + 0xCF};
constexpr ImplementationID kCArAboutDlgDialogControllerImpl{kVeltroUIPrefix + 0xE6};
constexpr ImplementationID kCArAboutDlgDialogObserverImpl{kVeltroUIPrefix + 0xE7};
constexpr ImplementationID kCArAboutDlgLogoControlViewImpl{kVeltroUIPrefix + 0xE8}; // persistent
constexpr ImplementationID kCArAboutDlgActionComponentImpl{kVeltroUIPrefix + 0xE9};
constexpr ImplementationID kCArAboutDlgVersionStatusTextWidgetViewImpl{kVeltroUIPrefix + 0xEA}; // persistent
constexpr ImplementationID kCArAboutDlgVersionStatusTextWidgetTipImpl{kVeltroUIPrefix + 0xEB};
constexpr ImplementationID kCArAboutDlgDialogIdleTaskImpl{kVeltroUIPrefix + 0xEC};
constexpr ImplementationID kVTUIPersistPreferencesImpl{kVeltroUIPrefix + 0x00}; // persistent
constexpr ImplementationID kVTUIActionComponentImpl{kVeltroUIPrefix + 0x01};
constexpr ImplementationID kVTUIPrefsPanelCreatorImpl{kVeltroUIPrefix + 0x02};
constexpr ImplementationID kVTUIPrefsPanelControllerImpl{kVeltroUIPrefix + 0x03};
constexpr ImplementationID kVTUIPDFPresetDropDownListObserverImpl{kVeltroUIPrefix + 0x04};
constexpr ImplementationID kVTUIPreferencesImpl{kVeltroUIPrefix + 0x0D};
constexpr ImplementationID kVTUISetPrefsCmdImpl{kVeltroUIPrefix + 0x0E};
constexpr ImplementationID kVTUIErrorStringServiceImpl{kVeltroUIPrefix + 0x10};
constexpr ImplementationID kVTUIRemoteAssetDEHandlerImpl{kVeltroUIPrefix + 0x11};
constexpr ImplementationID kVTUILayoutDDTargetFlavorHelperImpl{kVeltroUIPrefix + 0x12};
constexpr ImplementationID kVTUIActionFilterImpl{kVeltroUIPrefix + 0x13};
constexpr ImplementationID kVTUIIteratorRegisterImpl{kVeltroUIPrefix + 0x20};
constexpr ImplementationID kVTUILayoutActionImpl{kVeltroUIPrefix + 0x23};
constexpr ImplementationID kVTUILayoutObserverImpl{kVeltroUIPrefix + 0x24};

// ---- Bosses ---------------------------------------------------------------------------------
constexpr ClassID kVTUIActionComponentBoss{kVeltroUIPrefix + 0x00};
constexpr ClassID kVTUISetPrefsCmdBoss{kVeltroUIPrefix + 0x01};
constexpr ClassID kArWebPortalBoss{kVeltroUIPrefix + 0xC8};
constexpr ClassID kArWebPortalVersionAlertCmdBoss{kVeltroUIPrefix + 0xC9};

// ---- Interfaces and services ------------------------------------------------------------------
constexpr PMIID IID_IVELTROUIPREFERENCES{kVeltroUIPrefix + 0x00}; // also a protocol
constexpr PMIID IID_IVTUILAYOUTOBSERVER{kVeltroUIPrefix + 0x07};
constexpr PMIID IID_IARWEBPORTAL{0xA67FD};
constexpr ServiceID kArWebPortalService{0xA67FE};

// ---- Actions (handled by the action component unless said) ----------------------------------
constexpr ActionID kVTUIPlaceActionID{kVeltroUIPrefix + 0x03};
constexpr ActionID kVTUIExportActionID{kVeltroUIPrefix + 0x04};
constexpr ActionID kVTUILogInOutActionID{kVeltroUIPrefix + 0x05};
constexpr ActionID kVTUIDumpMergeFilesActionID{kVeltroUIPrefix + 0x06};
constexpr ActionID kVTUIUpdateDocumentLinksUnlistActionID{kVeltroUIPrefix + 0x0F};
constexpr ActionID kVTUIUpdateSelectedLinksUnlistActionID{kVeltroUIPrefix + 0x10};
constexpr ActionID kVTUIImportOptionsActionID{kVeltroUIPrefix + 0x12};
constexpr ActionID kVTUIUpdateOriginalActionID{kVeltroUIPrefix + 0x15};
constexpr ActionID kVTUIUpdateDocumentOriginalsActionID{kVeltroUIPrefix + 0x16};
constexpr ActionID kVTUIExportThenUpdateUnlistActionID{kVeltroUIPrefix + 0x17};
constexpr ActionID kVTUIExportThenUpdateActionID{kVeltroUIPrefix + 0x18};
constexpr ActionID kVTUIUpdateOriginalThenUpdateUnlistActionID{kVeltroUIPrefix + 0x19};
constexpr ActionID kVTUIUpdateOriginalThenUpdateActionID{kVeltroUIPrefix + 0x1A};
constexpr ActionID kVTUIRelinkActionID{kVeltroUIPrefix + 0x1B};
constexpr ActionID kVTUIUpdateDocumentLinksActionID{kVeltroUIPrefix + 0x1E};
constexpr ActionID kVTUIUpdateSelectedLinksActionID{kVeltroUIPrefix + 0x1F};
constexpr ActionID kVTUILinkImportOptionsActionID{kVeltroUIPrefix + 0x22};
constexpr ActionID kVTUIUnlinkActionID{kVeltroUIPrefix + 0x23};
constexpr ActionID kVTUIExportCompanionPDFActionID{kVeltroUIPrefix + 0x24};
constexpr ActionID kVTUIExportLinkCompanionPDFActionID{kVeltroUIPrefix + 0x25};
constexpr ActionID kVTUIOpenCompanionPDFActionID{kVeltroUIPrefix + 0x26};
constexpr ActionID kVTUIOpenLinkCompanionPDFActionID{kVeltroUIPrefix + 0x27};
constexpr ActionID kVTUIPreferencesActionID{kVeltroUIPrefix + 0x28};
constexpr ActionID kArWebPortalLearnActionID{kVeltroUIPrefix + 0xC8};
constexpr ActionID kArWebPortalProductPageActionID{kVeltroUIPrefix + 0xC9};
constexpr ActionID kArWebPortalNewsActionID{kVeltroUIPrefix + 0xCA};
constexpr ActionID kArWebPortalSupportActionID{kVeltroUIPrefix + 0xCB};
constexpr ActionID kArWebPortalDownloadActionID{kVeltroUIPrefix + 0xCC};
constexpr ActionID kArAboutActionID{kVeltroUIPrefix + 0xE6};
constexpr ActionID kArAboutAltActionID{kVeltroUIPrefix + 0xE7};
// Host Links-panel actions that the action filter routes to the action component.
constexpr ActionID kLinksPanelUpdateActionID{132613};
constexpr ActionID kLinksPanelRelinkActionID{132647};
constexpr ActionID kLinksPanelEditActionID{132650};

// ---- Don't-show-again alerts ------------------------------------------------------------------
constexpr AlertID kVTUIUnlinkAlertID{kVeltroUIPrefix + 0x23};
constexpr AlertID kArWebPortalVersionAlertID{kVeltroUIPrefix + 0xCB};

// ---- Widgets and resources --------------------------------------------------------------------
constexpr WidgetID kVTUIPrefsPanelWidgetID{kVeltroUIPrefix + 0x14};
constexpr WidgetID kVTUIPDFPresetWidgetID{kVeltroUIPrefix + 0x17};
constexpr WidgetID kVTUIPDFPresetDescriptionWidgetID{kVeltroUIPrefix + 0x18};
constexpr WidgetID kVTUIPDFAfterLinkUpdateWidgetID{kVeltroUIPrefix + 0x1E};
constexpr WidgetID kVTUIPDFAfterUploadWidgetID{kVeltroUIPrefix + 0x1F};
constexpr WidgetID kArAboutProductPageWidgetID{kVeltroUIPrefix + 0xF2};
constexpr WidgetID kArAboutHostInfoWidgetID{kVeltroUIPrefix + 0xF4};
constexpr WidgetID kArAboutStatusWidgetID{kVeltroUIPrefix + 0xF8};
constexpr WidgetID kArAboutVersionStatusWidgetID{kVeltroUIPrefix + 0xF9};
constexpr WidgetID kArAboutDownloadWidgetID{kVeltroUIPrefix + 0xFA};
constexpr RsrcID kVTUIPrefsPanelRsrcID{20300};
constexpr RsrcID kArAboutDialogRsrcID{19706};
constexpr RsrcID kVTUIErrorStringTableRsrcID{21020};

// ---- Error codes (texts in the error-string table 21020) --------------------------------------
constexpr ErrorCode kVTUINotLoggedInError = kVeltroUIPrefix + 0x01;
constexpr ErrorCode kVTUINoURIError = kVeltroUIPrefix + 0x02;

// ---- Status codes of the UI's progress objects -------------------------------------------------
constexpr int32 kVTUICancelledStatus = -3;
constexpr int32 kVTUITimedOutStatus = -4;

// ---- String keys (texts in the resources) ------------------------------------------------------
constexpr const char* kVTUISendingStateKey = "13EDSTS";
constexpr const char* kVTUIWaitingStateKey = "13EDWTS";
constexpr const char* kVTUIReceivingStateKey = "13EDRTS";
constexpr const char* kVTUICancelledStateKey = "13EDCTS";
constexpr const char* kVTUILoginStatusKey = "13EDLNam";
constexpr const char* kVTUILoginTitlePrefixKey = "13EDLPre";
constexpr const char* kVTUILoginTitleSuffixKey = "13EDLSuf";
constexpr const char* kVTUILoginTimedOutKey = "13EDLTO";
constexpr const char* kVTUILoginFailedKey = "13EDLBad";
constexpr const char* kVTUILoginRefusedKey = "13EDLRef";
constexpr const char* kVTUILoginTimeoutKey = "13EDLTim";
constexpr const char* kVTUIUnexpectedErrorKey = "13EDUE";
constexpr const char* kVTUILogInTitleKey = "13EDmGDI";
constexpr const char* kVTUILogOutTitleKey = "13EDmGDO";
constexpr const char* kVTUISetPrefsCmdNameKey = "13EDcSP";
constexpr const char* kVTUIVersionMismatchKey = "13EDEALS";
