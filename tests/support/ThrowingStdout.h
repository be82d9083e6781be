// std::cout throwing on a failed write, as a stream with exceptions enabled
// does when its output fails: how a driver's line can throw. Restored at the
// end of the scope.
#pragma once

#include <ios>
#include <iostream>
#include <streambuf>

class ThrowingStdout {
 public:
  // Every write fails.
  ThrowingStdout() : ThrowingStdout(&failing_) {}
  // Writes go to `buffer`; those it refuses throw.
  explicit ThrowingStdout(std::streambuf* buffer)
      : previous_(std::cout.rdbuf(buffer)), exceptions_(std::cout.exceptions()) {
    std::cout.exceptions(std::ios::badbit);
  }
  ~ThrowingStdout() {
    std::cout.clear();
    std::cout.exceptions(exceptions_);
    std::cout.rdbuf(previous_);
  }
  ThrowingStdout(const ThrowingStdout&) = delete;
  ThrowingStdout& operator=(const ThrowingStdout&) = delete;

 private:
  struct Failing : std::streambuf {
    int_type overflow(int_type) override { return traits_type::eof(); }
  };
  Failing failing_;  // first: constructed before the stream is pointed at it
  std::streambuf* previous_;
  std::ios::iostate exceptions_;
};
