#include "classlib/picture/SeedFill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace classlib {

namespace {

constexpr std::uint32_t kRgbMask = 0x00FFFFFF;
constexpr std::uint32_t kOpaque = 0xFF000000;

// A shade level runs from 0 (black) to kFullLevel (the colour itself), as a grey edge pixel of a
// white region does from 0 to 255.
constexpr int kFullLevel = 255;

// How far (per channel) the stored value of a shade may stray from its exact mix. Dark colours have
// few values per channel, so their shades borrow neighbouring values, tinted by a level or two that
// no eye sees beside black, to keep every level distinct: RGB(10, 10, 10) still has 254 distinct shades.
constexpr double kShadeSpread = 2.0;

// A pixel not written by this fill counts as a shade of a colour when it lies this close (per
// channel) to the line from that colour to black; anti-aliased edges drawn elsewhere lie on it.
constexpr double kForeignTolerance = 2.0;
// Any stored shade lies within this distance of its line (kShadeSpread in all three channels).
constexpr double kStoredTolerance = 3.5;

int Red(std::uint32_t v) { return int((v >> 16) & 0xFF); }
int Green(std::uint32_t v) { return int((v >> 8) & 0xFF); }
int Blue(std::uint32_t v) { return int(v & 0xFF); }
std::uint32_t Pack(int r, int g, int b) { return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b); }
int Brightness(std::uint32_t v) { return Red(v) + Green(v) + Blue(v); }

// The point of the line from colour (not black) to black nearest to v, as a fraction of colour
// (clamped to at most 1), and whether v lies within tolerance of it in every channel.
bool NearShadeLine(std::uint32_t v, std::uint32_t colour, double tolerance, double& fraction)
{
    const double cr = Red(colour), cg = Green(colour), cb = Blue(colour);
    const double vr = Red(v), vg = Green(v), vb = Blue(v);
    const double s = std::min(1.0, (vr * cr + vg * cg + vb * cb) / (cr * cr + cg * cg + cb * cb));
    if (s <= 0.0)
        return false;
    fraction = s;
    return std::abs(vr - s * cr) <= tolerance && std::abs(vg - s * cg) <= tolerance && std::abs(vb - s * cb) <= tolerance;
}

// A small open-addressing map from a 24-bit pixel value (never 0) to a number.
class ValueMap {
public:
    void Clear() { keys_.fill(0); }
    int* Find(std::uint32_t key)
    {
        if (key == 0)
            return nullptr;
        for (unsigned i = Slot(key);; i = (i + 1) & (kSlots - 1)) {
            if (keys_[i] == key)
                return &values_[i];
            if (keys_[i] == 0)
                return nullptr;
        }
    }
    int& operator[](std::uint32_t key)
    {
        for (unsigned i = Slot(key);; i = (i + 1) & (kSlots - 1)) {
            if (keys_[i] == key)
                return values_[i];
            if (keys_[i] == 0) {
                keys_[i] = key;
                values_[i] = 0;
                return values_[i];
            }
        }
    }
    template <typename F> void ForEach(F f)
    {
        for (unsigned i = 0; i < kSlots; ++i)
            if (keys_[i] != 0)
                f(keys_[i], values_[i]);
    }

private:
    static constexpr unsigned kSlots = 1024; // more than twice the 256 levels
    static unsigned Slot(std::uint32_t key) { return (key * 2654435761u) >> 22; }
    std::array<std::uint32_t, kSlots> keys_{};
    std::array<int, kSlots> values_{};
};

// The stored value of every shade level of one colour, and the way back from a value to its level.
class ShadeTable {
public:
    explicit ShadeTable(std::uint32_t colour) : colour_(colour) { Build(); }

