#pragma once

// Gives the back-end bridge of this plug-in the host's progress bars, string table and error
// strings (through the application's progress-bar manager), so that a core call shows its
// state on the bar on screen and the user can cancel it. Until handed over, and after it is
// taken back, calls run without a bar.
void VTHandHostProgressBarsToBridge();
void VTTakeHostProgressBarsFromBridge();
