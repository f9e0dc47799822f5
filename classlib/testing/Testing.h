#pragma once
// Everything tests, benchmarks and fuzz targets use in place of the platform: services set
// in-process, an offline sound output, print dialogs that answer as told, a clock for timers.

#include "classlib/testing/ManualTimerClock.h"
#include "classlib/testing/OfflineAudio.h"
#include "classlib/testing/ScriptedPrintDialogs.h"
#include "classlib/testing/TestServices.h"
