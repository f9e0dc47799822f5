#pragma once

#include <string>

namespace classlib {

// Decimal text of a number, with nothing added: no padding, no blank, a sign only when negative.
inline std::string Str(long long n) { return std::to_string(n); }

} // namespace classlib
