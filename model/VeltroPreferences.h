/*
 * Keeps one set of preference values in memory behind IVeltroPreferences. The setters here store
 * directly and tell nobody; a derived class can override them and work on the same protected
 * fields.
 */
#pragma once
#include "CPMUnknown.h"
#include "model/IVeltroPreferences.h"

// The plain preferences (command bosses): the four PDF options off, sending allowed, no preset.
class VeltroPreferences : public CPMUnknown<IVeltroPreferences>
{
public:
    explicit VeltroPreferences(IPMUnknown* boss) : CPMUnknown<IVeltroPreferences>(boss) {}

    // Null leaves the values as they are. Otherwise all six are taken through the other object's
    // getters, so it may be any implementation of the interface.
    void CopyFrom(const IVeltroPreferences* other) override;
    void SetPDFAfterLinkUpdate(bool16 on) override { fPDFAfterLinkUpdate = on; }
    bool16 GetPDFAfterLinkUpdate() const override { return fPDFAfterLinkUpdate; }
    void SetPDFAfterUpload(bool16 on) override { fPDFAfterUpload = on; }
    bool16 GetPDFAfterUpload() const override { return fPDFAfterUpload; }
    // The name is stored in any case; the result is only what translating the stored copy
    // returned.
    bool16 SetPDFPresetName(const PMString& name) override;
    const PMString& GetPDFPresetName() const override { return fPDFPresetName; }
    void SetPDFAllPages(bool16 on) override { fPDFAllPages = on; }
    bool16 GetPDFAllPages() const override { return fPDFAllPages; }
    void SetOpenPDFAfterUpload(bool16 on) override { fOpenPDFAfterUpload = on; }
    bool16 GetOpenPDFAfterUpload() const override { return fOpenPDFAfterUpload; }
    // Not a plain getter: it queries the session's styles each time.
    int32 GetPDFPresetIndex() const override;
    void SetAllowUpload(bool16 allowed) override { fAllowUpload = allowed; }
    bool16 GetAllowUpload() const override { return fAllowUpload; }

protected:
    bool16 fPDFAfterLinkUpdate = kFalse;
    bool16 fPDFAfterUpload = kFalse;
    bool16 fPDFAllPages = kFalse;
    bool16 fOpenPDFAfterUpload = kFalse;
    bool16 fAllowUpload = kTrue;
    PMString fPDFPresetName;
};
