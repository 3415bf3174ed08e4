#pragma once
#include <vector>

#include "DataExchange.h"
#include "IDType.h"
#include "URI.h"

class IPMDataObject;

// Recognising remote documents in dragged or pasted data: shortcut files from the desktop,
// URLs, and short texts that hold a document's URL or ID.

// A text payload of this many bytes or more is refused before it is read.
constexpr int64 kTextPayloadLimit = 1024;
// A URL payload of more bytes is refused before it is read.
constexpr int64 kURLPayloadLimit = 64 * 1024;

// One recognised document: its remote service and its link URI.
struct RecognisedAsset
{
    ClassID service;
    URI uri;
};

// The response is nonzero when a remote service recognises the data: a desktop drag when any
// of its files is recognised (the response the host's file handler gave), else the URL or,
// failing that, the text flavor's response when its payload is. With a list, each recognised
// document is appended in order (files in list order); a file or text whose service gave no URI
// with a scheme gets the file's URI or the text itself.
void FindRemoteAssets(DataExchangeResponse& response, IPMDataObject* data, std::vector<RecognisedAsset>* assets);
