#pragma once

// The product's version, as the back end, its scripts and the diagnostics are told it; a
// literal, so that texts can be joined with it where they are defined.
#define VELTRO_VERSION_TEXT "4.0.1"
