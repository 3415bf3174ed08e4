/*
 * Ties a progress bar to the lifetime of a C++ object: the constructor opens it through the
 * application's manager and the destructor closes it. BaseProgressBar holds the manager and the
 * bar's ID only after a successful start, and later calls do nothing while the manager is null.
 * The range and task bars add their kind, their limits and the calls that advance them.
 */
#include "ProgressBars.h"

#include "HostRuntime.h"
#include "IProgressBarManager.h"
#include "objects/Boss.h"

BaseProgressBar::BaseProgressBar(const PMString& title, int32 kind, int32 minimum, int32 maximum, int32 taskCount,
                                 bool16 cancellable)
{
    Host::Runtime* runtime = Host::Runtime::Current();
    Host::Boss* application = runtime ? runtime->ApplicationBoss() : nullptr;
    auto* manager = application ? static_cast<IProgressBarManager*>(
                                      application->QueryInterface(IID_IPROGRESSBARMANAGER))
                                : nil;
    if (!manager)
        return;
    const int32 id = manager->StartProgressBar(title, kind, minimum, maximum, taskCount, cancellable);
    // No bar was opened, so the reference from QueryInterface is given back here and the members
    // keep their initial values.
    if (id <= 0)
    {
        manager->Release();
        return;
    }
    fBarManager = manager;
    fBarID = id;
}

BaseProgressBar::~BaseProgressBar()
{
    Abort();
}

bool16 BaseProgressBar::WasCancelled(bool16 includeOuter)
{
    if (!fBarManager)
        return kFalse;
    // The manager's WasCancelled takes no ID and starts at the innermost bar, so this bar is also
    // asked about by its own ID. Either answer is enough for kTrue.
    if (includeOuter)
        return fBarManager->WasCancelled(kTrue) != 0 || fBarManager->IsBarCancelled(fBarID) ? kTrue : kFalse;
    return fBarManager->IsBarCancelled(fBarID);
}

// Ends the bar while the manager is still held, then releases it. Clearing the members makes a
// second call harmless, such as the destructor's after an explicit Abort.
void BaseProgressBar::Abort()
{
    if (!fBarManager)
        return;
    fBarManager->EndProgressBar(fBarID);
    fBarManager->Release();
    fBarManager = nil;
    fBarID = 0;
}

void BaseProgressBar::DisableChildProgressBars(bool16 disable)
{
    if (fBarManager)
        fBarManager->DisableChildBars(fBarID, disable);
}

bool16 BaseProgressBar::WasRegisterSuccessful() const
{
    // Also kFalse after Abort, since that clears the manager.
    return fBarManager ? kTrue : kFalse;
}

RangeProgressBar::RangeProgressBar(const PMString& title, int32 minimum, int32 maximum, bool16 cancellable,
                                   bool16, const void*, int32)
    : BaseProgressBar(title, IProgressBarManager::kRangeBar, minimum, maximum, 0, cancellable)
{
}

void RangeProgressBar::SetPosition(int32 position)
{
    if (fBarManager)
        fBarManager->SetPosition(position, 0, fBarID);
}

// The limits follow from the task count: 5 tasks give a bar from 0 to 5. The unnamed arguments
// have no effect.
TaskProgressBar::TaskProgressBar(const PMString& title, int32 taskCount, bool16, bool16 cancellable, const void*,
                                 int32)
    : BaseProgressBar(title, IProgressBarManager::kTaskBar, 0, taskCount, taskCount, cancellable)
{
}

void TaskProgressBar::DoTask(const PMString& text, int32 count)
{
    if (fBarManager)
        fBarManager->DoTask(text, count, fBarID);
}

void TaskProgressBar::SetTaskStatus(const PMString& text)
{
    if (fBarManager)
        fBarManager->SetText(text, kTrue, fBarID);
}
