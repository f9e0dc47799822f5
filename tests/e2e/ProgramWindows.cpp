/*
 * Locates the program's windows and places in them, and opens each window the way a person would.
 * Hint windows are recognised by their client width only, and printing hints also by their height.
 * BringToFront activates the colouring window first, so the keys and clicks that follow reach it.
 */
#include "e2e/ProgramWindows.h"

#include <thread>

namespace e2e {

// n counts from 1 and indexes kTops with n - 1, so it must be 1 to 20; for swatch 1 the result is
// (854, 7 + 16 = 23).
QPoint SwatchCentre(int n)
{
    static constexpr int kTops[20] = {7, 38, 69, 100, 130, 160, 191, 222, 253, 284, 315, 346, 377, 408, 439, 470,
        501, 532, 563, 594};
    return {822 + 32, kTops[n - 1] + 16};
}

// Hints match on width alone, so the printing hint is included; the order is that of Windows().
std::vector<DesktopWindow> Hints(const RunningProgram& program)
{
    std::vector<DesktopWindow> out;
    for (const auto& w : program.Windows())
        if (w.area.width() == kHintWidth)
            out.push_back(w);
    return out;
}

int PrintHints(const RunningProgram& program)
{
    int n = 0;
    for (const auto& w : program.Windows())
        n += IsPrintHint(w);
    return n;
}

std::optional<DesktopWindow> WaitForHint(const RunningProgram& program, int timeoutMs)
{
    std::optional<DesktopWindow> found;
    WaitUntil(
        [&] {
            const auto hints = Hints(program);
            // Takes the first hint found, which is the oldest one on screen.
            if (!hints.empty())
                found = hints.front();
            return found.has_value();
        },
        timeoutMs);
    return found;
}

std::optional<DesktopWindow> BringToFront(
    const Desktop& desktop, const RunningProgram& program, const DesktopWindow& colouring, Front front)
{
    desktop.Activate(colouring);
    auto click = [&](QPoint p) { desktop.Click(Designed(colouring, kColouringHeight, p.x(), p.y())); };
    auto keys = [&](std::initializer_list<const char*> names) {
        for (const char* k : names) {
            desktop.Key(k);
            // The pause between keys lets a menu opened by one key come up before the next key
            // arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
    };
    switch (front) {
    case Front::Colouring:
        return colouring;
    case Front::Help:
        keys({"ctrl+h"});
        return program.WaitForWindow("^Help$");
    case Front::About:
        // Alt+F then Right opens the menu; Return picks its first item, while Down then Return
        // picks the second.
        keys({"alt+f", "Right", "Return"});
        return program.WaitForWindow("^About$");
    case Front::Preferences:
        keys({"alt+f", "Right", "Down", "Return"});
        return program.WaitForWindow("^Preferences$");
    case Front::CurrentColourHint:
        click(kCircle);
        return WaitForHint(program);
    case Front::DarkerHint:
        click(kDarkerLabel);
        return WaitForHint(program);
    case Front::LighterHint:
        click(kLighterLabel);
        return WaitForHint(program);
    case Front::PrintHint:
        keys({"ctrl+p"});
        return WaitForHint(program);
    }
    // Reached only for a value outside the enum.
    return std::nullopt;
}


} // namespace e2e
