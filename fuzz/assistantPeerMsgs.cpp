// The decoders of the messages that assistants exchange with each other (kinds 254, 253, 249, 252, 251, 245, 244,
// 247, 246) on received bytes. Input layout: byte 0 picks the kind (modulo 9, in that order), byte 1 is the
// trailer size written into the header (0: none; a trailer then lies at the end of the rest), and the rest is the
// message after its 16-byte header, which the target writes (kind, version 21, total size). An accepted message is
// read through every getter and printed; a clone is then rewritten through the resizing setters with what was
// read, and must stay well formed and read back the same.

#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/assistant/assistantMsgs.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "fuzzFinding.h"
#include "quietStreams.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "assistantPeerMsgs";
constexpr DtAssistantMsgKind theKinds[] = {254, 253, 249, 252, 251, 245, 244, 247, 246};

void stillSound(DtAssistantMsg const& m) {
  QORRti::DtString why;
  if (!m.wellFormed(why)) finding(theTarget, "a received message changed by its setters is not well formed");
}

void info(DtAssistantInfoMsg const& m) {
  std::set<QORRti::DtInetAddr> interfaces;
  m.getInterfaces(interfaces);
  DtRtiConnectionAndConfiguration all, four;
  m.getDorazadsAndForwarders(all, QORRti::DtInetAddr(), true);
  m.getDorazadsAndForwarders(four, QORRti::DtInetAddr(), false);
  if (static_cast<unsigned long>(all.size()) > m.dorazadForwarderCount())
    finding(theTarget, "an accepted Info yields more connections than its count");
  if (four.size() > all.size()) finding(theTarget, "the family filter yields more than all");
  volatile long sink = m.isRemoval() + m.remoteCmdsAccepted() + static_cast<long>(m.assistantInfoMemoryPeriod());
  sink = sink + (m.assistantUuid() ? m.assistantUuid()[15] : 0) + (m.ownerHostsPtr() ? 1 : 0);
  (void)sink;
  std::unique_ptr<DtAssistantMsg> copy(m.clone(true));
  auto& c = static_cast<DtAssistantInfoMsg&>(*copy);
  try {
    all.addConnection(DtRtiConnectionPair());
    c.setDorazadsAndForwarders(all);
    c.setInterfaces(interfaces);
  } catch (QORRti::DtException const&) {
    return;  // a ";" read from a list that ended without one, or a count beyond 16 bits, is refused
  }
  stillSound(c);
  if (c.dorazadForwarderCount() != static_cast<unsigned long>(all.size()))
    finding(theTarget, "a rewritten Info lost entries");
  DtRtiConnectionAndConfiguration again;
  c.getDorazadsAndForwarders(again, QORRti::DtInetAddr(), true);
  if (again.size() > all.size()) finding(theTarget, "a rewritten Info gained entries");
}

void lightweight(DtAssistantLightweightInfoMsg const& m) {
  DtRtiConnectionAndConfiguration conns;
  m.getLightweightConns(conns, QORRti::DtInetAddr());
  if (static_cast<unsigned int>(conns.size()) > m.lightweightConnCount())
    finding(theTarget, "an accepted LightweightInfo yields more elements than its count");
  std::unique_ptr<DtAssistantMsg> copy(m.clone(true));
  auto& c = static_cast<DtAssistantLightweightInfoMsg&>(*copy);
  try {
    conns.addConnection(
        DtRtiConnectionPair(DtRtiConnectionInfo(QORRti::DtInetAddr(), QORRti::DtInetAddr(), 0, QORRti::DtInetAddr()),
                            DtRtiAssociatedConnectionData()));
    c.setLightweightConns(conns);
  } catch (QORRti::DtException const&) {
    return;
  }
  stillSound(c);
  if (c.lightweightConnCount() != static_cast<unsigned int>(conns.size()))
    finding(theTarget, "a rewritten LightweightInfo lost connections");
}

void start(DtAssistantStartDorazadMsg const& m) {
  QORRti::DtString texts[4] = {m.hostName(), m.connectionName(), m.ridConfigurationName(), m.ridLisp()};
  volatile long sink = m.tcpPort() + m.udpPort() + m.forwarderPort() + m.fullCompliance() + m.isRidPreconfigured();
  sink = sink + m.tcpAddress().family() + m.forwarderToConnectTo().family() + static_cast<long>(m.addressFamily());
  (void)sink;
  std::unique_ptr<DtAssistantMsg> copy(m.clone(true));
  auto& c = static_cast<DtAssistantStartDorazadMsg&>(*copy);
  try {
    c.setRidLisp(texts[3] + "x");
    c.setHostName(texts[0] + "host");
    c.setConnectionName("");
    c.setRidConfigurationName(texts[2]);
  } catch (QORRti::DtException const&) {
    return;  // a text grown beyond 65534 characters is refused
  }
  stillSound(c);
  if (!(c.ridLisp() == texts[3] + "x") || !(c.hostName() == texts[0] + "host") ||
      !(c.ridConfigurationName() == texts[2]))
    finding(theTarget, "a rewritten start request reads back other texts");
}

