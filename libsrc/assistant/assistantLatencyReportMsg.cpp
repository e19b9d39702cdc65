/*
 * Carries an averaged latency report as an encoded payload behind a 20-byte fixed part, whose
 * 32-bit word at offset 16 gives the payload size. Writing sizes the payload first and then
 * encodes into it; reading hands the decoder no more bytes than the body really holds.
 */
#include <QOR/assistant/assistantLatencyReportMsg.h>

namespace W = DtAssistantStateWire;

DtAssistantLatencyReportMsg::DtAssistantLatencyReportMsg(DtAveragedLatencyTestReport const& report,
                                                         QORRti::DtBufferPlaceHolder* holder) {
  initAssistantMsg(theFixedSize, internalMsgKind(), holder);
  set(report);
}

unsigned char* DtAssistantLatencyReportMsg::payload() {
  return bytes() ? reinterpret_cast<unsigned char*>(bytes()) + theFixedSize : nullptr;
}

unsigned char const* DtAssistantLatencyReportMsg::payload() const {
  return bytes() ? reinterpret_cast<unsigned char const*>(bytes()) + theFixedSize : nullptr;
}

unsigned int DtAssistantLatencyReportMsg::totalSize() const {
  return bytes() && length() >= theFixedSize ? W::u32(bytes() + 16) : 0;
}

void DtAssistantLatencyReportMsg::setTotalSize(unsigned int n) {
  if (bytes() && length() >= theFixedSize) W::setU32(bytes() + 16, n);
}

// The size field is a claim by the sender, so it is cut to the room up to the body's end: a claim
// of 500 with 100 bytes present gives 100.
unsigned int DtAssistantLatencyReportMsg::availablePayload() const {
  long room = W::bodyEnd(*this) - theFixedSize;
  if (room <= 0) return 0;
  return totalSize() < static_cast<unsigned long>(room) ? totalSize() : static_cast<unsigned int>(room);
}

void DtAssistantLatencyReportMsg::resize(unsigned int n) {
  // A message's length is an int.
  if (n > 0x7FFFFFFFu - static_cast<unsigned int>(length())) {
    throw QORRti::DtException("Latency report payload too large for an assistant message");
  }
  // The old extent must be read before the size field changes, as it is worked out from that
  // field.
  long old = availablePayload();
  W::resizeRegion(*this, theFixedSize, old, static_cast<long>(n));
  setTotalSize(n);
}

void DtAssistantLatencyReportMsg::get(DtAveragedLatencyTestReport& report) const {
  report.decodeFromMsg(payload(), availablePayload());
}

void DtAssistantLatencyReportMsg::set(DtAveragedLatencyTestReport const& report) {
  resize(report.sizeRequiredToDecode());
  // The payload pointer is taken after the resize, which may move the buffer.
  report.encodeToMsg(payload());
}

// One time cannot be patched in place, so the report is decoded, changed and encoded again. An
// empty payload starts from a default report.
void DtAssistantLatencyReportMsg::setTime(DtAssistantReportTimeStampType type, unsigned int value) {
  DtAveragedLatencyTestReport report;
  if (totalSize() != 0) get(report);
  report.setSingleTimeByType(type, static_cast<int>(value));
  set(report);
}

bool DtAssistantLatencyReportMsg::wellFormed(QORRti::DtString& why) const {
  if (!DtAssistantMsg::wellFormed(why)) return false;
  if (W::bodyEnd(*this) < theFixedSize) {
    why = "AssistantLatencyReportMsg: fewer bytes than its fixed size 20";
    return false;
  }
  // Stricter than availablePayload: an oversized claim is refused here, not cut.
  if (theFixedSize + static_cast<long>(totalSize()) > W::bodyEnd(*this)) {
    why = QORRti::DtString("AssistantLatencyReportMsg: payload of ") + QORRti::DtString(static_cast<int>(totalSize())) +
          " bytes runs past the end of the message body";
    return false;
  }
  return true;
}
