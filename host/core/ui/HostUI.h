#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IDType.h"
#include "PMString.h"

namespace Host
{
class ActionManager;
class Runtime;

// What a user of the headless host sees and answers: the transcript, alerts, progress bars,
// the modifier keys, the main window and the action table. One per runtime.
class HostUI
{
public:
    explicit HostUI(Runtime& runtime);
    ~HostUI();
    HostUI(const HostUI&) = delete;
    HostUI& operator=(const HostUI&) = delete;

    // ---- Transcript: every line is kept and handed to the sink when one is set.
    // With a sink, the host shows shell opens in the transcript (the URL and whether it was
    // allowed) instead of starting the desktop's opener.
    void SetTranscriptSink(std::function<void(const std::string&)> sink);
    void Print(const std::string& line);
    const std::vector<std::string>& Transcript() const { return fTranscript; }
    // A text as the user sees it: translated when it is still translatable.
    static std::string Shown(const PMString& text);

    // ---- Alerts.
    struct AlertAnswer
    {
        int16 button = 1;
        bool dontShowAgain = false;
    };
    struct AlertRecord
    {
        std::string kind; // "error" or "warning"
        uint32 dontShowAgainID = 0;
        std::string message;
        std::vector<std::string> buttons;
        int16 answer = 0;
        std::string how; // "answered", "default", "suppressed", "alerts off"
    };
    void QueueAlertAnswer(AlertAnswer answer) { fQueuedAnswers.push_back(answer); }
    size_t CountQueuedAnswers() const { return fQueuedAnswers.size(); }
    int16 ShowAlert(const std::string& kind, const PMString& message, uint32 dontShowAgainID,
                    const std::vector<PMString>& buttonTexts, int16 defaultButton);
    bool GetShowAlerts() const { return fShowAlerts; }
    void SetShowAlerts(bool show) { fShowAlerts = show; }
    const std::vector<AlertRecord>& Alerts() const { return fAlerts; }

    // ---- Progress bars. IDs count from 1; -1 is the innermost bar.
    struct Bar
    {
        int32 id = 0;
        std::string title;
        int32 kind = 0;
        int32 minimum = 0;
        int32 maximum = 100;
        int32 tasks = 0;
        int32 tasksDone = 0;
        int32 position = 0;
        bool cancellable = false;
        bool cancelled = false;
        bool disablesChildren = false;
        uint64 openedAt = 0;
        std::string status;
        std::string text;
        std::string printedText; // without its trailing dots
    };
    // 0 when bars are disabled by an outer bar.
    int32 StartBar(const PMString& title, int32 kind, int32 minimum, int32 maximum, int32 tasks, bool cancellable);
    void EndBar(int32 id);
    Bar* FindBar(int32 id);
    void SetBarPosition(int32 id, int32 position);
    void SetBarStatus(int32 id, const PMString& text, bool translate);
    void SetBarText(int32 id, const PMString& text, bool translate);
    void DoBarTask(int32 id, const PMString& text, int32 count);
    void CancelBar(int32 id, bool byUser);
    // Applies a due user cancel first.
    bool IsBarCancelled(int32 id, bool includeOuter);
    const std::vector<Bar>& Bars() const { return fBars; }
    // The user presses the cancel button of the innermost cancellable bar once it has been
    // open for that long on the host clock (a bar that opens later counts too).
    void CancelBarAfter(uint64 milliseconds) { fCancelRequests.push_back(milliseconds); }
    size_t CountCancelRequests() const { return fCancelRequests.size(); }
    // Draws the innermost bar as one live line on standard error.
    void SetLiveBars(bool live) { fLiveBars = live; }

    // ---- Modifier keys held while an action runs.
    void SetModifierKeys(bool shift, bool alt)
    {
        fShiftKey = shift;
        fAltKey = alt;
    }
    bool IsShiftHeld() const { return fShiftKey; }
    bool IsAltHeld() const { return fAltKey; }

    // ---- The main window (a headless platform window) and its object, made on first use.
    void* MainWindowHandle() const { return fMainWindow; }
    class Boss* MainWindowObject();

    ActionManager& Actions() { return *fActions; }

    // Releases the objects the UI holds (the plug-ins' action components, the main window's
    // object) while the object model and the plug-ins' code are still there.
    void ReleaseObjects();

private:
    void ApplyDueCancel();
    void DrawLiveBar();
    std::string BarLabel(const Bar& bar) const;

    Runtime& fRuntime;
    std::function<void(const std::string&)> fSink;
    std::vector<std::string> fTranscript;
    bool fRecordsShellOpens = false;
    std::deque<AlertAnswer> fQueuedAnswers;
    std::map<uint32, int16> fSuppressedAnswers;
    std::vector<AlertRecord> fAlerts;
    bool fShowAlerts = true;
    std::vector<Bar> fBars;
    int32 fNextBarID = 1;
    std::deque<uint64> fCancelRequests;
    bool fLiveBars = false;
    bool fShiftKey = false;
    bool fAltKey = false;
    bool fLiveLineShown = false;
    void* fMainWindow = nullptr;
    class Boss* fMainWindowObject = nullptr;
    std::unique_ptr<ActionManager> fActions;
};
} // namespace Host
