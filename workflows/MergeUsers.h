#pragma once
#include <string>

#include "HostTypes.h"
#include "WideString.h"

class IDocument;
class IDocumentUserList;
class ScriptData;

// Who a three-way merge names and in which colours: the remote document's author, the local
// user and the conflict user "Veltro", each with the script text of a UI colour ("[r, g, b]").

struct MergeUsers
{
    std::string remoteName, remoteColor;
    std::string localName, localColor;
    std::string conflictName = "Veltro", conflictColor;
};

// The local user is the session's (name and colour index of the user preferences). A user the
// document's user list knows keeps its colour; otherwise the remote user takes the first UI
// colour (but the last) of a luminance from 0.25 up to below 0.99 that no user of the
// document has, else the last colour; the conflict user the first free of red, brick red,
// orange and green, else red. Without user preferences, colour list or converter the missing
// parts stay empty; without a document every colour counts as free.
MergeUsers BuildMergeParameters(IDocument* document, const WideString& remoteName);

// False when a user of the list has the colour index; otherwise whether the index is not
// negative.
bool IsUserColorFree(const IDocumentUserList* users, int32 colorIndex);

// The colour as script text through the script converter of client 111628; empty without one.
std::string ColorToScriptText(const ScriptData& color);
