// The main of a program that proves a process exits cleanly, run after run:
//   <program> <runs>              forks <runs> children, each running run n
//                                 and returning its status from main; fails
//                                 unless every child exits with 0
//   <program> --in-process <run>  runs run <run> in this process itself
//                                 (Windows has no fork)
#pragma once

#include <unistd.h>
#if !defined(_WIN32)
#include <sys/wait.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace ForkedRuns {

// `run(n)` does what child n does; its result is the child's exit status.
inline int main(int argc, char** argv, int (*run)(int)) {
  if (argc > 2 && std::string_view(argv[1]) == "--in-process") return run(std::atoi(argv[2]));
#if defined(_WIN32)
  std::printf("forked runs need fork; use --in-process <run>\n");
  return 2;
#else
  const int runs = argc > 1 ? std::atoi(argv[1]) : 1;
  for (int n = 0; n < runs; ++n) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
      std::perror("fork");
      return 1;
    }
    if (child == 0) return run(n);
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
      std::perror("waitpid");
      return 1;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::printf("run %d: %s %d\n", n, WIFSIGNALED(status) ? "ended by signal" : "exit status",
                  WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
      return 1;
    }
  }
  std::printf("%d runs, each exited with status 0\n", runs);
  return 0;
#endif
}

}  // namespace ForkedRuns
