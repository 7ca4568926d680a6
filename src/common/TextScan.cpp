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
constexpr std::size_t kWideBlock = 64;

#if defined(__x86_64__) && defined(__GNUC__)
#define QUELVANT_X86 1
#include <immintrin.h>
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

// What the scan found in a block: a bit for each position where some marker's first and last
// bytes both stand at their places, and one for each LF.
struct BlockLanes {
    std::uint64_t Candidates = 0;
    std::uint64_t LineEnds = 0;
};

// The top bit of each byte lane (0 or 0xff) of a block, one bit per lane: the top bits of a word's
// eight lanes land in one byte.
template <class V>
QUELVANT_INLINE std::uint32_t laneBits(const V* vectors) {
    std::uint64_t words[kBlock / 8];
    std::memcpy(words, vectors, kBlock);
    std::uint32_t bits = 0;
    for (std::size_t w = 0; w < kBlock / 8; ++w)
        bits |= static_cast<std::uint32_t>(
                    ((words[w] & 0x8080808080808080ULL) * 0x0002040810204081ULL) >> 56)
                << (8 * w);
    return bits;
}

template <class V>
QUELVANT_INLINE std::size_t sumLanes(V counts) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < sizeof(V); ++i) total += counts[i];
    return total;
}

// The first block from `at` on where some of the N markers' first and last bytes both stand at
// their places, with its lanes; `stop` (the last block start the caller allows) + kBlock without
// one. The LFs of the blocks passed over are added to `lineEnds` in the same pass.
template <class V, std::size_t N>
QUELVANT_INLINE const char* scanBlocks(const char* at, const char* stop, const Pair* pairs,
                                       BlockLanes& lanes, std::size_t& lineEnds) {
    constexpr std::size_t kVectors = kBlock / sizeof(V);
    // Each lane counts up to 255 before the lanes are added up.
    constexpr int kRounds = 255 / kVectors;
    V first[N];
    V last[N];
    std::size_t lastAt[N];
    for (std::size_t m = 0; m < N; ++m) {
        lastAt[m] = pairs[m].LastAt;
        first[m] = V{} + pairs[m].First;
        last[m] = V{} + pairs[m].Last;
    }
    V counts{};
    int rounds = 0;
    for (; at <= stop; at += kBlock) {
        V hits[kVectors];
        V ends[kVectors];
        V any{};
        for (std::size_t k = 0; k < kVectors; ++k) {
            const char* from = at + k * sizeof(V);
            const V here = load<V>(from);
            ends[k] = (V)(here == '\n');
            hits[k] = V{};
            QUELVANT_UNROLL
            for (std::size_t m = 0; m < N; ++m)
                hits[k] |= (V)((here == first[m]) & (load<V>(from + lastAt[m]) == last[m]));
            any |= hits[k];
        }
        if (!anySet(any)) {
            for (std::size_t k = 0; k < kVectors; ++k) counts -= ends[k];
            if (++rounds == kRounds) {
                lineEnds += sumLanes(counts);
                counts = V{};
                rounds = 0;
            }
            continue;
        }
        lineEnds += sumLanes(counts);
        lanes.Candidates = laneBits(hits);
        lanes.LineEnds = laneBits(ends);
        return at;
    }
    lineEnds += sumLanes(counts);
    return at;
}

// scanBlocks for `count` markers, each count compiled on its own so that its loop is unrolled.
template <class V, std::size_t... Count>
QUELVANT_INLINE const char* scanAny(const char* at, const char* stop, const Pair* pairs,
                                    std::size_t count, BlockLanes& lanes, std::size_t& lineEnds,
                                    std::index_sequence<Count...>) {
    const char* found = nullptr;
    ((count == Count + 1 && (found = scanBlocks<V, Count + 1>(at, stop, pairs, lanes, lineEnds))) ||
     ...);
    return found;
}

const char* scanPlain(const char* at, const char* stop, const Pair* pairs, std::size_t count,
                      BlockLanes& lanes, std::size_t& lineEnds) {
    return scanAny<Bytes16>(at, stop, pairs, count, lanes, lineEnds,
                            std::make_index_sequence<MarkerSet::kMaxMarkers>());
}

#ifdef QUELVANT_X86
__attribute__((target("avx2"))) const char* scanAvx2(const char* at, const char* stop,
                                                     const Pair* pairs, std::size_t count,
                                                     BlockLanes& lanes, std::size_t& lineEnds) {
    return scanAny<Bytes32>(at, stop, pairs, count, lanes, lineEnds,
                            std::make_index_sequence<MarkerSet::kMaxMarkers>());
}

