# orvex_include_check(<name> <target> [INTERFACE] [SEEN <header>...] [UNSEEN <header>...]):
# a CTest entry that compiles a file including each header, with the include
# folders and definitions <target>'s code is compiled with (INTERFACE: those
# its users are compiled with), and fails unless each SEEN header compiles
# and each UNSEEN one is refused as missing (check-include.cmake). It holds a
# target to what it may use where a link would widen what it sees.
set(ORVEX_INCLUDE_CHECK ${CMAKE_CURRENT_LIST_DIR}/check-include.cmake)
function(orvex_include_check name target)
  cmake_parse_arguments(PARSE_ARGV 2 arg "INTERFACE" "" "SEEN;UNSEEN")
  set(includes INCLUDE_DIRECTORIES)
  set(definitions COMPILE_DEFINITIONS)
  if(arg_INTERFACE)
    set(includes INTERFACE_INCLUDE_DIRECTORIES)
    set(definitions INTERFACE_COMPILE_DEFINITIONS)
  endif()
  set(flags ${CMAKE_CURRENT_BINARY_DIR}/include-checks/${name}.cmake)
  file(GENERATE OUTPUT ${flags} CONTENT
       "set(includes [[$<TARGET_PROPERTY:${target},${includes}>]])
set(definitions [[$<TARGET_PROPERTY:${target},${definitions}>]])\n")
  list(JOIN arg_SEEN "$<SEMICOLON>" seen)
  list(JOIN arg_UNSEEN "$<SEMICOLON>" unseen)
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER} -DFLAGS=${flags}
                   "-DSEEN=${seen}" "-DUNSEEN=${unseen}"
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/include-checks/${name} -P ${ORVEX_INCLUDE_CHECK})
endfunction()
