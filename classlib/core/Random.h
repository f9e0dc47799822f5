#pragma once

#include <random>

namespace classlib {

// Random numbers; each object is seeded afresh.
class Random {
public:
    Random() : engine_(std::random_device{}()) {}
    // A whole number from low to high, both included.
    int InRange(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }

private:
    std::mt19937 engine_;
};

} // namespace classlib
