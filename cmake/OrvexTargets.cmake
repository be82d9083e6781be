# How the project's own targets are made. Third-party code (GoogleTest built
# from source in the cross builds) gets none of this.

# Warnings of our own code, as errors unless ORVEX_WERROR is off: the same set
# with g++ and clang++. -Wsign-conversion is in clang's -Wconversion, not in
# g++'s. -Wmissing-braces is in clang's -Wall, not in g++'s for C++: a table's
# row initialises its name (a base) without braces of its own. Clang's
# -Wshadow leaves out a local or parameter hiding a member, which g++'s covers.
# -Wswitch-enum: a switch names every enumerator, a default case or not, so
# that a new controller model (protocol/Models.h) fails to build wherever a
# switch over models or their readings does not handle it.
add_library(orvex_warnings INTERFACE)
target_compile_options(orvex_warnings INTERFACE -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wswitch-enum
                       -Wshadow -Wno-missing-braces $<$<CXX_COMPILER_ID:Clang>:-Wshadow-all>
                       $<$<BOOL:${ORVEX_WERROR}>:-Werror>)

# orvex_include_folder(<target> <folder> [PRIVATE]): makes <folder> of the
# source tree visible to <target> and to whoever links it (with PRIVATE, to
# <target> alone), as #include "<folder>/...", and nothing else of the tree.
# Each folder is exposed through a folder of its own in the build tree,
# holding one link to it.
function(orvex_include_folder target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "PRIVATE" "" "")
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(arg_PRIVATE)
    target_include_directories(${target} PRIVATE ${root})
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# orvex_driver_library(<name> <folder> <sources>...): one folder of the driver
# as a static library, linked into libOrvexDriver.so and into the tests.
# Compiled as the shared library needs it (position-independent, hidden
# symbols); optimised across files at the link when ORVEX_LTO is on, since a
# motor command passes through a few small functions in as many files.
function(orvex_driver_library name folder)
  add_library(${name} STATIC ${ARGN})
  set_target_properties(${name} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    INTERPROCEDURAL_OPTIMIZATION ${ORVEX_LTO})
  target_link_libraries(${name} PRIVATE orvex_warnings)
  orvex_include_folder(${name} ${folder})
endfunction()

# The run path of a library of ours: the folder it is in, where the libraries
# it links are deployed beside it.
if(APPLE)
  set(ORVEX_OWN_FOLDER @loader_path)
else()
  set(ORVEX_OWN_FOLDER $ORIGIN)
endif()

# orvex_shared_library(<target> <folder> [SHIPPED]): a shared library of ours
# (not the driver's, driver/jni/), exposing <folder> as its include folder. It exports
# only what it marks; it finds the libraries it links beside itself
# ($ORIGIN, @loader_path) and leaves no symbol unresolved at its link (ld64
# refuses them by default). SHIPPED: on Windows a DLL of the package
# (cmake/windows/ShippedDlls.cmake).
function(orvex_shared_library target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "SHIPPED" "" "")
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  orvex_include_folder(${target} ${folder})
  if(WIN32)
    if(arg_SHIPPED)
      orvex_windows_shipped_dll(${target})
    endif()
  else()
    set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON
                          INSTALL_RPATH "${ORVEX_OWN_FOLDER}")
    if(NOT APPLE)
      target_link_options(${target} PRIVATE -Wl,-z,defs)
    endif()
  endif()
endfunction()

# orvex_export_map(<target> <map>): the library exports only what the version
# script <map> makes global: bound to its version node in an ELF library; in a
# Mach-O library, which has no versions, as a list of the same patterns.
function(orvex_export_map target map)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${map})
  if(NOT APPLE)
    target_link_options(${target} PRIVATE -Wl,--version-script=${map})
    return()
  endif()
  file(READ ${map} text)
  string(REGEX MATCH "global:([^}]*)local:" global "${text}")
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*[*]?" patterns "${CMAKE_MATCH_1}")
  list(TRANSFORM patterns PREPEND "_")
  list(JOIN patterns "\n" listing)
  set(exports ${CMAKE_CURRENT_BINARY_DIR}/${target}.exports)
  file(WRITE ${exports} "${listing}\n")
  target_link_options(${target} PRIVATE -Wl,-exported_symbols_list,${exports})
endfunction()

# orvex_never_unloaded(<target>): the library stays mapped once loaded,
# whatever handle to it is closed: linked so as an ELF library (-z nodelete);
# a DLL or a macOS library pins itself when it starts its threads
# (platform/KeepLoaded.h).
function(orvex_never_unloaded target)
  if(NOT WIN32 AND NOT APPLE)
    target_link_options(${target} PRIVATE -Wl,-z,nodelete)
  endif()
endfunction()

# orvex_robot_library(<target>): a library that goes to the robot controller.
include(${CMAKE_CURRENT_LIST_DIR}/RobotRuntime.cmake)
