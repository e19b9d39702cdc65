/*
 * Turns a decoding exception into the same null that stands for a message without a time stamp.
 */
#include "messageClock.h"

#include <RTI/Exception.h>

#include "rtiMsg.h"

QORApi::LogicalTime const* DtMessageClock::messageTime(DtRtiMsg const& message, DtLogicalTimeFactory* factory) {
  if (!factory || !message.hasTime()) return nullptr;
  try {
    return message.time(factory);
  } catch (QORApi::Exception const&) {
    return nullptr;
  }
}
