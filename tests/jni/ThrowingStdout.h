// Makes every write to std::cout throw, as a stream with exceptions enabled
// does when its output fails: how a driver's failure line can throw.
#pragma once

#include <iostream>
#include <streambuf>

class ThrowingStdout {
 public:
  ThrowingStdout() : previous_(std::cout.rdbuf(&failing_)) {
    std::cout.exceptions(std::ios::badbit);
  }
  ~ThrowingStdout() {
    std::cout.exceptions(std::ios::goodbit);
    std::cout.clear();
    std::cout.rdbuf(previous_);
  }
  ThrowingStdout(const ThrowingStdout&) = delete;
  ThrowingStdout& operator=(const ThrowingStdout&) = delete;

 private:
  struct Failing : std::streambuf {
    int_type overflow(int_type) override { return traits_type::eof(); }
  };
  Failing failing_;
  std::streambuf* previous_;
};
