#pragma once
#include "UIDRef.h"
#include "URI.h"

class IPMStream;

// A new, opened read stream of a remote document (a kVTRemoteAssetStreamBoss) whose lazy bytes
// download on the first read or seek that needs data; it carries the resource and the URI.
// Nil when the object cannot be made or opened. One reference for the caller.
IPMStream* CreateRemoteAssetStream(const UIDRef& resource, const URI& uri);

// The stream has no transfer bytes, or its download failed.
bool IsRemoteAssetStreamInvalid(const IPMStream* stream);
