/*
 * Makes a facility object from its class ID alone, asking for the interface whose ID has the same
 * number as the class.
 */
#include "links/LayoutObjectUtilsImpl.h"

#include "IObjectModel.h"

namespace Host
{
IPMUnknown* LayoutObjectUtilsImpl::QueryFacility(ClassID facilityClass) const
{
    return CreateObject(facilityClass, PMIID(facilityClass.Get()));
}
} // namespace Host
