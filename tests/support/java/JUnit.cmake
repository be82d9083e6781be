# The JVM set-up of the JUnit suites (tests/driver/java, tests/simulation/java,
# tests/orvexlib/java) and of the demos' runs (tests/demo): which JVM, with what environment, and the
# one way a suite runs its classes, orvex_add_junit_tests. The JVM checks
# every JNI call (-Xcheck:jni) and a warning of its checks fails the entry;
# the build's libraries are its library path.
#
# Not in the thread-sanitizer build: the JVM is not built with the sanitizer,
# and its own synchronisation would need the whole JVM suppressed. The native
# suites show the driver's threads race-free there.
# A cross build runs them in the target's JVM where its toolchain names one
# (ORVEX_TARGET_JVM: in the armv7 build Debian's armel OpenJDK under
# qemu-arm), against the classes folders: it packs no jar.
if(ORVEX_SANITIZE STREQUAL "thread" OR (CMAKE_CROSSCOMPILING AND NOT ORVEX_TARGET_JVM))
  set(ORVEX_JAVA_TESTS OFF)
  return()
endif()
set(ORVEX_JAVA_TESTS ON)

if(CMAKE_CROSSCOMPILING)
  set(java ${ORVEX_TARGET_JVM})
else()
  set(java ${Java_JAVA_EXECUTABLE})
endif()

# orvex_java_classes(<variable> <target>): the classes of one of our Java
# libraries (orvex_add_java) as a test's class path takes them: its jar, or
# in a cross build, which packs none, its classes folder.
function(orvex_java_classes variable target)
  get_target_property(jar ${target} ORVEX_JAR)
  if(CMAKE_CROSSCOMPILING OR NOT jar)
    get_target_property(jar ${target} ORVEX_CLASSES_DIR)
  endif()
  set(${variable} ${jar} PARENT_SCOPE)
endfunction()
orvex_java_classes(ORVEX_DRIVER_CLASSES orvex_java)
orvex_java_classes(ORVEX_SIM_CLASSES orvex_sim_java)
orvex_java_classes(ORVEX_SIM_CONTROL_CLASSES orvex_sim_control_java)