    std::uint32_t Colour() const { return colour_; }
    std::uint32_t Value(int level) const { return values_[level]; }
    // The level a stored value stands for, or 0 when it is none of this colour's values.
    int Level(std::uint32_t v)
    {
        const int* level = levels_.Find(v);
        return level ? *level : 0;
    }

private:
    void Build()
    {
        // Level by level, the nearest value to the exact mix that no lower level took; when all
        // values within reach are taken, the one taken most recently, so that levels sharing a
        // value are neighbours.
        ValueMap owner;
        owner[colour_] = kFullLevel;
        values_[0] = 0;
        values_[kFullLevel] = colour_;
        const double c[3] = {double(Red(colour_)), double(Green(colour_)), double(Blue(colour_))};
        for (int level = 1; level < kFullLevel; ++level) {
            double p[3];
            int nearest[3];
            for (int i = 0; i < 3; ++i) {
                p[i] = level * c[i] / kFullLevel;
                nearest[i] = int(std::lround(p[i]));
            }
            std::uint32_t chosen = Pack(nearest[0], nearest[1], nearest[2]);
            if (chosen == 0 || owner.Find(chosen)) {
                int lo[3], hi[3];
                for (int i = 0; i < 3; ++i) {
                    lo[i] = std::max(0, int(std::ceil(p[i] - kShadeSpread)));
                    hi[i] = std::min(255, int(std::floor(p[i] + kShadeSpread)));
                }
                double bestFree = 1e9, bestShared = 1e9;
                int newestOwner = -1;
                std::uint32_t free = 0, shared = 0;
                for (int r = lo[0]; r <= hi[0]; ++r)
                    for (int g = lo[1]; g <= hi[1]; ++g)
                        for (int b = lo[2]; b <= hi[2]; ++b) {
                            const std::uint32_t v = Pack(r, g, b);
                            if (v == 0 || v == colour_)
                                continue;
                            const double d = (r - p[0]) * (r - p[0]) + (g - p[1]) * (g - p[1]) + (b - p[2]) * (b - p[2]);
                            if (const int* taker = owner.Find(v)) {
                                if (*taker > newestOwner || (*taker == newestOwner && d < bestShared)) {
                                    newestOwner = *taker;
                                    bestShared = d;
                                    shared = v;
                                }
                            } else if (d < bestFree) {
                                bestFree = d;
                                free = v;
                            }
                        }
                chosen = free ? free : shared;
            }
            values_[level] = chosen;
            owner[chosen] = level;
        }

        // Levels that share a value come back as their middle level.
        ValueMap sum, count;
        for (int level = 1; level <= kFullLevel; ++level) {
            sum[values_[level]] += level;
            count[values_[level]] += 1;
        }
        sum.ForEach([&](std::uint32_t v, int total) {
            const int n = *count.Find(v);
            levels_[v] = (total + n / 2) / n;
        });
    }

    std::uint32_t colour_;
    std::array<std::uint32_t, kFullLevel + 1> values_{};
    ValueMap levels_;
};

// The tables of the colours used lately: a page is filled with a palette of a few colours.
ShadeTable& ShadesOf(std::uint32_t colour)
{
    constexpr std::size_t kKept = 16;
    thread_local std::array<std::unique_ptr<ShadeTable>, kKept> kept;
    thread_local std::size_t next = 0;
    for (auto& table : kept)
        if (table && table->Colour() == colour)
            return *table;
    auto& slot = kept[next];
    next = (next + 1) % kKept;
    slot = std::make_unique<ShadeTable>(colour);
    return *slot;
}

// The shade level (1 to 255) of pixel value v in the region of colour `colour`, or 0 when v does not
// belong to the region. v is neither the colour itself nor black.
int ShadeLevel(std::uint32_t v, std::uint32_t colour)
{
    double fraction = 0.0;
    if (!NearShadeLine(v, colour, kStoredTolerance, fraction))
        return 0;
    if (const int level = ShadesOf(colour).Level(v))
        return level;
    if (!NearShadeLine(v, colour, kForeignTolerance, fraction))
        return 0;
    return std::clamp(int(std::lround(fraction * kFullLevel)), 1, kFullLevel);
}

