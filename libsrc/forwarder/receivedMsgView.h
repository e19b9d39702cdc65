#pragma once

#include <QOR/qzutil/qzString.h>

#include <memory>

#include "rtiMsgs.h"

// The bytes of a received message, its size already checked against what arrived, as a message of class M; null
// when one of its fields would be read past those bytes, why then saying which.
template <class M>
std::unique_ptr<M> DtReceivedMsgView(char* bytes, QORRti::DtString& why) {
  std::unique_ptr<DtRtiMsg> made(M::create(DtRtiMsg::netHeader(bytes), nullptr));
  if (!made->wellFormed(why)) return nullptr;
  return std::unique_ptr<M>(static_cast<M*>(made.release()));
}
