/*
 * Reads and writes a federation's state report: a fixed part, then a block of per-federate arrays,
 * then nine texts packed end to end. The federate count places the arrays and the text sizes place
 * the texts, so pointers into the body are worked out afresh from those fields. Setters resize a
 * region first, update its count or size next, and copy the data last. Six of the texts hold one
 * semicolon-ended piece per federate, in the same order as the arrays.
 */
#include <QOR/assistant/assistantFederationStateMsg.h>
#include <QOR/qzutil/qzPrintUtil.h>

#include <cstring>

namespace W = DtAssistantStateWire;

namespace {

// The fixed part is 114 bytes. A federate adds 46: a 16-byte address, four 4-byte values, three
// 2-byte values and eight single bytes.
constexpr long theFixed = 114;
constexpr long thePerFederate = 46;

// Indexed by Text, this gives the field that holds that text's size. Its order must match the
// order of the texts in the body, since textOffset adds the sizes up through it.
constexpr int theTextField[] = {
    DtAssistantFederationStateMsg::FederationNameSize, DtAssistantFederationStateMsg::FedFileNameSize,
    DtAssistantFederationStateMsg::FomModulesSize,     DtAssistantFederationStateMsg::FederateTypesSize,
    DtAssistantFederationStateMsg::FederateNamesSize,  DtAssistantFederationStateMsg::FederateHostNamesSize,
    DtAssistantFederationStateMsg::LbtsStringsSize,    DtAssistantFederationStateMsg::LookAheadStringsSize,
    DtAssistantFederationStateMsg::TimeStringsSize};

// Where each array starts in the block, in multiples of the federate count, and its element width.
constexpr int theArrayAt[] = {0, 16, 20, 24, 28, 32, 34, 36, 38, 39, 40, 41, 42, 43, 44, 45};

}  // namespace

unsigned int DtAssistantFederationStateMsg::textSize(Text t) const {
  return static_cast<unsigned int>(fieldValue(theTextField[t]));
}

// A size its 16 bits cannot hold is refused (DtException naming the field), not cut to another size (issue 35).
void DtAssistantFederationStateMsg::setTextSize(Text t, unsigned int n) { setFieldValue(theTextField[t], n); }

long DtAssistantFederationStateMsg::textOffset(Text t) const {
  // Passing NumTexts as t adds up all the sizes and so gives the end of the last text.
  long at = textsStart();
  for (int i = 0; i < t; ++i) at += textSize(static_cast<Text>(i));
  return at;
}

char const* DtAssistantFederationStateMsg::textPtr(Text t) const { return bytes() ? bytes() + textOffset(t) : nullptr; }

char const* DtAssistantFederationStateMsg::arrayPtr(Array a) const {
  // The start of an array depends on the current federate count, so a pointer taken before the
  // count changes is no longer right afterwards.
  return bytes() ? bytes() + theFixed + static_cast<long>(theArrayAt[a]) * numFederates() : nullptr;
}

bool DtAssistantFederationStateMsg::fits() const {
  // The body must hold the whole fixed part before the count and sizes stored there are used to
  // find the end of the texts.
  return bytes() && W::bodyEnd(*this) >= theFixed && textOffset(NumTexts) <= W::bodyEnd(*this);
}

QORRti::DtString DtAssistantFederationStateMsg::text(Text t) const {
  return fits() ? W::text(textPtr(t), textSize(t)) : QORRti::DtString();
}

void DtAssistantFederationStateMsg::setText(Text t, QORRti::DtString const& value) {
  unsigned int newSize =
      W::fit16(static_cast<unsigned long>(value.length()) + 1, layout().fields[theTextField[t]].name);
  // The old size is needed here, so the size field is updated afterwards. The write position is
  // then asked for again, since the resize may have changed the buffer.
  W::resizeRegion(*this, textOffset(t), textSize(t), newSize);
  setTextSize(t, newSize);
  if (newSize > 1) std::memcpy(textPtr(t), value.c_str(), newSize);
}

