// Entry functions of com.brevant.frc.simcontrol.NativeStdout: standard output taken
// at the file descriptor, where both C++ std::cout and C stdio end up.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <vector>

#include "com_brevant_frc_simcontrol_NativeStdout.h"
#include "standin/java/JavaArrays.h"

namespace {

std::FILE* capture = nullptr;  // the temporary file descriptor 1 points to
int original = -1;             // descriptor 1 as it was

// Everything buffered in the process's streams goes out now, to wherever
// descriptor 1 points at the moment.
void flushAll() {
  std::cout.flush();
  std::fflush(nullptr);
}

std::vector<char> contents(std::FILE* file) {
  std::vector<char> text;
  std::rewind(file);
  char chunk[4096];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    text.insert(text.end(), chunk, chunk + got);
  }
  return text;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_brevant_frc_simcontrol_NativeStdout_start(JNIEnv*, jclass) {
  if (capture != nullptr) return;
  flushAll();
  capture = std::tmpfile();
  if (capture == nullptr) return;
  original = dup(STDOUT_FILENO);
  dup2(fileno(capture), STDOUT_FILENO);
}

JNIEXPORT jbyteArray JNICALL Java_com_brevant_frc_simcontrol_NativeStdout_stop(JNIEnv* env,
                                                                               jclass) {
  std::vector<char> text;
  if (capture != nullptr) {
    flushAll();
    dup2(original, STDOUT_FILENO);
    close(original);
    text = contents(capture);
    std::fclose(capture);
    capture = nullptr;
  }
  return JavaArrays::bytes(env, text);
}

}  // extern "C"
