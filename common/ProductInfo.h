#pragma once

// The product web page: the operating-system message, the help window's link and the about
// window's link all name this one address.
inline constexpr const char* kProductWebPage = "https://hueberry.org";
