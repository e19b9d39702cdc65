/*
 * Packs and unpacks a report of forwarders and clients in one message body: 48 fixed bytes, then
 * binary arrays, then ten text regions. No region's position is stored; it is computed from the
 * two entry counts and the text byte counts, so changing one of these moves whatever lies behind
 * it. setAllData therefore validates its input, resizes the body, stores the counts and sizes, and
 * fills the regions last. The single setters write in place and never resize. Readers and setters
 * go through fits() first, and a reader leaves its output list empty when the body is too short.
 */
#include <QOR/assistant/assistantForwarderStateMsg.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzPrintUtil.h>

#include <algorithm>

namespace W = DtAssistantStateWire;

namespace {

// Regions start behind this many bytes; regionAt, fits and setAllData all build on it.
constexpr long theFixed = 48;
// Byte-count field of each text region.
constexpr int theTextField[] = {3, 4, 5, 7, 8, 9, 10, 11, 6, 12};
// Start of each binary region (and of the texts): multiples of the forwarder and client counts.
constexpr int theRegionN[] = {0, 32, 32, 32, 34, 34, 34, 34, 34};
// Neighbouring entries of the two tables differ by the width of one item: 32 bytes per forwarder,
// 16 and 4 per client, 2 per forwarder, then 2, 2, 1 and 1 per client. The last column, 34 and 26,
// is the binary total per forwarder and per client, which setAllData repeats as literals. The
// order must match the Region enumerators.
constexpr int theRegionC[] = {0, 0, 16, 20, 20, 22, 24, 25, 26};

// Returns false in every case, so a check can warn and fail in one return statement.
bool refuse(char const* what, long value) {
  QORRti::DtWarn("DtAssistantForwarderStateMsg: %s %ld does not fit its field; refused\n", what, value);
  return false;
}

// A port, handle, version or status cut to its field's low bits would name another forwarder, federate or
// version: refused with a warning instead (issue 35).
bool allIn(std::vector<int> const& v, long max, char const* what) {
  // Stops at the first value out of range, so one bad list gives one warning. With max 0xFFFF,
  // 65535 passes while 65536 and -1 are refused; an empty list passes.
  for (int x : v)
    if (x < 0 || x > max) return refuse(what, x);
  return true;
}

// The cast to unsigned long makes a negative status huge, so a single comparison catches both
// ends: 255 passes, 256 and any negative value are refused.
bool statusesIn8Bits(std::vector<DtAssistantMsgFederateStatus> const& v) {
  for (auto s : v)
    if (static_cast<unsigned long>(s) > 0xFFul) return refuse("client federate status", static_cast<long>(s));
  return true;
}

}  // namespace

unsigned int DtAssistantForwarderStateMsg::textSize(Text t) const {
  return static_cast<unsigned int>(fieldValue(theTextField[t]));
}

void DtAssistantForwarderStateMsg::setTextSize(Text t, unsigned int n) { setFieldValue(theTextField[t], n); }

// Relies on the enumerators up to ForwarderHostNames being the forwarder texts and the later ones
// the client texts. A new Text value has to go on the right side of that border.
unsigned int DtAssistantForwarderStateMsg::count(Text t) const {
  return t <= ForwarderHostNames ? numForwarderToForwarderConnections() : numClientConnections();
}

// With 2 forwarders and 3 clients the texts start at 48 + 34*2 + 26*3 = 194. The result is an
// offset worked out from the counts alone; whether the body reaches that far is for fits() to
// decide.
long DtAssistantForwarderStateMsg::regionAt(Region r) const {
  return theFixed + static_cast<long>(theRegionN[r]) * numForwarderToForwarderConnections() +
         static_cast<long>(theRegionC[r]) * numClientConnections();
}

// Texts lie back to back in enumerator order, so the start is the sum of the sizes before it.
// Passing NumTexts adds up all ten and gives the end of the last text, which fits() uses as the
// required body length.
long DtAssistantForwarderStateMsg::textAt(Text t) const {
  long at = regionAt(TextRegions);
  for (int i = 0; i < t; ++i) at += textSize(static_cast<Text>(i));
  return at;
}

