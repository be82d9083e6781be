cmake_minimum_required(VERSION 3.25)
# cmake -DCOMPILER=<c++> -DFLAGS=<file> [-DSEEN=<headers>] [-DUNSEEN=<headers>]
#       -DWORK=<folder> -P check-include.cmake (orvex_include_check, IncludeCheck.cmake)
# Compiles, with the include folders and definitions a target's code is
# compiled with (FLAGS sets `includes` and `definitions`), a file including
# each header named, and fails unless each of SEEN compiles and each of
# UNSEEN is not found: not found, not failing for some other cause, which
# would prove nothing.
include(${FLAGS})
set(arguments -std=c++20 -fsyntax-only)
foreach(folder IN LISTS includes)
  list(APPEND arguments -I${folder})
endforeach()
foreach(definition IN LISTS definitions)
  list(APPEND arguments -D${definition})
endforeach()
file(MAKE_DIRECTORY ${WORK})
set(failures)
foreach(expected IN ITEMS SEEN UNSEEN)
  foreach(header IN LISTS ${expected})
    string(MAKE_C_IDENTIFIER ${header} name)
    set(probe ${WORK}/${name}.cpp)
    file(WRITE ${probe} "#include \"${header}\"\n")
    execute_process(COMMAND ${COMPILER} ${arguments} ${probe}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    # The probe's own include not found (g++, clang++), not one the header makes.
    string(FIND "${output}" "${header}: No such file or directory" missing)
    if(missing EQUAL -1)
      string(FIND "${output}" "'${header}' file not found" missing)
    endif()
    if(expected STREQUAL "SEEN" AND NOT status EQUAL 0)
      list(APPEND failures "${header} should compile and did not:\n${output}")
    elseif(expected STREQUAL "UNSEEN" AND status EQUAL 0)
      list(APPEND failures "${header} is within its reach")
    elseif(expected STREQUAL "UNSEEN" AND missing EQUAL -1)
      list(APPEND failures "${header} was not refused as missing: within reach, or the probe failed for another cause:\n${output}")
    endif()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
