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
