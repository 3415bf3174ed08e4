/*
 * Keeps the locale as two 16-bit halves of one atomic number, so a reader never sees half of an
 * old locale with half of a new one.
 */
#include "LocaleSetting.h"

#include <atomic>

namespace
{
std::atomic<uint32> gLocale{(static_cast<uint32>(static_cast<uint16>(PMLocaleId::kRomanFeatureSet)) << 16) |
                            static_cast<uint16>(PMLocaleId::kEnglishUS)};
}

PMLocaleId WLocaleSetting::GetLocale()
{
    const uint32 packed = gLocale.load();
    return PMLocaleId(static_cast<int16>(packed >> 16), static_cast<int16>(packed & 0xFFFF));
}

void WLocaleSetting::SetLocale(PMLocaleId locale)
{
    // Going through uint16 stops a negative ID from spreading its sign into the other half.
    // Feature set 2 with interface 5 is stored as 0x00020005.
    gLocale.store((static_cast<uint32>(static_cast<uint16>(locale.GetFeatureSetId())) << 16) |
                  static_cast<uint16>(locale.GetUserInterfaceId()));
}
