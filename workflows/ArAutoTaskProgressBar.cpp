#include "workflows/ArAutoTaskProgressBar.h"

#include "IApplication.h"
#include "IProgressBarManager.h"
#include "ISession.h"
#include "InterfacePtr.h"

ArAutoTaskProgressBar::ArAutoTaskProgressBar(const PMString& title, int32 taskCount, bool16 showImmediately,
                                             bool16 cancellable, bool showStepTexts)
    : TaskProgressBar(title, taskCount, showImmediately, cancellable, nil, 0), fShowStepTexts(showStepTexts)
{
}

void ArAutoTaskProgressBar::DoStep(const PMString& plainText, const PMString& stepText)
{
    DoTask(fShowStepTexts ? stepText : plainText, 1);
    SetTaskStatus(PMString());
}

bool IsProgressBarActive()
{
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> application(session ? session->QueryApplication() : nil);
    InterfacePtr<IProgressBarManager> manager(application, IID_IPROGRESSBARMANAGER);
    return manager && manager->CountBars() > 0;
}
