#pragma once
#include "CPMUnknown.h"
#include "CServiceProvider.h"
#include "HostUIIDs.h"
#include "IProgressBarManager.h"
#include "IWindow.h"

// The host's implementations of its user interface: the progress-bar manager (381) and the
// main window (259, 1547) on the application, the main window's own window (274), and the
// provider that lists a plug-in's action filter.
namespace Host
{
class ProgressBarManagerImpl final : public CPMUnknown<IProgressBarManager>
{
public:
    explicit ProgressBarManagerImpl(IPMUnknown* boss) : CPMUnknown<IProgressBarManager>(boss) {}
    int32 StartProgressBar(const PMString& title, int32 kind, int32 minimum, int32 maximum, int32 taskCount,
                           bool16 cancellable) override;
    void EndProgressBar(int32 barID) override;
    void DoTask(const PMString& text, int32 count, int32 barID) override;
    void SetPosition(int32 position, int32 flags, int32 barID) override;
    int32 GetPosition(int32 flags, int32 barID) const override;
    void SetStatusText(const PMString& text, bool16 translate, int32 barID) override;
    int32 WasCancelled(bool16 includeOuter) override;
    bool16 IsBarCancelled(int32 barID) override;
    int32 CountBars() const override;
    void DisableChildBars(int32 barID, bool16 disable) override;
    void CancelBar(int32 barID) override;
    void SetText(const PMString& text, bool16 translate, int32 barID) override;
};

class MainWindowImpl final : public CPMUnknown<IMainWindow>
{
public:
    explicit MainWindowImpl(IPMUnknown* boss) : CPMUnknown<IMainWindow>(boss) {}
    IWindow* QueryMainWindow() const override;
};

// On the application: its window is the main window.
class WindowOwnerImpl final : public CPMUnknown<IWindowOwner>
{
public:
    explicit WindowOwnerImpl(IPMUnknown* boss) : CPMUnknown<IWindowOwner>(boss) {}
    IWindow* QueryWindow() const override;
};

class WindowImpl final : public CPMUnknown<IWindow>
{
public:
    explicit WindowImpl(IPMUnknown* boss) : CPMUnknown<IWindow>(boss) {}
    void* GetSysWindow() const override;
};

class ActionFilterProvider final : public CServiceProvider
{
public:
    explicit ActionFilterProvider(IPMUnknown* boss) : CServiceProvider(boss) {}
    ServiceID GetServiceID() override { return kActionFilterService; }
};

// Registers the implementations and the main window's class, and puts the manager and the
// window interfaces on the application's class.
void RegisterHostUIObjects(class ObjectModel& model);
} // namespace Host
