// Counting the threads of the test process.
#pragma once

#include <cstddef>

namespace TestThreads {

// The threads of this process (/proc/self/task). The first call starts and
// joins one thread, since sanitizer runtimes add a helper thread with the
// process's first one, and waits until that thread has left /proc: a joined
// thread can still be listed there for a moment.
std::size_t count();

}  // namespace TestThreads
