# The system's own code stands in layers, one library per folder: common/ (the shell's state that
# the others share) below infowindows/, then colouring/, then shell/ with the application object
# on top. A layer includes only its own folder, the folders of the layers it uses and the class
# library; the build checks every include before it compiles the layer, and refuses any other.

include(${CMAKE_CURRENT_LIST_DIR}/IncludeCheck.cmake)

# hueberry_layer(<target> USES <layer targets below it>...)
# A static library of the .cpp and .h files of the current folder (not its subfolders); a main.cpp
# there is a program's, checked with the layer but not part of the library.
function(hueberry_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "USES")
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  # The class library's test doubles are for tests only.
  checked_layer(${target} ${folder} USES ${LAYER_USES} LINKS classlib
    VISIBLE classlib/ HIDDEN classlib/testing/)
endfunction()
