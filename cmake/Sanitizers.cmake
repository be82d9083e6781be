# Sanitizer builds of everything (driver, simulated platform, tests).
#   address: ASan + UBSan, including the float-to-integer check that GCC keeps
#            out of "undefined"; the first report ends the run.
#   thread:  TSan.
if(ORVEX_SANITIZE STREQUAL "address")
  set(_flags -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
             -fno-omit-frame-pointer)
elseif(ORVEX_SANITIZE STREQUAL "thread")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Its shared run time (below) faults before main on this glibc.
    message(FATAL_ERROR "ThreadSanitizer builds take g++: clang 14's shared TSan run time does not start")
  endif()
  set(_flags -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT ORVEX_SANITIZE STREQUAL "")
  message(FATAL_ERROR "ORVEX_SANITIZE must be empty, 'address' or 'thread'")
endif()
if(_flags)
  add_compile_options(${_flags})
  add_link_options(${_flags})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Clang links its run time statically into executables alone, leaving a
    # library's calls into it undefined (which -z defs refuses) and an
    # executable's own operator new or pthread_create clashing with it. Its
    # shared run time, which GCC links by default, serves both; executables
    # find it in Clang's folder, the libraries through them (a JVM through
    # LD_PRELOAD, tests/support/java/JUnit.cmake).
    add_link_options(-shared-libsan)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-resource-dir
                    OUTPUT_VARIABLE _resources OUTPUT_STRIP_TRAILING_WHITESPACE)
    add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-Wl,-rpath,${_resources}/lib/linux>")
  endif()
endif()
find_package(Threads REQUIRED)

# Run-time options for the test processes (CTest ENVIRONMENT of every test).
#   UBSan: a stack trace with each report.
#   TSan: sleep 100 ms instead of 1 s at each exit before the final race check;
#         heartbeat threads never finish, so the default only makes every test
#         process a second slower. 100 ms still covers a heartbeat cycle.
set(ORVEX_SANITIZER_ENVIRONMENT "")
if(ORVEX_SANITIZE STREQUAL "address")
  set(ORVEX_SANITIZER_ENVIRONMENT "UBSAN_OPTIONS=print_stacktrace=1")
elseif(ORVEX_SANITIZE STREQUAL "thread")
  set(ORVEX_SANITIZER_ENVIRONMENT "TSAN_OPTIONS=atexit_sleep_ms=100")
endif()
