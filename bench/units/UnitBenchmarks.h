// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The benchmarks one unit runs, registered under names that end in the
// unit's name ("NumberToText/soft"). UnitBenchmarks.cpp is compiled once
// against each copy of the engine, so the very same code measures both.

namespace scicalc::bench {

void RegisterUnitBenchmarks(const char* unit);

} // namespace scicalc::bench
