/*
 * Registers VTRemoteAssetData with the host under its implementation ID.
 */
#include "model/VTRemoteAssetData.h"

#include "model/VeltroRegistrations.h"

VT_REGISTER_IMPLEMENTATION(VTRemoteAssetData, kVTRemoteAssetDataImpl);
