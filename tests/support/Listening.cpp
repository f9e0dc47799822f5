#include "Listening.h"
#include "classlib/testing/OfflineAudio.h"

#include <cmath>

namespace listening {

float Peak(const std::vector<float>& samples)
{
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

float PeakOfNext(classlib::audio::OfflineAudio& audio, double seconds) { return Peak(audio.RenderSeconds(seconds)); }

void LetEverythingEnd(classlib::audio::OfflineAudio& audio)
{
    // Long enough for the longest effect and a hint spoken in full, then a check that all is quiet.
    for (int i = 0; i < 20 && PeakOfNext(audio, 1.0) > kSilence; ++i) {
    }
}

QImage Grab(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

int DarkPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

} // namespace listening
