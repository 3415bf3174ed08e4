#pragma once
#include <string>

#include "HostTypes.h"
#include "WideString.h"

// A URI as scheme, authority, path, query and fragment (scheme://authority/path?query#fragment).
// Decision: the components are kept exactly as written; no getter removes or adds
// percent-escaping, so a component set with escapes (an edit URL kept escaped twice) comes back
// unchanged.
class HOST_API URI
{
public:
    enum Component : int32
    {
        kScheme = 0,
        kAuthority = 1,
        kPath = 2,
        kQuery = 3,
        kFragment = 4,
        kComponentCount = 5,
    };

    URI() = default;
    explicit URI(const WideString& text) { SetURI(text); }

    // Parses the text; false (and an empty URI) when it has no scheme.
    bool SetURI(const WideString& text);
    WideString GetURI() const;
    bool HasComponent(int32 component) const;
    WideString GetComponent(int32 component) const;
    void SetComponent(int32 component, const WideString& value);
    void ClearComponent(int32 component);
    // A scheme of letters, digits, '+', '-' and '.', starting with a letter, and no control
    // character anywhere. Blanks are kept as written (a link's display name holds them
    // unescaped), so they do not make a URI invalid.
    bool IsValid() const;

    bool operator==(const URI& other) const;
    bool operator!=(const URI& other) const { return !(*this == other); }

private:
    WideString fParts[kComponentCount];
    bool fPresent[kComponentCount] = {false, false, false, false, false};
};
