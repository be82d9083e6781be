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