void DtAssistantFederationStateMsg::setFomModules(std::list<QORRti::DtString> const& modules) {
  QORRti::DtString joined;
  bool first = true;
  for (auto const& m : modules) {
    // The separator goes between names, with none at the end: "a" and "b" give "a;b". The federate
    // texts differ in that each of their pieces ends with one.
    if (!first) joined += ";";
    joined += m;
    first = false;
  }
  setText(FomModulesText, joined);
}

void DtAssistantFederationStateMsg::getFomModules(std::list<QORRti::DtString>& modules) const {
  // A size of 0 empties the caller's list. Otherwise names are added to what the list already
  // holds, and a body that does not fit leaves it untouched.
  unsigned int size = textSize(FomModulesText);
  if (size == 0) {
    modules.clear();
    return;
  }
  if (!fits()) return;
  char const* at = textPtr(FomModulesText);
  char const* end = at + size;
  while (at < end) {
    char const* nul = W::textEnd(at, static_cast<unsigned long>(end - at));
    auto const* semi = static_cast<char const*>(std::memchr(at, ';', static_cast<std::size_t>(nul - at)));
    char const* cut = semi ? semi : nul;
    // Empty pieces are skipped, so "a;;b" gives "a" and "b".
    if (cut > at) modules.emplace_back(at, static_cast<int>(cut - at));
    at = cut + 1;
  }
}

void DtAssistantFederationStateMsg::setFederateStateValues(
    std::vector<DtAssistantFederateStateValues> const& federates) {
  // Everything is checked before the first byte changes.
  unsigned int n = W::fit16(federates.size(), "NumFederates");
  // One text per kind of value, in the order of the body's texts from FederateTypesText on. Two
  // federates named A and B give "A;B;", stored as 5 bytes with the NUL.
  QORRti::DtString texts[6];
  for (auto const& f : federates) {
    // Refused rather than cut to their fields (issue 35).
    W::fit32(f.connId, "federate connection id");
    // A negative version is passed as 256, the first value that 8 bits cannot hold, so it is
    // refused like one that is too large.
    W::fit8(static_cast<unsigned long>(f.hlaVersion < 0 ? 256 : f.hlaVersion), "federate HLA version");
    // A value holding a ";" goes as an empty piece, which leaves the receiver's value; the federate's own report
    // (kind 22) carries its type, name and host name whole.
    texts[0] += W::asPiece(f.federateType) + ";";
    texts[1] += W::asPiece(f.federateName) + ";";
    texts[2] += W::asPiece(f.federateHostName) + ";";
    texts[3] += W::asPiece(f.lbts) + ";";
    texts[4] += W::asPiece(f.lookAhead) + ";";
    texts[5] += W::asPiece(f.time) + ";";
  }
  for (int k = 0; k < 6; ++k)
    W::fit16(static_cast<unsigned long>(texts[k].length()) + 1,
             layout().fields[theTextField[FederateTypesText + k]].name);

  // The old block length comes from the count still in the message, so the count is set after the
  // resize. It must be set before the loop, as arrayPtr places the arrays by it. Going from 2
  // federates to 3 grows the block from 92 to 138 bytes.
  W::resizeRegion(*this, theFixed, thePerFederate * numFederates(), thePerFederate * n);
  setNumFederates(n);
  // One family is sent for the whole list, taken from the first federate; federateStateValues
  // decodes all the host addresses with a single family. An empty list leaves the field alone.
  if (n > 0) setFieldValue(Family, static_cast<unsigned int>(federates.front().hostAddr.family()));
  for (unsigned int i = 0; i < n; ++i) {
    auto const& f = federates[i];
    W::setU128(arrayPtr(HostAddrs) + 16 * i, f.hostAddr.toU128());
    // The web server address and port are sent as zero and still written, because a new count
    // shifts the arrays and leaves old bytes of other arrays in their place.
    W::setU32(arrayPtr(WebServerAddrs) + 4 * i, 0);
    W::setU32(arrayPtr(ConnIds) + 4 * i, static_cast<unsigned int>(f.connId));
    W::setU32(arrayPtr(Hdls) + 4 * i, static_cast<unsigned int>(f.handle));
    W::setU32(arrayPtr(AstntCompIds) + 4 * i, static_cast<unsigned int>(f.compId));
    W::setU16(arrayPtr(WebServerPorts) + 2 * i, 0);
    // Running counts: sent as 65535 with a warning, as a refusal would lose the whole report (issue 35).
    W::setU16(arrayPtr(NumInitiatedTests) + 2 * i, W::saturate16(f.numInitiatedTests, "federate initiated tests"));
    W::setU16(arrayPtr(NumTestReports) + 2 * i, W::saturate16(f.numTestReports, "federate test reports"));
    W::setU8(arrayPtr(TestEnable) + i, f.testEnabled);
    W::setU8(arrayPtr(TestInProgress) + i, f.testInProgress);
    W::setU8(arrayPtr(ContTest) + i, f.continuousTest);
    W::setU8(arrayPtr(Reconnecting) + i, f.reconnecting);
    W::setU8(arrayPtr(Disconnected) + i, f.disconnected);
    W::setU8(arrayPtr(Regulating) + i, f.regulating);
    W::setU8(arrayPtr(Constrained) + i, f.constrained);
    W::setU8(arrayPtr(HlaVersions) + i, static_cast<unsigned int>(f.hlaVersion));
  }
  // The six federate texts are resized as one region.
  long oldTotal = 0, newTotal = 0;
  for (int k = 0; k < 6; ++k) {
    // The old sizes must be added up before the loop further down replaces them.
    oldTotal += textSize(static_cast<Text>(FederateTypesText + k));
    newTotal += texts[k].length() + 1;
  }
  W::resizeRegion(*this, textOffset(FederateTypesText), oldTotal, newTotal);
  // All six sizes are set before any text is copied, because textPtr finds a text by the sizes of
  // those before it.
  for (int k = 0; k < 6; ++k) setTextSize(static_cast<Text>(FederateTypesText + k), texts[k].length() + 1);
  for (int k = 0; k < 6; ++k) {
    Text t = static_cast<Text>(FederateTypesText + k);
    std::memcpy(textPtr(t), texts[k].c_str(), textSize(t));
  }
}

