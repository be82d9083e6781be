# Included by the cross toolchain files: look for libraries, headers and
# packages only in the target's sysroot, for programs only on the host, and
# run the target's executables (the tests) under the user-mode emulator, which
# finds the C and C++ run-time libraries in that sysroot.
#   orvex_cross_sysroot(<sysroot> <emulator>)
macro(orvex_cross_sysroot sysroot emulator)
  set(CMAKE_FIND_ROOT_PATH ${sysroot})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${emulator};-L;${sysroot})
endmacro()
