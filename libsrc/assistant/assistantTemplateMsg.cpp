/*
 * Builds messages out of a chain of parameters, each linked to the one before it, with the header
 * at the front. Offsets come from that chain, so the order in which parameters are added is their
 * order in the message, and a change to one count shifts what follows. Parameters read and write
 * directly in the message buffer and check their range against the body's limit first. The message
 * does the resizing: it moves the bytes of the counted arrays and only then stores the new count.
 */
#include <QOR/assistant/assistantTemplateMsg.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <cstring>

// The body ends where the trailer starts: length 100 with a trailer of 16 gives 84. Without a
// buffer, or with a trailer longer than the message, the limit is 0.
unsigned long DtNetAssistantMsgHeaderParam::limitOffset() const {
  if (!myMsg->netRep()) return 0;
  unsigned long length = static_cast<unsigned long>(myMsg->length());
  unsigned long trailer = myMsg->trailerSize();
  return trailer <= length ? length - trailer : 0;
}

// Yields a default value when the 16 bytes do not lie inside the body; setParam() then writes
// nothing.
QORRti::DtU128 DtAssistantU128Param::param() const {
  if (!inside(beginOffset(), 16)) return QORRti::DtU128();
  QORRti::DtNetU128 wire;
  std::memcpy(&wire, beginPtr(), 16);
  return static_cast<QORRti::DtU128>(wire);
}

void DtAssistantU128Param::setParam(QORRti::DtU128 const& value) {
  if (!inside(beginOffset(), 16)) return;
  QORRti::DtNetU128 wire;
  wire = value;
  std::memcpy(beginPtr(), &wire, 16);
}

void DtAssistantU128Param::print() const {
  QORRti::DtVerbose << name() << ": ";
  QORRti::DtU128 v = param();
  char text[64];
  std::snprintf(text, sizeof text, "0x%lx%lx", v.myHigh, v.myLow);
  QORRti::DtVerbose << text << '\n';
}

void DtAssistantAddrParam::setParamRef(QORRti::DtInetAddr const& addr) {
  setParam(addr.toU128());
  // The family travels in a parameter of its own and must change with the address, since address()
  // relies on it to interpret the 128 bits.
  if (myFamily) myFamily->setParam(static_cast<unsigned int>(addr.family()));
}

QORRti::DtInetAddr DtAssistantAddrParam::address() const {
  // Without a family parameter the address is taken as IPv4; with one, any value other than 4
  // gives IPv6.
  unsigned int family = myFamily ? myFamily->param() : 4;
  return QORRti::DtInetAddr(param(),
                            family == 4 ? QORRti::DtInetUtils::DtInetAddrIPv4 : QORRti::DtInetUtils::DtInetAddrIPv6, 0);
}

void DtAssistantAddrParam::print() const {
  QORRti::DtVerbose << name() << ": " << address().toDtString(false).c_str() << '\n';
}

// The stored count may claim more than the body holds, so the smaller number wins: a count of 20
// with 12 bytes left gives 12.
unsigned int DtAssistantCharArrayParam::available() const {
  unsigned long begin = beginOffset(), limit = limitOffset();
  unsigned long room = begin < limit ? limit - begin : 0;
  return numItems() < room ? numItems() : static_cast<unsigned int>(room);
}

// Refuses, with nothing written, a text that does not fit both the present count and the body. The
// NUL is counted once: "abc" with n 3 needs 4 bytes, and so does the same text passed with its NUL
// and n 4. With n 0 the text pointer is not read and a single NUL is stored.
bool DtAssistantCharArrayParam::setParams(char const* text, unsigned int n) {
  bool hasNul = n > 0 && text[n - 1] == '\0';
  unsigned long need = n + (hasNul ? 0 : 1);
  if (need > numItems() || !inside(beginOffset(), need)) return false;
  char* p = beginPtr();
  if (n) std::memcpy(p, text, n);
  if (!hasNul) p[n] = '\0';
  return true;
}

bool DtAssistantCharArrayParam::getParams(QORRti::DtString& text) const {
  unsigned int n = available();
  text = n ? QORRti::DtString(beginPtr(), static_cast<int>(n)) : QORRti::DtString();
  return true;
}

// The caller's buffer must have room for available() bytes; no NUL is added to them.
unsigned int DtAssistantCharArrayParam::getParams(char* out) const {
  unsigned int n = available();
  if (n) std::memcpy(out, beginPtr(), n);
  return n;
}

// Splits the array at its NULs and appends to the vector. The 5 bytes "ab", NUL, "c", NUL give
// "ab" from offset 0 and "c" from offset 3. Two NULs in a row give an empty name, and a last name
// without a NUL ends with the array.
void DtAssistantCharArrayParam::getNames(std::vector<QORRti::DtString>& names) const {
  unsigned int n = available();
  char const* p = n ? beginPtr() : nullptr;
  unsigned int at = 0;
  while (at < n) {
    void const* nul = std::memchr(p + at, '\0', n - at);
    unsigned int len = nul ? static_cast<unsigned int>(static_cast<char const*>(nul) - (p + at)) : n - at;
    names.emplace_back(p + at, static_cast<int>(len));
    at += len + 1;
  }
}

