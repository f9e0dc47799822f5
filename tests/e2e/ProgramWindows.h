#pragma once
// Where things are in the program's windows on a real desktop. Each window's designed area lies
// at the bottom of its client area, under the menu bar where the window shows one.

#include <optional>

#include "e2e/RunningProgram.h"

namespace e2e {

constexpr int kColouringHeight = 685;
constexpr int kHintWidth = 470, kHintHeight = 120;

// A point of the designed area of a window `designedHeight` high, in screen coordinates.
inline QPoint Designed(const DesktopWindow& w, int designedHeight, int x, int y)
{
    return QPoint(w.area.left() + x, w.area.bottom() + 1 - designedHeight + y);
}

// Places in the colouring window's designed area.
inline QPoint SwatchCentre(int n)
{
    static constexpr int kTops[20] = {7, 38, 69, 100, 130, 160, 191, 222, 253, 284, 315, 346, 377, 408, 439, 470,
        501, 532, 563, 594};
    return {822 + 32, kTops[n - 1] + 16};
}
inline QPoint PagePoint(int x, int y) { return {12 + x, 10 + y}; }
inline const QPoint kCircle{854, 656};
inline const QPoint kDarkerLabel{826, 637};
inline const QPoint kLighterLabel{882, 637};

// The hint windows are the program's only windows 470 wide.
inline std::vector<DesktopWindow> Hints(const RunningProgram& program)
{
    std::vector<DesktopWindow> out;
    for (const auto& w : program.Windows())
        if (w.area.width() == kHintWidth)
            out.push_back(w);
    return out;
}
inline std::optional<DesktopWindow> WaitForHint(const RunningProgram& program, int timeoutMs = 5000)
{
    std::optional<DesktopWindow> found;
    WaitUntil(
        [&] {
            const auto hints = Hints(program);
            if (!hints.empty())
                found = hints.front();
            return found.has_value();
        },
        timeoutMs);
    return found;
}
// The hint's OK button.
inline QPoint HintOk(const DesktopWindow& hint) { return Designed(hint, kHintHeight, 344 + 40, 84 + 10); }

} // namespace e2e
