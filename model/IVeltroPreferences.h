#pragma once
#include "IPMUnknown.h"
#include "PMString.h"
#include "model/VeltroID.h"

// The core's settings for companion PDFs and for sending stories to the remote document. The
// stored copies (session workspace, document workspaces) change only through the
// set-preferences command.
class IVeltroPreferences : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IVELTROPREFERENCES;

    // All six values of the other; a nil source changes nothing.
    virtual void CopyFrom(const IVeltroPreferences* other) = 0; // 3
    virtual void SetPDFAfterLinkUpdate(bool16 on) = 0;          // 4
    virtual bool16 GetPDFAfterLinkUpdate() const = 0;           // 5
    virtual void SetPDFAfterUpload(bool16 on) = 0;              // 6
    virtual bool16 GetPDFAfterUpload() const = 0;               // 7
    // Replaces the name, then translates it through the host's string tables; that result.
    virtual bool16 SetPDFPresetName(const PMString& name) = 0; // 8
    virtual const PMString& GetPDFPresetName() const = 0;      // 9
    virtual void SetPDFAllPages(bool16 on) = 0;                // 10
    virtual bool16 GetPDFAllPages() const = 0;                 // 11
    virtual void SetOpenPDFAfterUpload(bool16 on) = 0;         // 12
    virtual bool16 GetOpenPDFAfterUpload() const = 0;          // 13
    // The preset's position in the session's PDF export styles: for an empty name the default
    // style's (never negative), else the list's answer (negative for an unknown name).
    virtual int32 GetPDFPresetIndex() const = 0;     // 14
    virtual void SetAllowUpload(bool16 allowed) = 0; // 15
    virtual bool16 GetAllowUpload() const = 0;       // 16
};
