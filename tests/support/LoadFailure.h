// The exit of a test program that loads a library itself (dlopen) when a step
// fails: says what failed, with the loader's reason where it has one.
#pragma once

#include <dlfcn.h>

#include <cstdio>

namespace TestLoading {

inline int fail(const char* what) {
  const char* detail = dlerror();
  std::fprintf(stderr, "%s%s%s\n", what, detail != nullptr ? ": " : "",
               detail != nullptr ? detail : "");
  return 1;
}

}  // namespace TestLoading
