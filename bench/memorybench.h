#pragma once

#include <optional>

// Runs the window's six operations in turn, many times, against a simulated thermostat and
// prints how much resident memory grew after the first ones, beside its bound. Returns false,
// after saying why, when an operation did not complete or the growth is over the bound.
bool BenchMemory();

// The resident memory of this process, in MiB, as the kernel counts it; nothing when it cannot be
// read.
std::optional<double> ResidentMiB();
