#include "engine/render/SoftwarePainter.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "engine/render/ScaledCopies.h"

namespace Engine {
namespace {

using Factors = TintFactors;

// Factors run to 256, not 255, so that the shift by 8 in Tinted returns a byte unchanged at full
// strength: 255 * 256 >> 8 is 255. Colour factors carry the opacity because the pixels are
// premultiplied: white at half opacity gives 128 four times. Identity is judged after rounding, so
// an opacity of 0.999 still counts as 256.
Factors ToFactors(Color tint) {
  auto factor = [](float value) { return static_cast<std::uint32_t>(std::clamp(value, 0.0f, 1.0f) * 256.0f + 0.5f); };
  const float alpha = std::clamp(tint.a, 0.0f, 1.0f);
  const Factors f{factor(alpha), factor(tint.r * alpha), factor(tint.g * alpha), factor(tint.b * alpha), false};
  return {f.a, f.r, f.g, f.b, f.a == 256 && f.r == 256 && f.g == 256 && f.b == 256};
}

std::uint32_t Tinted(std::uint32_t p, const Factors& f) {
  if (f.identity) {
    return p;
  }
  const std::uint32_t a = (((p >> 24) & 0xffu) * f.a) >> 8;
  const std::uint32_t r = (((p >> 16) & 0xffu) * f.r) >> 8;
  const std::uint32_t g = (((p >> 8) & 0xffu) * f.g) >> 8;
  const std::uint32_t b = ((p & 0xffu) * f.b) >> 8;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Premultiplied source over an opaque destination.
std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
  // A source colour channel must not exceed the source alpha, or the sum below could pass 255 and
  // carry into the next channel.
  const std::uint32_t inverse = 255u - (src >> 24);
  if (inverse == 0) {
    return src | 0xff000000u;
  }
  auto channel = [&](int shift) {
    // Adding 128 and then folding in the high byte divides by 255 with rounding, without a
    // division. For d = 200 and inverse = 127: 25400 + 128 = 25528, plus 99 is 25627, and >> 8
    // gives 100.
    const std::uint32_t d = ((dst >> shift) & 0xffu) * inverse + 128u;
    return (((src >> shift) & 0xffu) + ((d + (d >> 8)) >> 8)) << shift;
  };
  return 0xff000000u | channel(16) | channel(8) | channel(0);
}

// Uses bytes to 255, unlike the tint factors, as the result is itself a pixel: red at half opacity
// becomes 0x80800000.
std::uint32_t Premultiply(Color color) {
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  const float a = std::clamp(color.a, 0.0f, 1.0f);
  return (byte(a) << 24) | (byte(color.r * a) << 16) | (byte(color.g * a) << 8) | byte(color.b * a);
}

#if defined(__x86_64__) || defined(__i386__)
// The same blend eight pixels at a time, for processors that have AVX2 (checked at run time).
__attribute__((target("avx2"))) int BlendRunAvx2(const std::uint32_t* src, std::uint32_t* dst, int count,
                                                 const Factors& f) {
  const __m256i zero = _mm256_setzero_si256();
  // The arguments run from the highest lane down, so alpha comes first to line up with the top
  // byte of a 0xAARRGGBB pixel.
  const __m256i factors = _mm256_set_epi16(
      static_cast<short>(f.a), static_cast<short>(f.r), static_cast<short>(f.g), static_cast<short>(f.b),
      static_cast<short>(f.a), static_cast<short>(f.r), static_cast<short>(f.g), static_cast<short>(f.b),
      static_cast<short>(f.a), static_cast<short>(f.r), static_cast<short>(f.g), static_cast<short>(f.b),
      static_cast<short>(f.a), static_cast<short>(f.r), static_cast<short>(f.g), static_cast<short>(f.b));
  const __m256i full = _mm256_set1_epi16(255);
  const __m256i half = _mm256_set1_epi16(128);
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  int i = 0;
  // Only whole groups of eight are taken; the count handled is returned and the caller blends the
  // rest. A count of 21 returns 16.
  for (; i + 8 <= count; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i alphas = _mm256_and_si256(s, alphaMask);
    // Eight clear pixels leave the destination as it is. Only alpha is tested, which relies on
    // premultiplied colour being zero where alpha is.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, zero)) == -1) {
      continue;
    }
    // Solid pixels may be copied only when untinted, since a tint can lower their alpha or change
    // their colour.
    if (f.identity && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, alphaMask)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    // Widening works within each 128-bit half: pixels 0, 1, 4, 5 go to sLo and 2, 3, 6, 7 to sHi.
    // The pack below works by halves too, which puts them back in order.
    __m256i sLo = _mm256_unpacklo_epi8(s, zero);
    __m256i sHi = _mm256_unpackhi_epi8(s, zero);
    if (!f.identity) {
      // The largest product, 255 * 256 = 65280, fits an unsigned 16-bit lane, so the shift must be
      // the logical one.
      sLo = _mm256_srli_epi16(_mm256_mullo_epi16(sLo, factors), 8);
      sHi = _mm256_srli_epi16(_mm256_mullo_epi16(sHi, factors), 8);
    }
    // Copies each pixel's alpha, word 3 of its four, over all its channels. It is taken after
    // tinting, so the faded alpha decides how much destination remains.
    const __m256i aLo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sLo, 0xff), 0xff);
    const __m256i aHi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sHi, 0xff), 0xff);
    // The same rounding division as in Over. At most 255 * 255 + 128 = 65153, and 65407 once the
    // high byte is added, so 16 bits are enough.
    __m256i dLo =
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(full, aLo)), half);
    __m256i dHi =
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(full, aHi)), half);
    dLo = _mm256_srli_epi16(_mm256_add_epi16(dLo, _mm256_srli_epi16(dLo, 8)), 8);
    dHi = _mm256_srli_epi16(_mm256_add_epi16(dHi, _mm256_srli_epi16(dHi, 8)), 8);
    const __m256i out = _mm256_packus_epi16(_mm256_add_epi16(sLo, dLo), _mm256_add_epi16(sHi, dHi));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_or_si256(out, alphaMask));
  }
  return i;
}

