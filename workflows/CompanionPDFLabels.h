#pragma once
#include <string>

#include "UIDRef.h"

// The record of a story's companion PDF: the story's script labels "1399PDFID" (the PDF's ID
// at the remote service) and "1399PDFURL" (its address), written as one request through the
// host's script utilities. They move with the story's metadata.

extern const char* const kCompanionPDFIDLabel;
extern const char* const kCompanionPDFURLLabel;

// The label's value as UTF-8; empty when the story has none (or is no script object).
std::string ReadCompanionPDFLabel(const UIDRef& story, const char* key);
// Sets both labels (empty texts remove them). False when the host has no script utilities or
// engine context, or the story keeps no labels: nothing is set then.
bool WriteCompanionPDFLabels(const UIDRef& story, const std::string& companionID, const std::string& url);
// Copies the source's labels to a valid destination when the source has an ID; with the
// clear flag the source's labels are then emptied (also for an invalid destination). A source
// without an ID is left alone, and so is the destination.
void CopyCompanionPDFLabels(const UIDRef& destination, const UIDRef& source, bool clear);
