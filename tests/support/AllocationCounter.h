#pragma once

// Counts heap allocations made by the thread that turned counting on (loader threads reading
// templates meanwhile are not the frame's). Include this in exactly one file of a test
// program: it replaces the global allocation functions. Every unaligned form is replaced so that
// each allocation and its release go through the same pair (the sanitizer checks that they match).

#include <atomic>
#include <cstdlib>
#include <new>

namespace allocation_counter {
inline thread_local bool g_counting = false;
inline std::atomic<long> g_allocations{0};

inline void* Allocate(std::size_t size) {
    if (g_counting) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// Counts the allocations made while it lives.
class Scope {
public:
    Scope() {
        g_allocations = 0;
        g_counting = true;
    }
    ~Scope() { g_counting = false; }
    long Count() const { return g_allocations.load(); }
};
}  // namespace allocation_counter

void* operator new(std::size_t size) { return allocation_counter::Allocate(size); }
void* operator new[](std::size_t size) { return allocation_counter::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocation_counter::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocation_counter::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
