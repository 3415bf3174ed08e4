#pragma once

class IVeltroSessionManager;
class IVeltroUtils;

// The core's objects, reached through the host only (the core library is never linked); each
// with a reference added, nil when the core is not there.
IVeltroUtils* QueryVeltroUtils();
IVeltroSessionManager* QueryVeltroSessionManager();