char const* DtAssistantForwarderStateMsg::regionPtr(Region r) const {
  return bytes() ? bytes() + regionAt(r) : nullptr;
}
char const* DtAssistantForwarderStateMsg::textPtr(Text t) const { return bytes() ? bytes() + textAt(t) : nullptr; }

// The length is tested against the fixed part before the counts and sizes are used to work out the
// full extent. Once this holds, every region computed from the current counts lies inside the
// body, which is what the readers and setters below depend on.
bool DtAssistantForwarderStateMsg::fits() const {
  return bytes() && W::bodyEnd(*this) >= theFixed && textAt(NumTexts) <= W::bodyEnd(*this);
}

void DtAssistantForwarderStateMsg::texts(Text t, Strings& out) const {
  out.clear();
  if (fits()) W::texts(textPtr(t), textSize(t), count(t), out);
}

// The number of values and their total bytes must equal what the message already declares, so
// counts and text sizes have to be set beforehand. Writing a different length here would run into
// the next text or leave a gap before it.
bool DtAssistantForwarderStateMsg::setTexts(Text t, Strings const& values) {
  if (!fits() || values.size() != count(t) || W::textsBytes(values) != textSize(t)) return false;
  W::writeTexts(textPtr(t), values);
  return true;
}

// Two 16-byte addresses per forwarder, the public one first and the private one 16 bytes later.
// The entries carry no family of their own; the message's single family is applied to both.
void DtAssistantForwarderStateMsg::forwarderAddrs(AddrPairs& out) const {
  out.clear();
  if (!fits()) return;
  char const* p = regionPtr(ForwarderAddrs);
  for (unsigned int i = 0; i < numForwarderToForwarderConnections(); ++i, p += 32)
    out.emplace_back(W::address(p, addressFamily()), W::address(p + 16, addressFamily()));
}

// Unlike the port setter below, a list of the wrong length is a failure here, because an address
// is required for each forwarder.
bool DtAssistantForwarderStateMsg::setForwarderAddrs(AddrPairs const& v) {
  if (!fits() || v.size() != numForwarderToForwarderConnections()) return false;
  char* p = regionPtr(ForwarderAddrs);
  for (auto const& a : v) {
    W::setU128(p, a.first.toU128());
    W::setU128(p + 16, a.second.toU128());
    p += 32;
  }
  return true;
}

void DtAssistantForwarderStateMsg::forwarderPorts(std::vector<int>& out) const {
  out.clear();
  if (!fits()) return;
  for (unsigned int i = 0; i < numForwarderToForwarderConnections(); ++i)
    out.push_back(W::u16(regionPtr(ForwarderPorts) + 2 * i));
}

bool DtAssistantForwarderStateMsg::setForwarderPorts(std::vector<int> const& v) {
  if (!fits()) return false;
  // A list of another length is skipped and still counts as success: nothing is written.
  // setAllData can arrive here, since it does not compare the size of forwarderPorts with the
  // forwarder count.
  if (v.size() != numForwarderToForwarderConnections()) return true;
  // The whole list is checked before the first write, so a refusal leaves the region as it was.
  if (!allIn(v, 0xFFFF, "forwarder port")) return false;
  for (std::size_t i = 0; i < v.size(); ++i)
    W::setU16(regionPtr(ForwarderPorts) + 2 * i, static_cast<unsigned int>(v[i]));
  return true;
}

void DtAssistantForwarderStateMsg::clientAddrs(std::vector<QORRti::DtInetAddr>& out) const {
  out.clear();
  if (!fits()) return;
  for (unsigned int i = 0; i < numClientConnections(); ++i)
    out.push_back(W::address(regionPtr(ClientAddrs) + 16 * i, addressFamily()));
}

