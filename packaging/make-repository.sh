#!/usr/bin/env bash
# make-repository.sh --repository <folder> --group <group> --version <version>
#   --java-jar <jar> --java-sources <source root>
#   --driver <classifier>=<libOrvexDriver.so>...
#   --sim-jar <jar> --sim-library <library>...
# Writes the Maven repository of the vendor library afresh:
#   OrvexDriver-java     the driver's classes, with -sources and -javadoc jars
#   OrvexDriver-driver   one zip per classifier: linux/<arch>/shared/libOrvexDriver.so
#   OrvexDriver-sim-java the simulated platform's classes (desktop only)
#   OrvexDriver-sim      linuxx86-64 zip of the simulated platform's libraries
# each with its .pom and maven-metadata.xml.
set -euo pipefail

drivers=()
sim_libraries=()
while [ $# -gt 0 ]; do
  case "$1" in
    --repository) repository=$2 ;;
    --group) group=$2 ;;
    --version) version=$2 ;;
    --java-jar) java_jar=$2 ;;
    --java-sources) java_sources=$2 ;;
    --driver) drivers+=("$2") ;;
    --sim-jar) sim_jar=$2 ;;
    --sim-library) sim_libraries+=("$2") ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$repository"
group_dir=$repository/${group//.//}
# Fixed times inside the zips: the same libraries give the same files.
mtime="2000-01-01 00:00:00Z"

artifact_dir() { echo "$group_dir/$1/$version"; }

pom() {  # pom <artifact> <packaging> <description>
  local dir
  dir=$(artifact_dir "$1")
  mkdir -p "$dir"
  cat >"$dir/$1-$version.pom" <<POM
<?xml version="1.0" encoding="UTF-8"?>
<project xmlns="http://maven.apache.org/POM/4.0.0"
         xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
         xsi:schemaLocation="http://maven.apache.org/POM/4.0.0 http://maven.apache.org/xsd/maven-4.0.0.xsd">
  <modelVersion>4.0.0</modelVersion>
  <groupId>$group</groupId>
  <artifactId>$1</artifactId>
  <version>$version</version>
  <packaging>$2</packaging>
  <description>$3</description>
</project>
POM
  cat >"$group_dir/$1/maven-metadata.xml" <<META
<?xml version="1.0" encoding="UTF-8"?>
<metadata>
  <groupId>$group</groupId>
  <artifactId>$1</artifactId>
  <versioning>
    <latest>$version</latest>
    <release>$version</release>
    <versions>
      <version>$version</version>
    </versions>
    <lastUpdated>$(date -u +%Y%m%d%H%M%S)</lastUpdated>
  </versioning>
</metadata>
META
}

arch_of() {  # arch_of <classifier>: the folder name of its platform
  case "${1%debug}" in
    linuxathena) echo athena ;;
    linuxx86-64) echo x86-64 ;;
    *) echo "unknown platform classifier $1" >&2; return 2 ;;
  esac
}

native_zip() {  # native_zip <artifact> <classifier> <library>...
  local artifact=$1 classifier=$2 arch stage
  shift 2
  arch=$(arch_of "$classifier")
  stage=$work/$artifact-$classifier
  mkdir -p "$stage/linux/$arch/shared"
  cp "$@" "$stage/linux/$arch/shared/"
  local entries=()
  for library in "$@"; do entries+=("linux/$arch/shared/$(basename "$library")"); done
  (cd "$stage" && cmake -E tar cf "$(artifact_dir "$artifact")/$artifact-$version-$classifier.zip" \
     --format=zip --mtime="$mtime" -- "${entries[@]}")
}

# The driver's Java classes.
pom OrvexDriver-java jar "Java classes of the Orvex motor controller and Venli sensor driver"
java_dir=$(artifact_dir OrvexDriver-java)
cp "$java_jar" "$java_dir/OrvexDriver-java-$version.jar"
jar --create --file "$java_dir/OrvexDriver-java-$version-sources.jar" \
    -C "$java_sources" com/brevant/frc/jni
javadoc -quiet -Xdoclint:all -Werror -notimestamp -d "$work/javadoc" \
        -sourcepath "$java_sources" com.brevant.frc.jni
jar --create --file "$java_dir/OrvexDriver-java-$version-javadoc.jar" -C "$work/javadoc" .

# The driver library, one zip per platform and build type.
pom OrvexDriver-driver pom "libOrvexDriver.so for the robot (linuxathena) and the desktop (linuxx86-64)"
for pair in "${drivers[@]}"; do
  native_zip OrvexDriver-driver "${pair%%=*}" "${pair#*=}"
done

# The simulated platform: desktop use only, never deployed to a robot.
pom OrvexDriver-sim-java jar "Java classes of the simulated platform (desktop only)"
cp "$sim_jar" "$(artifact_dir OrvexDriver-sim-java)/OrvexDriver-sim-java-$version.jar"
pom OrvexDriver-sim pom "The simulated platform libwpiHald.so and its Java binding (desktop only)"
native_zip OrvexDriver-sim linuxx86-64 "${sim_libraries[@]}"
