#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quelvant {

// A few short texts searched for together in raw bytes, many bytes at a time: a reader passes
// over the lines that cannot hold any of them without splitting the text into lines.
class MarkerSet {
  public:
    // The instruction sets the search is compiled for: 16-byte vectors (any processor), AVX2,
    // AVX-512 and AVX-512 with its byte permutes (VBMI; x86-64 only).
    enum class Scan { Plain, Avx2, Avx512, Avx512Vbmi };
    // Those this processor runs, the fastest last.
    static std::vector<Scan> ScansHere();

    // Up to kMaxMarkers markers, each 2 to kMaxMarkerLength bytes long.
    static constexpr std::size_t kMaxMarkers = 8;
    static constexpr std::size_t kMaxMarkerLength = 64;

    explicit MarkerSet(std::initializer_list<std::string_view> markers);

    // The first byte of the first whole occurrence of a marker in [begin, end); end without one.
    const char* find(const char* begin, const char* end) const;
    // As find(), adding to `lineEnds` the number of LF bytes before the byte returned, counted
    // in the same pass.
    const char* find(const char* begin, const char* end, std::size_t& lineEnds) const;
    // The fastest the processor runs unless told otherwise (tests compare them all).
    void scanWith(Scan scan) { scan_ = scan; }

  private:
    // The first and the last byte of each marker are compared at every position at once; the
    // positions where both agree are checked in full.
    struct Marker {
        std::string Text;
        unsigned char First = 0;
        unsigned char Last = 0;
    };
    bool holdsAt(const char* at, const char* end) const;

    std::vector<Marker> markers_;
    // Bit m of Prefix[k][b]: marker m's byte k (of its first kPrefix) is b, or it is shorter; the
    // VBMI scan looks its bytes up here, by their low 7 bits.
    static constexpr std::size_t kPrefix = 3;
    alignas(64) unsigned char prefix_[kPrefix][128] = {};
    std::size_t longest_ = 0;
    Scan scan_;
};

}  // namespace quelvant
