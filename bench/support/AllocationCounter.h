#pragma once
// Counts heap allocations of the whole program (a benchmark links AllocationCounter.cpp, which replaces
// the global operator new). Read the count around the code to measure.
#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();

} // namespace bench
