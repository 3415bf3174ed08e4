#pragma once
#include "ICommand.h"
#include "ISubject.h"

// The subject of a command's target (the root object of its target database), with a
// reference added; nil when the command has no target or the root no subject.
ISubject* QueryTargetSubject(const ICommand* command);
// The session workspace's subject, with a reference added.
ISubject* QuerySessionWorkspaceSubject();