// The AVX2 routine may run only where this is true, as other processors fault on its instructions.
// The static is set once, even when several bands ask at the same moment.
bool HasAvx2() {
  static const bool available = __builtin_cpu_supports("avx2") != 0;
  return available;
}
#endif

// Blends a run of source pixels over the destination, tinted.
void BlendRun(const std::uint32_t* src, std::uint32_t* dst, int count, const Factors& f) {
  // Counts the pixels done so far, handed from the widest stage to the narrowest: with AVX2, a run
  // of 23 goes as 16, then 4, then 3 singly. The stages must round alike, or a pixel's value would
  // depend on where its run began and a partly redrawn box would not match a full redraw.
  int i = 0;
#if defined(__x86_64__) || defined(__i386__)
  if (HasAvx2()) {
    i = BlendRunAvx2(src, dst, count, f);
  }
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i factors = _mm_set_epi16(static_cast<short>(f.a), static_cast<short>(f.r), static_cast<short>(f.g),
                                        static_cast<short>(f.b), static_cast<short>(f.a), static_cast<short>(f.r),
                                        static_cast<short>(f.g), static_cast<short>(f.b));
  const __m128i full = _mm_set1_epi16(255);
  const __m128i half = _mm_set1_epi16(128);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i alphaMask = opaque;
  // After the AVX2 stage fewer than eight pixels are left, so this turns at most once; without
  // AVX2 it does the bulk of the run.
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    // Sprites are mostly clear or solid: those runs need no arithmetic.
    const int clearMask = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), zero));
    if (clearMask == 0xffff) {
      continue;
    }
    if (f.identity && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), alphaMask)) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i sLo = _mm_unpacklo_epi8(s, zero);
    __m128i sHi = _mm_unpackhi_epi8(s, zero);
    if (!f.identity) {
      sLo = _mm_srli_epi16(_mm_mullo_epi16(sLo, factors), 8);
      sHi = _mm_srli_epi16(_mm_mullo_epi16(sHi, factors), 8);
    }
    const __m128i aLo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sLo, 0xff), 0xff);
    const __m128i aHi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sHi, 0xff), 0xff);
    __m128i dLo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, aLo)), half);
    __m128i dHi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, aHi)), half);
    dLo = _mm_srli_epi16(_mm_add_epi16(dLo, _mm_srli_epi16(dLo, 8)), 8);
    dHi = _mm_srli_epi16(_mm_add_epi16(dHi, _mm_srli_epi16(dHi, 8)), 8);
    const __m128i out = _mm_packus_epi16(_mm_add_epi16(sLo, dLo), _mm_add_epi16(sHi, dHi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(out, opaque));
  }
#endif
  // Takes the last pixels, or the whole run where neither vector stage is built in.
  for (; i < count; ++i) {
    dst[i] = Over(Tinted(src[i], f), dst[i]);
  }
}