void handshake(DtAssistantToAssistantConnectionMsg const& m) {
  DtAssistantConnectionStruct link;
  m.assistantConnectionFromMsg(link);
  volatile long sink = m.getHandshakeType() + static_cast<long>(m.getConnectionId().myLow) + m.getPort();
  (void)sink;
  char name[65536];
  (void)m.getHostname(name);
  std::unique_ptr<DtAssistantMsg> copy(m.clone(true));
  auto& c = static_cast<DtAssistantToAssistantConnectionMsg&>(*copy);
  try {
    c.setHostname(link.hostName + "h", DtResizeArray);
  } catch (QORRti::DtException const&) {
    return;
  }
  stillSound(c);
}

template <class M>
void block(M const& m) {
  volatile long sink = m.getTcpAddress().family() + m.getUdpAddress().family() + m.getUdpIfAddress().family();
  sink = sink + m.getUdpPort() + m.getTcpPort() + m.getForwarderPort() + m.getUseDorazad() + m.getPad1();
  (void)sink;
}

void request(DtAssistantFederateReqMsg const& m) {
  block(m);
  QORRti::DtString name;
  m.getFederationName(name);
  char raw[65536];
  (void)m.getFederationName(raw);
  std::unique_ptr<DtAssistantMsg> copy(m.clone(true));
  auto& c = static_cast<DtAssistantFederateReqMsg&>(*copy);
  try {
    c.setFederationName(name + "F", DtResizeArray);
  } catch (QORRti::DtException const&) {
    return;
  }
  stillSound(c);
}

void response(DtAssistantFederateRespMsg const& m) {
  block(m);
  std::vector<unsigned int> handles;
  std::vector<int> comps, hla;
  std::vector<bool> constrained, regulating, stats;
  std::vector<QORRti::DtString> lists[7];
  m.getFederateHandles(handles);
  m.getCompIds(comps);
  m.getHlaVersions(hla);
  m.getIsConstrained(constrained);
  m.getIsRegulating(regulating);
  m.getAreStatsAvailable(stats);
  m.getFederateTypes(lists[0]);
  m.getFederateNames(lists[1]);
  m.getFederateProcesses(lists[2]);
  m.getFederationNames(lists[3]);
  m.getLbtsStrings(lists[4]);
  m.getLookaheadStrings(lists[5]);
  m.getTimeStrings(lists[6]);
  std::size_t n = m.getNumFederates();
  if (handles.size() != n || comps.size() != n || hla.size() != n || stats.size() != n)
    finding(theTarget, "an accepted response holds fewer items than its count");
  for (auto const& l : lists)
    if (l.size() != n) finding(theTarget, "an accepted response has a list without one string a federate");
  std::unique_ptr<DtAssistantMsg> copy(m.clone(true));
  auto& c = static_cast<DtAssistantFederateRespMsg&>(*copy);
  try {
    lists[1].emplace_back("more");
    c.setFederateNames(lists[1], DtResizeArray);
    comps.push_back(-1);
    c.setCompIds(comps, DtResizeArray);
  } catch (QORRti::DtException const&) {
    return;
  }
  std::vector<QORRti::DtString> names;
  c.getFederateNames(names);
  if (names.size() != lists[1].size()) finding(theTarget, "a rewritten name list lost names");
  QORRti::DtString ignored;
  // N grew by one for every array while the other lists kept N strings: the message is not sound any more, but
  // every array must still lie inside it.
  if (!c.DtAssistantTemplateMsg::wellFormed(ignored)) finding(theTarget, "a resized response runs past its bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static qorfuzz::QuietStreams quiet;
  static DtAssistantDfltMsgFactory factory;
  if (size < 2 || size > 1 << 18) return 0;
  DtAssistantMsgKind kind = theKinds[data[0] % (sizeof theKinds / sizeof theKinds[0])];
  std::size_t total = size - 2 + DtAssistantHeaderSize;
  std::vector<std::uint64_t> buffer(total / 8 + 1);
  auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
  std::memcpy(bytes + DtAssistantHeaderSize, data + 2, size - 2);
  auto* header = reinterpret_cast<DtNetAssistantMsgHeader*>(bytes);  // the buffer starts zeroed
  header->size = static_cast<unsigned int>(total);
  header->kind = static_cast<unsigned char>(kind);
  header->version = DtAssistantProtocolVersion;
  header->trailerSize = data[1];

  int status = -1;
  std::unique_ptr<DtAssistantMsg> msg(
      DtAssistantReadFrame(reinterpret_cast<char*>(bytes), static_cast<long>(total), factory, status));
  if (!msg) return 0;
  if (msg->msgKind() != kind) finding(theTarget, "the message reads another kind than it was received as");
  msg->print();
  if (auto const* m = dynamic_cast<DtAssistantInfoMsg const*>(msg.get())) info(*m);
  if (auto const* m = dynamic_cast<DtAssistantLightweightInfoMsg const*>(msg.get())) lightweight(*m);
  if (auto const* m = dynamic_cast<DtAssistantStartDorazadMsg const*>(msg.get())) start(*m);
  if (auto const* m = dynamic_cast<DtAssistantToAssistantConnectionMsg const*>(msg.get())) handshake(*m);
  if (auto const* m = dynamic_cast<DtAssistantFederateReqMsg const*>(msg.get())) request(*m);
  if (auto const* m = dynamic_cast<DtAssistantFederateRespMsg const*>(msg.get())) response(*m);
  std::unique_ptr<DtAssistantMsg> copy(msg->clone(true));
  if (copy->length() != msg->length() ||
      std::memcmp(copy->netRep(), msg->netRep(), static_cast<std::size_t>(msg->length())) != 0)
    finding(theTarget, "a clone differs from its message");
  return 0;
}