# In the address-sanitizer build the JVM runs with the sanitizer's run time loaded
# before anything else of it, and the C++ run time with it: the java launcher
# does not load libstdc++, whose exception calls the sanitizer intercepts when
# it starts.
set(ORVEX_JVM_ENVIRONMENT)
if(ORVEX_SANITIZE STREQUAL "address")
  # The JVM handles SIGSEGV itself (implicit null checks) and keeps memory
  # to the end.
  set(options "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-resource-dir
                    OUTPUT_VARIABLE resources OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(sanitizer ${resources}/lib/linux/libclang_rt.asan-${CMAKE_SYSTEM_PROCESSOR}.so)
  else()
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                    OUTPUT_VARIABLE sanitizer OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++.so
                  OUTPUT_VARIABLE cxx OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(REAL_PATH ${sanitizer} sanitizer)
  file(REAL_PATH ${cxx} cxx)
  # Later entries win: these options replace any of the build's own.
  set(ORVEX_JVM_ENVIRONMENT ${ORVEX_SANITIZER_ENVIRONMENT} "LD_PRELOAD=${sanitizer}:${cxx}"
      ${options})
endif()

# The JVM command, checking every JNI call, and what its checks print. Its
# quick compiler alone and the serial collector: a suite's JVM lives seconds,
# and so spends a quarter less CPU time (more under an emulator).
set(ORVEX_CHECKED_JVM ${java} -Xcheck:jni -XX:TieredStopAtLevel=1 -XX:+UseSerialGC
    -Dorvex.platforms=${PROJECT_SOURCE_DIR}/packaging/platforms.txt)
set(ORVEX_JNI_WARNINGS "WARNING in native method|FATAL ERROR in native method")

# JUnit, a file of the host also in a cross build, and our runner of it,
# which each suite compiles with its classes (one javac start fewer) and so
# finds on its own class path.
find_file(ORVEX_JUNIT_CONSOLE junit-platform-console-standalone.jar PATHS /usr/share/java
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(ORVEX_JUNIT ${ORVEX_JUNIT_CONSOLE})
set(ORVEX_JUNIT_RUNNER ${CMAKE_CURRENT_LIST_DIR}/src/com/brevant/frc/RunClasses.java)

# orvex_add_jvm_test(<name> CLASSPATH <entries>... [LIBRARY_PATH <folder>]
#                    [TIMEOUT <seconds>] COMMAND <main class> <arguments>...)
# The CTest entry <name>: the main class in the checked JVM, with <folder>
# (by default the build's libraries) as its library path.
function(orvex_add_jvm_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LIBRARY_PATH;TIMEOUT" "CLASSPATH;COMMAND")
  if(NOT arg_LIBRARY_PATH)
    set(arg_LIBRARY_PATH ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 60)
  endif()
  list(JOIN arg_CLASSPATH ":" classpath)
  add_test(NAME ${name}
    COMMAND ${ORVEX_CHECKED_JVM} -Djava.library.path=${arg_LIBRARY_PATH} -cp ${classpath}
            ${arg_COMMAND})
  set_tests_properties(${name} PROPERTIES FAIL_REGULAR_EXPRESSION "${ORVEX_JNI_WARNINGS}"
                       TIMEOUT ${arg_TIMEOUT} ENVIRONMENT "${ORVEX_JVM_ENVIRONMENT}")
endfunction()

# orvex_add_junit_tests(CLASSES <class>... CLASSPATH <entries>... [OWN_JVM <class>...]
#                       [LIBRARY_PATH <folder>] [PREFIX <prefix>])
# Runs the JUnit test classes (full names; their class path holds the runner,
# ORVEX_JUNIT_RUNNER, compiled with them), each in a JVM of its own as the
# CTest entry <prefix>.<class's simple name> (prefix java by default): the
# simulated platform's state and the libraries' threads are process-wide.
# Where a start is dear (the target's interpreting JVM under the emulator:
# some 10 CPU seconds), the classes of every suite of one prefix share one
# instead (<prefix>.SharedJvm, orvex_add_shared_jvm) unless named in OWN_JVM:
# they reset the platform before each test and look only at the frames and
# transfers their own thread made, which the threads of earlier classes
# leave alone. A class with a library path of its own always has its own JVM.
function(orvex_add_junit_tests)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "LIBRARY_PATH;PREFIX" "CLASSES;CLASSPATH;OWN_JVM")
  if(NOT arg_PREFIX)
    set(arg_PREFIX java)
  endif()
  foreach(class IN LISTS arg_CLASSES)
    if(CMAKE_CROSSCOMPILING AND NOT class IN_LIST arg_OWN_JVM AND NOT arg_LIBRARY_PATH)
      set_property(GLOBAL APPEND PROPERTY ORVEX_SHARED_JVMS ${arg_PREFIX})
      set_property(GLOBAL APPEND PROPERTY ORVEX_SHARED_JVM_CLASSES_${arg_PREFIX} ${class})
      set_property(GLOBAL APPEND PROPERTY ORVEX_SHARED_JVM_CLASSPATH_${arg_PREFIX} ${arg_CLASSPATH})
      continue()
    endif()
    string(REGEX REPLACE "^.*[.]" "" name ${class})
    set(library_path)
    if(arg_LIBRARY_PATH)
      set(library_path LIBRARY_PATH ${arg_LIBRARY_PATH})
    endif()
    orvex_add_jvm_test(${arg_PREFIX}.${name} CLASSPATH ${arg_CLASSPATH} ${ORVEX_JUNIT}
                       ${library_path} TIMEOUT 300 COMMAND com.brevant.frc.RunClasses ${class})
  endforeach()
endfunction()

# orvex_add_shared_jvm(): <prefix>.SharedJvm for each prefix, the classes
# that the suites left to share one JVM (a cross build's), once every suite
# has named its own.
function(orvex_add_shared_jvm)
  get_property(prefixes GLOBAL PROPERTY ORVEX_SHARED_JVMS)
  list(REMOVE_DUPLICATES prefixes)
  foreach(prefix IN LISTS prefixes)
    get_property(classes GLOBAL PROPERTY ORVEX_SHARED_JVM_CLASSES_${prefix})
    get_property(classpath GLOBAL PROPERTY ORVEX_SHARED_JVM_CLASSPATH_${prefix})
    list(REMOVE_DUPLICATES classpath)
    orvex_add_jvm_test(${prefix}.SharedJvm CLASSPATH ${classpath} ${ORVEX_JUNIT} TIMEOUT 300
                       COMMAND com.brevant.frc.RunClasses ${classes})
  endforeach()
endfunction()
