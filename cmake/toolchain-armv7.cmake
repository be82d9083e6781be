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

# The robot's C library is older than that sysroot's (glibc 2.24 against
# 2.36): the libraries that go to the robot link against its symbols
# (read by orvex_robot_library, cmake/RobotRuntime.cmake).
set(ORVEX_ROBOT_LIBC ${CMAKE_CURRENT_LIST_DIR}/robot/glibc-2.24-arm.txt)

# The Java tests run in Debian's armel OpenJDK 17 (the Zero interpreter)
# under the emulator, from the private root that scripts/install-arm-jvm.sh
# unpacks into build/arm-jvm: the command that starts that JVM. The serial
# collector, no performance-data file and no verification of class files
# each save CPU seconds in the interpreter. Temporary files go to tmpfs:
# under the 32-bit emulator, reading an ext4 folder fails with EOVERFLOW (its
# 64-bit directory offsets), so JUnit could not delete its temporary folders.
get_filename_component(_orvex_jvm_root ${CMAKE_CURRENT_LIST_DIR}/../build/arm-jvm ABSOLUTE)
set(ORVEX_TARGET_JVM qemu-arm -L ${_orvex_jvm_root}
    ${_orvex_jvm_root}/usr/lib/jvm/java-17-openjdk-armel/bin/java
    -XX:+UseSerialGC -XX:-UsePerfData -XX:+UnlockDiagnosticVMOptions
    -XX:-BytecodeVerificationRemote -Djava.io.tmpdir=/dev/shm)
