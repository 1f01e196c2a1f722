/*
 * Replaces the global operator new and delete with malloc and free, adding one to a shared atomic
 * count per operator new call. Callers compare two readings of the count, which is never reset.
 */
#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> allocations{0};
std::atomic<bool> watching{false};
} // namespace

std::uint64_t bench::AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

void bench::WatchAllocations(bool watch) {
    watching.store(watch, std::memory_order_relaxed);
}

__attribute__((noinline)) void bench::AllocationWatched() {
    asm volatile(""); // kept as a call, so that a breakpoint on it is hit
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (watching.load(std::memory_order_relaxed))
        bench::AllocationWatched();
    // malloc(0) may return null, which would be taken for a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwarding counts an array allocation once, inside the single-object operator.
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
