#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

class PMString;

// The application's progress bars (interface 381). Bars nest: the last one opened is the
// innermost, and a bar ID of -1 stands for it. Positions lie in a bar's range; a bar with
// tasks advances by tasks. Every bar is recorded (opened, texts, cancelled, closed).
class IProgressBarManager : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IPROGRESSBARMANAGER;

    enum BarKind : int32
    {
        kRangeBar = 0,
        kTaskBar = 1,
    };

    // A new innermost bar; returns its ID (above 0).
    virtual int32 StartProgressBar(const PMString& title, int32 kind, int32 minimum, int32 maximum,
                                   int32 taskCount, bool16 cancellable) = 0; // 3
    // Closes the bar; an unknown ID is ignored.
    virtual void EndProgressBar(int32 barID) = 0; // 4
    // Advances a task bar by count tasks, with the text as its task text.
    virtual void DoTask(const PMString& text, int32 count, int32 barID) = 0; // 5
    // Kept within the bar's range. The flags are not used.
    virtual void SetPosition(int32 position, int32 flags, int32 barID) = 0; // 6
    // 0 when there is no such bar.
    virtual int32 GetPosition(int32 flags, int32 barID) const = 0; // 7
    // The text under the bar; a key is translated when translate is true.
    virtual void SetStatusText(const PMString& text, bool16 translate, int32 barID) = 0; // 8
    // Non-zero when the user cancelled the innermost bar (or, with includeOuter, any open bar).
    virtual int32 WasCancelled(bool16 includeOuter) = 0; // 9
    virtual bool16 IsBarCancelled(int32 barID) = 0;      // 10
    virtual int32 CountBars() const = 0;                 // 11
    // Bars opened inside this one while the flag holds are not shown.
    virtual void DisableChildBars(int32 barID, bool16 disable) = 0; // 12
    // Marks the bar cancelled, as its cancel button would.
    virtual void CancelBar(int32 barID) = 0; // 13
    HOST_RESERVED_SLOTS(14, 4);
    // The bar's own text (the task text); a key is translated when translate is true.
    virtual void SetText(const PMString& text, bool16 translate, int32 barID) = 0; // 18
};
