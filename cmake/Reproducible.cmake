# The same sources make the same libraries in any folder of any machine:
# the debug information and __FILE__ name the source and build folders by
# fixed names (the build folder last, as it lies inside the source folder and
# the last matching map wins; at the link too, where link-time optimisation
# compiles once more). (A shipped DLL's header carries no link time, and its
# import library no folder: cmake/windows/ShippedDlls.cmake.)
set(ORVEX_PREFIX_MAPS -ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
add_compile_options(${ORVEX_PREFIX_MAPS})
add_link_options(${ORVEX_PREFIX_MAPS})
