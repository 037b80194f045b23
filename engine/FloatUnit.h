// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The unit that does the engine's steps, as the build chose it: the
// processor's x87 (engine/X87.h) or the software unit
// (engine/SoftwareUnit.h). Both offer the same x87:: names on the engine's
// value type, with a control and status word in the x87 layout, so the code
// above this header reads the same for either and only the build knows
// which one runs.

#include "engine/Extended.h"

#if SCICALC_SOFT_FLOAT_UNIT
#include "engine/SoftwareUnit.h"
#else
#include "engine/X87.h"
#endif
