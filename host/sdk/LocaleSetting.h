#pragma once
#include "HostTypes.h"

// The host's locale. Its first 16-bit field is the feature set of the host's edition (bit 0x400
// marks an edition the core plug-in does not serve); the second is the UI language.
class PMLocaleId
{
public:
    enum Language : int16
    {
        kEnglishUS = 0x0409,
    };
    enum FeatureSet : int16
    {
        kRomanFeatureSet = 0x0100,
    };

    constexpr PMLocaleId() = default;
    constexpr PMLocaleId(int16 featureSet, int16 language) : fFeatureSet(featureSet), fLanguage(language) {}

    constexpr int16 GetFeatureSetId() const { return fFeatureSet; }
    constexpr int16 GetUserInterfaceId() const { return fLanguage; }

private:
    int16 fFeatureSet = kRomanFeatureSet;
    int16 fLanguage = kEnglishUS;
};

class HOST_API WLocaleSetting
{
public:
    static PMLocaleId GetLocale();
    static void SetLocale(PMLocaleId locale);
};
