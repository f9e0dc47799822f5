#pragma once
// 24-bit RGB colour, one byte per channel.

#include <cstdint>

namespace classlib {

struct Color {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;

    // The 32-bit integer form: red in bits 16 to 23, green 8 to 15, blue 0 to 7.
    constexpr std::uint32_t Value() const { return (std::uint32_t(Red) << 16) | (std::uint32_t(Green) << 8) | Blue; }
    static constexpr Color FromValue(std::uint32_t v)
    {
        return Color{std::uint8_t((v >> 16) & 0xFF), std::uint8_t((v >> 8) & 0xFF), std::uint8_t(v & 0xFF)};
    }
    friend constexpr bool operator==(Color a, Color b) = default;
};

constexpr Color RGB(int red, int green, int blue)
{
    return Color{std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)};
}

// The colours that layouts name.
inline constexpr Color kBlack = RGB(0, 0, 0);
inline constexpr Color kWhite = RGB(255, 255, 255);
inline constexpr Color kRed = RGB(255, 0, 0);
inline constexpr Color kBlue = RGB(0, 0, 255);

} // namespace classlib
