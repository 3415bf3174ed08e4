#pragma once

// Closing the dialogs that a step of a flow (an import's own dialog) left open before the
// next step: front to back, stopping at a dialog that is to stay open (its type, or its keep-
// open widget) and at one that stays in front after it was asked to close; the host's
// scheduled commands run after each close.
void CloseFrontDialogs();
