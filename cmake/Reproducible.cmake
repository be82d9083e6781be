# The same sources make the same libraries in any folder of any machine:
# the debug information and __FILE__ name the source and build folders by
# fixed names (the build folder last, as it lies inside the source folder and
# the last matching map wins), and a Windows DLL's header carries no link time.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
                    -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
