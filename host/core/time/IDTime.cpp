/*
 * Fills a time object with the platform's current system ticks.
 */
#include "IDTime.h"

#include "platform/Clock.h"

void IDTime::CurrentTime()
{
    fTicks = Platform::GetSystemTimeTicks();
}
