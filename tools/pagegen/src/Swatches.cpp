/*
 * Maps sRGB colours of a drawing to the 20 palette swatches, which are numbered from 1 while the
 * table counts from 0. SwatchFor first looks for an exact match among the hand-picked colours.
 * Otherwise it converts the colour to CIELAB through Linear and ToLab and takes the swatch with
 * the smallest DeltaE2000 distance, skipping the grey swatches when the input's chroma shows it is
 * clearly coloured.
 */
#include "Swatches.h"

#include <cmath>
#include <limits>

namespace pagegen {

const std::array<Rgb, 20>& Swatches()
{
    static const std::array<Rgb, 20> table = {{
        {255, 0, 0}, {255, 102, 153}, {255, 204, 204}, {255, 204, 0}, {255, 255, 0},
        {255, 255, 204}, {0, 153, 0}, {0, 255, 0}, {102, 255, 102}, {0, 0, 153},
        {0, 0, 255}, {102, 255, 255}, {102, 102, 255}, {102, 0, 255}, {10, 10, 10},
        {255, 255, 255}, {153, 51, 0}, {153, 102, 0}, {68, 68, 68}, {136, 136, 136},
    }};
    return table;
}

namespace {

struct Lab {
    double l, a, b;
};

double Linear(std::uint8_t c)
{
    const double v = c / 255.0;
    // Undoes sRGB gamma: 0.04045 is the break between the linear and power segments, and 255 gives
    // 1.0.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

Lab ToLab(Rgb c)
{
    const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    // X and Z are divided by the D65 white point, so white gives X, Y and Z of about 1, L of 100
    // and a = b = 0.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // Cube root above 0.008856, and a straight line below it, which avoids the cube root's
    // infinite slope at zero.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double Degrees(double radians)
{
    const double d = radians * 180.0 / M_PI;
    // atan2 gives -180 to 180 degrees; hue angles are kept in 0 to 360.
    return d < 0 ? d + 360.0 : d;
}

double Radians(double degrees) { return degrees * M_PI / 180.0; }

// The colours of OpenMoji's palette and its skin tones, each given its swatch by hand:
// the palette has no orange, so oranges take the golden yellow.
struct FixedChoice {
    Rgb colour;
    int swatch;
};
constexpr FixedChoice kOpenMojiChoices[] = {
    {{0x00, 0x00, 0x00}, 15}, {{0xff, 0xff, 0xff}, 16}, {{0x92, 0xd3, 0xf5}, 12}, {{0x61, 0xb2, 0xe4}, 13},
    {{0xea, 0x5a, 0x47}, 1},  {{0xd2, 0x2f, 0x27}, 1},  {{0xb1, 0xcc, 0x33}, 9},  {{0x5c, 0x9e, 0x31}, 7},
    {{0xfc, 0xea, 0x2b}, 5},  {{0xf1, 0xb3, 0x1c}, 4},  {{0xd0, 0xcf, 0xce}, 20}, {{0x9b, 0x9b, 0x9a}, 20},
    {{0x3f, 0x3f, 0x3f}, 19}, {{0xf4, 0xaa, 0x41}, 4},  {{0xe2, 0x70, 0x22}, 4},  {{0xff, 0xa7, 0xc0}, 3},
    {{0xe6, 0x7a, 0x94}, 2},  {{0xb3, 0x99, 0xc8}, 13}, {{0x89, 0x67, 0xaa}, 14}, {{0xa5, 0x79, 0x39}, 18},
    {{0x6a, 0x46, 0x2f}, 17}, {{0x1e, 0x50, 0xa0}, 11}, {{0x78, 0x1e, 0x32}, 17}, {{0x18, 0x66, 0x48}, 7},
    {{0xfa, 0xdc, 0xbc}, 6},  {{0xde, 0xbb, 0x90}, 6},  {{0xc1, 0x9a, 0x65}, 18}, {{0x35, 0x23, 0x18}, 17},
};

// The swatches whose table entries have equal red, green and blue.
bool IsGreySwatch(int swatch) { return swatch == 15 || swatch == 16 || swatch == 19 || swatch == 20; }

} // namespace

double DeltaE2000(Rgb first, Rgb second)
{
    const Lab p = ToLab(first), q = ToLab(second);
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean = (c1 + c2) / 2.0;
    const double c7 = std::pow(cMean, 7);
    // g stretches a* for low-chroma pairs. At a mean chroma of 25 the ratio is 1/2, so g = 0.5 *
    // (1 - sqrt(0.5)) ≈ 0.146.
    const double g = 0.5 * (1.0 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
    const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
    const double h1 = (a1 == 0 && p.b == 0) ? 0 : Degrees(std::atan2(p.b, a1));
    const double h2 = (a2 == 0 && q.b == 0) ? 0 : Degrees(std::atan2(q.b, a2));
    const double dL = q.l - p.l, dC = cp2 - cp1;
    double dh = 0;
    // The hue difference is taken the short way round and counts only when both chromas are
    // non-zero.
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        else if (dh < -180) dh += 360;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));
    const double lMean = (p.l + q.l) / 2.0, cpMean = (cp1 + cp2) / 2.0;
    // When either chroma is zero, the mean hue is the plain sum. Otherwise two angles straddling
    // 0, such as 350 and 10, average to 0, not 180.
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0) {
        if (std::fabs(h1 - h2) <= 180) hMean = (h1 + h2) / 2.0;
        else hMean = (h1 + h2 < 360) ? (h1 + h2 + 360) / 2.0 : (h1 + h2 - 360) / 2.0;
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean))
        + 0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cp7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
    // Couples the chroma and hue differences around blue hues, where dTheta peaks at a mean hue of
    // 275.
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    const double tl = dL / sl, tc = dC / sc, th = dH / sh;
    return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

int SwatchFor(Rgb colour)
{
    // Exact colours from the fixed table win over any distance.
    for (const auto& choice : kOpenMojiChoices)
        if (choice.colour == colour)
            return choice.swatch;
    const Lab lab = ToLab(colour);
    // A chroma above 15 counts as coloured, so grey swatches are skipped below.
    const bool coloured = std::hypot(lab.a, lab.b) > 15.0;
    int best = kWhiteSwatch;
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = 0; i < 20; ++i) {
        if (coloured && IsGreySwatch(i + 1))
            continue;
        const double d = DeltaE2000(colour, Swatches()[i]);
        // Strict less-than keeps the lower-numbered swatch on a tie.
        if (d < bestDistance) {
            bestDistance = d;
            best = i + 1;
        }
    }
    return best;
}

} // namespace pagegen