bool DtAssistantForwarderStateMsg::setClientAddrs(std::vector<QORRti::DtInetAddr> const& v) {
  if (!fits() || v.size() != numClientConnections()) return false;
  for (std::size_t i = 0; i < v.size(); ++i) W::setU128(regionPtr(ClientAddrs) + 16 * i, v[i].toU128());
  return true;
}

void DtAssistantForwarderStateMsg::clientFederateHandles(std::vector<int>& out) const {
  out.clear();
  if (!fits()) return;
  for (unsigned int i = 0; i < numClientConnections(); ++i)
    out.push_back(W::u16(regionPtr(ClientFederateHandles) + 2 * i));
}

// Follows the same pattern as setForwarderPorts: a wrong length writes nothing and returns true,
// while a value outside 0 to 65535 returns false before any write.
bool DtAssistantForwarderStateMsg::setClientFederateHandles(std::vector<int> const& v) {
  if (!fits()) return false;
  if (v.size() != numClientConnections()) return true;
  if (!allIn(v, 0xFFFF, "client federate handle")) return false;
  for (std::size_t i = 0; i < v.size(); ++i)
    W::setU16(regionPtr(ClientFederateHandles) + 2 * i, static_cast<unsigned int>(v[i]));
  return true;
}

void DtAssistantForwarderStateMsg::clientConnectionIds(std::vector<unsigned int>& out) const {
  out.clear();
  if (!fits()) return;
  for (unsigned int i = 0; i < numClientConnections(); ++i)
    out.push_back(W::u32(regionPtr(ClientConnectionIds) + 4 * i));
}

bool DtAssistantForwarderStateMsg::setClientConnectionIds(std::vector<unsigned int> const& v) {
  if (!fits()) return false;
  if (v.size() != numClientConnections()) return true;
  // The values are written at 4 bytes apiece, so this setter has no range check to fail.
  for (std::size_t i = 0; i < v.size(); ++i) W::setU32(regionPtr(ClientConnectionIds) + 4 * i, v[i]);
  return true;
}

void DtAssistantForwarderStateMsg::clientConnectionQueueStatus(std::vector<int>& out) const {
  out.clear();
  if (!fits()) return;
  for (unsigned int i = 0; i < numClientConnections(); ++i)
    out.push_back(W::u16(regionPtr(ClientConnectionQueueStatus) + 2 * i));
}

bool DtAssistantForwarderStateMsg::setClientConnectionQueueStatus(std::vector<int> const& v) {
  if (!fits()) return false;
  if (v.size() != numClientConnections()) return true;
  // A running level: kept at 0 or 65535 with a warning, as a refusal would lose the whole report (issue 35).
  for (std::size_t i = 0; i < v.size(); ++i) {
    // Negative levels are raised to 0 before the cast to unsigned long, which would otherwise turn
    // them into huge numbers that saturate at the top. So -5 is sent as 0 and 70000 as 65535.
    int s = v[i] < 0 ? 0 : v[i];
    if (s != v[i]) QORRti::DtWarn("DtAssistantForwarderStateMsg: queue status %d is sent as 0\n", v[i]);
    W::setU16(regionPtr(ClientConnectionQueueStatus) + 2 * i,
              W::saturate16(static_cast<unsigned long>(s), "client connection queue status"));
  }
  return true;
}

void DtAssistantForwarderStateMsg::clientHlaVersions(std::vector<DtHlaVersionId>& out) const {
  out.clear();
  if (!fits()) return;
  for (unsigned int i = 0; i < numClientConnections(); ++i) out.push_back(W::u8(regionPtr(ClientHlaVersions) + i));
}

bool DtAssistantForwarderStateMsg::setClientHlaVersions(std::vector<DtHlaVersionId> const& v) {
  if (!fits()) return false;
  if (v.size() != numClientConnections()) return true;
  // Versions have one byte apiece, so the limit is 255 rather than the 65535 used for ports and
  // handles.
  if (!allIn(v, 0xFF, "client HLA version")) return false;
  for (std::size_t i = 0; i < v.size(); ++i)
    W::setU8(regionPtr(ClientHlaVersions) + i, static_cast<unsigned int>(v[i]));
  return true;
}

