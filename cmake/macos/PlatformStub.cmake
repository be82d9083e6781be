# The platform library a macOS library of ours links against: a text stub
# (.tbd) of WPILib's, named as WPILib's macOS platform library is
# (@rpath/libwpiHal.dylib, @rpath/libwpiHald.dylib in Debug builds), which
# offers exactly the HAL_ and HALSIM_ functions platform/include declares for
# the build's generation. Nothing here runs a Mac library, so the stand-in
# (standin/platform/) is not built for it: a stub links as WPILib's library
# would, and a call of anything the platform's interface lacks, a test
# control of the stand-in among them, fails the link.

# orvex_macos_platform_stub(<target>): <target> is that stub, imported.
function(orvex_macos_platform_stub target)
  set(name wpiHal)
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(name wpiHald)
  endif()
  file(GLOB headers ${PROJECT_SOURCE_DIR}/platform/include/platform/*.h)
  set(functions)
  foreach(header IN LISTS headers)
    # The other generation's declarations are not this library's.
    if(header MATCHES "20[0-9][0-9][.]h$" AND NOT header MATCHES "${ORVEX_PLATFORM}[.]h$")
      continue()
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    file(READ ${header} text)
    string(REGEX REPLACE "/[*]([^*]|[*][^/])*[*]/|//[^\n]*" "" code "${text}")
    string(REGEX MATCHALL "HAL(SIM)?_[A-Za-z0-9_]+[ \t]*[(]" calls "${code}")
    list(TRANSFORM calls REPLACE "[ \t]*[(]$" "")
    list(APPEND functions ${calls})
  endforeach()
  list(REMOVE_DUPLICATES functions)
  list(SORT functions)
  list(TRANSFORM functions PREPEND "_")
  list(JOIN functions ", " symbols)
  set(stub ${CMAKE_BINARY_DIR}/platform-stub/lib${name}.tbd)
  file(WRITE ${stub} "--- !tapi-tbd
tbd-version: 4
targets: [ x86_64-macos, arm64-macos ]
install-name: '@rpath/lib${name}.dylib'
exports:
  - targets: [ x86_64-macos, arm64-macos ]
    symbols: [ ${symbols} ]
...
")
  add_library(${target} SHARED IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${stub} IMPORTED_SONAME @rpath/lib${name}.dylib)
  target_link_libraries(${target} INTERFACE orvex_platform)
endfunction()
