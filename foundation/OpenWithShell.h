#pragma once

// Opens a web address or a mail link (UTF-8 text) with the desktop's handler. Only
// "http:", "https:" and "mailto:" texts are opened; anything else is logged and left.
// Returns true when the handler was asked to open the text.
bool OpenWithShell(const char* text);

// The same for an address that came from a remote service: only "https:" ones (any case) are
// opened, and not "https://" alone. Refused texts reach the platform's refusal recorder.
bool OpenHttpsWithShell(const char* text);