void DtAssistantCharArrayParam::print() const {
  QORRti::DtString text;
  getParams(text);
  QORRti::DtVerbose << name() << ": " << text.c_str() << '\n';
}

DtAssistantTemplateMsg::DtAssistantTemplateMsg(DtAssistantMsgKind kind)
    : myHeader(new DtNetAssistantMsgHeaderParam(this)), myKind(kind), myMinSize(DtAssistantHeaderSize) {
  myHeader->setOctetBoundary(0);
  myParams.reserve(15);
}

DtAssistantTemplateMsg::~DtAssistantTemplateMsg() = default;

// Takes ownership of the parameter and returns its index. The predecessor is looked up before the
// parameter is stored, as back() would otherwise be the parameter itself; the first one follows
// the header, which is not in myParams.
int DtAssistantTemplateMsg::addParameter(DtRtiBaseMsgParam* param) {
  DtRtiBaseMsgParam* last = myParams.empty() ? static_cast<DtRtiBaseMsgParam*>(myHeader.get()) : myParams.back().get();
  param->setPrevParam(last);
  myParams.emplace_back(param);
  myMinSize += static_cast<int>(param->minSize());
  return static_cast<int>(myParams.size()) - 1;
}

void DtAssistantTemplateMsg::printData() const {
  for (auto const& p : myParams) p->print();
}

bool DtAssistantTemplateMsg::wellFormed(QORRti::DtString& why) const {
  if (!DtAssistantMsg::wellFormed(why)) return false;
  unsigned long limit = myHeader->limitOffset();
  for (auto const& p : myParams) {
    if (p->endOffset() > limit) {
      why = QORRti::DtString("parameter ") + p->name() + " runs past the end of the message body";
      return false;
    }
  }
  return true;
}

// Works at the end of the range, so the bytes kept stay in place: at offset 30, going from 8 to 12
// inserts 4 bytes at 38, and from 8 to 4 deletes 4 at 34.
void DtAssistantTemplateMsg::resizeRange(unsigned long offset, unsigned long oldBytes, unsigned long newBytes) {
  if (newBytes > oldBytes) insertBytes(static_cast<int>(offset + oldBytes), static_cast<int>(newBytes - oldBytes));
  if (newBytes < oldBytes) deleteBytes(static_cast<int>(offset + newBytes), static_cast<int>(oldBytes - newBytes));
}

void DtAssistantTemplateMsg::reserve(DtAssistantCountParam& count, unsigned int n) {
  // Acts only while the count is 0, when the arrays are still empty and their room can be inserted
  // in one piece.
  if (!count.hasArrays() || count.param() != 0 || n == 0) return;
  // A count above 16 bits is refused, not cut (issue 35): the arrays would hold more than the count says.
  if (n > 0xFFFF) throw QORRti::DtException("Element count too large for an assistant message (at most 65535)");
  insertBytes(static_cast<int>(count.firstArray()->beginOffset()), static_cast<int>(count.bytesNeeded(n)));
  count.setParam(static_cast<unsigned short>(n));
}

void DtAssistantTemplateMsg::resizeCount(DtAssistantCountParam& count, unsigned long n) {
  if (n > 0xFFFF) throw QORRti::DtException("Element count too large for an assistant message (at most 65535)");
  unsigned long old = count.param();
  if (n == old) return;
  // Every parameter counted by it, from the last one back, so the earlier offsets stay valid while bytes move.
  for (auto p = myParams.rbegin(); p != myParams.rend(); ++p) {
    DtRtiBaseMsgParam* param = p->get();
    // A parameter is counted if it is registered with the count or is a character array that names
    // it as its own count.
    bool counted = std::find(count.registered().begin(), count.registered().end(), param) != count.registered().end();
    auto* text = dynamic_cast<DtAssistantCharArrayParam*>(param);
    if (text && text->countParam() == &count) counted = true;
    if (!counted) continue;
    // For a count going from 2 to 3, with 4-byte elements at 30 and 1-byte elements at 38, the
    // second array gains a byte at 40, then the first gains 4 bytes at 38.
    resizeRange(param->beginOffset(), old * param->elementSize(), n * param->elementSize());
  }
  // Stored last, because the offsets used in the loop depend on the old count.
  count.setParam(static_cast<unsigned short>(n));
}

// Unless resize is 1 the count stays as it is, and a text too long for it makes the result false.
bool DtAssistantTemplateMsg::setText(DtAssistantCharArrayParam& array, QORRti::DtString const& text, int resize) {
  if (resize == 1) resizeCount(*array.countParam(), static_cast<unsigned long>(text.length()) + 1);
  return array.setParams(text);
}

void DtAssistantTemplateMsg::setNames(DtAssistantCharArrayParam& array, std::vector<QORRti::DtString> const& names) {
  std::string all;
  // Each name brings its NUL, the separator that getNames() splits at: "ab" and "c" make 5 bytes.
  // An empty list sets the count to 0.
  for (auto const& n : names) all.append(n.c_str(), static_cast<std::size_t>(n.length()) + 1);
  resizeCount(*array.countParam(), all.size());
  if (!all.empty()) std::memcpy(array.beginPtr(), all.data(), all.size());
}
