#pragma once
// The bundle's pictures and help texts, read on first use and kept for the run. A picture item
// tries again while it has no picture; a text item reads once, even when that read failed.

#include <string>

#include "classlib/classlib.h"

classlib::Ref<classlib::Picture> Logo();
classlib::Ref<classlib::Picture> bear();
classlib::Ref<classlib::Picture> Dozed();

std::string ReadMeFirstMac0();
std::string ReadMeFirstMac1();
std::string ReadMeFirstMac2();
std::string ReadMeFirstMac3();
std::string ReadMeFirstMac4();
std::string ReadMeFirstMac6();
std::string ReadMeFirstMac7();
std::string ReadMeFirstMac8();

// At the program's end: the texts, from the last item down to the first.
void ReleaseResourceTexts();
// Forgets every cached picture and text (a test starts each case afresh).
void ResetResourceItemsForTesting();
