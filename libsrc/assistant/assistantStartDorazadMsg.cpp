/*
 * Handles a start request whose fixed fields are followed by four texts packed end to end, and a
 * second message kind that shares this layout. No offsets are stored: the place of a text follows
 * from the size fields of those before it, so a text and its size field must change together,
 * which setText() takes care of. wellFormed() checks that the four sizes stay inside the message
 * body, and setText() relies on it before it moves any bytes.
 */
#include <QOR/assistant/assistantStartDorazadMsg.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrintUtil.h>

#include <cstring>

namespace {

// Offset of the first text, counted from the start of the message's bytes.
constexpr int theTextsAt = 116;
// The order here is the order of the texts in the message; theTextNames and the index passed to
// text(), textPtr() and setText() follow it.
constexpr int theSizeFields[4] = {
    DtAssistantStartDorazadMsg::HostNameSizeField, DtAssistantStartDorazadMsg::ConnectionNameSizeField,
    DtAssistantStartDorazadMsg::RidConfigurationNameSizeField, DtAssistantStartDorazadMsg::RidLispSizeField};
char const* const theTextNames[4] = {"host name", "connection name", "RID configuration name", "RID Lisp"};

}  // namespace

void DtAssistantStartDorazadMsg::setForwarderToConnectTo(QORRti::DtInetAddr const& a) {
  // The address fills bytes 80 to 95, so a message shorter than minSize() is refused before the
  // copy could run past its end.
  if (length() < minSize()) throw QORRti::DtException("Assistant message address field lies beyond the message");
  QORRti::DtNetU128 value;
  value = a.toU128();
  std::memcpy(bytes() + 80, &value, 16);
}

unsigned int DtAssistantStartDorazadMsg::textSize(int i) const {
  return static_cast<unsigned int>(fieldValue(theSizeFields[i]));
}

// Adds up the sizes of the texts before i: with sizes 5 and 8 for the first two, text 2 starts at
// 116 + 5 + 8 = 129. An i of 4 gives the end of the last text, which wellFormed() uses.
unsigned long DtAssistantStartDorazadMsg::textOffset(int i) const {
  unsigned long at = theTextsAt;
  for (int k = 0; k < i; ++k) at += textSize(k);
  return at;
}

char const* DtAssistantStartDorazadMsg::textPtr(int i) const {
  unsigned long at = textOffset(i);
  // An offset equal to the length passes, so the result may point just past the last byte; check
  // textSize() before reading from it.
  if (!bytes() || at > static_cast<unsigned long>(length())) return nullptr;
  return bytes() + at;
}

QORRti::DtString DtAssistantStartDorazadMsg::text(int i) const {
  unsigned int n = textSize(i);
  // Sizes count the terminating NUL, so 0 and 1 both mean an empty text.
  if (n < 2) return QORRti::DtString();
  unsigned long at = textOffset(i);
  long body = static_cast<long>(length()) - static_cast<long>(trailerSize());
  // A received text that reaches past the body is cut at the body's end (such a frame is refused anyway).
  if (static_cast<long>(at) >= body) return QORRti::DtString();
  // With a body of 130 bytes and a text at 116, room is 14, so a claimed size of 20 is cut to 14.
  unsigned long room = static_cast<unsigned long>(body) - at;
  return QORRti::DtString(bytes() + at, static_cast<int>(n < room ? n : room));
}

void DtAssistantStartDorazadMsg::setText(int i, QORRti::DtString const& value) {
  unsigned long fresh = static_cast<unsigned long>(value.length()) + 1;
  // The size field takes the NUL too, so 65534 characters, stored as 65535, is the longest text
  // accepted.
  if (fresh > 0xFFFF) {
    throw QORRti::DtException(
        (QORRti::DtString("The ") + theTextNames[i] + " of a start request is longer than 65534 characters").c_str());
  }
  QORRti::DtString why;
  // The offsets below come from the size fields already in the message, so these must be sound
  // before any bytes are moved.
  if (!wellFormed(why)) throw QORRti::DtException(("Start request not sound: " + why).c_str());
  unsigned long old = textSize(i);
  unsigned long at = textOffset(i);
  // The gap opens or closes at the end of this text, so the later ones shift as a whole: growing
  // from 1 to 5 bytes inserts 4 at at + 1, shrinking from 9 to 5 deletes 4 at at + 5. The size
  // field is updated only afterwards, since old must still describe the bytes in place.
  if (fresh > old) insertBytes(static_cast<int>(at + old), static_cast<int>(fresh - old));
  if (fresh < old) deleteBytes(static_cast<int>(at + fresh), static_cast<int>(old - fresh));
  setFieldValue(theSizeFields[i], fresh);
  if (fresh > 1) std::memcpy(bytes() + at, value.c_str(), fresh);
}

bool DtAssistantStartDorazadMsg::wellFormed(QORRti::DtString& why) const {
  if (!DtAssistantTableMsg::wellFormed(why)) return false;
  unsigned long body = static_cast<unsigned long>(length()) - trailerSize();
  // The base check runs first; this one adds that the end of the fourth text may touch the body's
  // end but not pass it, which keeps the texts out of the trailer.
  if (textOffset(4) > body) {
    why = QORRti::DtString(kindToString(msgKind())) + ": its four texts run past the end of the message body";
    return false;
  }
  return true;
}

void DtAssistantStartDorazadMsg::printData() const {
  QORRti::DtDumpString("Connection Name", connectionName());
  QORRti::DtDumpString("Host Name", hostName());
  QORRti::DtDumpString("TCP IP Address", tcpAddress().toDtString(false));
  QORRti::DtDumpInteger("TCP Port", tcpPort());
  QORRti::DtDumpString("TCP Interface IP Address", tcpInterfaceAddress().toDtString(false));
  QORRti::DtDumpString("UDP IP Address", udpAddress().toDtString(false));
  QORRti::DtDumpInteger("UDP Port", udpPort());
  QORRti::DtDumpString("UDP Interface IP Address", udpInterfaceAddress().toDtString(false));
  QORRti::DtDumpString("Forwarder To Connect To", forwarderToConnectTo().toDtString(false));
  QORRti::DtDumpInteger("Forwarder Port", forwarderPort());
  QORRti::DtDumpBoolean("Full Compliance", fullCompliance(), 0);
  QORRti::DtDumpBoolean("Is RID Preconfigured", isRidPreconfigured(), 0);
  QORRti::DtDumpString("RID Configuration Name", ridConfigurationName());
  QORRti::DtDumpString("RID Lisp", ridLisp());
}

DtAssistantStartHubrelayMsg::DtAssistantStartHubrelayMsg(QORRti::DtBufferPlaceHolder* holder)
    : DtAssistantStartDorazadMsg(holder) {
  // Runs after the base constructor, so this kind is the one that remains in the header.
  netHeader()->kind = static_cast<unsigned char>(DtAssistantStartHubrelayMsgKind);
}

DtAssistantStartHubrelayMsg::~DtAssistantStartHubrelayMsg() = default;

// With copyBytes the new message is built from this one's header, otherwise it starts as a fresh
// one. The caller owns the result.
DtAssistantMsg* DtAssistantStartHubrelayMsg::clone(bool copyBytes) const {
  return copyBytes ? new DtAssistantStartHubrelayMsg(netHeader(), nullptr)
                   : new DtAssistantStartHubrelayMsg(static_cast<QORRti::DtBufferPlaceHolder*>(nullptr));
}
