/*
 * Turns the outcome of a failed service call into one global error. Status codes that mean not
 * logged in, cancelled or timed out are settled first and win over the caller's code; other
 * failures get a message built from the service's names and the reason text.
 */
#include "workflows/ServiceErrorReport.h"

#include "ErrorUtils.h"
#include "PMString.h"
#include "StringUtils.h"
#include "URI.h"
#include "bridge/RLRemoteServiceStatus.h"
#include "model/VeltroID.h"
#include "remote/IVeltroRemoteService.h"
#include "workflows/ServiceErrorText.h"

namespace
{
constexpr int32 kCancelledStatus = -3;
constexpr int32 kTimedOutStatus = -4;

ErrorCode SetGlobalError(ErrorCode code)
{
    ErrorUtils::PMSetGlobalErrorCode(code);
    return code;
}
} // namespace

ErrorCode ReportServiceFailure(IVeltroRemoteService* service, ErrorCode code, const PMString& key, const URI& uri,
                               const RLRemoteServiceStatus& status)
{
    // A missing status counts as 0, so it matches none of the special codes below and ends in the
    // fallback reason if there is no message.
    const int32 statusCode = status.code == kRemoteServiceNoStatus ? 0 : status.code;
    if (statusCode == kVTNotLoggedInError)
        return SetGlobalError(kVTNotLoggedInError);
    if (statusCode == kCancelledStatus || statusCode == kCancel)
        return SetGlobalError(kCancel);
    if (statusCode == kTimedOutStatus)
        return SetGlobalError(kVTTimedOutError);
    // Tested after the special codes, so a cancel or time-out is still reported as such without a
    // service.
    if (!service)
        return SetGlobalError(kVTNoRemoteServiceError);

    // Translation comes before the parameters are filled in, because the placeholders stand in the
    // translated text.
    PMString message(key);
    message.Translate();
    PMString displayName, editURL, account;
    service->GetDisplayName(displayName, uri);
    service->GetEditURL(editURL, uri);
    service->GetAccountName(account, URI());
    PMString serviceName(service->GetServiceName());
    serviceName.Translate();
    PMString reason = ServiceFailureReason(status.message, statusCode, "1399UE");
    TrimCodeSuffix(reason, status.code);
    StringUtils::ReplaceStringParameters(&message, displayName, editURL, serviceName, reason,
                                         StatusCodeDigits(status.code), account);
    message.SetTranslatable(kFalse);
    ErrorUtils::PMSetGlobalErrorCode(code, &message);
    return code;
}
