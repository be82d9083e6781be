#!/usr/bin/env bash
# native-methods.sh <output> <JNI header>...
# Writes the entry function names that javac -h declared in the headers, one a
# line: the exports that the Java classes expect of libOrvexDriver.so.
set -euo pipefail
output=$1
shift
grep -ho '\bJava_[A-Za-z0-9_]*' "$@" | sort -u >"$output"