void DtAssistantForwarderStateMsg::clientFederateStatus(std::vector<DtAssistantMsgFederateStatus>& out) const {
  out.clear();
  if (!fits()) return;
  for (unsigned int i = 0; i < numClientConnections(); ++i)
    out.push_back(static_cast<DtAssistantMsgFederateStatus>(W::u8(regionPtr(ClientFederateStatus) + i)));
}

bool DtAssistantForwarderStateMsg::setClientFederateStatus(std::vector<DtAssistantMsgFederateStatus> const& v) {
  if (!fits()) return false;
  if (v.size() != numClientConnections()) return true;
  // Runs ahead of the loop because the cast to unsigned int and the one-byte write would not
  // report a status that is too wide.
  if (!statusesIn8Bits(v)) return false;
  for (std::size_t i = 0; i < v.size(); ++i)
    W::setU8(regionPtr(ClientFederateStatus) + i, static_cast<unsigned int>(v[i]));
  return true;
}

// Replaces the whole report. Everything that can be refused is tested in the first half, while the
// message is still untouched; the second half resizes the body and writes. Keep new checks above
// the call to resizeRegion, or a refused value would leave a half-changed message.
bool DtAssistantForwarderStateMsg::setAllData(
    unsigned int numForwarders, Strings const& forwarderIds, Strings const& forwarderNames,
    Strings const& forwarderHostNames, AddrPairs const& forwarderAddrs, std::vector<int> const& forwarderPorts,
    unsigned int numExecs, unsigned int numClients, Strings const& clientNames, Strings const& clientTypes,
    Strings const& clientProcessNames, Strings const& clientPIDs, Strings const& clientCommandArgs,
    Strings const& clientHostNames, std::vector<QORRti::DtInetAddr> const& clientAddrs,
    Strings const& clientFederationNames, std::vector<int> const& clientFederateHandles,
    std::vector<unsigned int> const& clientConnectionIds, std::vector<int> const& clientConnectionQueueStatus,
    std::vector<DtHlaVersionId> const& clientHlaVersions,
    std::vector<DtAssistantMsgFederateStatus> const& clientFederateStatus) {
  std::size_t n = numForwarders, c = numClients;
  // List lengths must match the counts, because the counts are what readers use to walk the
  // regions. forwarderPorts and clientConnectionIds are not compared; their setters skip a list of
  // another length.
  if (forwarderIds.size() != n || forwarderNames.size() != n || forwarderHostNames.size() != n ||
      forwarderAddrs.size() != n)
    return false;
  if (clientNames.size() != c || clientTypes.size() != c || clientProcessNames.size() != c || clientPIDs.size() != c ||
      clientCommandArgs.size() != c || clientHostNames.size() != c || clientAddrs.size() != c ||
      clientFederationNames.size() != c || clientFederateHandles.size() != c ||
      clientConnectionQueueStatus.size() != c || clientHlaVersions.size() != c || clientFederateStatus.size() != c)
    return false;
  // The family comes from the sender's own entry, which is always first. More dorazad entries than clients
  // would have every reader list dorazad connections past the client entries.
  if (n == 0 || numExecs > c) return false;
  // front() needs at least one forwarder, which the test for n == 0 has just ensured. The message
  // stores one family, so the first address of each forwarder pair and every client address must
  // share it; a reader could not tell mixed entries apart.
  int family = forwarderAddrs.front().first.family();
  for (auto const& a : forwarderAddrs)
    if (a.first.family() != family) return false;
  for (auto const& a : clientAddrs)
    if (a.family() != family) return false;

  // Indexed by Text, like theTextField, so the entries must stay in enumerator order. The loops
  // below take both the size and the content of a text from here.
  Strings const* textValues[NumTexts] = {
      &forwarderIds,       &forwarderNames, &forwarderHostNames, &clientNames,     &clientTypes,
      &clientProcessNames, &clientPIDs,     &clientCommandArgs,  &clientHostNames, &clientFederationNames};
  // Counts and byte counts too wide for their 16 bits are refused: cut, they would misplace every region behind.
  if (n > 0xFFFF) return refuse("number of forwarders", static_cast<long>(n));
  if (c > 0xFFFF) return refuse("number of clients", static_cast<long>(c));
  unsigned long textBytes[NumTexts];
  // The binary part of the new body: 2 forwarders and 3 clients need 34*2 + 26*3 = 146 bytes, and
  // the loop adds the texts. These factors must equal the last entries of theRegionN and
  // theRegionC.
  long newBytes = 34L * static_cast<long>(n) + 26L * static_cast<long>(c);
  for (int t = 0; t < NumTexts; ++t) {
    // The sizes are kept for the second half, where they are stored in the message and where
    // setTexts compares them with the values again.
    textBytes[t] = W::textsBytes(*textValues[t]);
    if (textBytes[t] > 0xFFFF)
      return refuse(theForwarderStateFields[theTextField[t]].name, static_cast<long>(textBytes[t]));
    newBytes += static_cast<long>(textBytes[t]);
  }
  // Checked before anything changes, so a refused value leaves the message as it was (issue 35).
  if (forwarderPorts.size() == n && !allIn(forwarderPorts, 0xFFFF, "forwarder port")) return false;
  if (!allIn(clientFederateHandles, 0xFFFF, "client federate handle")) return false;
  if (!allIn(clientHlaVersions, 0xFF, "client HLA version")) return false;
  if (!statusesIn8Bits(clientFederateStatus)) return false;

  // Has to be measured before the new counts are stored, as regionAt and textSize read the current
  // ones. Afterwards the old extent could no longer be worked out.
  long oldBytes = regionAt(TextRegions) - theFixed;
  for (int t = 0; t < NumTexts; ++t) oldBytes += textSize(static_cast<Text>(t));
  // Swaps the old variable part for one of the new length, starting right behind the fixed bytes.
  // Until the counts and sizes below are stored, the body and its declared layout disagree, so no
  // region may be read or written in between.
  W::resizeRegion(*this, theFixed, oldBytes, newBytes);
  setAddressFamily(static_cast<QORRti::DtInetUtils::DtInetAddrFamily>(family));
  setNumForwarderToForwarderConnections(static_cast<unsigned int>(n));
  setNumClientConnectionsThatAreExecs(numExecs);
  setNumClientConnections(static_cast<unsigned int>(c));
  // Must be complete before any region is filled: the start of a text depends on the sizes of
  // those before it, and fits() on all of them.
  for (int t = 0; t < NumTexts; ++t) setTextSize(static_cast<Text>(t), static_cast<unsigned int>(textBytes[t]));

  // The setter stands to the left of && ok, so it runs even after an earlier one failed. The other
  // order would skip the remaining regions after the first failure.
  bool ok = true;
  for (Text t : {ForwarderIds, ForwarderNames, ForwarderHostNames}) ok = setTexts(t, *textValues[t]) && ok;
  ok = setForwarderAddrs(forwarderAddrs) && ok;
  for (Text t : {ClientNames, ClientTypes, ClientProcessNames, ClientPIDs, ClientCommandArgs, ClientHostNames})
    ok = setTexts(t, *textValues[t]) && ok;
  ok = setClientAddrs(clientAddrs) && ok;
  ok = setClientConnectionIds(clientConnectionIds) && ok;
  ok = setForwarderPorts(forwarderPorts) && ok;
  ok = setClientFederateHandles(clientFederateHandles) && ok;
  ok = setClientConnectionQueueStatus(clientConnectionQueueStatus) && ok;
  ok = setClientHlaVersions(clientHlaVersions) && ok;
  ok = setClientFederateStatus(clientFederateStatus) && ok;
  ok = setTexts(ClientFederationNames, clientFederationNames) && ok;
  return ok;
}