// a and b premultiplied, mixed as a * (256 - share) + b * share, share from 0 to 256: two
// channels at a time, each product fitting its sixteen bits. No channel comes out above
// the alpha, as none was in a or b.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t share) {
  const std::uint32_t keep = 256u - share;
  const std::uint32_t redBlue = (((a & 0x00ff00ffu) * keep + (b & 0x00ff00ffu) * share) >> 8) & 0x00ff00ffu;
  const std::uint32_t alphaGreen = (((a >> 8) & 0x00ff00ffu) * keep + ((b >> 8) & 0x00ff00ffu) * share) & 0xff00ff00u;
  return redBlue | alphaGreen;
}

#if defined(__SSE2__)
// Mix for four pixels at once, each with its own share (as 16-bit lanes, four a pixel:
// pixels 0 and 1 in low, 2 and 3 in high): the same sums, so the same pixels.
__m128i MixFour(__m128i a, __m128i b, __m128i low, __m128i high) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i whole = _mm_set1_epi16(256);
  const __m128i mixedLow =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_sub_epi16(whole, low)),
                                   _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), low)),
                     8);
  const __m128i mixedHigh =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_sub_epi16(whole, high)),
                                   _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), high)),
                     8);
  return _mm_packus_epi16(mixedLow, mixedHigh);
}

__m128i SharesOf(std::uint32_t first, std::uint32_t second) {
  return _mm_set_epi16(static_cast<short>(second), static_cast<short>(second), static_cast<short>(second),
                       static_cast<short>(second), static_cast<short>(first), static_cast<short>(first),
                       static_cast<short>(first), static_cast<short>(first));
}
#endif

// Mixes count pixels of a with those of b, all by one share.
void MixRows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t* out, int count, std::uint32_t share) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i shares = _mm_set1_epi16(static_cast<short>(share));
  for (; i + 4 <= count; i += 4) {
    const __m128i mixed = MixFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)), shares, shares);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), mixed);
  }
#endif
  for (; i < count; ++i) {
    out[i] = Mix(a[i], b[i], share);
  }
}

// Samples a row at the columns given (source column above 8 bits, share of the next below).
void SampleColumns(const std::uint32_t* source, int last, const std::uint32_t* columns, std::uint32_t* out,
                   int count) {
  auto at = [&](int i) { return static_cast<int>(columns[i] >> 8); };
  auto next = [&](int i) { return std::min(at(i) + 1, last); };
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= count; i += 4) {
    const __m128i a = _mm_set_epi32(static_cast<int>(source[at(i + 3)]), static_cast<int>(source[at(i + 2)]),
                                    static_cast<int>(source[at(i + 1)]), static_cast<int>(source[at(i)]));
    const __m128i b = _mm_set_epi32(static_cast<int>(source[next(i + 3)]), static_cast<int>(source[next(i + 2)]),
                                    static_cast<int>(source[next(i + 1)]), static_cast<int>(source[next(i)]));
    const __m128i mixed = MixFour(a, b, SharesOf(columns[i] & 0xffu, columns[i + 1] & 0xffu),
                                  SharesOf(columns[i + 2] & 0xffu, columns[i + 3] & 0xffu));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), mixed);
  }
#endif
  for (; i < count; ++i) {
    out[i] = Mix(source[at(i)], source[next(i)], columns[i] & 0xffu);
  }
}

// Where each of `drawn` pixels falls along `source` pixels, for sampling between the two
// nearest: a drawn pixel's centre maps to the source's, in 16.16 fixed point. Sampled at the
// same size, each pixel is its source pixel.
class Sampling {
 public:
  struct Sample {
    int from;
    int to;               // the next pixel, or from again at the end
    std::uint32_t share;  // of to, 0 to 256
  };

  Sampling(int source, int drawn)
      : last_(source - 1),
        step_(static_cast<std::int64_t>(source) * 65536 / drawn),
        start_(step_ / 2 - 32768) {}

  Sample At(int pixel) const {
    const std::int64_t at = std::max<std::int64_t>(0, start_ + pixel * step_);
    const int from = std::min(static_cast<int>(at >> 16), last_);
    return {from, std::min(from + 1, last_), static_cast<std::uint32_t>((at >> 8) & 0xff)};
  }

 private:
  int last_;
  std::int64_t step_;
  std::int64_t start_;
};

// The pixel a coordinate falls in, held to a range where the arithmetic on it cannot
// overflow: a sprite blown up far past the screen has corners millions of pixels out.
int FloorToPixel(float value) {
  // Up to 2^24 a float still holds every whole number, and an int has ample room for the margins
  // BoxOf adds. Floor matters left of zero: -0.5 belongs to pixel -1, where a plain cast would
  // give 0.
  constexpr float FAR_OUT = 1 << 24;
  return static_cast<int>(std::floor(std::clamp(value, -FAR_OUT, FAR_OUT)));
}

