#pragma once
#include "HostTypes.h"

class IDFile;
class IPDFExportPrefs;
class UIDList;

// Writes a PDF of the pages that the items occupy through the host's PDF export command (9477):
// for a story the pages of its frames, for a page item its own page, each page once, in page
// order; with allPages every page of the items' document (the items are then not looked at).
// The preset's settings are used, or the session's when the preset is nil. Returns the
// command's result (1 when it cannot be made, the host's own error for no pages) and leaves
// the host's global error clear, so that the caller reports the code.
[[nodiscard]] ErrorCode ExportStoryFramesToPDF(const IDFile& file, const UIDList& items, const IPDFExportPrefs* preset,
                                               bool allPages);
