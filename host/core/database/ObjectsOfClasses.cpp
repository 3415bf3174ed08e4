/*
 * Picks a database's UIDs by class in one walk by rising index, which keeps them in ascending
 * order; a nil database counts as zero objects.
 */
#include "database/ObjectsOfClasses.h"

#include <algorithm>

#include "IDataBase.h"

namespace Host
{
std::vector<UID> ObjectsOfClasses(IDataBase* database, std::initializer_list<ClassID> classes)
{
    std::vector<UID> found;
    for (int32 i = 0, count = database ? database->CountUIDs() : 0; i < count; ++i)
    {
        const UID uid = database->GetNthUID(i);
        if (std::find(classes.begin(), classes.end(), database->GetClass(uid)) != classes.end())
            found.push_back(uid);
    }
    return found;
}
} // namespace Host
