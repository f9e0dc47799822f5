#pragma once
// The one format the mixer works in: every source is converted to it before it is mixed.

namespace classlib::audio {

inline constexpr int kMixRate = 48000;   // frames per second
inline constexpr int kMixChannels = 2;   // interleaved left, right
inline constexpr int kDeviceBufferFrames = 480; // 10 ms: what the device asks for at a time

} // namespace classlib::audio
