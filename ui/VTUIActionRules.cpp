/*
 * Chooses the log-in item's state and title; the log-out text is translated first because the user
 * name replaces a placeholder inside the translated text.
 */
#include "ui/VTUIActionRules.h"

#include "HostUIIDs.h"
#include "StringUtils.h"
#include "ui/VeltroUIID.h"

int16 LogInOutActionState(bool versionMismatch)
{
    return versionMismatch ? kDisabled_Unselected : kEnabledAction;
}

PMString LogInOutActionTitle(bool loggedIn, const WideString& activeAccount)
{
    if (!loggedIn)
        return PMString(kVTUILogInTitleKey, PMString::kDontTranslateDuringCall);
    PMString title(kVTUILogOutTitleKey, PMString::kTranslateDuringCall);
    PMString user(activeAccount.GetUTF8String().c_str());
    // A bare name such as "ann" gets the domain appended.
    if (user.Units().find(u'@') == std::u16string::npos)
        user.Append(PMString(kVTUIGoogleMailDomain));
    user.SetTranslatable(kFalse);
    StringUtils::ReplaceStringParameters(&title, user);
    title.SetTranslatable(kFalse);
    return title;
}
