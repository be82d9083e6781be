# Read after CMake's Darwin rules (cmake/toolchain-macos.cmake), which take the
# machine that builds for the Mac they build for, and for a Mac older than
# 10.5 when it is not one: run paths, and no dependent libraries listed at a
# link (a library then needs only what it links itself, as on Linux).
set(CMAKE_SHARED_LIBRARY_RUNTIME_C_FLAG "-Wl,-rpath,")
set(CMAKE_SHARED_LIBRARY_RUNTIME_CXX_FLAG "-Wl,-rpath,")
set(CMAKE_LINK_DEPENDENT_LIBRARY_FILES 0)