// The colour of the region that the seed at (x, y) belongs to.
//
// The seed is the region's colour or one of its shades, so the candidates are the seed's own value
// and each value close by that the seed is a shade of. A shade is mostly darker than its colour,
// which makes the brightest candidate the region's colour; but the stored shades of a dark colour
// may be a level or two brighter than the colour itself (see kShadeSpread): next to the outline of
// a region of RGB(10, 10, 10) lies its shade (11, 11, 10), and each of the two reads as a shade of
// the other. Only the neighbourhood tells them apart: a region's colour covers its inside, while
// any one shade value lies in a thin band along the outline. So a candidate that may be a shade of
// another candidate covering more of the neighbourhood is that candidate's edge, not the region's
// colour; of the others, the brightest wins.
std::uint32_t RegionColourAt(const std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride, int x, int y)
{
    // The neighbourhood: the pixels nearest the seed in steps that do not cross black, as many as
    // an 11 x 11 square holds (wider than any anti-aliased edge). Where the region narrows to a thin
    // strip of shades, it reaches along the strip to where the region opens.
    constexpr int kNear = 121;
    constexpr int kFar = kNear / 2; // how far it may reach in either direction
    constexpr int kSide = 2 * kFar + 1;
    const std::uint32_t seed = pixels[y * stride + x] & kRgbMask;

    struct Value {
        std::uint32_t rgb;
        int pixels;
    };
    std::array<Value, kNear> values;
    int distinct = 0;
    std::array<std::pair<int, int>, kNear> queue;
    std::array<std::uint64_t, (kSide * kSide + 63) / 64> queued{};
    const auto take = [&](int px, int py) {
        const int bit = (py - y + kFar) * kSide + (px - x + kFar);
        if ((queued[bit >> 6] >> (bit & 63)) & 1u)
            return false;
        queued[bit >> 6] |= std::uint64_t(1) << (bit & 63);
        return true;
    };
    int head = 0, tail = 0;
    queue[tail++] = {x, y};
    take(x, y);
    while (head < tail) {
        const auto [cx, cy] = queue[head++];
        const std::uint32_t v = pixels[cy * stride + cx] & kRgbMask;
        int i = 0;
        while (i < distinct && values[i].rgb != v)
            ++i;
        if (i == distinct)
            values[distinct++] = Value{v, 0};
        ++values[i].pixels;
        constexpr int kStep[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : kStep) {
            const int nx = cx + step[0], ny = cy + step[1];
            if (tail < kNear && nx >= 0 && ny >= 0 && nx < width && ny < height && std::abs(nx - x) <= kFar
                && std::abs(ny - y) <= kFar && (pixels[ny * stride + nx] & kRgbMask) != 0 && take(nx, ny))
                queue[tail++] = {nx, ny};
        }
    }

    // Brightest first. Whether a value is a candidate is found out only when asked, as each answer
    // may cost a shade table.
    std::sort(values.begin(), values.begin() + distinct, [](const Value& a, const Value& b) {
        return Brightness(a.rgb) != Brightness(b.rgb) ? Brightness(a.rgb) > Brightness(b.rgb) : a.rgb < b.rgb;
    });
    std::array<signed char, kNear> candidate;
    candidate.fill(-1);
    const auto isCandidate = [&](int i) {
        if (candidate[i] < 0)
            candidate[i] = values[i].rgb == seed || ShadeLevel(seed, values[i].rgb) > 0;
        return candidate[i] == 1;
    };
    const auto edgeOfAnother = [&](int c) {
        for (int i = 0; i < distinct; ++i)
            if (values[i].pixels > values[c].pixels && ShadeLevel(values[c].rgb, values[i].rgb) > 0 && isCandidate(i))
                return true;
        return false;
    };
    for (int i = 0; i < distinct; ++i)
        if (isCandidate(i) && !edgeOfAnother(i))
            return values[i].rgb;
    return seed; // not reached: the candidate covering the most pixels is no other's edge
}

