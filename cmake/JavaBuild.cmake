# The Java side of the build: the JDK, jni.h for every JNI library of ours
# (orvex_jdk_headers), and how Java classes and jars are built.
find_package(Java 17 REQUIRED COMPONENTS Development)
if(NOT Java_JAVADOC_EXECUTABLE)
  message(FATAL_ERROR "No javadoc in the JDK")
endif()

# jni.h of the build machine's JDK. Its types fit the 32-bit ARM target too:
# jint is int, jlong is long only where long has 64 bits, else long long.
get_filename_component(javac ${Java_JAVAC_EXECUTABLE} REALPATH)
get_filename_component(jdk ${javac} DIRECTORY)
get_filename_component(jdk ${jdk} DIRECTORY)
if(NOT EXISTS ${jdk}/include/jni.h)
  message(FATAL_ERROR "No jni.h in the JDK at ${jdk}")
endif()

# jni.h alone, for every JNI library of the project. For Windows, the
# machine-dependent part comes from cmake/windows: the JDK here is Linux's.
# macOS takes Linux's, which declares the same for a 64-bit machine (jint
# int, jlong long, JNIEXPORT of default visibility).
if(WIN32)
  set(jni_md ${CMAKE_SOURCE_DIR}/cmake/windows)
else()
  set(jni_md ${jdk}/include/linux)
endif()
add_library(orvex_jdk_headers INTERFACE)
target_include_directories(orvex_jdk_headers INTERFACE ${jdk}/include ${jni_md})

# orvex_add_java(<target>
#   SOURCES <.java files>          compiled together by javac
#   [CLASSPATH <jars or folders>]  what they compile against
#   [DEPENDS <targets>]            targets that build those jars
#   [HEADER_DIR <dir> HEADERS <.h files>]
#                                  the JNI headers javac -h writes there
#   [JAR <file>]                   packs the classes into this jar
#   [DOCLINT])                     with JAR: the Javadoc passes the full lint, every
#                                  public member documented with its tags
# Makes <target>, which builds all of it; the classes land in
# ${CMAKE_CURRENT_BINARY_DIR}/<target>-classes (<target>_CLASSES_DIR in the
# caller's scope). javac runs on the build machine, also in a cross build.
# javac and jar run a JVM of their own for a second or two: its quick
# compiler alone and the serial collector take a quarter less CPU time for
# the same classes (every build folder compiles some).
set(ORVEX_JAVA_TOOL_OPTIONS -J-XX:TieredStopAtLevel=1 -J-XX:+UseSerialGC)
function(orvex_add_java target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "DOCLINT" "HEADER_DIR;JAR" "SOURCES;CLASSPATH;DEPENDS;HEADERS")
  set(classes ${CMAKE_CURRENT_BINARY_DIR}/${target}-classes)
  set(stamp ${classes}.stamp)
  set(options --release 17 -Xlint:all -Werror -encoding UTF-8 -d ${classes})
  if(arg_CLASSPATH)
    list(JOIN arg_CLASSPATH ":" classpath)
    set(classpath_option -classpath ${classpath})
    list(APPEND options ${classpath_option})
  else()
    set(classpath_option)
  endif()
  if(arg_HEADER_DIR)
    list(APPEND options -h ${arg_HEADER_DIR})
  endif()
  set(lint)
  if(arg_DOCLINT AND arg_JAR)
    # The Javadoc jar of the package is made from these sources: a missing tag fails here.
    set(lint COMMAND ${Java_JAVADOC_EXECUTABLE} ${ORVEX_JAVA_TOOL_OPTIONS} -quiet -Xdoclint:all -Werror -encoding UTF-8
             --release 17 -d ${classes}-javadoc ${classpath_option} ${arg_SOURCES})
  endif()
  set(jars)
  foreach(dependency IN LISTS arg_DEPENDS)
    list(APPEND jars $<TARGET_PROPERTY:${dependency},ORVEX_JAR>)
  endforeach()
  add_custom_command(
    OUTPUT ${stamp} ${arg_HEADERS}
    # Start clean: classes and headers of removed sources must not linger.
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${classes} ${classes}-javadoc ${arg_HEADER_DIR}
    COMMAND ${Java_JAVAC_EXECUTABLE} ${ORVEX_JAVA_TOOL_OPTIONS} ${options} ${arg_SOURCES}
    ${lint}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${arg_SOURCES} ${arg_DEPENDS} ${jars}
    COMMENT "Compiling the Java classes of ${target}"
    VERBATIM)
  set(outputs ${stamp} ${arg_HEADERS})
  if(arg_JAR)
    add_custom_command(
      OUTPUT ${arg_JAR}
      COMMAND ${Java_JAR_EXECUTABLE} ${ORVEX_JAVA_TOOL_OPTIONS} --create --file ${arg_JAR} -C ${classes} .
      DEPENDS ${stamp}
      COMMENT "Packing ${arg_JAR}"
      VERBATIM)
    list(APPEND outputs ${arg_JAR})
  endif()
  add_custom_target(${target} ALL DEPENDS ${outputs})
  # The sources too: the package publishes them, and their Javadoc, with the jar.
  set_target_properties(${target} PROPERTIES ORVEX_JAR "${arg_JAR}" ORVEX_CLASSES_DIR ${classes}
                        ORVEX_JAVA_SOURCES "${arg_SOURCES}")
  set(${target}_CLASSES_DIR ${classes} PARENT_SCOPE)
endfunction()

# orvex_native_library_class(<variable> PACKAGE <package> PRODUCT <name> LIBRARIES <names>...)
# Writes the class NativeLibrary of <package> from cmake/java/NativeLibrary.java.in: it loads
# the product's native libraries in the order given and, where one does not load, throws the
# error that names the platform and the platforms the package supports (the release platforms
# of packaging/platforms.txt). Sets <variable> to the source file written.
function(orvex_native_library_class variable)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PACKAGE;PRODUCT" "LIBRARIES")
  set(table ${PROJECT_SOURCE_DIR}/packaging/platforms.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  # platform <classifier> <season> <type> ...: each release classifier once, in table order.
  file(STRINGS ${table} rows REGEX "^platform[ \t]")
  set(supported)
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "[ \t]+" ";" fields "${row}")
    list(GET fields 1 classifier)
    list(GET fields 3 type)
    if(type STREQUAL "release")
      list(APPEND supported "\"${classifier}\"")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES supported)
  list(JOIN supported ", " ORVEX_SUPPORTED_PLATFORMS)
  list(TRANSFORM arg_LIBRARIES REPLACE "(.+)" "\"\\1\"" OUTPUT_VARIABLE quoted)
  list(JOIN quoted ", " ORVEX_LIBRARIES)
  list(GET arg_LIBRARIES 0 ORVEX_FIRST_LIBRARY)
  set(ORVEX_JAVA_PACKAGE ${arg_PACKAGE})
  set(ORVEX_PRODUCT ${arg_PRODUCT})
  string(REPLACE "." "/" folder ${arg_PACKAGE})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/generated/${folder}/NativeLibrary.java)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/java/NativeLibrary.java.in ${output} @ONLY)
  set(${variable} ${output} PARENT_SCOPE)
endfunction()
