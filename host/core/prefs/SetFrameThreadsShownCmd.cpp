/*
 * Carries out the command by going from its data to the document, then to the document's
 * workspace, and setting the flag there.
 */
#include "prefs/SetFrameThreadsShownCmd.h"

#include "ErrorUtils.h"
#include "IDocument.h"
#include "IFrameThreadsData.h"
#include "IFrameThreadsSetting.h"
#include "InterfacePtr.h"

namespace Host
{
void SetFrameThreadsShownCmd::Do()
{
    InterfacePtr<IFrameThreadsData> data(this, UseDefaultIID());
    // Each step passes on nil or a null reference when the one before failed, so the single test
    // of setting covers them all, and data is non-null after it.
    InterfacePtr<IDocument> document(data ? data->GetDataBase() : nil, data ? data->GetDocument() : kInvalidUID,
                                     IID_IDOCUMENT);
    InterfacePtr<IFrameThreadsSetting> setting(document ? document->GetDocWorkSpace() : UIDRef::gNull,
                                               IID_IFRAMETHREADSSETTING);
    if (!setting)
    {
        ErrorUtils::PMSetGlobalErrorCode(kFailure);
        return;
    }
    setting->SetFrameThreadsShown(data->GetShown());
}
} // namespace Host
