// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a fuzz target reports a broken invariant: print it and abort, which
// libFuzzer records as a crash and saves the input as an artifact.

#include "engine/FloatEnv.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace scicalc::testing {

[[noreturn]] inline void ReportFinding(const std::string& fault) {
    std::fprintf(stderr, "\n*** invariant broken: %s\n", fault.c_str());
    std::abort();
}

inline void CheckOrReport(const std::string& fault) {
    if (!fault.empty()) {
        ReportFinding(fault);
    }
}

} // namespace scicalc::testing

// Every target starts from the environment the program sets at start-up.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scicalc::ResetFloatEnvironment();
    return 0;
}
