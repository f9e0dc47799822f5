#pragma once
// Listening to what the program plays into the offline output, and looking at what a widget shows.

#include <vector>

#include <QImage>
#include <QWidget>

#include "classlib/testing/OfflineAudio.h"

namespace listening {

// The largest magnitude in interleaved samples.
float Peak(const std::vector<float>& samples);
// Renders `seconds` more of the mix and gives its peak.
float PeakOfNext(classlib::audio::OfflineAudio& audio, double seconds);
// Renders until the sound effects and speech already started have had time to end (a few seconds).
void LetEverythingEnd(classlib::audio::OfflineAudio& audio);
constexpr float kSilence = 1e-4f;

// The widget as it is drawn on screen.
QImage Grab(QWidget* widget);
// Pixels darker than mid-grey.
int DarkPixels(const QImage& image);

} // namespace listening
