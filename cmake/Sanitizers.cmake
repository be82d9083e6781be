# Sanitizer builds of everything (driver, simulated platform, tests).
#   address: ASan + UBSan, including the float-to-integer check that GCC keeps
#            out of "undefined"; the first report ends the run.
#   thread:  TSan.
if(ORVEX_SANITIZE STREQUAL "address")
  set(_flags -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
             -fno-omit-frame-pointer)
elseif(ORVEX_SANITIZE STREQUAL "thread")
  set(_flags -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT ORVEX_SANITIZE STREQUAL "")
  message(FATAL_ERROR "ORVEX_SANITIZE must be empty, 'address' or 'thread'")
endif()
if(_flags)
  add_compile_options(${_flags})
  add_link_options(${_flags})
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
