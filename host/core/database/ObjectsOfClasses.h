#pragma once
// Finding a database's objects by their class, for the managers that keep no list of their own.
#include <initializer_list>
#include <vector>

#include "IDType.h"

class IDataBase;

namespace Host
{
// The UIDs of the database's objects of these classes, ascending; none for a nil database or
// an empty list of classes.
std::vector<UID> ObjectsOfClasses(IDataBase* database, std::initializer_list<ClassID> classes);
} // namespace Host
