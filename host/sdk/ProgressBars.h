#pragma once
#include "HostTypes.h"
#include "PMString.h"

class IProgressBarManager;

// A progress bar on screen for as long as the object lives (the host's bar classes). A bar
// made while the manager's bars are disabled by an outer one is not registered: its calls
// then do nothing and it is never cancelled.
class HOST_API BaseProgressBar
{
public:
    virtual ~BaseProgressBar();
    BaseProgressBar(const BaseProgressBar&) = delete;
    BaseProgressBar& operator=(const BaseProgressBar&) = delete;

    // True once the user (or CancelBar) cancelled this bar; with includeOuter, also when an
    // outer bar was cancelled.
    virtual bool16 WasCancelled(bool16 includeOuter = kFalse);
    // Closes the bar at once; later calls do nothing.
    virtual void Abort();
    // Bars made inside this one while the flag holds are not shown.
    virtual void DisableChildProgressBars(bool16 disable);
    virtual bool16 WasRegisterSuccessful() const;

protected:
    BaseProgressBar(const PMString& title, int32 kind, int32 minimum, int32 maximum, int32 taskCount,
                    bool16 cancellable);

    // The manager (with a reference) and the bar's ID; nil and 0 when not registered.
    IProgressBarManager* fBarManager = nil;
    int32 fBarID = 0;
};

// A bar that shows a position within a range.
class HOST_API RangeProgressBar : public BaseProgressBar
{
public:
    // showImmediately, controlData and flags are accepted and not used: a headless bar is
    // recorded at once.
    RangeProgressBar(const PMString& title, int32 minimum, int32 maximum, bool16 cancellable = kFalse,
                     bool16 showImmediately = kTrue, const void* controlData = nil, int32 flags = 0);
    virtual void SetPosition(int32 position);
};

// A bar that advances by tasks.
class HOST_API TaskProgressBar : public BaseProgressBar
{
public:
    TaskProgressBar(const PMString& title, int32 taskCount, bool16 showImmediately = kFalse,
                    bool16 cancellable = kFalse, const void* controlData = nil, int32 flags = 0);
    // The next count tasks begin; the text is the task's.
    void DoTask(const PMString& text, int32 count = 1);
    void SetTaskStatus(const PMString& text);
};
