#pragma once

class IVeltroSessionManager;

// The session registry on the current session's workspace, with a reference added; nil when
// there is no session or no registry.
IVeltroSessionManager* QuerySessionManager();
