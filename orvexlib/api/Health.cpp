// A device's health, judged when it is read.
#include "orvex/OrvexLib.h"
#include "orvexlib/devices/Slot.h"
#include "orvexlib/link/Clock.h"

namespace OrvexLib {
namespace {

// The size check catches a field that makes one side larger; OrvexLib_health() copies field by
// field, so a new field needs its line there too.
static_assert(sizeof(OrvexLib_Health) == sizeof(Health) && sizeof(OrvexLib_Health) == 32);
// The state crosses to C as a bare number, so each enumerator must keep the value of its constant.
static_assert(static_cast<int>(HealthState::NotAsked) == ORVEXLIB_HEALTH_NOT_ASKED &&
              static_cast<int>(HealthState::Answering) == ORVEXLIB_HEALTH_ANSWERING &&
              static_cast<int>(HealthState::NotAnswering) == ORVEXLIB_HEALTH_NOT_ANSWERING &&
              static_cast<int>(HealthState::HeartbeatsFailing) == ORVEXLIB_HEALTH_HEARTBEATS_FAILING &&
              static_cast<int>(HealthState::RepliesRejected) == ORVEXLIB_HEALTH_REPLIES_REJECTED);

// The health of an open device's handle, or an error.
OrvexLib_Status take(OrvexLib_Handle handle, Health& health) {
  const Slot* slot = find(handle);
  if (slot == nullptr) return ORVEXLIB_ERROR_HANDLE;
  // The state is judged against the clock at this moment, not when the last reply came; the flag
  // is true for a board.
  health = slot->health.readAt(readingMicros(), !isController(kindOf(indexOf(handle))));
  // A slot serves one opening after another, so a close during the copy could leave a later
  // opening's health here; the second check turns that into a handle error.
  return stillOpen(*slot, handle) ? ORVEXLIB_OK : ORVEXLIB_ERROR_HANDLE;
}

}  // namespace
}  // namespace OrvexLib

using namespace OrvexLib;

extern "C" OrvexLib_Status OrvexLib_health(OrvexLib_Handle handle, OrvexLib_Health* health) {
  if (health == nullptr) return ORVEXLIB_ERROR_ARGUMENT;
  Health taken;
  const OrvexLib_Status status = take(handle, taken);
  if (status != ORVEXLIB_OK) return status;
  health->changedMicros = taken.changedMicros;
  health->state = taken.state;
  health->lastPlatformStatus = taken.lastPlatformStatus;
  health->misses = taken.misses;
  health->rejects = taken.rejects;
  health->lateReplies = taken.lateReplies;
  health->sendFailures = taken.sendFailures;
  return ORVEXLIB_OK;
}

// A device that nothing was asked of yet counts as answering and gives 1. On an error the caller's
// value is left as it was.
extern "C" OrvexLib_Status OrvexLib_answering(OrvexLib_Handle handle, int32_t* answering) {
  if (answering == nullptr) return ORVEXLIB_ERROR_ARGUMENT;
  Health taken;
  const OrvexLib_Status status = take(handle, taken);
  if (status != ORVEXLIB_OK) return status;
  *answering = taken.state == ORVEXLIB_HEALTH_ANSWERING || taken.state == ORVEXLIB_HEALTH_NOT_ASKED;
  return ORVEXLIB_OK;
}

// The texts are literals: the caller must not free them, and an unknown state gets a text rather
// than null.
extern "C" const char* OrvexLib_healthText(int32_t state) {
  switch (state) {
    case ORVEXLIB_HEALTH_NOT_ASKED: return "nothing asked of it yet";
    case ORVEXLIB_HEALTH_ANSWERING: return "answering";
    case ORVEXLIB_HEALTH_NOT_ANSWERING: return "not answering";
    case ORVEXLIB_HEALTH_HEARTBEATS_FAILING: return "heartbeats failing";
    case ORVEXLIB_HEALTH_REPLIES_REJECTED: return "replies rejected";
    default: return "unknown health";
  }
}
