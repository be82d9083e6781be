// A fork of a process using the library: the child of one with devices open
// has none of its threads (nor the platform's), so its opens and commands
// say so instead of answering OK and sending nothing; the child of one that
// had opened nothing gets a library of its own.
#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>

#include "tests/orvexlib/api/ApiFixture.h"

namespace ApiTest {
namespace {

// Runs `child` in a forked child: its exit status.
int inChild(int (*child)(OrvexLib_Handle), OrvexLib_Handle inherited) {
  const pid_t pid = fork();
  if (pid == 0) _exit(child(inherited));
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST_F(Api, AForkOfAProcessWithDevicesOpenIsToldSo) {
  const OrvexLib_Handle parents = quad(5);
  const int child = inChild(
      [](OrvexLib_Handle inherited) {
        OrvexLib_Handle handle = 0;
        if (OrvexLib_openQuad(6, &handle) != ORVEXLIB_ERROR_FORKED) return 1;
        if (OrvexLib_openBoard(1, 2.048, &handle) != ORVEXLIB_ERROR_FORKED) return 2;
        if (OrvexLib_setSpeed(inherited, 0, 0.5) != ORVEXLIB_ERROR_FORKED) return 3;
        if (OrvexLib_close(inherited) != ORVEXLIB_ERROR_FORKED) return 4;
        return 0;
      },
      parents);
  EXPECT_EQ(child, 0);
  EXPECT_EQ(OrvexLib_setSpeed(parents, 0, 0.5), ORVEXLIB_OK) << "the parent goes on";
}

TEST_F(Api, AForkBeforeAnyOpenGetsALibraryOfItsOwn) {
  const int child = inChild(
      [](OrvexLib_Handle) {
        OrvexLib_Handle handle = 0;
        if (OrvexLib_openQuad(6, &handle) != ORVEXLIB_OK) return 1;
        if (OrvexLib_setSpeed(handle, 0, 0.5) != ORVEXLIB_OK) return 2;
        return OrvexLib_close(handle) == ORVEXLIB_OK ? 0 : 3;
      },
      0);
  EXPECT_EQ(child, 0);
}

}  // namespace
}  // namespace ApiTest
#endif
