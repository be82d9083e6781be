/*
 * Points std::cout at a string buffer until destruction restores the previous one.
 */
#include "tests/support/Stdout.h"

CapturedStdout::CapturedStdout() : previous_(std::cout.rdbuf(buffer_.rdbuf())) {}

CapturedStdout::~CapturedStdout() { std::cout.rdbuf(previous_); }

std::string CapturedStdout::text() const { return buffer_.str(); }
