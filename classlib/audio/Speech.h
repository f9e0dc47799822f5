#pragma once
// Speaking a text aloud into the program's mix.

#include <string>

namespace classlib {

// Returns at once; the text is synthesized off the calling thread. `interrupt` cuts whatever is
// being said (and anything waiting to be said) first; otherwise the text follows it.
void Speak(const std::string& text, bool interrupt);

} // namespace classlib
