# The system's own code stands in layers, one library per folder: shell/common (the state the
# others share) below infowindows/, then colouring/, then shell/ with the application object on
# top. A layer includes only its own folder, the folders of the layers it uses and the class
# library; the build checks every include before it compiles the layer, and refuses any other.

include(${CMAKE_CURRENT_LIST_DIR}/IncludeCheck.cmake)

# hueberry_layer(<target> [WINDOWS_BY_NAME] USES <layer targets below it>...
#                [OPENS_BY_NAME <window layers>...])
# A static library of the .cpp and .h files of the current folder (not its subfolders); a main.cpp
# there is a program's, checked with the layer but not part of the library.
# WINDOWS_BY_NAME: the layer's windows make themselves known by class name as the program starts
# (a static object in each window's file), so whatever links the layer keeps all of its objects.
# OPENS_BY_NAME: layers linked for their windows, which this layer opens by class name alone and
# may not include.
function(hueberry_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "WINDOWS_BY_NAME" "" "USES;OPENS_BY_NAME")
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  # The class library's test doubles are for tests only.
  checked_layer(${target} ${folder} USES ${LAYER_USES} LINKS classlib ${LAYER_OPENS_BY_NAME}
    VISIBLE classlib/ HIDDEN classlib/testing/)
  if(LAYER_WINDOWS_BY_NAME)
    target_link_options(${target} INTERFACE
      "SHELL:-Wl,--whole-archive $<TARGET_FILE:${target}> -Wl,--no-whole-archive")
  endif()
endfunction()
