// Sends standard output to the null device while in scope. Unlike CapturedStdout it
// keeps std::cout on its thread-safe standard stream, so any number of threads
// may print at once.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

class DiscardedStdout {
 public:
  DiscardedStdout() : saved_(dup(STDOUT_FILENO)) {
    flush();
#if defined(_WIN32)
    const int null = open("NUL", O_WRONLY);
#else
    const int null = open("/dev/null", O_WRONLY);
#endif
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  ~DiscardedStdout() {
    flush();
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }
  DiscardedStdout(const DiscardedStdout&) = delete;
  DiscardedStdout& operator=(const DiscardedStdout&) = delete;

 private:
  static void flush() {
    std::cout.flush();
    std::fflush(stdout);
  }
  int saved_;
};
