/*
 * Works in two passes over the table. The first records the names in use and notes the index of
 * each repeated one; the second renames those. Because the names are all known before the first
 * rename, a new name cannot collide with a destination further down the table.
 */
#include "workflows/UniqueDestinationNames.h"

#include <exception>
#include <map>
#include <vector>

#include "ErrorUtils.h"
#include "foundation/HostStrings.h"

namespace
{
// The names taken so far, by hash; a hash's names are compared on a hit.
class TakenNames
{
public:
    explicit TakenNames(const NameHash& hash) : fHash(hash) {}

    bool Contains(const PMString& name) const
    {
        const auto bucket = fNames.find(fHash(name));
        if (bucket == fNames.end())
            return false;
        for (const PMString& taken : bucket->second)
            if (taken.Compare(kTrue, name) == 0)
                return true;
        return false;
    }
    // False when the name was taken already.
    bool Insert(const PMString& name)
    {
        if (Contains(name))
            return false;
        fNames[fHash(name)].push_back(name);
        return true;
    }

private:
    // Held by reference, so the function passed in must outlive this object.
    const NameHash& fHash;
    std::map<uint64_t, std::vector<PMString>> fNames;
};

template <typename Read> PMString ReadOrEmpty(Read&& read)
{
    try
    {
        return read();
    }
    catch (const std::exception&)
    {
        return PMString();
    }
}

void Rename(DestinationNameTable& table, int32 index, TakenNames& taken)
{
    const PMString base = ReadOrEmpty([&] { return table.BaseText(index); });
    if (base.IsEmpty())
        return;
    // With "A" and "A 1" taken and base "A", the candidates "A" and "A 1" are skipped and "A 2" is
    // tried. When the candidates run out, the destination keeps its name.
    for (int32 i = 0; i < kMaxNameCandidates; ++i)
    {
        PMString candidate = base;
        if (i > 0)
        {
            candidate.Append(PMString(" "));
            candidate.AppendNumber(i);
        }
        if (taken.Contains(candidate))
            continue;
        const ErrorCode result = table.Rename(index, base, candidate);
        if (result == kCommandNotCreatedError)
            return;
        if (result == kSuccess)
        {
            // Recorded at once, so the next duplicate with the same base text moves on to another
            // number.
            taken.Insert(candidate);
            return;
        }
        // The failed attempt's error is cleared so that it does not stay pending while the next
        // candidate is tried.
        ErrorUtils::PMClearGlobalError();
    }
}
} // namespace

void MakeNamesUnique(DestinationNameTable& table, const NameHash& hash)
{
    const NameHash hashing = hash ? hash : NameHash([](const PMString& text) { return HashPMString(text); });
    TakenNames taken(hashing);
    std::vector<int32> duplicates;
    for (int32 i = 0, count = table.Count(); i < count; ++i)
    {
        if (!table.IsUniquedKind(i))
            continue;
        const PMString name = ReadOrEmpty([&] { return table.Name(i); });
        if (!name.IsEmpty() && !taken.Insert(name))
            duplicates.push_back(i);
    }
    for (const int32 index : duplicates)
        Rename(table, index, taken);
}
