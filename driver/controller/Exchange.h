// How a controller model talks to its controller: every driver function of
// both models, encoders included, sends and queries through these, and only
// these call the controller link.
#pragma once

#include <cstdint>

#include "driver/controller/OrvexModel.h"
#include "protocol/Catalogue.h"
#include "driver/link/Orvex.h"
#include "protocol/Messages.h"

namespace OrvexModel {

struct Reply {
  Orvex::Frame bytes{};   // zeros where no reply came
  bool received = false;  // whether the controller answered
};

// The line a query writes when its reply is missing: `text`, and when
// `namesMotor` " for motor: " and `motor` after it. No text: nothing.
struct MissingLine {
  const char* text = nullptr;
  bool namesMotor = false;
  signed char motor = 0;
};

// The device number of the model's last valid create.
inline int deviceOf(const Model& model) { return model.deviceID.load(std::memory_order_relaxed); }

// Sends `frame` as `api` to the model's controller once. Commands take no
// lock: they wait for nothing and nothing waits for them.
inline void send(const Model& model, std::uint32_t api, Orvex::Frame frame) {
  Orvex::sendMessage(Orvex::identifierBase(api), frame.data(), deviceOf(model));
}

// One request-pause-reply exchange with the model's controller. Replies of one
// kind share one identifier whatever the request asked (a channel, say), so
// exchanges whose replies share an identifier take turns, in the order they
// came: each waits for the exchanges that came before it, holds its turn from
// construction to destruction, and each caller reads the reply to its own
// request. Waiting and taking turns allocate nothing.
class Exchange {
 public:
  Exchange(const Model& model, std::uint32_t requestApi);
  ~Exchange();
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;

  // Sends `request`, pauses the model's query pause and reads reply
  // `requestApi` + 1. One attempt. A request the platform could not send
  // (its send threw) gets no reply. When none came and `missing` has a
  // text, the turn ends, so that the next exchange need not wait for
  // standard output, and then the line is written; the exchange reads no
  // more.
  Reply query(const Orvex::Frame& request, MissingLine missing);
  // Reads one more reply `replyApi` of this exchange, without a pause.
  Reply receive(std::uint32_t replyApi);

 private:
  void endTurn();

  const Model& model_;
  std::uint32_t requestApi_;
  int device_;
  bool holding_ = true;  // the turn, until the exchange ends
  bool sent_ = false;    // whether the request went out
};

// A whole exchange of one request and its one reply.
inline Reply query(const Model& model, std::uint32_t api, const Orvex::Frame& request,
                   MissingLine missing) {
  return Exchange(model, api).query(request, missing);
}

}  // namespace OrvexModel
