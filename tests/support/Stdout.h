// Captures what the driver writes to std::cout while in scope.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

class CapturedStdout {
 public:
  CapturedStdout();
  ~CapturedStdout();
  CapturedStdout(const CapturedStdout&) = delete;
  CapturedStdout& operator=(const CapturedStdout&) = delete;

  std::string text() const;

 private:
  std::ostringstream buffer_;
  std::streambuf* previous_;
};
