/*
 * Passes a command its target file through an abstract interface: SetFile supplies it, and GetFile
 * then hands it back by const reference.
 */
#pragma once
#include "HostIDs.h"
#include "IDFile.h"
#include "IPMUnknown.h"

// The file a command writes (3587).
class IOutputFileData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IOUTPUTFILEDATA;

    virtual void SetFile(const IDFile& file) = 0; // 3
    virtual const IDFile& GetFile() const = 0;    // 4
};