// Blocks of 64 positions, each comparison giving its lanes' bits in a mask register at once: a
// marker's last byte is compared only where its first one agreed, and the LFs of a block passed
// over are counted from their mask.
#define QUELVANT_AVX512 __attribute__((target("avx512f,avx512bw,popcnt")))

// The end of a wide block's look: true, with the block's lanes, where it holds candidates; the
// count of its LFs added to `ends` where not.
QUELVANT_AVX512 QUELVANT_INLINE bool stopsAt(__mmask64 hits, __m512i here, BlockLanes& lanes,
                                             std::size_t& ends) {
    const __mmask64 lineEndsHere = _mm512_cmpeq_epi8_mask(here, _mm512_set1_epi8('\n'));
    if (hits != 0) {
        lanes.Candidates = hits;
        lanes.LineEnds = lineEndsHere;
        return true;
    }
    ends += static_cast<std::size_t>(std::popcount(std::uint64_t{lineEndsHere}));
    return false;
}
template <std::size_t N>
QUELVANT_AVX512 QUELVANT_INLINE const char* scanBlocks512(const char* at, const char* stop,
                                                          const Pair* pairs, BlockLanes& lanes,
                                                          std::size_t& lineEnds) {
    __m512i first[N];
    __m512i last[N];
    std::size_t lastAt[N];
    for (std::size_t m = 0; m < N; ++m) {
        first[m] = _mm512_set1_epi8(static_cast<char>(pairs[m].First));
        last[m] = _mm512_set1_epi8(static_cast<char>(pairs[m].Last));
        lastAt[m] = pairs[m].LastAt;
    }
    std::size_t ends = 0;
    for (; at <= stop; at += kWideBlock) {
        const __m512i here = _mm512_loadu_si512(at);
        __mmask64 hits = 0;
        QUELVANT_UNROLL
        for (std::size_t m = 0; m < N; ++m)
            hits |= _mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(here, first[m]),
                                                _mm512_loadu_si512(at + lastAt[m]), last[m]);
        if (stopsAt(hits, here, lanes, ends)) break;
    }
    lineEnds += ends;
    return at;
}

template <std::size_t... Count>
QUELVANT_AVX512 QUELVANT_INLINE const char* scanAny512(const char* at, const char* stop,
                                                       const Pair* pairs, std::size_t count,
                                                       BlockLanes& lanes, std::size_t& lineEnds,
                                                       std::index_sequence<Count...>) {
    const char* found = nullptr;
    ((count == Count + 1 && (found = scanBlocks512<Count + 1>(at, stop, pairs, lanes, lineEnds))) ||
     ...);
    return found;
}

// Every marker at once, whatever their number: the bytes at each position and the two after it
// are looked up in tables of 128 entries that give per marker whether its first, second and
// third byte agree (VBMI's two-register byte permute); the positions where all three agree for
// one marker are candidates. Bytes of 128 and over look up the entry of their low 7 bits: a false
// candidate at worst, checked in full like every other.
#define QUELVANT_AVX512_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi,popcnt")))
QUELVANT_AVX512_VBMI const char* scanAvx512Vbmi(const char* at, const char* stop,
                                                const unsigned char (*prefix)[128],
                                                BlockLanes& lanes, std::size_t& lineEnds) {
    const __m512i low0 = _mm512_loadu_si512(prefix[0]);
    const __m512i high0 = _mm512_loadu_si512(prefix[0] + 64);
    const __m512i low1 = _mm512_loadu_si512(prefix[1]);
    const __m512i high1 = _mm512_loadu_si512(prefix[1] + 64);
    const __m512i low2 = _mm512_loadu_si512(prefix[2]);
    const __m512i high2 = _mm512_loadu_si512(prefix[2] + 64);
    std::size_t ends = 0;
    for (; at <= stop; at += kWideBlock) {
        const __m512i here = _mm512_loadu_si512(at);
        const __m512i both =
            _mm512_and_si512(_mm512_permutex2var_epi8(low0, here, high0),
                             _mm512_permutex2var_epi8(low1, _mm512_loadu_si512(at + 1), high1));
        const __mmask64 hits = _mm512_test_epi8_mask(
            both, _mm512_permutex2var_epi8(low2, _mm512_loadu_si512(at + 2), high2));
        if (stopsAt(hits, here, lanes, ends)) break;
    }
    lineEnds += ends;
    return at;
}