void DtAssistantFederationStateMsg::federateStateValues(std::vector<DtAssistantFederateStateValues>& out) const {
  // Values are appended to the caller's vector, which is left as it was if the body does not fit.
  if (!fits()) return;
  unsigned int family = addressFamily();
  // Each of the six texts has its own cursor, which moves on by one piece per federate. That keeps
  // piece i of a text in step with element i of the arrays.
  char const* cursor[6];
  char const* end[6];
  for (int k = 0; k < 6; ++k) {
    Text t = static_cast<Text>(FederateTypesText + k);
    cursor[k] = textPtr(t);
    end[k] = W::textEnd(cursor[k], textSize(t));
  }
  for (unsigned int i = 0; i < numFederates(); ++i) {
    DtAssistantFederateStateValues s;
    s.hostAddr = W::address(arrayPtr(HostAddrs) + 16 * i, family);
    s.connId = W::u32(arrayPtr(ConnIds) + 4 * i);
    s.handle = static_cast<int>(W::u32(arrayPtr(Hdls) + 4 * i));
    s.compId = static_cast<int>(W::u32(arrayPtr(AstntCompIds) + 4 * i));
    s.numInitiatedTests = W::u16(arrayPtr(NumInitiatedTests) + 2 * i);
    s.numTestReports = W::u16(arrayPtr(NumTestReports) + 2 * i);
    s.testEnabled = W::u8(arrayPtr(TestEnable) + i) != 0;
    s.testInProgress = W::u8(arrayPtr(TestInProgress) + i) != 0;
    s.continuousTest = W::u8(arrayPtr(ContTest) + i) != 0;
    s.reconnecting = W::u8(arrayPtr(Reconnecting) + i) != 0;
    s.disconnected = W::u8(arrayPtr(Disconnected) + i) != 0;
    s.regulating = W::u8(arrayPtr(Regulating) + i) != 0;
    s.constrained = W::u8(arrayPtr(Constrained) + i) != 0;
    s.hlaVersion = W::u8(arrayPtr(HlaVersions) + i);
    QORRti::DtString* piece[6] = {&s.federateType, &s.federateName, &s.federateHostName,
                                  &s.lbts,         &s.lookAhead,    &s.time};
    // All six cursors must advance for every federate, even where a piece is empty, or later
    // federates would get their neighbour's texts.
    for (int k = 0; k < 6; ++k) W::nextPiece(cursor[k], end[k], *piece[k]);
    out.push_back(s);
  }
}