// Boxes that do not meet give right <= left or bottom <= top, so the result has to be tested
// before it is drawn.
PixelBox Intersection(const PixelBox& a, const PixelBox& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The smallest box around both, which may hold pixels of neither. An empty box would still stretch
// it, so ChangedBoxes drops those first.
PixelBox Union(const PixelBox& a, const PixelBox& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

std::int64_t Area(const PixelBox& box) {
  return static_cast<std::int64_t>(box.right - box.left) * static_cast<std::int64_t>(box.bottom - box.top);
}

// Fewer boxes for the same pixels: two that cost little more drawn as one are drawn as one
// (a sprite's old and new place, the pieces of a framed button), as each box costs a pass
// over the draws and a copy to the window of its own. Past a handful each joins the one it
// grows least, so a frame of many small changes still costs few passes. Boxes left apart
// may overlap; their shared pixels are drawn twice, alike.
std::vector<PixelBox> Joined(std::vector<PixelBox> boxes) {
  constexpr std::size_t MOST_BOXES = 16;
  constexpr std::int64_t SLACK_PIXELS = 512;
  std::vector<PixelBox> joined;
  // Joining can bring a grown box close to another, so passes repeat until one joins nothing. A
  // pass that joins makes the list shorter, which ends the loop; an empty list returns at once.
  while (true) {
    joined.clear();
    for (const PixelBox& box : boxes) {
      // An index equal to the size means no partner has been found yet.
      std::size_t best = joined.size();
      std::int64_t leastGrowth = 0;
      for (std::size_t i = 0; i < joined.size(); ++i) {
        // The pixels drawn needlessly if the two were one. Two 10 x 10 boxes with a gap of 10
        // between them cost 300 - 100 - 100 = 100 and are joined; two 100 x 100 boxes with a gap
        // of 100 cost 10000 and stay apart. Overlap can make it negative.
        const std::int64_t growth = Area(Union(joined[i], box)) - Area(joined[i]) - Area(box);
        if (best == joined.size() || growth < leastGrowth) {
          best = i;
          leastGrowth = growth;
        }
      }
      if (best < joined.size() && (leastGrowth <= SLACK_PIXELS || joined.size() >= MOST_BOXES)) {
        joined[best] = Union(joined[best], box);
      } else {
        joined.push_back(box);
      }
    }
    if (joined.size() == boxes.size()) {
      return joined;
    }
    boxes.swap(joined);
  }
}

}  // namespace

// Helper threads that each draw one band whenever the painter finishes a frame, and sleep
// in between. Band 0 is the calling thread's.
class SoftwarePainter::Crew {
 public:
  // Threads start in the body, after the mutex, conditions and counters have been initialised,
  // though those are declared below threads_.
  Crew(std::size_t helpers, std::function<void(std::size_t)> draw) : draw_(std::move(draw)) {
    for (std::size_t i = 0; i < helpers; ++i) {
      threads_.emplace_back([this, band = i + 1] { Serve(band); });
    }
  }

  ~Crew() {
    {
      // Set under the lock, so a helper that has just tested its condition but is not yet asleep
      // cannot miss the wake-up.
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
      // Destroying a thread that is still joinable ends the program.
      thread.join();
    }
  }

  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;

  // Draws every band, this thread taking band 0, and returns when all are done.
  void DrawAll() {
    {
      // The new round and its count are published together. Taking the lock also makes the
      // commands and boxes written before this call visible to the helpers.
      const std::lock_guard lock(mutex_);
      ++round_;
      busy_ = threads_.size();
    }
    wake_.notify_all();
    draw_(0);
    // Locked only after band 0 is drawn, so helpers can start and report meanwhile. If they have
    // already finished, the condition holds and there is no wait.
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
  }

 private:
  void Serve(std::size_t band) {
    // The last round this helper drew. Comparing numbers means a false wake-up draws nothing, and
    // a thread that starts only after the notification still finds round 1 waiting.
    std::uint64_t served = 0;
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [&] { return stopping_ || round_ != served; });
      if (stopping_) {
        return;
      }
      served = round_;
      // Drawing with the mutex held would make the bands run one after another.
      lock.unlock();
      draw_(band);
      lock.lock();
      if (--busy_ == 0) {
        done_.notify_one();
      }
    }
  }

  std::function<void(std::size_t)> draw_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::uint64_t round_ = 0;
  // Helpers still drawing this round; like round_ and stopping_, guarded by mutex_.
  std::size_t busy_ = 0;
  bool stopping_ = false;
};

