#include "classlib/audio/Sound.h"

#include <sndfile.h>

namespace classlib {

Ref<Sound> Sound::Open(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f)
        return nullptr;
    sf_close(f);
    if (info.frames <= 0)
        return nullptr;
    return New<Sound>();
}

} // namespace classlib
