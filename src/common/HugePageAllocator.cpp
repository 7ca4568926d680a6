#include "common/HugePageAllocator.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace quelvant {

void* AllocateHugePaged(std::size_t bytes) {
    if (bytes < kHugePageBytes) {
        if (void* block = std::malloc(bytes == 0 ? 1 : bytes)) return block;
        throw std::bad_alloc();
    }
    // aligned_alloc wants a multiple of the alignment.
    const std::size_t whole = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    void* block = std::aligned_alloc(kHugePageBytes, whole);
    if (block == nullptr) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: where the system has no huge page to give, the block is paged as any other.
    ::madvise(block, whole, MADV_HUGEPAGE);
#endif
    return block;
}

void FreeHugePaged(void* block) noexcept {
    std::free(block);
}

}  // namespace quelvant
