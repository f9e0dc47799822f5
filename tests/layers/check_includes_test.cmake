# Runs the build's include check (cmake/CheckIncludes.cmake) on small sources, one case a row:
# what a layer may include passes; an include of a layer above it, or of a hidden folder, fails
# and the message names the source, the line and the header.
#   cmake -DROOT=<project root> -DWORK=<an empty folder of its own> -P check_includes_test.cmake

cmake_minimum_required(VERSION 3.25)

# name | visible | hidden | source text | expected: "pass" or the refusal the message must hold
set(cases
  "own and lower layers|classlib/audio/,classlib/core/||#include \"classlib/audio/Mixer.h\"\\n#include \"classlib/core/Ref.h\"\\n#include <QString>\\n|pass"
  "a layer above|classlib/audio/,classlib/core/||#include \"classlib/audio/Mixer.h\"\\n#include \"classlib/ui/Window.h\"\\n|source.cpp:2 includes \"classlib/ui/Window.h\""
  "spaces around the hash|classlib/core/||  #  include \"classlib/ui/Window.h\"\\n|source.cpp:1 includes \"classlib/ui/Window.h\""
  "a hidden folder inside a visible one|classlib/,shell/|classlib/testing/|#include \"classlib/ui/Window.h\"\\n#include \"classlib/testing/TestServices.h\"\\n|source.cpp:2 includes \"classlib/testing/TestServices.h\""
  "a name that only starts like a folder|classlib/ui/||#include \"classlib/uikit/Thing.h\"\\n|source.cpp:1 includes \"classlib/uikit/Thing.h\""
  "an include in a comment|classlib/core/||// #include \"classlib/ui/Window.h\"\\n|pass"
)

set(failures "")
file(REMOVE_RECURSE ${WORK})
foreach(row IN LISTS cases)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 visible)
  list(GET fields 2 hidden)
  list(GET fields 3 text)
  list(GET fields 4 expected)
  string(REPLACE "," ";" visible "${visible}")
  string(REPLACE "," ";" hidden "${hidden}")
  string(REPLACE "\\n" "\n" text "${text}")
  file(WRITE ${WORK}/source.cpp "${text}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DFOLDER=layer "-DVISIBLE=${visible}" "-DHIDDEN=${hidden}"
      -DSOURCES=${WORK}/source.cpp -DROOT=${WORK} -P ${ROOT}/cmake/CheckIncludes.cmake
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected STREQUAL "pass")
    if(NOT code EQUAL 0)
      string(APPEND failures "${name}: refused\n${err}\n")
    endif()
  else()
    string(FIND "${err}" "${expected}" at)
    if(code EQUAL 0)
      string(APPEND failures "${name}: passed\n")
    elseif(at EQUAL -1)
      string(APPEND failures "${name}: the message does not say ${expected}:\n${err}\n")
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
