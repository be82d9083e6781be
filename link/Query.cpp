/*
 * Carries out one request and reply with a controller: send, pause, a single read. A missing reply
 * shows as received being false and zero bytes, which queryOrReport also turns into a printed
 * line.
 */
#include "link/Query.h"

#include <iostream>

#include "link/Catalogue.h"
#include "link/Orvex.h"

namespace Orvex {

Reply query(std::uint32_t requestApi, const Frame& request, int deviceNumber, long handle,
            double pauseSeconds) {
  // sendMessage takes a pointer to writable bytes, so the constant request is copied first.
  Frame outgoing = request;
  sendMessage(identifierBase(requestApi), outgoing.data(), deviceNumber);
  // The read below is tried once, so this pause is the time the controller is given to answer.
  delay(handle, pauseSeconds);
  return receiveReply(requestApi + 1, deviceNumber);
}

Frame queryOrReport(std::uint32_t requestApi, const Frame& request, int deviceNumber,
                    long handle, double pauseSeconds, const char* missingText) {
  const Reply reply = query(requestApi, request, deviceNumber, handle, pauseSeconds);
  if (!reply.received) printLine(missingText);
  return reply.bytes;
}

Reply receiveReply(std::uint32_t replyApi, int deviceNumber) {
  Reply reply;
  // A frame shorter than the buffer fills only its front; the rest keeps the zeros that Reply
  // starts with.
  reply.received = receiveMessage(identifierBase(replyApi), reply.bytes.data(), deviceNumber) != 0;
  return reply;
}

void printLine(const char* text) { std::cout << text << std::endl; }

}  // namespace Orvex
