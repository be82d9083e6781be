# Cross build for the robot controller: 32-bit ARMv7 (Cortex-A9 with VFPv3),
# Linux, soft-float calling convention, with Debian's arm-linux-gnueabi tools.
#   cmake --preset armv7-2026
# Test executables run under qemu-arm, which finds the ARM C and C++ run-time
# libraries in the cross compiler's sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7-a)

set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)

set(_orvex_arm_flags "-march=armv7-a -mtune=cortex-a9 -mfpu=vfpv3 -mfloat-abi=softfp")
# GCC notes that the passing of some types changed in GCC 7.1; nothing here
# links with code built by an older compiler.
string(APPEND _orvex_arm_flags " -Wno-psabi")
set(CMAKE_C_FLAGS_INIT "${_orvex_arm_flags}")
set(CMAKE_CXX_FLAGS_INIT "${_orvex_arm_flags}")

include(${CMAKE_CURRENT_LIST_DIR}/CrossSysroot.cmake)
orvex_cross_sysroot(/usr/arm-linux-gnueabi qemu-arm)
