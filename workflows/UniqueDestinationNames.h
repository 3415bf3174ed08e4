#pragma once
#include <cstdint>
#include <functional>

#include "HostIDs.h"
#include "PMString.h"

// Gives the hyperlink destinations of the uniqued kind distinct names before an export: the
// first of each name keeps it, each later one is renamed to its base text, or the base text, a
// blank and the first number from 1 on that no destination carries yet.
//
// The table is walked in its own order. A name or base text that cannot be read (the table
// raises) counts as empty: an empty name is never a duplicate, an empty base text is not renamed.
// Names are found by their hash and then compared, so two names sharing a hash stay apart.

// The destinations as the uniquing sees them.
class DestinationNameTable
{
public:
    virtual ~DestinationNameTable() = default;
    virtual int32 Count() const = 0;
    // Whether the n-th destination is of the kind whose names are made unique.
    virtual bool IsUniquedKind(int32 index) const = 0;
    // May raise.
    virtual PMString Name(int32 index) const = 0;
    virtual PMString BaseText(int32 index) const = 0;
    // 0 when renamed; kCommandNotCreatedError when no rename can be made (the destination is
    // given up); any other code: this candidate failed, the next is tried.
    virtual ErrorCode Rename(int32 index, const PMString& baseText, const PMString& candidate) = 0;
};

using NameHash = std::function<uint64_t(const PMString&)>;

// At most this many candidates are tried per destination.
constexpr int32 kMaxNameCandidates = 20000;

// The hash defaults to HashPMString.
void MakeNamesUnique(DestinationNameTable& table, const NameHash& hash = NameHash());