SoftwarePainter::SoftwarePainter(std::uint32_t* pixels, int width, int height, int pitch, int threads)
    : pixels_(pixels), width_(width), height_(height), pitch_(pitch), clip_{0, 0, width, height} {
  const int count = std::clamp(threads, 1, std::max(1, height));
  for (int i = 0; i < count; ++i) {
    bands_.push_back({height * i / count, height * (i + 1) / count, {}, {}, {}});
  }
  if (count > 1) {
    crew_ = std::make_unique<Crew>(bands_.size() - 1, [this](std::size_t band) { DrawBand(bands_[band]); });
  }
}

// Defined here because deleting crew_ needs the full Crew type. As the last member it is destroyed
// first, joining the threads while the state they use still exists.
SoftwarePainter::~SoftwarePainter() = default;

// The pitch is in bytes and may exceed the width's worth of pixels, so the step is made on a byte
// pointer.
std::uint32_t* SoftwarePainter::Row(int y) const {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels_) +
                                          static_cast<std::ptrdiff_t>(y) * pitch_);
}

void SoftwarePainter::Clear(Color color) {
  ScaledCopies::NextFrame();
  commands_.clear();
  ResetClip();
  Command fill;
  fill.colour = Premultiply({color.r, color.g, color.b, 1.0f});
  commands_.push_back(std::move(fill));
  ResetQuadCount();
}

void SoftwarePainter::DrawLine(Vec2 from, Vec2 to, Color color) {
  Command line;
  line.kind = Command::Kind::Line;
  line.corners = {from, to, Vec2{}, Vec2{}};
  line.colour = Premultiply(color);
  // The clip is copied at the time of the call; a later ApplyClip affects only later draws.
  line.clip = clip_;
  commands_.push_back(std::move(line));
}

void SoftwarePainter::DrawQuad(const Texture& texture, PixelRect source, const QuadCorners& corners, Color tint) {
  const auto& [tl, tr, br, bl] = corners;
  const int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
  const int sw = static_cast<int>(source.width), sh = static_cast<int>(source.height);
  const int width = std::max(1, static_cast<int>(std::lround((tr - tl).Length())));
  const int height = std::max(1, static_cast<int>(std::lround((bl - tl).Length())));
  // Shrinking draws a copy scaled to the shown size, so it is neither aliased nor slow;
  // enlarging samples the picture itself, so a huge scale never makes a huge copy.
  const bool shrinking = width <= sw && height <= sh;
  if (shrinking && IsAxisAligned(corners)) {
    const int left = static_cast<int>(std::lround(std::min(tl.x, tr.x)));
    const int right = static_cast<int>(std::lround(std::max(tl.x, tr.x)));
    const int top = static_cast<int>(std::lround(std::min(tl.y, bl.y)));
    const int bottom = static_cast<int>(std::lround(std::max(tl.y, bl.y)));
    if (right > left && bottom > top) {
      Command blit;
      blit.kind = Command::Kind::Blit;
      blit.image = texture.PremultipliedScaled(sx, sy, sw, sh, right - left, bottom - top);
      if (blit.image->clear) {
        return;
      }
      blit.left = left;
      blit.top = top;
      blit.width = right - left;
      blit.height = bottom - top;
      blit.flipX = tr.x < tl.x;
      blit.flipY = bl.y < tl.y;
      blit.tint = ToFactors(tint);
      blit.clip = clip_;
      commands_.push_back(std::move(blit));
    }
    return;
  }
  Command map;
  map.kind = Command::Kind::Map;
  map.image = texture.PremultipliedScaled(sx, sy, sw, sh, std::min(width, sw), std::min(height, sh));
  if (map.image->clear) {
    return;
  }
  map.corners = corners;
  map.tint = ToFactors(tint);
  map.clip = clip_;
  commands_.push_back(std::move(map));
}

void SoftwarePainter::ApplyClip(const std::optional<PixelBox>& box) {
  const PixelBox whole{0, 0, width_, height_};
  // Cut to the picture here, so a clip reaching outside it is harmless later. One wholly outside
  // leaves no pixels, and the draws queued under it get empty boxes.
  clip_ = box ? PixelBox{std::max(box->left, 0), std::max(box->top, 0), std::min(box->right, width_),
                         std::min(box->bottom, height_)}
              : whole;
}

void SoftwarePainter::Finish() {
  redraw_.clear();
  // With nothing queued, both the picture and shown_ stay as they are and no box is reported.
  if (commands_.empty()) {
    return;
  }
  redraw_ = ChangedBoxes();
  if (!redraw_.empty()) {
    if (crew_) {
      crew_->DrawAll();
    } else {
      DrawBand(bands_.front());
    }
  }
  // Only after drawing, as ChangedBoxes needs the old list and the bands read the new one. The
  // clear matters because a moved-from vector has no guaranteed contents.
  shown_ = std::move(commands_);
  commands_.clear();
}

