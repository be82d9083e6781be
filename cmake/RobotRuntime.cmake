# What a library of ours that goes to a robot controller may need of the
# controller's own C library. A toolchain file whose robot has an older glibc
# than the cross compiler's sysroot names that glibc's symbols in
# ORVEX_ROBOT_LIBC, a table of rows "library version symbol"
# (cmake/robot/glibc-2.24-arm.txt for the roboRIO).

# orvex_robot_library(<target>): the shared library <target> goes to the
# robot. Where the toolchain names ORVEX_ROBOT_LIBC, it is linked against
# link-only stand-ins of that C library made from the table at build time
# (cmake/robot/libc_stubs.py): it records every C library symbol at the
# version, and from the library, that the robot's glibc has, and its link
# fails on one that glibc lacks. The C++ and GCC run-time libraries stay the
# cross compiler's. Every such target is in the global property
# ORVEX_ROBOT_LIBRARIES, whose libraries the cross builds' checks read.
function(orvex_robot_library target)
  set_property(GLOBAL APPEND PROPERTY ORVEX_ROBOT_LIBRARIES ${target})
  if(NOT ORVEX_ROBOT_LIBC)
    return()
  endif()
  _orvex_robot_libc_stubs(folder stamp)
  add_dependencies(${target} orvex_robot_libc)
  # Searched before the compiler's own folders: -lc, -lm, -lpthread find the
  # stand-ins.
  target_link_options(${target} PRIVATE -L${folder})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${stamp})
endfunction()

# Makes the target orvex_robot_libc once; sets <folder_var> to the folder of
# the stand-ins and <stamp_var> to the file that changes with them.
function(_orvex_robot_libc_stubs folder_var stamp_var)
  set(folder ${PROJECT_BINARY_DIR}/robot-libc)
  set(stamp ${folder}.stamp)
  if(NOT TARGET orvex_robot_libc)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
    set(script ${PROJECT_SOURCE_DIR}/cmake/robot/libc_stubs.py)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}
      COMMAND /usr/bin/python3 -B ${script} ${ORVEX_ROBOT_LIBC} ${folder} ${CMAKE_CXX_COMPILER} ${flags}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${script} ${ORVEX_ROBOT_LIBC}
      COMMENT "Making link-only stand-ins of the robot's C library"
      VERBATIM)
    add_custom_target(orvex_robot_libc DEPENDS ${stamp})
  endif()
  set(${folder_var} ${folder} PARENT_SCOPE)
  set(${stamp_var} ${stamp} PARENT_SCOPE)
endfunction()

# orvex_robot_runtime_test(<name> <floor>): a test that each library of
# ORVEX_ROBOT_LIBRARIES needs nothing of the C, C++ and GCC run-time
# libraries that the robot's system (<floor> of packaging/runtime_needs.py)
# lacks; it prints what each needs.
function(orvex_robot_runtime_test name floor)
  get_property(libraries GLOBAL PROPERTY ORVEX_ROBOT_LIBRARIES)
  list(TRANSFORM libraries REPLACE "^(.+)$" "$<TARGET_FILE:\\1>")
  add_test(NAME ${name}
    COMMAND /usr/bin/python3 -B ${PROJECT_SOURCE_DIR}/packaging/runtime_needs.py ${floor} ${libraries})
endfunction()
