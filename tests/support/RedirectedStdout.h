// Standard output sent elsewhere at the file-descriptor level while in scope.
// Unlike CapturedStdout it keeps std::cout on its thread-safe standard stream,
// so any number of threads may print at once.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

// Standard output goes to the file descriptor `target` (which it closes).
class RedirectedStdout {
 public:
  explicit RedirectedStdout(int target) : saved_(dup(STDOUT_FILENO)) {
    flush();
    dup2(target, STDOUT_FILENO);
    close(target);
  }
  ~RedirectedStdout() { restore(); }
  RedirectedStdout(const RedirectedStdout&) = delete;
  RedirectedStdout& operator=(const RedirectedStdout&) = delete;

 protected:
  void restore() {
    if (saved_ < 0) return;
    flush();
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
    saved_ = -1;
  }

 private:
  static void flush() {
    std::cout.flush();
    std::fflush(stdout);
  }
  int saved_;
};

// The system's null device, opened for writing.
inline int openNullDevice() {
#if defined(_WIN32)
  return open("NUL", O_WRONLY);
#else
  return open("/dev/null", O_WRONLY);
#endif
}

// Standard output to the null device.
class DiscardedStdout : public RedirectedStdout {
 public:
  DiscardedStdout() : RedirectedStdout(openNullDevice()) {}
};

// Standard output to a temporary file, read back as lines.
class StdoutToFile : public RedirectedStdout {
 public:
  StdoutToFile() : StdoutToFile(std::tmpfile()) {}
  ~StdoutToFile() { std::fclose(file_); }

  // Restores standard output and returns the lines written meanwhile; a last
  // line without its newline is marked so.
  std::vector<std::string> lines() {
    restore();
    std::vector<std::string> result;
    std::rewind(file_);
    std::string line;
    for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) {
      if (c == '\n') {
        result.push_back(line);
        line.clear();
      } else {
        line += static_cast<char>(c);
      }
    }
    if (!line.empty()) result.push_back(line + " (no newline)");
    return result;
  }

 private:
  explicit StdoutToFile(std::FILE* file) : RedirectedStdout(dup(fileno(file))), file_(file) {}
  std::FILE* file_;
};