PixelBox SoftwarePainter::BoxOf(const Command& command) const {
  PixelBox box{0, 0, width_, height_};
  switch (command.kind) {
    case Command::Kind::Fill: return box;
    case Command::Kind::Blit:
      box = {command.left, command.top, command.left + command.width, command.top + command.height};
      break;
    case Command::Kind::Map:
    case Command::Kind::Line: {
      const std::size_t used = command.kind == Command::Kind::Map ? 4 : 2;
      Vec2 least = command.corners[0], most = command.corners[0];
      for (std::size_t i = 1; i < used; ++i) {
        least = {std::min(least.x, command.corners[i].x), std::min(least.y, command.corners[i].y)};
        most = {std::max(most.x, command.corners[i].x), std::max(most.y, command.corners[i].y)};
      }
      // A line's points are stepped in floating point and may land a hair past its ends; a
      // quad keeps to its box however it rounds.
      const int margin = command.kind == Command::Kind::Line ? 1 : 0;
      box = {FloorToPixel(least.x) - margin, FloorToPixel(least.y) - margin, FloorToPixel(most.x) + 1 + margin,
             FloorToPixel(most.y) + 1 + margin};
      break;
    }
  }
  return Intersection(Intersection(box, command.clip), {0, 0, width_, height_});
}

std::vector<PixelBox> SoftwarePainter::ChangedBoxes() const {
  // Draws added, dropped or reordered may change any pixel, and a frame that does not begin
  // by clearing depends on what was there before: the whole picture is drawn.
  const auto clears = [](const std::vector<Command>& frame) {
    return !frame.empty() && frame.front().kind == Command::Kind::Fill;
  };
  if (shown_.size() != commands_.size() || !clears(commands_) || !clears(shown_)) {
    return {{0, 0, width_, height_}};
  }
  std::vector<PixelBox> changed;
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    // Images compare by pointer, so an equal picture held in a different object counts as changed.
    if (commands_[i] == shown_[i]) {
      continue;
    }
    // The old box is needed as well as the new one, to repaint what a moved draw uncovers.
    for (const PixelBox& box : {BoxOf(commands_[i]), BoxOf(shown_[i])}) {
      if (!box.Empty()) {
        changed.push_back(box);
      }
    }
  }
  return Joined(std::move(changed));
}

void SoftwarePainter::DrawBand(Band& band) const {
  for (const PixelBox& box : redraw_) {
    const PixelBox area{box.left, std::max(band.top, box.top), box.right, std::min(band.bottom, box.bottom)};
    if (area.Empty()) {
      continue;
    }
    // Runs the full list in order for this area, unchanged draws included, because the fill at its
    // start wipes whatever they had left there.
    for (const Command& command : commands_) {
      Run(command, area, band);
    }
  }
}

void SoftwarePainter::Run(const Command& command, const PixelBox& area, Band& band) const {
  if (command.kind == Command::Kind::Fill) {
    Fill(command, area);
    return;
  }
  // The command's full box goes to Map along with the visible part, since Map has to start its
  // sampling from the same column whichever part is drawn.
  const PixelBox box = BoxOf(command);
  const PixelBox inside = Intersection(area, box);
  if (inside.Empty()) {
    return;
  }
  switch (command.kind) {
    case Command::Kind::Fill: break;
    case Command::Kind::Blit: Blit(command, inside, band); break;
    case Command::Kind::Map: Map(command, box, inside, band); break;
    case Command::Kind::Line: Line(command, inside); break;
  }
}

void SoftwarePainter::Fill(const Command& command, const PixelBox& area) const {
  const std::uint32_t fill = command.colour;
  for (int y = area.top; y < area.bottom; ++y) {
    std::fill(Row(y) + area.left, Row(y) + area.right, fill);
  }
}

