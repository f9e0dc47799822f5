# Run by the build (cmake -P): fails when a source of FOLDER includes a header of the project that
# lies outside the folders VISIBLE to it. Every include in quotes names its header from the
# project's root ("shell/common/mGlobals.h").
#   -DFOLDER=colouring "-DVISIBLE=classlib/;colouring/;shell/common/" "-DSOURCES=<files>" -DROOT=<root>

set(refused "")
foreach(source ${SOURCES})
  file(STRINGS ${source} lines)
  file(RELATIVE_PATH shown ${ROOT} ${source})
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
      set(header ${CMAKE_MATCH_1})
      set(allowed FALSE)
      foreach(prefix ${VISIBLE})
        string(FIND "${header}" "${prefix}" at)
        if(at EQUAL 0)
          set(allowed TRUE)
        endif()
      endforeach()
      if(NOT allowed)
        string(APPEND refused "  ${shown}:${number} includes \"${header}\"\n")
      endif()
    endif()
  endforeach()
endforeach()

if(refused)
  string(REPLACE ";" " " shown_visible "${VISIBLE}")
  message(FATAL_ERROR "${FOLDER}/ may include only ${shown_visible}:\n${refused}")
endif()