// The counts come from the fields even if the body is too short for them, while the lists then
// come back empty. Callers should bound their loops by the list sizes, as toString does, and not
// by the returned counts.
void DtAssistantForwarderStateMsg::getAllData(
    unsigned int& numForwarders, Strings& forwarderIds, Strings& forwarderNames, Strings& forwarderHostNames,
    AddrPairs& forwarderAddrs, std::vector<int>& forwarderPorts, unsigned int& numExecs, unsigned int& numClients,
    Strings& clientNames, Strings& clientTypes, Strings& clientProcessNames, Strings& clientPIDs,
    Strings& clientCommandArgs, Strings& clientHostNames, std::vector<QORRti::DtInetAddr>& clientAddrs,
    Strings& clientFederationNames, std::vector<int>& clientFederateHandles,
    std::vector<unsigned int>& clientConnectionIds, std::vector<int>& clientConnectionQueueStatus,
    std::vector<DtHlaVersionId>& clientHlaVersions,
    std::vector<DtAssistantMsgFederateStatus>& clientFederateStatus) const {
  numForwarders = numForwarderToForwarderConnections();
  numExecs = numClientConnectionsThatAreExecs();
  numClients = numClientConnections();
  texts(ForwarderIds, forwarderIds);
  texts(ForwarderNames, forwarderNames);
  texts(ForwarderHostNames, forwarderHostNames);
  // The parameters hide the methods of the same name, so this-> is needed here and in the similar
  // calls below.
  this->forwarderAddrs(forwarderAddrs);
  this->forwarderPorts(forwarderPorts);
  texts(ClientNames, clientNames);
  texts(ClientTypes, clientTypes);
  texts(ClientProcessNames, clientProcessNames);
  texts(ClientPIDs, clientPIDs);
  texts(ClientCommandArgs, clientCommandArgs);
  texts(ClientHostNames, clientHostNames);
  this->clientAddrs(clientAddrs);
  texts(ClientFederationNames, clientFederationNames);
  this->clientFederateHandles(clientFederateHandles);
  this->clientConnectionIds(clientConnectionIds);
  this->clientConnectionQueueStatus(clientConnectionQueueStatus);
  this->clientHlaVersions(clientHlaVersions);
  this->clientFederateStatus(clientFederateStatus);
}

