#pragma once

// What the state, report and test messages share: in-place access to their variable regions, the refusal of
// values too wide for their fields, a connection as the messages carry it, and the members that every
// hand-written (irregular) message class has.

#include <QOR/assistant/assistantMsg.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/hlaVersionId.h>

#include <vector>

namespace DtAssistantStateWire {

unsigned char u8(char const* at);
unsigned short u16(char const* at);
unsigned int u32(char const* at);
QORRti::DtU128 u128(char const* at);
void setU8(char* at, unsigned int value);
void setU16(char* at, unsigned int value);
void setU32(char* at, unsigned int value);
void setU128(char* at, QORRti::DtU128 const& value);
// Family 4 reads the low 32 bits, any other value the whole 128 bits (prefix length 0).
QORRti::DtInetAddr address(char const* at, unsigned int family);

// A value that does not fit its field is refused: QORRti::DtException naming the field, nothing written.
unsigned int fit8(unsigned long value, char const* field);
unsigned int fit16(unsigned long value, char const* field);
unsigned int fit32(unsigned long value, char const* field);
unsigned int fitSigned32(long value, char const* field);  // two's complement of an s32 field
// A running count too large for its field is sent as the field's largest value (a negative one as 0), with a
// warning naming the field (issue 35): refused, the whole report would be lost; cut, the count would read small.
unsigned int saturate16(unsigned long value, char const* field);
unsigned int saturate32(long value, char const* field);

// Bytes of the message before its trailer (alignment gap included): where the body must end.
long bodyEnd(DtAssistantMsg const& msg);

// Makes the region at start oldBytes long into newBytes long: inserts zero bytes at its end or deletes its
// last bytes, so everything behind it (later regions, gap, trailer) moves along.
void resizeRegion(DtAssistantMsg& msg, long start, long oldBytes, long newBytes);

// A text tail of size bytes (its NUL counted): empty below 2, else the text up to its first NUL, never read
// beyond size.
QORRti::DtString text(char const* at, unsigned long size);

// Texts back to back, each NUL-terminated, in size bytes: up to count of them; a last text without its NUL
// ends at size.
void texts(char const* at, unsigned long size, unsigned long count, std::vector<QORRti::DtString>& out);
// Bytes that texts() of these values needs: the sum of length + 1.
unsigned long textsBytes(std::vector<QORRti::DtString> const& values);
void writeTexts(char* at, std::vector<QORRti::DtString> const& values);

// Pieces of a text of values each followed by ";": from a cursor to the next ";" (the cursor moves past it);
// false when no ";" lies before the end, the cursor then staying.
bool nextPiece(char const*& cursor, char const* end, QORRti::DtString& piece);
// A value as one piece of such a text. A value holding a ";" would give every later federate another's value;
// it goes as the empty piece instead.
QORRti::DtString asPiece(QORRti::DtString const& value);
// The end of the NUL-terminated text at at, or at + size when no NUL lies within size bytes.
char const* textEnd(char const* at, unsigned long size);

}  // namespace DtAssistantStateWire

// A connection as the state messages carry it: three addresses, the ports, the dorazad flag and the host name.
// Filled from, and handed back to, any connection record with the accessors of the runtime's connection
// description (tcpAddress(), setTcpAddress(...), ...).
struct DtAssistantConnectionValues {
  QORRti::DtInetAddr tcpAddress;
  QORRti::DtInetAddr udpAddress;
  QORRti::DtInetAddr udpInterfaceAddr;
  int tcpPort = 0;
  int udpPort = 0;
  int forwarderPort = 0;
  bool useDorazad = false;
  QORRti::DtString hostName;

  template <class Conn>
  static DtAssistantConnectionValues of(Conn const& c) {
    DtAssistantConnectionValues v;
    v.tcpAddress = c.tcpAddress();
    v.udpAddress = c.udpAddress();
    v.udpInterfaceAddr = c.udpInterfaceAddr();
    v.tcpPort = c.tcpPort();
    v.udpPort = c.udpPort();
    v.forwarderPort = c.forwarderPort();
    v.useDorazad = c.useDorazad();
    v.hostName = c.hostName();
    return v;
  }
  // The name by which a connection with these values is shown: with a dorazad host (and its address), TCP
  // port, UDP address [interface], UDP port and forwarder port; without, UDP address [interface] and port.
  QORRti::DtString defaultName() const;
};

// The members of the message pattern for a hand-written class of fixed part Class::theFixedSize: new message,
// message over received bytes, clone, the factory's creators, the kind and the callback registration.
#define DT_ASSISTANT_STATE_HAND_MSG(Class, kind)                                                                  \
 public:                                                                                                          \
  explicit Class(QORRti::DtBufferPlaceHolder* holder = nullptr) { initAssistantMsg(theFixedSize, kind, holder); } \
  Class(DtNetAssistantMsgHeader const* received, QORRti::DtBufferPlaceHolder* holder) {                           \
    initAssistantMsg(received, holder);                                                                           \
  }                                                                                                               \
  DtAssistantMsg* clone(bool copyBytes) const override {                                                          \
    return copyBytes ? new Class(netHeader(), nullptr)                                                            \
                     : new Class(static_cast<QORRti::DtBufferPlaceHolder*>(nullptr));                             \
  }                                                                                                               \
  static DtAssistantMsg* create(QORRti::DtBufferPlaceHolder* holder) { return new Class(holder); }                \
  static DtAssistantMsg* create(DtNetAssistantMsgHeader const* header, QORRti::DtBufferPlaceHolder* holder) {     \
    return new Class(header, holder);                                                                             \
  }                                                                                                               \
  DtAssistantMsgKind internalMsgKind() const override { return kind; }                                            \
  template <class Handler, class = DtAssistantIfReceives<Handler, kind>>                                          \
  static void addCallback(Handler* h, void (*fn)(Class const&, void*), void* data) {                              \
    DtAssistantAddCallback(h, kind, fn, data);                                                                    \
  }                                                                                                               \
  template <class Handler, class = DtAssistantIfReceives<Handler, kind>>                                          \
  static void removeCallback(Handler* h, void (*fn)(Class const&, void*), void* data) {                           \
    DtAssistantRemoveCallback(h, kind, fn, data);                                                                 \
  }