void SoftwarePainter::Blit(const Command& command, const PixelBox& area, Band& band) const {
  const PixelImage& image = *command.image;
  if (image.width != command.width || image.height != command.height) {
    SampledBlit(command, area, band);
    return;
  }
  const Factors& factors = command.tint;
  const int x0 = std::max(command.left, area.left);
  const int x1 = std::min(command.left + image.width, area.right);
  const int y0 = std::max(command.top, area.top);
  const int y1 = std::min(command.top + image.height, area.bottom);
  if (x0 >= x1 || y0 >= y1) {
    return;
  }
  for (int y = y0; y < y1; ++y) {
    const int row = command.flipY ? image.height - 1 - (y - command.top) : y - command.top;
    const std::uint32_t* src = image.pixels.data() + static_cast<std::ptrdiff_t>(row) * image.width;
    if (command.flipX) {
      band.scratch.assign(src, src + image.width);
      std::reverse(band.scratch.begin(), band.scratch.end());
      src = band.scratch.data();
    }
    BlendRun(src + (x0 - command.left), Row(y) + x0, x1 - x0, factors);
  }
}

void SoftwarePainter::SampledBlit(const Command& command, const PixelBox& area, Band& band) const {
  const PixelImage& image = *command.image;
  const int x0 = std::max(command.left, area.left);
  const int x1 = std::min(command.left + command.width, area.right);
  const int y0 = std::max(command.top, area.top);
  const int y1 = std::min(command.top + command.height, area.bottom);
  if (x0 >= x1 || y0 >= y1) {
    return;
  }
  // The columns are the same for every row: each is its source column (above 8 bits) and
  // the share of the next (the low 8).
  const Sampling across(image.width, command.width);
  band.columns.resize(static_cast<std::size_t>(x1 - x0));
  int firstColumn = image.width;
  int lastColumn = 0;
  for (int x = x0; x < x1; ++x) {
    const int column = command.flipX ? command.width - 1 - (x - command.left) : x - command.left;
    const Sampling::Sample sample = across.At(column);
    band.columns[static_cast<std::size_t>(x - x0)] = static_cast<std::uint32_t>(sample.from) << 8 | sample.share;
    firstColumn = std::min(firstColumn, sample.from);
    lastColumn = std::max(lastColumn, sample.to);
  }
  const Sampling down(image.height, command.height);
  band.scratch.resize(static_cast<std::size_t>(x1 - x0));
  band.mixedRow.resize(static_cast<std::size_t>(image.width));
  std::uint32_t* samples = band.scratch.data();
  const int last = image.width - 1;
  for (int y = y0; y < y1; ++y) {
    const int line = command.flipY ? command.height - 1 - (y - command.top) : y - command.top;
    const Sampling::Sample rows = down.At(line);
    const std::uint32_t* source = image.pixels.data() + static_cast<std::ptrdiff_t>(rows.from) * image.width;
    // Between two source rows, the columns this row reads are mixed first, once each.
    if (rows.share != 0) {
      const std::uint32_t* below = image.pixels.data() + static_cast<std::ptrdiff_t>(rows.to) * image.width;
      MixRows(source + firstColumn, below + firstColumn, band.mixedRow.data() + firstColumn,
              lastColumn - firstColumn + 1, rows.share);
      source = band.mixedRow.data();
    }
    SampleColumns(source, last, band.columns.data(), samples, x1 - x0);
    BlendRun(samples, Row(y) + x0, x1 - x0, command.tint);
  }
}

