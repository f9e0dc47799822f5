#pragma once
// Painting kept to be played onto a painter later, as often as needed (each copy of a printed
// page). Each step holds what it draws (pictures shared, not copied), as it was when recorded.

#include <functional>
#include <utility>
#include <vector>

class QPainter;

namespace classlib {

class PaintRecording {
public:
    void Add(std::function<void(QPainter&)> step) { steps_.push_back(std::move(step)); }
    void PlayOnto(QPainter& painter) const
    {
        for (const auto& step : steps_)
            step(painter);
    }

private:
    std::vector<std::function<void(QPainter&)>> steps_;
};

} // namespace classlib
