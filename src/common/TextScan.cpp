#include "common/TextScan.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace quelvant {

namespace {

// Blocks of 32 positions: two SSE2 registers on any x86-64, one AVX2 register where the
// processor has it.
using Bytes16 = unsigned char __attribute__((vector_size(16)));
using Bytes32 = unsigned char __attribute__((vector_size(32)));
constexpr std::size_t kBlock = 32;

#if defined(__x86_64__) && defined(__GNUC__)
#define QUELVANT_X86 1
#endif
// The helpers below are inlined into each compiled loop, so the ABI of passing 32-byte vectors
// that GCC and Clang note never applies.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
#define QUELVANT_INLINE inline __attribute__((always_inline))
#if defined(__clang__)
#define QUELVANT_UNROLL _Pragma("unroll")
#elif defined(__GNUC__)
#define QUELVANT_UNROLL _Pragma("GCC unroll 8")
#else
#define QUELVANT_UNROLL
#endif

template <class V>
QUELVANT_INLINE V load(const char* at) {
    V v;
    std::memcpy(&v, at, sizeof(V));
    return v;
}

template <class V>
QUELVANT_INLINE bool anySet(V v) {
    std::uint64_t words[sizeof(V) / 8];
    std::memcpy(words, &v, sizeof(V));
    std::uint64_t any = 0;
    for (std::uint64_t w : words) any |= w;
    return any != 0;
}

// A marker's first and last byte, and how far apart they stand.
struct Pair {
    unsigned char First;
    unsigned char Last;
    std::size_t LastAt;
};

// The first block from `at` on where some of the N markers' first and last bytes both stand at
// their places, with a bit in `lanes` for each such position of the block; `stop` (the last
// block start the caller allows) + kBlock without one.
template <class V, std::size_t N>
QUELVANT_INLINE const char* scanBlocks(const char* at, const char* stop, const Pair* pairs,
                                       std::uint32_t& lanes) {
    constexpr std::size_t kVectors = kBlock / sizeof(V);
    V first[N];
    V last[N];
    std::size_t lastAt[N];
    for (std::size_t m = 0; m < N; ++m) {
        lastAt[m] = pairs[m].LastAt;
        first[m] = V{} + pairs[m].First;
        last[m] = V{} + pairs[m].Last;
    }
    for (; at <= stop; at += kBlock) {
        V hits[kVectors];
        V any{};
        for (std::size_t k = 0; k < kVectors; ++k) {
            const char* from = at + k * sizeof(V);
            const V here = load<V>(from);
            hits[k] = V{};
            QUELVANT_UNROLL
            for (std::size_t m = 0; m < N; ++m)
                hits[k] |= (V)((here == first[m]) & (load<V>(from + lastAt[m]) == last[m]));
            any |= hits[k];
        }
        if (!anySet(any)) continue;
        // Lanes are 0 or 0xff: the top bit of each of a word's eight lands in one byte.
        std::uint64_t words[kBlock / 8];
        std::memcpy(words, hits, kBlock);
        lanes = 0;
        for (std::size_t w = 0; w < kBlock / 8; ++w)
            lanes |= static_cast<std::uint32_t>(
                         ((words[w] & 0x8080808080808080ULL) * 0x0002040810204081ULL) >> 56)
                     << (8 * w);
        return at;
    }
    return at;
}

// scanBlocks for `count` markers, each count compiled on its own so that its loop is unrolled.
template <class V, std::size_t... Count>
QUELVANT_INLINE const char* scanAny(const char* at, const char* stop, const Pair* pairs,
                                    std::size_t count, std::uint32_t& lanes,
                                    std::index_sequence<Count...>) {
    const char* found = nullptr;
    ((count == Count + 1 && (found = scanBlocks<V, Count + 1>(at, stop, pairs, lanes))) || ...);
    return found;
}

const char* scanPlain(const char* at, const char* stop, const Pair* pairs, std::size_t count,
                      std::uint32_t& lanes) {
    return scanAny<Bytes16>(at, stop, pairs, count, lanes,
                            std::make_index_sequence<MarkerSet::kMaxMarkers>());
}

#ifdef QUELVANT_X86
__attribute__((target("avx2"))) const char* scanAvx2(const char* at, const char* stop,
                                                     const Pair* pairs, std::size_t count,
                                                     std::uint32_t& lanes) {
    return scanAny<Bytes32>(at, stop, pairs, count, lanes,
                            std::make_index_sequence<MarkerSet::kMaxMarkers>());
}
#endif

const char* firstCandidateBlock(const char* at, const char* stop, const Pair* pairs,
                                std::size_t count, std::uint32_t& lanes) {
#ifdef QUELVANT_X86
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return scanAvx2(at, stop, pairs, count, lanes);
#endif
    return scanPlain(at, stop, pairs, count, lanes);
}

template <class V>
QUELVANT_INLINE std::size_t countLineEndsOf(const char* at, const char* end) {
    std::size_t total = 0;
    while (static_cast<std::size_t>(end - at) >= sizeof(V)) {
        // Each lane counts up to 255 before the lanes are added up.
        V counts{};
        for (int round = 0; round < 255 && static_cast<std::size_t>(end - at) >= sizeof(V);
             ++round, at += sizeof(V))
            counts -= (V)(load<V>(at) == '\n');
        for (std::size_t i = 0; i < sizeof(V); ++i) total += counts[i];
    }
    for (; at < end; ++at) total += *at == '\n';
    return total;
}

std::size_t countLineEndsPlain(const char* at, const char* end) {
    return countLineEndsOf<Bytes16>(at, end);
}

#ifdef QUELVANT_X86
__attribute__((target("avx2"))) std::size_t countLineEndsAvx2(const char* at, const char* end) {
    return countLineEndsOf<Bytes32>(at, end);
}
#endif

}  // namespace

