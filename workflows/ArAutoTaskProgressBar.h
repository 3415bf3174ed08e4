#pragma once
#include "PMString.h"
#include "ProgressBars.h"

// A task bar that shows either each step's own text or, when step texts are off, a plain text
// for every step (the document's name while no other bar is up).
class ArAutoTaskProgressBar : public TaskProgressBar
{
public:
    ArAutoTaskProgressBar(const PMString& title, int32 taskCount, bool16 showImmediately, bool16 cancellable,
                          bool showStepTexts);

    // The next task begins with the step text (step texts on) or the plain text; the status
    // line is cleared.
    void DoStep(const PMString& plainText, const PMString& stepText);

private:
    bool fShowStepTexts;
};

// The application's progress-bar manager shows at least one bar.
bool IsProgressBarActive();
