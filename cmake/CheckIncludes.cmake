# Run by the build (cmake -P): fails when a source of FOLDER includes a header of the project that
# lies outside the folders VISIBLE to it, or inside one of the HIDDEN folders. Every include in quotes names its header from the
# project's root ("common/mGlobals.h").
#   -DFOLDER=colouring "-DVISIBLE=classlib/;colouring/;common/" "-DHIDDEN=classlib/testing/"
#   "-DSOURCES=<files>" -DROOT=<root>

# <out> is TRUE when <text> begins with one of <prefixes>.
function(starts_with_any text prefixes out)
  foreach(prefix ${prefixes})
    string(FIND "${text}" "${prefix}" at)
    if(at EQUAL 0)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

set(refused "")
foreach(source ${SOURCES})
  file(STRINGS ${source} lines)
  file(RELATIVE_PATH shown ${ROOT} ${source})
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
      set(header ${CMAKE_MATCH_1})
      starts_with_any("${header}" "${VISIBLE}" visible)
      starts_with_any("${header}" "${HIDDEN}" hidden)
      if(NOT visible OR hidden)
        string(APPEND refused "  ${shown}:${number} includes \"${header}\"\n")
      endif()
    endif()
  endforeach()
endforeach()

if(refused)
  string(REPLACE ";" " " shown_visible "${VISIBLE}")
  set(shown_hidden "")
  if(HIDDEN)
    string(REPLACE ";" " " shown_hidden " (not ${HIDDEN})")
  endif()
  message(FATAL_ERROR "${FOLDER}/ may include only ${shown_visible}${shown_hidden}:\n${refused}")
endif()
