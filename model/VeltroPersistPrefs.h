#pragma once
#include "model/VeltroPreferences.h"

class IPMStream;

// The stored preferences: the session workspace's (the defaults for new documents) and each
// document workspace's, which starts as a copy of the session's. Every change is announced to
// the host first.
//
// Stream form: version (int16, 1), PDFAfterLinkUpdate, PDFAfterUpload, PDFAllPages,
// OpenPDFAfterUpload (bool16 each), PDFPresetName (PMString), AllowUpload (bool16, version 1
// only).
class VeltroPersistPrefs final : public VeltroPreferences
{
public:
    explicit VeltroPersistPrefs(IPMUnknown* boss);

    void CopyFrom(const IVeltroPreferences* other) override;
    void SetPDFAfterLinkUpdate(bool16 on) override;
    void SetPDFAfterUpload(bool16 on) override;
    bool16 SetPDFPresetName(const PMString& name) override;
    void SetPDFAllPages(bool16 on) override;
    void SetOpenPDFAfterUpload(bool16 on) override;
    void SetAllowUpload(bool16 allowed) override;

    void ReadWrite(IPMStream* stream, ImplementationID id);

    static constexpr int16 kCurrentVersion = 1;
};
