/*
 * Holds the one set of settings, initialized before any dynamic initializer runs.
 */
#include "orvexlib/devices/Settings.h"

namespace OrvexLib::Settings {
namespace {

constinit Values current;

}  // namespace

Values& values() { return current; }

}  // namespace OrvexLib::Settings
