/*
 * Reads and writes a message that holds a table of federates as parallel arrays: handles,
 * regulating flags and constrained flags. Three texts follow with the LBTS, lookahead and time
 * values, one piece closed by ';' per federate in the same order, and the federation name comes
 * after them. Positions follow from the counts and sizes in the 28-byte fixed part, so a writer
 * resizes a region while the old size is still stored and then updates it. Readers call fits()
 * before they touch anything variable.
 */
#include <QOR/assistant/assistantTimeStateMsg.h>
#include <QOR/qzutil/qzPrintUtil.h>

#include <cstring>

namespace W = DtAssistantStateWire;

namespace {

// Gives 0 for a message without a buffer or shorter than its fixed part.
unsigned int fieldU16(DtAssistantTimeStateMsg const& m, int offset) {
  return m.netHeader() && m.length() >= DtAssistantTimeStateMsg::theFixedSize
             ? W::u16(reinterpret_cast<char const*>(m.netHeader()) + offset)
             : 0;
}

// A count or size written alone that its 16 bits cannot hold is refused (DtException naming the field), not cut
// to another count (issue 35).
void setFieldU16(DtAssistantTimeStateMsg& m, int offset, unsigned int v, char const* what) {
  // Comes before the buffer check, so a value too wide throws even for a message that cannot be
  // written.
  v = W::fit16(v, what);
  if (m.netHeader() && m.length() >= DtAssistantTimeStateMsg::theFixedSize)
    W::setU16(reinterpret_cast<char*>(m.netHeader()) + offset, v);
}

}  // namespace

unsigned int DtAssistantTimeStateMsg::numFederates() const { return fieldU16(*this, 20); }
void DtAssistantTimeStateMsg::setNumFederates(unsigned int n) { setFieldU16(*this, 20, n, "NumFederates"); }
unsigned int DtAssistantTimeStateMsg::lbtsStringsSize() const { return fieldU16(*this, 22); }
void DtAssistantTimeStateMsg::setLbtsStringsSize(unsigned int n) { setFieldU16(*this, 22, n, "LbtsStringsSize"); }
unsigned int DtAssistantTimeStateMsg::lookAheadStringsSize() const { return fieldU16(*this, 24); }
void DtAssistantTimeStateMsg::setLookAheadStringsSize(unsigned int n) {
  setFieldU16(*this, 24, n, "LookAheadStringsSize");
}
unsigned int DtAssistantTimeStateMsg::timeStringsSize() const { return fieldU16(*this, 26); }
void DtAssistantTimeStateMsg::setTimeStringsSize(unsigned int n) { setFieldU16(*this, 26, n, "TimeStringsSize"); }

// Four bytes wide, unlike the counts and sizes at offsets 20 to 26.
unsigned int DtAssistantTimeStateMsg::federationNameSize() const {
  return bytes() && length() >= theFixedSize ? W::u32(bytes() + 16) : 0;
}

void DtAssistantTimeStateMsg::setFederationNameSize(unsigned int n) {
  if (bytes() && length() >= theFixedSize) W::setU32(bytes() + 16, n);
}

// The name is the last piece, so checking its end covers the federate arrays and the three texts
// as well.
bool DtAssistantTimeStateMsg::fits() const {
  return bytes() && W::bodyEnd(*this) >= theFixedSize &&
         nameAt() + static_cast<long>(federationNameSize()) <= W::bodyEnd(*this);
}

QORRti::DtString DtAssistantTimeStateMsg::federationName() const {
  return fits() ? W::text(federationNamePtr(), federationNameSize()) : QORRti::DtString();
}

void DtAssistantTimeStateMsg::setFederationName(QORRti::DtString const& name) {
  // The one 32-bit size of this message.
  unsigned int newSize = W::fit32(static_cast<unsigned long>(name.length()) + 1, "FederationNameSize");
  W::resizeRegion(*this, nameAt(), federationNameSize(), newSize);
  setFederationNameSize(newSize);
  // The size includes the NUL, which is copied along with the characters.
  if (newSize > 1) std::memcpy(federationNamePtr(), name.c_str(), newSize);
}

