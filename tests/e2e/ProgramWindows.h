#pragma once
// Where things are in the program's windows on a real desktop, and how a person brings each
// window up. Each window's designed area lies at the bottom of its client area, under the menu bar
// where the window shows one.

#include <optional>
#include <vector>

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
QPoint SwatchCentre(int n);
inline QPoint PagePoint(int x, int y) { return {12 + x, 10 + y}; }
inline const QPoint kCircle{854, 656};
inline const QPoint kDarkerLabel{826, 637};
inline const QPoint kLighterLabel{882, 637};

// The hint windows are the program's only windows 470 wide; the printing hint is the one among
// them without a menu bar of its own.
std::vector<DesktopWindow> Hints(const RunningProgram& program);
std::optional<DesktopWindow> WaitForHint(const RunningProgram& program, int timeoutMs = 5000);
inline bool IsPrintHint(const DesktopWindow& w) { return w.area.width() == kHintWidth && w.area.height() == kHintHeight; }
// How many printing hints the program shows.
int PrintHints(const RunningProgram& program);
// The hint's OK button.
inline QPoint HintOk(const DesktopWindow& hint) { return Designed(hint, kHintHeight, 344 + 40, 84 + 10); }

// The program running on a desktop of its own, with its colouring window on screen; no
// colouring window when the desktop or the program could not start. `prepare` may change a private
// copy of the bundle first (see RunningProgram).
struct DesktopSession {
    explicit DesktopSession(QSize screen = {1280, 1024}, WindowManager manager = WindowManager::Openbox,
        const std::function<void(TestBundle&)>& prepare = {})
        : desktop(screen, manager), program(desktop, prepare),
          colouring(program.Started() ? program.WaitForWindow("^Hueberry$") : std::nullopt)
    {
    }
    // A point of the colouring window's designed area, in screen coordinates.
    QPoint At(QPoint designed) const { return Designed(*colouring, kColouringHeight, designed.x(), designed.y()); }

    Desktop desktop;
    RunningProgram program;
    std::optional<DesktopWindow> colouring;
};

// The program's windows, each brought up from the colouring window as a person would: the Help
// menu through the keyboard, Print with Ctrl+P (printing not enabled: the printing hint), the
// other hints with a click on the circle, "D" or "L".
enum class Front { Colouring, Help, About, Preferences, CurrentColourHint, DarkerHint, LighterHint, PrintHint };
std::optional<DesktopWindow> BringToFront(
    const Desktop& desktop, const RunningProgram& program, const DesktopWindow& colouring, Front front);

// The windows the Help menu opens, by the item that opens each.
struct HelpMenuWindow {
    const char* item;
    Front front;
};
inline constexpr HelpMenuWindow kHelpMenuWindows[] = {
    {"Hueberry Help", Front::Help}, {"About Hueberry", Front::About}, {"Preferences...", Front::Preferences}};

} // namespace e2e
