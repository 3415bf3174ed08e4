#pragma once
#include "ImplementationRegistration.h"

namespace Host
{
// The registration of the hyperlink facade (79155): the object it makes has the layout of the
// application's minor version at the time it is made (0: 21.0, 1: 21.1, other: 21.2).
ImplementationRegistration MakeHyperlinkFacadeRegistration();

} // namespace Host
