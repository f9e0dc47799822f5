# check_includes(<target> <folder> <visible folders> <sources> [<hidden folders>...])
# Before <target> compiles, the build checks that every quoted include of <sources> names a header
# inside one of the <visible folders> (prefixes from the project's root, "classlib/core/") and
# outside the <hidden folders>, and refuses any other (cmake/CheckIncludes.cmake).
function(check_includes target folder visible sources)
  set(hidden ${ARGN})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes-checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} "-DVISIBLE=${visible}" "-DSOURCES=${sources}"
      "-DHIDDEN=${hidden}" -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking the includes of ${folder}/"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()

# checked_layer(<target> <folder> [USES <layer targets>...] [LINKS <libraries>...]
#               [VISIBLE <folders>...] [HIDDEN <folders>...])
# A static library of the .cpp and .h files of <folder> (from the project's root; not its
# subfolders), whose includes the build checks: it may include its own folder, the folders the
# layers it USES may include, and the VISIBLE ones, never the HIDDEN ones. A main.cpp there is a
# program's: checked with the layer, not part of the library.
function(checked_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 LAYER "" "" "USES;LINKS;VISIBLE;HIDDEN")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  set(visible ${folder}/ ${LAYER_VISIBLE})
  foreach(used ${LAYER_USES})
    get_target_property(below ${used} LAYER_VISIBLE_FOLDERS)
    list(APPEND visible ${below})
  endforeach()
  list(REMOVE_DUPLICATES visible)

  set(library_sources ${sources})
  list(FILTER library_sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${target} STATIC ${library_sources})
  check_includes(${target} ${folder} "${visible}" "${sources}" ${LAYER_HIDDEN})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${LAYER_USES} ${LAYER_LINKS})
  set_target_properties(${target} PROPERTIES LAYER_VISIBLE_FOLDERS "${visible}")
endfunction()