// Replaces the whole table but leaves the federation name, which moves as the regions before it
// change size. The vector's order is kept and duplicate handles are stored as given.
void DtAssistantTimeStateMsg::setFederateTimeValues(std::vector<DtAssistantFederateTimeValues> const& federates) {
  QORRti::DtString texts[3];
  for (auto const& f : federates) {
    if (f.handle < 0) throw QORRti::DtException("Negative federate handle in an assistant time state message");
    // Pieces "1.5" and "2" make the text "1.5;2;", stored with size 7 including its NUL.
    texts[0] += W::asPiece(f.lbts) + ";";
    texts[1] += W::asPiece(f.lookAhead) + ";";
    texts[2] += W::asPiece(f.time) + ";";
  }
  unsigned int n = W::fit16(federates.size(), "NumFederates");
  // Called only for the exception. All checks are done before the first resize, so input that is
  // refused leaves the message as it was.
  for (auto const& t : texts) W::fit16(static_cast<unsigned long>(t.length()) + 1, "time state texts");

  // Each federate takes 6 bytes, 4 for the handle and 1 for each flag, so going from 2 to 3
  // federates turns 12 bytes into 18.
  W::resizeRegion(*this, theFixedSize, 6L * numFederates(), 6L * n);
  // Set before the array pointers are used, since the flag arrays start after the handles: with 3
  // federates, at 28 + 12 = 40.
  setNumFederates(n);
  for (unsigned int i = 0; i < n; ++i) {
    W::setU32(federateHdlsPtr() + 4 * i, static_cast<unsigned int>(federates[i].handle));
    W::setU8(regulatingPtr() + i, federates[i].regulating ? 1 : 0);
    W::setU8(constrainedPtr() + i, federates[i].constrained ? 1 : 0);
  }
  // LBTS, lookahead and time texts in turn, each resized at its own end.
  long start = lbtsAt();
  // start advances by the new size, because the next text has already moved there. With 3
  // federates and new sizes 7 and 5 the texts begin at 46, 53 and 58.
  for (int k = 0; k < 3; ++k) {
    unsigned int oldSize = k == 0 ? lbtsStringsSize() : k == 1 ? lookAheadStringsSize() : timeStringsSize();
    unsigned int newSize = static_cast<unsigned int>(texts[k].length()) + 1;
    W::resizeRegion(*this, start, oldSize, newSize);
    if (k == 0) setLbtsStringsSize(newSize);
    if (k == 1) setLookAheadStringsSize(newSize);
    if (k == 2) setTimeStringsSize(newSize);
    std::memcpy(bytes() + start, texts[k].c_str(), newSize);
    start += newSize;
  }
}

// Appends to the vector and leaves it unchanged when the message does not fit.
void DtAssistantTimeStateMsg::federateTimeValues(std::vector<DtAssistantFederateTimeValues>& out) const {
  if (!fits()) return;
  // Each text has a cursor of its own, and all three advance one piece per federate, which keeps
  // the values matched to the handles.
  char const* cursor[3] = {lbtsStringsPtr(), lookAheadStringsPtr(), timeStringsPtr()};
  char const* end[3] = {cursor[0] + lbtsStringsSize(), cursor[1] + lookAheadStringsSize(),
                        cursor[2] + timeStringsSize()};
  // Each end comes from that text's own size, so a text with too few pieces does not run on into
  // the next one.
  for (int k = 0; k < 3; ++k) end[k] = W::textEnd(cursor[k], static_cast<unsigned long>(end[k] - cursor[k]));
  for (unsigned int i = 0; i < numFederates(); ++i) {
    DtAssistantFederateTimeValues t;
    t.handle = static_cast<int>(W::u32(federateHdlsPtr() + 4 * i));
    t.regulating = W::u8(regulatingPtr() + i) != 0;
    t.constrained = W::u8(constrainedPtr() + i) != 0;
    QORRti::DtString* piece[3] = {&t.lbts, &t.lookAhead, &t.time};
    // A text that has run out of pieces gives an empty string for the remaining federates.
    for (int k = 0; k < 3; ++k)
      if (!W::nextPiece(cursor[k], end[k], *piece[k])) *piece[k] = QORRti::DtString();
    out.push_back(t);
  }
}

bool DtAssistantTimeStateMsg::wellFormed(QORRti::DtString& why) const {
  if (!DtAssistantMsg::wellFormed(why)) return false;
  if (W::bodyEnd(*this) < theFixedSize) {
    why = "AssistantTimeStateMsg: fewer bytes than its fixed size 28";
    return false;
  }
  if (!fits()) {
    why = QORRti::DtString("AssistantTimeStateMsg: ") + QORRti::DtString(static_cast<int>(numFederates())) +
          " federates and their texts run past the end of the message body";
    return false;
  }
  return true;
}

void DtAssistantTimeStateMsg::printData() const {
  QORRti::DtDumpString("Federation Name:", federationName());
  std::vector<DtAssistantFederateTimeValues> v;
  // Adds nothing for a message that does not fit, so only the federation name line is printed
  // then.
  federateTimeValues(v);
  // As a merge into an empty map: ascending handles, a later entry of the same handle winning.
  std::map<int, DtAssistantFederateTimeValues> byHandle;
  for (auto const& t : v) byHandle[t.handle] = t;
  for (auto const& e : byHandle) {
    DtAssistantFederateTimeValues const& t = e.second;
    QORRti::DtDumpInteger("Federate Handle:", t.handle);
    QORRti::DtDumpBoolean("  Is Regulating:", t.regulating, 0);
    QORRti::DtDumpBoolean("  Is Constrained:", t.constrained, 0);
    QORRti::DtDumpString("  LBTS:", t.lbts);
    QORRti::DtDumpString("  Look Ahead:", t.lookAhead);
    QORRti::DtDumpString("  Time:", t.time);
  }
}