// Writes fill over the run of pixels of colour old that starts at p and goes right, stopping at end;
// returns the first pixel after the run.
std::uint32_t* FillRunRight(std::uint32_t* p, std::uint32_t* end, std::uint32_t old, std::uint32_t fill)
{
#if defined(__SSE2__)
    const __m128i rgb = _mm_set1_epi32(int(kRgbMask)), want = _mm_set1_epi32(int(old)), value = _mm_set1_epi32(int(fill));
    while (end - p >= 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int same = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(v, rgb), want)));
        if (same != 0xF) {
            const int n = __builtin_ctz(~same); // pixels of the run before the first other one
            for (int i = 0; i < n; ++i)
                p[i] = fill;
            return p + n;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), value);
        p += 4;
    }
#endif
    while (p < end && (*p & kRgbMask) == old)
        *p++ = fill;
    return p;
}

// The same leftwards: fills the run of colour old that ends just before p, stopping at begin; returns
// the first pixel of the run.
std::uint32_t* FillRunLeft(std::uint32_t* p, std::uint32_t* begin, std::uint32_t old, std::uint32_t fill)
{
#if defined(__SSE2__)
    const __m128i rgb = _mm_set1_epi32(int(kRgbMask)), want = _mm_set1_epi32(int(old)), value = _mm_set1_epi32(int(fill));
    while (p - begin >= 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 4));
        const int same = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(v, rgb), want)));
        if (same != 0xF) {
            const int n = 3 - (31 - __builtin_clz(unsigned(~same) & 0xFu)); // pixels of the run after the last other one
            for (int i = 1; i <= n; ++i)
                p[-i] = fill;
            return p - n;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p - 4), value);
        p -= 4;
    }
#endif
    while (p > begin && (p[-1] & kRgbMask) == old)
        *--p = fill;
    return p;
}

