#pragma once

#include "classlib/core/Color.h"

namespace hueberry {

// The swatch colours, swatch 1 first. Swatch N's tone is 90 - 2 x N.
extern const classlib::Color kSwatchColors[20];

} // namespace hueberry
