#pragma once

// Opens a web address or a mail link (UTF-8 text) with the desktop's handler. Only
// "http:", "https:" and "mailto:" texts are opened; anything else is logged and left.
// Returns true when the handler was asked to open the text.
bool OpenWithShell(const char* text);
