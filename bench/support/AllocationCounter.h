#pragma once
// Counts heap allocations of the whole program (a benchmark links AllocationCounter.cpp, which replaces
// the global operator new). Read the count around the code to measure.
#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();

// While watching, every allocation also calls AllocationWatched, an empty function to break on in a
// debugger (`break bench::AllocationWatched`, then `bt`) to see what allocates in the watched code.
void WatchAllocations(bool watch);
void AllocationWatched();

} // namespace bench