MarkerSet::MarkerSet(std::initializer_list<std::string_view> markers) {
    for (std::string_view text : markers) {
        if (text.size() < 2 || text.size() > kMaxMarkerLength || markers_.size() == kMaxMarkers)
            throw std::invalid_argument("a marker set holds up to 8 markers of 2 to 64 bytes");
        markers_.push_back({std::string(text), static_cast<unsigned char>(text.front()),
                            static_cast<unsigned char>(text.back())});
        longest_ = std::max(longest_, text.size());
    }
}

bool MarkerSet::holdsAt(const char* at, const char* end) const {
    const auto left = static_cast<std::size_t>(end - at);
    for (const Marker& m : markers_)
        if (static_cast<unsigned char>(*at) == m.First && m.Text.size() <= left &&
            std::memcmp(at, m.Text.data(), m.Text.size()) == 0)
            return true;
    return false;
}

const char* MarkerSet::find(const char* begin, const char* end) const {
    if (markers_.empty()) return end;
    const char* at = begin;
    // Vector blocks while the last byte of the longest marker still lies before `end`.
    if (static_cast<std::size_t>(end - begin) >= kBlock + longest_) {
        Pair pairs[kMaxMarkers];
        const std::size_t count = markers_.size();
        for (std::size_t m = 0; m < count; ++m)
            pairs[m] = {markers_[m].First, markers_[m].Last, markers_[m].Text.size() - 1};
        const char* stop = end - kBlock - longest_;
        while (at <= stop) {
            std::uint32_t lanes = 0;
            at = firstCandidateBlock(at, stop, pairs, count, lanes);
            if (at > stop) break;
            // Only the candidates are checked in full.
            for (; lanes != 0; lanes &= lanes - 1) {
                const char* candidate = at + std::countr_zero(lanes);
                if (holdsAt(candidate, end)) return candidate;
            }
            at += kBlock;
        }
    }
    for (; at < end; ++at)
        if (holdsAt(at, end)) return at;
    return end;
}

std::size_t CountLineEnds(const char* begin, const char* end) {
#ifdef QUELVANT_X86
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return countLineEndsAvx2(begin, end);
#endif
    return countLineEndsPlain(begin, end);
}

}  // namespace quelvant
