#pragma once
#include <string>

#include "HostTypes.h"
#include "PMString.h"
#include "UIDRef.h"
#include "foundation/CountedBlock.h"

class IDocument;
class IURIData;
class IVeltroRemoteAssetData;
class IVeltroRemoteService;
class RLRemoteServiceStatus;
class VTRemoteAsset;

// The steps and failure reports of the import of a remote document.

// Makes a failure the global error: 2 with a message built from the key (^1 the record's
// title, ^2 its resource path, ^3 its provider, ^4 the status text or "1399UE", ^5 the code);
// 2 without a message for a cancel (2 or -3), the core's timed-out error for -4.
void ReportImportError(const char* key, const IVeltroRemoteAssetData* record, const PMString& statusText,
                       int32 code);
// The same with the status's message and code (-1 passed as 0).
void ReportImportStatus(const char* key, const IVeltroRemoteAssetData* record, const RLRemoteServiceStatus& status);
// "data stream failed", or the message already set as the global error (a code's own error
// text when it came without one): 2 with that message. A pending cancel without a message of
// its own is left a silent cancel.
void ReportStreamError();

// The options of this import: the target story's stored options, else the document's or the
// session's defaults; the back end's options script runs with its dialog when the UI flags
// are 2 ("getDialogSelection"), else without ("getDefaultSettings"). The script's options
// win, and are stored on the document, with the dialog or when nothing was stored. False when
// the script did not run or failed (the import then stops silently).
bool GetImportOptions(std::string& options, std::string& docInfo, IDocument* document, const UIDRef* target,
                      IVeltroRemoteService* service, int32 uiFlags);

// The back end's conversion of the raw document to ICML into the slot; false, with the failure
// reported ("1399CF"), when it failed.
bool ConvertRawToICML(CountedBlockPtr& icml, const CountedBlock* raw, const std::string& docInfo,
                      const std::string& options, const IURIData* uriData);
