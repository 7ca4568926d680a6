#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace quelvant {

// Memory of which each block of kHugePageBytes or more is aligned to a huge page and offered to
// the system to back with huge pages: a block written through once, as a long listing's rows are,
// then costs one page fault per 2 MiB instead of one per 4 KiB, which in a virtual machine is
// most of the time spent writing it. Smaller blocks are plain heap memory.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

void* AllocateHugePaged(std::size_t bytes);
void FreeHugePaged(void* block) noexcept;

template <class T>
struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() = default;
    template <class U>
    explicit HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(AllocateHugePaged(n * sizeof(T))); }
    void deallocate(T* block, std::size_t) noexcept { FreeHugePaged(block); }
    // An element made without a value is left as the memory holds it: a container that grows to
    // take what is then written into it touches each byte once, not twice.
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const HugePageAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace quelvant
