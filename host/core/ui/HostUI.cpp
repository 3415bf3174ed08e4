/*
 * Stands in for the user interface: it answers alerts, tracks progress bars and records what
 * happens as transcript lines. Print is the common path, keeping the line, passing it to the sink
 * if one is set and redrawing the live bar on stderr. Alerts draw on remembered answers, the
 * on/off switch, queued answers and the default, in that order. Bars nest in fBars with the
 * innermost last, and queued cancel requests take effect when code asks whether a bar is
 * cancelled. Platform recorders hold a pointer to this object, so the destructor must detach them.
 */
#include "ui/HostUI.h"

#include <algorithm>
#include <cstdio>

#include "HostRuntime.h"
#include "HostUIIDs.h"
#include "objects/Boss.h"
#include "platform/Clock.h"
#include "platform/ShellOpen.h"
#include "platform/Windows.h"
#include "ui/ActionManager.h"

namespace Host
{
namespace
{
// Labels for buttons passed without text, by position; the empty third one means no third button.
const char* const kDefaultButtonLabels[] = {"OK", "Cancel", ""};

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// "Waiting..." becomes "Waiting", and a text of nothing but dots becomes empty.
std::string WithoutTrailingDots(const std::string& text)
{
    const size_t end = text.find_last_not_of('.');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// A bar's text: a key translated now when asked, else when shown.
std::string BarTextShown(const PMString& text, bool translate)
{
    PMString shown(text);
    if (translate)
        shown.Translate();
    return HostUI::Shown(shown);
}

void RecordShellOpen(void* context, const char* text)
{
    static_cast<HostUI*>(context)->Print("shell open " + Quoted(text) + ": allowed");
}

void RecordRefusedShellOpen(void* context, const char* text)
{
    static_cast<HostUI*>(context)->Print("shell open " + Quoted(text) + ": refused");
}

// The context is the HostUI passed to SetWindowRecorder. A window without a name is shown as empty
// quotes.
void RecordWindowEffect(void* context, const char* effect, const char* windowName)
{
    static_cast<HostUI*>(context)->Print(std::string("window ") + Quoted(windowName ? windowName : "") + " " +
                                         (std::string(effect) == "front" ? "brought to the front" : effect));
}
} // namespace

HostUI::HostUI(Runtime& runtime) : fRuntime(runtime), fActions(std::make_unique<ActionManager>(runtime))
{
    fMainWindow = Platform::CreateHeadlessWindow(runtime.Options().applicationName.GetUTF8String().c_str());
    Platform::SetWindowRecorder(&RecordWindowEffect, this);
}

HostUI::~HostUI()
{
    Platform::SetWindowRecorder(nullptr, nullptr);
    // The shell recorders are cleared just when SetTranscriptSink last installed them for this
    // object.
    if (fRecordsShellOpens)
    {
        Platform::SetShellOpenRecorder(nullptr, nullptr);
        Platform::SetShellOpenRefusalRecorder(nullptr, nullptr);
    }
    Platform::DestroyHeadlessWindow(fMainWindow);
}

// Drops the component objects and the main window object while the HostUI itself lives on. Both
// are made again on demand if asked for afterwards.
void HostUI::ReleaseObjects()
{
    fActions->ReleaseComponents();
    if (fMainWindowObject)
        fMainWindowObject->Destroy();
    fMainWindowObject = nullptr;
}

// Created on first request and then shared; the reference added here is the HostUI's own.
Boss* HostUI::MainWindowObject()
{
    if (!fMainWindowObject)
    {
        fMainWindowObject = new Boss(fRuntime.Objects(), kMainWindowBoss, nullptr, kInvalidUID);
        fMainWindowObject->AddRef();
    }
    return fMainWindowObject;
}

void HostUI::SetTranscriptSink(std::function<void(const std::string&)> sink)
{
    fSink = std::move(sink);
    // Shell opens are recorded while a sink is set. Passing an empty function detaches both
    // recorders again.
    fRecordsShellOpens = static_cast<bool>(fSink);
    Platform::SetShellOpenRecorder(fRecordsShellOpens ? &RecordShellOpen : nullptr, fRecordsShellOpens ? this : nullptr);
    Platform::SetShellOpenRefusalRecorder(fRecordsShellOpens ? &RecordRefusedShellOpen : nullptr,
                                          fRecordsShellOpens ? this : nullptr);
}

void HostUI::Print(const std::string& line)
{
    // The live bar sits on the current terminal line without a line end, so it is wiped before the
    // sink writes and drawn again afterwards. Otherwise the two would run together.
    if (fLiveLineShown)
    {
        std::fputs("\r\033[K", stderr);
        fLiveLineShown = false;
    }
    fTranscript.push_back(line);
    if (fSink)
        fSink(line);
    DrawLiveBar();
}

std::string HostUI::Shown(const PMString& text)
{
    // Translation works on a copy, so the caller's text keeps its key.
    PMString shown(text);
    if (shown.GetTranslatable())
        shown.Translate();
    return shown.GetUTF8String();
}

// ---- Alerts ---------------------------------------------------------------------------------

int16 HostUI::ShowAlert(const std::string& kind, const PMString& message, uint32 dontShowAgainID,
                        const std::vector<PMString>& buttonTexts, int16 defaultButton)
{
    AlertRecord record;
    record.kind = kind;
    record.dontShowAgainID = dontShowAgainID;
    record.message = Shown(message);
    for (size_t i = 0; i < buttonTexts.size(); ++i)
    {
        // Three empty texts give "OK" and "Cancel": the third label is empty and dropped, leaving
        // two buttons.
        const std::string label = buttonTexts[i].IsEmpty() ? kDefaultButtonLabels[std::min<size_t>(i, 2)]
                                                           : Shown(buttonTexts[i]);
        if (!label.empty())
            record.buttons.push_back(label);
    }
    const int16 count = static_cast<int16>(record.buttons.size());
    // The default must name a button that exists. With two buttons, a default of 3 or 0 becomes 1.
    const int16 fallback = defaultButton >= 1 && defaultButton <= count ? defaultButton : 1;

    std::string line = "alert " + kind;
    if (dontShowAgainID)
    {
        char id[16];
        std::snprintf(id, sizeof id, " 0x%X", dontShowAgainID);
        line += id;
    }
    line += " " + Quoted(record.message);

    // An ID of 0 means the alert cannot be suppressed, so the lookup is skipped. Being tested
    // first, a remembered answer also wins over the default when alerts are off.
    const auto suppressed = dontShowAgainID ? fSuppressedAnswers.find(dontShowAgainID) : fSuppressedAnswers.end();
    if (suppressed != fSuppressedAnswers.end())
    {
        record.answer = suppressed->second;
        record.how = "suppressed";
        Print(line + " not shown (don't show again) -> " + std::to_string(record.answer));
    }
    else if (!fShowAlerts)
    {
        // Queued answers are left in place here, as in the suppressed case, for the next alert
        // that is really shown.
        record.answer = fallback;
        record.how = "alerts off";
        Print(line + " not shown (alerts off) -> " + std::to_string(record.answer));
    }
    else
    {
        for (size_t i = 0; i < record.buttons.size(); ++i)
            line += " [" + std::to_string(i + 1) + " " + record.buttons[i] + "]";
        bool dontShowAgain = false;
        if (fQueuedAnswers.empty())
        {
            record.answer = fallback;
            record.how = "default";
        }
        else
        {
            const AlertAnswer answer = fQueuedAnswers.front();
            fQueuedAnswers.pop_front();
            record.answer = answer.button;
            record.how = "answered";
            // The request to stop showing is dropped for alerts without an ID, as there would be
            // nothing to store it under.
            dontShowAgain = answer.dontShowAgain && dontShowAgainID != 0;
        }
        // Later alerts with this ID return this same button without being shown.
        if (dontShowAgain)
            fSuppressedAnswers[dontShowAgainID] = record.answer;
        Print(line + " -> " + std::to_string(record.answer) + (record.how == "default" ? " (default)" : "") +
              (dontShowAgain ? " (don't show again)" : ""));
    }
    // Suppressed and switched-off alerts are recorded too; the how field tells them apart.
    fAlerts.push_back(record);
    return record.answer;
}

// ---- Progress bars ----------------------------------------------------------------------------

std::string HostUI::BarLabel(const Bar& bar) const
{
    return "bar " + std::to_string(bar.id);
}

int32 HostUI::StartBar(const PMString& title, int32 kind, int32 minimum, int32 maximum, int32 tasks,
                       bool cancellable)
{
    // A single open bar that disables children blocks new ones at whatever depth; 0 tells the
    // caller that no bar was opened.
    for (const Bar& outer : fBars)
        if (outer.disablesChildren)
            return 0;
    Bar bar;
    bar.id = fNextBarID++;
    bar.title = Shown(title);
    bar.kind = kind;
    bar.minimum = minimum;
    // Keeps the range from being inverted, which std::clamp in SetBarPosition requires. A range of
    // 10 to 5 becomes 10 to 10.
    bar.maximum = std::max(minimum, maximum);
    bar.tasks = std::max(0, tasks);
    bar.position = minimum;
    bar.cancellable = cancellable;
    bar.openedAt = Platform::GetTickCount64();
    // Kind 1 measures progress in finished tasks, other kinds by a position within the range.
    std::string details = kind == 1 ? std::to_string(bar.tasks) + (bar.tasks == 1 ? " task" : " tasks")
                                    : "range " + std::to_string(bar.minimum) + "-" + std::to_string(bar.maximum);
    if (cancellable)
        details += ", cancellable";
    fBars.push_back(bar);
    Print(BarLabel(bar) + " opened: " + Quoted(bar.title) + " (" + details + ")");
    return bar.id;
}

// An ID of -1 means the innermost bar. The pointer leads into fBars, so use it before bars are
// opened or closed.
HostUI::Bar* HostUI::FindBar(int32 id)
{
    if (id == -1)
        return fBars.empty() ? nullptr : &fBars.back();
    for (Bar& bar : fBars)
        if (bar.id == id)
            return &bar;
    return nullptr;
}

void HostUI::EndBar(int32 id)
{
    const auto it = std::find_if(fBars.begin(), fBars.end(), [id](const Bar& bar) { return bar.id == id; });
    if (it == fBars.end())
        return;
    // The label is taken before the bar is erased, and the line printed after, so the redraw shows
    // the enclosing bar or none.
    const std::string label = BarLabel(*it);
    fBars.erase(it);
    Print(label + " closed");
}

void HostUI::SetBarPosition(int32 id, int32 position)
{
    if (Bar* bar = FindBar(id))
    {
        // Out-of-range positions stop at the nearer end. Moves redraw the live bar but leave no
        // transcript line.
        bar->position = std::clamp(position, bar->minimum, bar->maximum);
        DrawLiveBar();
    }
}

void HostUI::SetBarStatus(int32 id, const PMString& text, bool translate)
{
    Bar* bar = FindBar(id);
    if (!bar)
        return;
    const std::string status = BarTextShown(text, translate);
    // Repeating the same status prints nothing, so polling code does not fill the transcript.
    if (status == bar->status)
        return;
    bar->status = status;
    Print(BarLabel(*bar) + " status: " + Quoted(status));
}

void HostUI::SetBarText(int32 id, const PMString& text, bool translate)
{
    Bar* bar = FindBar(id);
    if (!bar)
        return;
    bar->text = BarTextShown(text, translate);
    // Dots that only mark time passing are drawn, not recorded: how many passes a call
    // waits is the machine's, not the user's.
    const std::string printable = WithoutTrailingDots(bar->text);
    // "Waiting." followed by "Waiting.." compares equal as "Waiting", so the second is just drawn.
    if (printable == bar->printedText)
    {
        DrawLiveBar();
        return;
    }
    bar->printedText = printable;
    Print(BarLabel(*bar) + " text: " + Quoted(bar->text));
}

void HostUI::DoBarTask(int32 id, const PMString& text, int32 count)
{
    Bar* bar = FindBar(id);
    if (!bar)
        return;
    // Negative counts add nothing and the total stops at the number of tasks: with 2 of 3 done, a
    // count of 5 gives 3.
    bar->tasksDone = std::min(bar->tasks, bar->tasksDone + std::max(0, count));
    bar->text = Shown(text);
    // Remembering the printed text keeps a following SetBarText with the same words from printing
    // it twice.
    bar->printedText = WithoutTrailingDots(bar->text);
    Print(BarLabel(*bar) + " task " + std::to_string(bar->tasksDone) + " of " + std::to_string(bar->tasks) + ": " +
          Quoted(bar->text));
}

void HostUI::CancelBar(int32 id, bool byUser)
{
    Bar* bar = FindBar(id);
    // A second cancel is ignored, so a bar reports its cancellation once.
    if (!bar || bar->cancelled)
        return;
    bar->cancelled = true;
    Print(BarLabel(*bar) + (byUser ? " cancelled by the user" : " cancelled"));
}

// Applies at most one queued request per call, to the innermost bar. A request stays queued while
// no bar is open, or while that bar cannot be cancelled or already is.
void HostUI::ApplyDueCancel()
{
    if (fCancelRequests.empty() || fBars.empty())
        return;
    Bar& innermost = fBars.back();
    if (!innermost.cancellable || innermost.cancelled)
        return;
    // The request holds how many ticks a bar must have been open. With 500 and a bar opened at
    // 1000, a call at 1400 waits and one at 1500 cancels.
    if (Platform::GetTickCount64() - innermost.openedAt < fCancelRequests.front())
        return;
    fCancelRequests.pop_front();
    CancelBar(innermost.id, true);
}

bool HostUI::IsBarCancelled(int32 id, bool includeOuter)
{
    // Asking is what lets a due request through, so it comes before the flags are read.
    ApplyDueCancel();
    if (includeOuter)
    {
        // Walks from the outermost bar inward and stops at the one asked for. With bars 1, 2 and 3
        // open, asking for 2 heeds a cancel of 1 but not of 3. An ID of -1 matches none here, so
        // the whole nest is checked.
        for (const Bar& bar : fBars)
        {
            if (bar.cancelled)
                return true;
            if (bar.id == id)
                break;
        }
    }
    const Bar* bar = FindBar(id);
    return bar && bar->cancelled;
}

void HostUI::DrawLiveBar()
{
    if (!fLiveBars)
        return;
    if (fBars.empty())
    {
        if (fLiveLineShown)
            std::fputs("\r\033[K", stderr);
        fLiveLineShown = false;
        return;
    }
    const Bar& bar = fBars.back();
    // At least 1, so that an empty range or a bar without tasks does not divide by zero.
    const int32 span = std::max(1, bar.kind == 1 ? bar.tasks : bar.maximum - bar.minimum);
    const int32 done = bar.kind == 1 ? bar.tasksDone : bar.position - bar.minimum;
    // Range 0-200 at position 50 gives 25 percent, drawn as 5 of the 20 marks.
    const int32 percent = std::clamp(done * 100 / span, 0, 100);
    std::string line = "\r\033[K[";
    for (int32 i = 0; i < 20; ++i)
        line += i < percent / 5 ? '#' : '.';
    line += "] " + std::to_string(percent) + "% " + bar.title;
    if (!bar.text.empty())
        line += ": " + bar.text;
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    fLiveLineShown = true;
}
} // namespace Host