QUELVANT_AVX512 const char* scanAvx512(const char* at, const char* stop, const Pair* pairs,
                                       std::size_t count, BlockLanes& lanes,
                                       std::size_t& lineEnds) {
    return scanAny512(at, stop, pairs, count, lanes, lineEnds,
                      std::make_index_sequence<MarkerSet::kMaxMarkers>());
}
#endif

constexpr std::size_t blockOf(MarkerSet::Scan scan) {
    return scan == MarkerSet::Scan::Avx512 || scan == MarkerSet::Scan::Avx512Vbmi ? kWideBlock
                                                                                  : kBlock;
}

// The first block of blockOf(scan) positions from `at` on that holds a candidate, as scanBlocks.
const char* firstCandidateBlock(MarkerSet::Scan scan, const char* at, const char* stop,
                                const Pair* pairs, std::size_t count,
                                const unsigned char (*prefix)[128], BlockLanes& lanes,
                                std::size_t& lineEnds) {
#ifdef QUELVANT_X86
    if (scan == MarkerSet::Scan::Avx512Vbmi)
        return scanAvx512Vbmi(at, stop, prefix, lanes, lineEnds);
    if (scan == MarkerSet::Scan::Avx512) return scanAvx512(at, stop, pairs, count, lanes, lineEnds);
    if (scan == MarkerSet::Scan::Avx2) return scanAvx2(at, stop, pairs, count, lanes, lineEnds);
#endif
    (void)prefix;
    return scanPlain(at, stop, pairs, count, lanes, lineEnds);
}

std::vector<MarkerSet::Scan> scansOfThisProcessor() {
    std::vector<MarkerSet::Scan> scans{MarkerSet::Scan::Plain};
#ifdef QUELVANT_X86
    if (__builtin_cpu_supports("avx2")) scans.push_back(MarkerSet::Scan::Avx2);
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) {
        scans.push_back(MarkerSet::Scan::Avx512);
        if (__builtin_cpu_supports("avx512vbmi")) scans.push_back(MarkerSet::Scan::Avx512Vbmi);
    }
#endif
    return scans;
}

}  // namespace

std::vector<MarkerSet::Scan> MarkerSet::ScansHere() {
    static const std::vector<Scan> scans = scansOfThisProcessor();
    return scans;
}

MarkerSet::MarkerSet(std::initializer_list<std::string_view> markers) {
    static const Scan fastest = ScansHere().back();
    scan_ = fastest;
    for (std::string_view text : markers) {
        if (text.size() < 2 || text.size() > kMaxMarkerLength || markers_.size() == kMaxMarkers)
            throw std::invalid_argument("a marker set holds up to 8 markers of 2 to 64 bytes");
        const auto bit = static_cast<unsigned char>(1U << markers_.size());
        for (std::size_t k = 0; k < kPrefix; ++k)
            for (std::size_t b = 0; b < 128; ++b)
                if (k >= text.size() || (static_cast<unsigned char>(text[k]) & 0x7f) == b)
                    prefix_[k][b] |= bit;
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
    std::size_t lineEnds = 0;
    return find(begin, end, lineEnds);
}

const char* MarkerSet::find(const char* begin, const char* end, std::size_t& lineEnds) const {
    const char* at = begin;
    // Vector blocks while the last byte of the longest marker still lies before `end`.
    const std::size_t block = blockOf(scan_);
    if (!markers_.empty() && static_cast<std::size_t>(end - begin) >= block + longest_) {
        Pair pairs[kMaxMarkers];
        const std::size_t count = markers_.size();
        for (std::size_t m = 0; m < count; ++m)
            pairs[m] = {markers_[m].First, markers_[m].Last, markers_[m].Text.size() - 1};
        const char* stop = end - block - longest_;
        while (at <= stop) {
            BlockLanes lanes;
            at = firstCandidateBlock(scan_, at, stop, pairs, count, prefix_, lanes, lineEnds);
            if (at > stop) break;
            // Only the candidates are checked in full; the LFs before a match count.
            for (std::uint64_t c = lanes.Candidates; c != 0; c &= c - 1) {
                const int lane = std::countr_zero(c);
                if (holdsAt(at + lane, end)) {
                    lineEnds += static_cast<std::size_t>(
                        std::popcount(lanes.LineEnds & ((std::uint64_t{1} << lane) - 1)));
                    return at + lane;
                }
            }
            lineEnds += static_cast<std::size_t>(std::popcount(lanes.LineEnds));
            at += block;
        }
    }
    for (; at < end; ++at) {
        if (holdsAt(at, end)) return at;
        lineEnds += *at == '\n';
    }
    return end;
}

}  // namespace quelvant