QORRti::DtString DtAssistantForwarderStateMsg::toString() const {
  QORRti::DtString out;
  unsigned int n = 0, e = 0, c = 0;
  Strings ids, names, hosts, cNames, cTypes, cProc, cPids, cArgs, cHosts, cFeds;
  AddrPairs addrs;
  std::vector<int> ports, handles, queue;
  std::vector<QORRti::DtInetAddr> cAddrs;
  std::vector<unsigned int> connIds;
  std::vector<DtHlaVersionId> versions;
  std::vector<DtAssistantMsgFederateStatus> status;
  getAllData(n, ids, names, hosts, addrs, ports, e, c, cNames, cTypes, cProc, cPids, cArgs, cHosts, cAddrs, cFeds,
             handles, connIds, queue, versions, status);
  // Only what the message really holds is listed.
  std::size_t forwarders =
      std::min({static_cast<std::size_t>(n), names.size(), hosts.size(), addrs.size(), ports.size()});
  // If the message declares 3 clients but does not fit, both lists are empty and the minimum is 0,
  // so nothing is indexed out of range. Lists that are read but not printed do not take part.
  std::size_t clients = std::min({static_cast<std::size_t>(c), cHosts.size(), cAddrs.size()});
  // One entry reads as name, host, public address, private address in parentheses, then a colon
  // and the port. It indexes the lists unchecked, so i must stay below forwarders.
  auto forwarder = [&](std::size_t i) {
    return names[i] + ", " + hosts[i] + ", " + addrs[i].first.toDtString(false) + "(" +
           addrs[i].second.toDtString(false) + ")" + ":" + QORRti::DtString(ports[i]);
  };
  auto client = [&](std::size_t j) {
    return QORRti::DtString("   ") + cHosts[j] + ", " + cAddrs[j].toDtString(false) + "\n";
  };
  // Entry 0 is the sender itself, so a single entry means that it has no connections, and the list
  // of peers starts at 1.
  if (forwarders != 0) {
    out += QORRti::DtString("\nThis Forwarder (") + forwarder(0) + ")";
    if (forwarders == 1) {
      out += "\n has no forwarder connections.\n";
    } else {
      out += "\nis connected to forwarders \n";
      for (std::size_t i = 1; i < forwarders; ++i) out += QORRti::DtString("   ") + forwarder(i) + "\n";
    }
  }
  // dorazad entries come first in the client lists and federates follow. With e = 2 and 5 clients,
  // 0 and 1 are dorazad connections and 2 to 4 are federates. The minimum keeps a larger e from
  // running past the list.
  std::size_t execs = std::min(static_cast<std::size_t>(e), clients);
  if (execs != 0) {
    out += "dorazad Connections:\n";
    for (std::size_t j = 0; j < execs; ++j) out += client(j);
  }
  if (execs < clients) {
    out += "Federate Connections: \n";
    for (std::size_t k = execs; k < clients; ++k) out += client(k);
  }
  out += "\n";
  return out;
}

