// What counts as a reply. A frame is one only when the platform reports it
// with status 0 (a positive status is a warning, not a frame), the
// identifier that was asked for, at least the bytes its reading decodes,
// and a stamp no earlier than the request (else it is left from an earlier
// one).
#include "orvexlib/bus/Work.h"

namespace OrvexLib {

Verdict judge(const Received& frame, std::uint32_t identifier, std::size_t needed,
              Micros sentStamp) {
  if (frame.status != 0 || frame.identifier != identifier || frame.length < needed) {
    return Verdict::Rejected;
  }
  return frame.stamp < sentStamp ? Verdict::Early : Verdict::Reply;
}

}  // namespace OrvexLib