// Scanline fill over the pixels of one region, writing each pixel as it is taken.
//
// Guarded = false is the common case: neither the new colour nor any of its shades can be taken for
// a pixel of the region, so a written pixel is recognised by its value. Otherwise every written
// pixel is marked, and the marks decide.
template <bool Guarded> class RegionFill {
public:
    RegionFill(std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride, std::uint32_t oldColour,
        std::uint32_t newColour)
        : pixels_(pixels), width_(width), height_(height), stride_(stride), old_(oldColour), new_(newColour),
          newPixel_(newColour | kOpaque), wordsPerRow_((std::size_t(width) + 63) / 64)
    {
        thread_local std::vector<std::uint64_t> marks;
        marks.assign(wordsPerRow_ * std::size_t(height), 0);
        marks_ = marks.data();
    }

    void Run(int seedX, int seedY)
    {
        thread_local std::vector<Segment> stack;
        stack.clear();
        stack_ = &stack;

        std::uint32_t* row = Row(seedY);
        if (!Take(row, seedX, seedY))
            return;
        const int left = ExtendLeft(row, seedX, seedY), right = ExtendRight(row, seedX + 1, seedY);
        Push(seedY + 1, left, right - 1, 1);
        Push(seedY - 1, left, right - 1, -1);

        while (!stack.empty()) {
            const Segment s = stack.back();
            stack.pop_back();
            ScanRow(s);
        }
    }

private:
    // Row y is to be explored over [x1, x2], below (dy = 1) or above (dy = -1) a filled run of row y - dy.
    struct Segment {
        int y, x1, x2, dy;
    };

    std::uint32_t* Row(int y) const { return pixels_ + std::ptrdiff_t(y) * stride_; }

    void Push(int y, int x1, int x2, int dy)
    {
        if (y >= 0 && y < height_ && x1 <= x2)
            stack_->push_back(Segment{y, x1, x2, dy});
    }

    void ScanRow(const Segment& s)
    {
        std::uint32_t* row = Row(s.y);
        int x = s.x1;
        int left;
        if (Take(row, x, s.y)) {
            left = ExtendLeft(row, x, s.y);
            Push(s.y - s.dy, left, s.x1 - 1, -s.dy);
            ++x;
        } else {
            ++x;
            while (x <= s.x2 && !Take(row, x, s.y))
                ++x;
            if (x > s.x2)
                return;
            left = x++;
        }
        for (;;) {
            x = ExtendRight(row, x, s.y);
            // The run [left, x - 1] is filled.
            Push(s.y + s.dy, left, x - 1, s.dy);
            Push(s.y - s.dy, s.x2 + 1, x - 1, -s.dy);
            ++x;
            while (x <= s.x2 && !Take(row, x, s.y))
                ++x;
            if (x > s.x2)
                return;
            left = x++;
        }
    }

    // Takes the pixels left of x that belong to the region, up to the first that does not; returns
    // the leftmost taken (x when none is).
    int ExtendLeft(std::uint32_t* row, int x, int y)
    {
        for (;;) {
            if constexpr (!Guarded)
                x = int(FillRunLeft(row + x, row, old_, newPixel_) - row);
            if (x == 0 || !Take(row, x - 1, y))
                return x;
            --x;
        }
    }

    // Takes pixels from x rightwards while they belong to the region; returns the first not taken.
    int ExtendRight(std::uint32_t* row, int x, int y)
    {
        for (;;) {
            if constexpr (!Guarded)
                x = int(FillRunRight(row + x, row + width_, old_, newPixel_) - row);
            if (x == width_ || !Take(row, x, y))
                return x;
            ++x;
        }
    }

    bool Marked(int x, int y) const
    {
        return (marks_[std::size_t(y) * wordsPerRow_ + std::size_t(x >> 6)] >> (x & 63)) & 1u;
    }
    void Mark(int x, int y) { marks_[std::size_t(y) * wordsPerRow_ + std::size_t(x >> 6)] |= std::uint64_t(1) << (x & 63); }

    // Fills pixel x of row y and returns true when it belongs to the region and is not filled yet.
    bool Take(std::uint32_t* row, int x, int y)
    {
        const std::uint32_t v = row[x] & kRgbMask;
        if (v == old_) {
            if constexpr (Guarded) {
                if (Marked(x, y))
                    return false;
                Mark(x, y);
            }
            row[x] = newPixel_;
            return true;
        }
        if (v == 0)
            return false;
        if constexpr (!Guarded) {
            if (v == new_)
                return false;
        }
        return TakeShade(row, x, y, v);
    }

    bool TakeShade(std::uint32_t* row, int x, int y, std::uint32_t v)
    {
        if (Marked(x, y))
            return false;
        const int level = ShadeLevel(v, old_);
        if (level == 0)
            return false;
        Mark(x, y);
        if (!newShades_)
            newShades_ = &ShadesOf(new_);
        row[x] = newShades_->Value(level) | kOpaque;
        return true;
    }

    std::uint32_t* pixels_;
    int width_, height_;
    std::ptrdiff_t stride_;
    std::uint32_t old_, new_, newPixel_;
    std::size_t wordsPerRow_;
    std::uint64_t* marks_ = nullptr;
    std::vector<Segment>* stack_ = nullptr;
    ShadeTable* newShades_ = nullptr;
};

} // namespace

void SeedFill(std::uint32_t* pixels, int width, int height, std::ptrdiff_t stridePixels, int x, int y, std::uint32_t rgb)
{
    if (!pixels || x < 0 || y < 0 || x >= width || y >= height)
        return;
    const std::uint32_t seed = pixels[std::ptrdiff_t(y) * stridePixels + x] & kRgbMask;
    if (seed == 0)
        return;
    const std::uint32_t oldColour = RegionColourAt(pixels, width, height, stridePixels, x, y);
    const std::uint32_t newColour = rgb & kRgbMask;
    if (newColour == oldColour)
        return;

    // The unguarded fill needs that the new colour is no shade of the old one and that no shade of the
    // new colour is the old colour itself.
    double fraction = 0.0;
    const bool guarded = newColour == 0 || ShadeLevel(newColour, oldColour) > 0
        || (NearShadeLine(oldColour, newColour, kStoredTolerance, fraction) && ShadesOf(newColour).Level(oldColour) > 0);
    if (guarded)
        RegionFill<true>(pixels, width, height, stridePixels, oldColour, newColour).Run(x, y);
    else
        RegionFill<false>(pixels, width, height, stridePixels, oldColour, newColour).Run(x, y);
}

} // namespace classlib
