# The DLLs we ship for Windows: OrvexDriver.dll, the Windows form of
# libOrvexDriver.so, and the simulation's OrvexSim.dll and OrvexSimJNI.dll.
#
# Named without a prefix: System.loadLibrary("OrvexDriver") looks for exactly
# OrvexDriver.dll. Each exports what JNIEXPORT or its own export macro marks
# dllexport and nothing else: no symbol is exported automatically. The C and
# C++ run times and winpthread are linked in, so that a DLL imports only
# system DLLs, the platform DLL and the DLLs of ours it links. The driver's
# import library of the platform DLL is made here from wpiHal.def.

# The import library names the platform DLL of the build type.
set(ORVEX_WINDOWS_HAL_IMPORT ${CMAKE_BINARY_DIR}/platform-import/lib${ORVEX_WINDOWS_HAL}.dll.a)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/platform-import)
# dlltool names its symbols after the output file as given: a bare name, so
# that no folder of the build machine reaches the DLLs' symbols.
add_custom_command(
  OUTPUT ${ORVEX_WINDOWS_HAL_IMPORT}
  COMMAND ${CMAKE_DLLTOOL} --input-def ${CMAKE_CURRENT_LIST_DIR}/wpiHal.def
          --dllname ${ORVEX_WINDOWS_HAL}.dll --output-lib lib${ORVEX_WINDOWS_HAL}.dll.a
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/platform-import
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/wpiHal.def
  COMMENT "Import library of ${ORVEX_WINDOWS_HAL}.dll"
  VERBATIM)
add_custom_target(orvex_platform_import DEPENDS ${ORVEX_WINDOWS_HAL_IMPORT})

# orvex_windows_shipped_dll(<target>): links <target> as a DLL we ship.
function(orvex_windows_shipped_dll target)
  set_target_properties(${target} PROPERTIES PREFIX "")
  # The PE time stamp would make every build differ.
  target_link_options(${target} PRIVATE -static -Wl,--exclude-all-symbols -Wl,--no-insert-timestamp)
endfunction()

# orvex_windows_platform_dll(<target> <archives>...): links <target> as a DLL
# we ship that calls the platform DLL from <archives>.
function(orvex_windows_platform_dll target)
  orvex_windows_shipped_dll(${target})
  set_target_properties(${target} PROPERTIES LINK_DEPENDS ${ORVEX_WINDOWS_HAL_IMPORT})
  add_dependencies(${target} orvex_platform_import)
  # The import library after the archives that call the platform: without
  # link-time optimisation the linker resolves an archive's calls only from
  # what follows it.
  target_link_libraries(${target} PRIVATE ${ARGN} ${ORVEX_WINDOWS_HAL_IMPORT} Threads::Threads)
endfunction()

# orvex_windows_driver(<target>): links <target> as OrvexDriver.dll.
function(orvex_windows_driver target)
  orvex_windows_platform_dll(${target} orvex_controller orvex_link)
endfunction()