void SoftwarePainter::Map(const Command& command, const PixelBox& box, const PixelBox& area, Band& band) const {
  const PixelImage& image = *command.image;
  const Factors& factors = command.tint;
  const auto& [tl, tr, br, bl] = command.corners;
  // The quad is a parallelogram: p = tl + u * (tr - tl) + v * (bl - tl), u and v in [0, 1).
  const Vec2 across = tr - tl;
  const Vec2 down = bl - tl;
  const float determinant = across.x * down.y - across.y * down.x;
  // A quad squashed to a line or point covers no area, and the divisions below would blow up.
  if (std::fabs(determinant) < 1e-6f) {
    return;
  }
  float minY = tl.y, maxY = tl.y;
  for (const Vec2& corner : command.corners) {
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  const int y0 = std::max(area.top, FloorToPixel(minY));
  const int y1 = std::min(area.bottom, FloorToPixel(std::ceil(maxY)));
  // u and v change by a fixed amount per pixel along a row.
  const float duX = down.y / determinant, dvX = -across.y / determinant;
  // These four steps invert the corner equation. For an upright quad 20 wide and 10 high the
  // determinant is 200, so u grows by 10 / 200 = 0.05 per column and v by 20 / 200 = 0.1 per row.
  const float duY = -down.x / determinant, dvY = across.x / determinant;
  const float w = static_cast<float>(image.width);
  const float h = static_cast<float>(image.height);
  for (int y = y0; y < y1; ++y) {
    // Measured at the centre of column 0, so u at column x is simply u0 + x * duX.
    const Vec2 start = Vec2{0.5f, static_cast<float>(y) + 0.5f} - tl;
    const float u0 = start.x * duX + start.y * duY;
    const float v0 = start.x * dvX + start.y * dvY;
    // The span of x where 0 <= u < 1 and 0 <= v < 1 at the pixel's centre.
    float from = 0.0f, to = static_cast<float>(width_);
    for (const auto& [value, step] : {std::pair{u0, duX}, std::pair{v0, dvX}}) {
      // A value that does not change along the row is inside for the whole row or for none of it;
      // setting from to to leaves an empty span.
      if (std::fabs(step) < 1e-9f) {
        if (value < 0.0f || value >= 1.0f) {
          from = to;
        }
        continue;
      }
      // The columns where the value crosses 0 and 1; a negative step swaps them, hence min and
      // max. With value -0.5 and step 0.05 they are 10 and 30, and rounding both up draws columns
      // 10 to 29.
      const float a = -value / step;
      const float b = (1.0f - value) / step;
      from = std::max(from, std::min(a, b));
      to = std::min(to, std::max(a, b));
    }
    // The samples are stepped from where the quad's row begins inside the command's box,
    // whatever part of it this area holds, so a box drawn again matches the whole picture.
    const int first = std::max(box.left, FloorToPixel(std::ceil(from)));
    const int x0 = std::max(first, area.left);
    const int x1 = std::min(area.right, FloorToPixel(std::ceil(to)));
    if (x1 <= x0) {
      continue;
    }
    band.scratch.resize(static_cast<std::size_t>(x1 - x0));
    // Source pixel coordinates in 16.16 fixed point, stepped along the row.
    constexpr float ONE = 65536.0f;
    auto fixed = [](float value) { return static_cast<std::int32_t>(std::lround(value)); };
    // A 40-pixel-wide image across 20 columns steps 0.05 * 40 = 2 source pixels, held as 131072.
    const std::int32_t columnStep = fixed(duX * w * ONE);
    const std::int32_t lineStep = fixed(dvX * h * ONE);
    const std::int32_t skipped = x0 - first;
    // The start is rounded once at first, then moved on by whole integer steps, giving just what
    // stepping through the skipped columns would. Rounding afresh at x0 could pick another source
    // pixel.
    std::int32_t column = fixed((u0 + static_cast<float>(first) * duX) * w * ONE) + skipped * columnStep;
    std::int32_t line = fixed((v0 + static_cast<float>(first) * dvX) * h * ONE) + skipped * lineStep;
    const int lastColumn = image.width - 1;
    const int lastLine = image.height - 1;
    std::uint32_t* samples = band.scratch.data();
    if (lineStep == 0) {
      // Not turned (a stretched part of a framed button, a popping sprite): the row
      // samples one source row.
      const std::uint32_t* source =
          image.pixels.data() + static_cast<std::ptrdiff_t>(std::clamp(line >> 16, 0, lastLine)) * image.width;
      for (int i = 0; i < x1 - x0; ++i) {
        // The shift drops the fraction: 163840 is 2.5 and reads column 2. The clamp catches
        // rounding that lands just outside the image.
        samples[i] = source[std::clamp(column >> 16, 0, lastColumn)];
        column += columnStep;
      }
    } else {
      for (int i = 0; i < x1 - x0; ++i) {
        const int px = std::clamp(column >> 16, 0, lastColumn);
        const int py = std::clamp(line >> 16, 0, lastLine);
        samples[i] = image.pixels[static_cast<std::size_t>(py * image.width + px)];
        column += columnStep;
        line += lineStep;
      }
    }
    BlendRun(samples, Row(y) + x0, x1 - x0, factors);
  }
}

void SoftwarePainter::Line(const Command& command, const PixelBox& area) const {
  const std::uint32_t src = command.colour;
  const Vec2 from = command.corners[0];
  const Vec2 delta = command.corners[1] - from;
  // One step per pixel of the longer axis leaves no gaps: (0, 0) to (10, 4) takes 10 steps, 0.4
  // down each time. The minimum of 1 avoids dividing by zero when both ends coincide.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(delta.x), std::fabs(delta.y)))));
  for (int i = 0; i <= steps; ++i) {
    const Vec2 p = from + delta * (static_cast<float>(i) / static_cast<float>(steps));
    const int x = static_cast<int>(std::floor(p.x));
    const int y = static_cast<int>(std::floor(p.y));
    // The whole line is walked and tested point by point, so the points chosen do not depend on
    // which box or band is being drawn.
    if (x >= area.left && y >= area.top && x < area.right && y < area.bottom) {
      Row(y)[x] = Over(src, Row(y)[x]);
    }
  }
}

}  // namespace Engine
