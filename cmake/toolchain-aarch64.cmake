# Cross build for 64-bit ARM Linux (aarch64, hard-float), such as the
# linuxsystemcore robot controller, with Debian's aarch64-linux-gnu tools
# (GCC 12.2 and glibc 2.36, the versions of the controller's own toolchain).
# The platform generation is chosen apart from the architecture; the robot
# controller runs the 2027 one:
#   cmake --preset aarch64-2027      (aarch64-2026 for the 2026 one)
# Test executables run under qemu-aarch64, which finds the C and C++ run-time
# libraries in the cross compiler's sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

include(${CMAKE_CURRENT_LIST_DIR}/CrossSysroot.cmake)
orvex_cross_sysroot(/usr/aarch64-linux-gnu qemu-aarch64)