void DtAssistantFederationStateMsg::connectionValues(DtAssistantConnectionValues& out) const {
  out.tcpAddress = addressField(TcpAddr);
  out.udpAddress = addressField(UdpAddr);
  out.udpInterfaceAddr = addressField(UdpIf);
  out.udpPort = static_cast<int>(fieldValue(UdpPort));
  out.tcpPort = static_cast<int>(fieldValue(TcpPort));
  out.forwarderPort = static_cast<int>(fieldValue(FwdPort));
  out.useDorazad = fieldValue(UseDorazad) != 0;
  // The host name is taken from the message's source host; setConnectionValues writes no field for
  // it.
  out.hostName = sourceHost();
}

void DtAssistantFederationStateMsg::setConnectionValues(DtAssistantConnectionValues const& c) {
  // A port that does not fit its field is refused, not cut: the receiver files the report under the connection it
  // names, and a cut port could file it under another dorazad's.
  unsigned int udpPort = W::fit16(static_cast<unsigned long>(c.udpPort), "UdpPort");
  // Both ports are checked before any field is written. A negative port turns into a huge unsigned
  // value and is refused too.
  unsigned int tcpPort = W::fit16(static_cast<unsigned long>(c.tcpPort), "TcpPort");
  setAddressField(UdpIf, c.udpInterfaceAddr);
  setAddressField(UdpAddr, c.udpAddress);
  setAddressField(TcpAddr, c.tcpAddress);
  // An "any" TCP address does not tell which family is in use, so the UDP address supplies it.
  // Coming after the address fields, this value is the one that stands.
  if (c.tcpAddress.isAnyAddr()) setFieldValue(Family, static_cast<unsigned int>(c.udpAddress.family()));
  setFieldValue(UdpPort, udpPort);
  setFieldValue(TcpPort, tcpPort);
  setFieldValue(FwdPort, static_cast<unsigned int>(c.forwarderPort));
  setFieldValue(UseDorazad, c.useDorazad ? 1 : 0);
}

bool DtAssistantFederationStateMsg::wellFormed(QORRti::DtString& why) const {
  if (!DtAssistantTableMsg::wellFormed(why)) return false;
  // The base class check runs first; this one then compares the length implied by the count and
  // sizes with the real body.
  if (!fits()) {
    why = QORRti::DtString("AssistantFederationStateMsg: ") + QORRti::DtString(static_cast<int>(numFederates())) +
          " federates and the texts run past the end of the message body";
    return false;
  }
  return true;
}

void DtAssistantFederationStateMsg::printData() const {
  QORRti::DtDumpInteger("Federation Handle", static_cast<long>(federationHandle()));
  QORRti::DtDumpString("Federation Name", federationName());
  QORRti::DtDumpString("FED File Name", fedFileName());
  QORRti::DtDumpString("FOM Modules", text(FomModulesText));
  QORRti::DtDumpBoolean("Is Test Enabled", isTestEnabled(), 0);
  QORRti::DtDumpBoolean("Is Removal", isRemoval(), 0);
  QORRti::DtDumpBoolean("No Federations", noFederations(), 0);
  QORRti::DtDumpInteger("Number of Federates", static_cast<long>(numFederates()));
  DtAssistantConnectionValues c;
  connectionValues(c);
  QORRti::DtDumpString("Connection", c.defaultName());
}