// The base check comes first and supplies its own reason. The text in why is set by this method
// just when one of its two checks fails.
bool DtAssistantForwarderStateMsg::wellFormed(QORRti::DtString& why) const {
  if (!DtAssistantTableMsg::wellFormed(why)) return false;
  if (!fits()) {
    why = QORRti::DtString("AssistantForwarderStateMsg: ") +
          QORRti::DtString(static_cast<int>(numForwarderToForwarderConnections())) + " forwarders, " +
          QORRti::DtString(static_cast<int>(numClientConnections())) +
          " clients and their texts run past the end of the message body";
    return false;
  }
  // The same rule that setAllData applies when writing: equal numbers are fine and mean that there
  // are no federates.
  if (numClientConnectionsThatAreExecs() > numClientConnections()) {
    why = "AssistantForwarderStateMsg: more dorazad entries than client entries";
    return false;
  }
  return true;
}

void DtAssistantForwarderStateMsg::printData() const {
  QORRti::DtDumpInteger("Number Forwarder Connections:", static_cast<long>(numForwarderToForwarderConnections()));
  QORRti::DtDumpInteger("Number Client Connections:", static_cast<long>(numClientConnections()));
  // The two counts above are dumped before this test; the lists are decoded and formatted just
  // when verbose output is on.
  if (!QORRti::DtVerbose.okToPrint()) return;
  Strings ids, names, hosts;
  AddrPairs addrs;
  std::vector<int> ports;
  texts(ForwarderIds, ids);
  texts(ForwarderNames, names);
  texts(ForwarderHostNames, hosts);
  forwarderAddrs(addrs);
  forwarderPorts(ports);
  // ids takes part here, unlike in toString, because it is printed too. A body that does not fit
  // gives empty lists, and then the heading stands alone.
  std::size_t n = std::min({ids.size(), names.size(), hosts.size(), addrs.size(), ports.size()});
  QORRti::DtVerbose << "Forwarder to Forwarder Connections\n";
  for (std::size_t i = 0; i < n; ++i) {
    QORRti::DtVerbose << (QORRti::DtString(">ID: ") + ids[i] + " >Name: " + names[i] + " >Host Name: " + hosts[i] +
                          " >public Address: " + addrs[i].first.toDtString(false) + " >private Address: " +
                          addrs[i].second.toDtString(false) + " >Port: " + QORRti::DtString(ports[i]) + "\n")
                             .c_str();
  }
}
