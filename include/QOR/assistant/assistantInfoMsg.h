#pragma once

// Kind 253: one assistant announces itself: its uuid, its interfaces, whether it takes start requests from other
// assistants, how long it remembers others, and the dorazads and forwarders that it runs (or, with the removal
// flag, those it no longer runs). Irregular layout: after the fixed part the interface addresses, then eleven
// parallel arrays of N entries (68 bytes an entry) and three text lists (names, host names, owner hosts).
// Host names are carried as text: nothing here looks one up.

#include <QOR/assistant/assistantMsgTable.h>
#include <QOR/assistant/connectionAndConfiguration.h>

#include <set>

// clang-format off
inline constexpr DtAssistantField theAssistantInfoFields[] = {
    {"IsRemoval", DtAssistantWire::Bool, 16, 0, "Is Removal"},
    {"RemoteCmdsAccepted", DtAssistantWire::Bool, 17, 0, "Remote Commands Accepted"},
    {"AssistantInfoMemoryPeriod", DtAssistantWire::U16, 18, 0, "Assistant Info Memory Period"},
    {"DorazadForwarderCount", DtAssistantWire::U16, 20, 0, nullptr},
    {"DorazadForwarderNamesSize", DtAssistantWire::U16, 22, 0, nullptr},
    {"LocalIpv4InterfaceCount", DtAssistantWire::U16, 24, 0, nullptr},
    {"LocalIpv6InterfaceCount", DtAssistantWire::U16, 26, 0, nullptr},
    {"HostNamesSize", DtAssistantWire::U16, 28, 0, nullptr},
    {"OwnerHostSize", DtAssistantWire::U16, 30, 0, nullptr},
};
// clang-format on
inline constexpr DtAssistantMsgLayout theAssistantInfoLayout = {"DtAssistantInfoMsg", 48, theAssistantInfoFields, 9};

// The fixed part; the interface block, the entry arrays and the lists follow it.
struct DtNetAssistantInfoMsg {
  DtNetAssistantMsgHeader header;
  unsigned char isRemoval;
  unsigned char remoteCmdsAccepted;
  QORRti::DtNetU16 assistantInfoMemoryPeriod;
  QORRti::DtNetU16 dorazadForwarderCount;
  QORRti::DtNetU16 dorazadForwarderNamesSize;
  QORRti::DtNetU16 localIpv4InterfaceCount;
  QORRti::DtNetU16 localIpv6InterfaceCount;
  QORRti::DtNetU16 hostNamesSize;
  QORRti::DtNetU16 ownerHostSize;
  unsigned char assistantUuid[16];
};
static_assert(sizeof(DtNetAssistantInfoMsg) == theAssistantInfoLayout.minSize, "the net struct is the fixed part");

class DtAssistantInfoMsg : public DtAssistantTableMsg {
 public:
  // Flag bits of an entry.
  static constexpr unsigned int theDorazadFlag = 1;                  // its dorazad runs under the sender
  static constexpr unsigned int theForwarderFlag = 2;                // its forwarder runs under the sender
  static constexpr unsigned int theForwarderHasDorazadFlag = 4;      // with 2: that forwarder reached its dorazad
  static constexpr unsigned int theForwarderUsesRoutesFileFlag = 8;  // with 2: its routes come from a routes file

  explicit DtAssistantInfoMsg(QORRti::DtBufferPlaceHolder* holder = nullptr);
  DtAssistantInfoMsg(DtNetAssistantMsgHeader const* received, QORRti::DtBufferPlaceHolder* holder);
  ~DtAssistantInfoMsg() override;
  DtAssistantMsg* clone(bool copyBytes) const override;
  static DtAssistantMsg* create(QORRti::DtBufferPlaceHolder* holder) { return new DtAssistantInfoMsg(holder); }
  static DtAssistantMsg* create(DtNetAssistantMsgHeader const* header, QORRti::DtBufferPlaceHolder* holder) {
    return new DtAssistantInfoMsg(header, holder);
  }
  DtAssistantMsgKind internalMsgKind() const override { return DtAssistantInfoMsgKind; }
  DtAssistantMsgLayout const& layout() const override { return theAssistantInfoLayout; }
  template <class Handler, class = DtAssistantIfReceives<Handler, DtAssistantInfoMsgKind>>
  static void addCallback(Handler* h, void (*fn)(DtAssistantInfoMsg const&, void*), void* data) {
    DtAssistantAddCallback(h, DtAssistantInfoMsgKind, fn, data);
  }
  template <class Handler, class = DtAssistantIfReceives<Handler, DtAssistantInfoMsgKind>>
  static void removeCallback(Handler* h, void (*fn)(DtAssistantInfoMsg const&, void*), void* data) {
    DtAssistantRemoveCallback(h, DtAssistantInfoMsgKind, fn, data);
  }

  // Rewrites every entry and the three lists from every connection of the record. More than 65535 entries, a
  // list longer than 65534 characters or a text containing ";" is refused (DtException) and the message is left
  // as it was.
  virtual void setDorazadsAndForwarders(DtRtiConnectionAndConfiguration const& record);
  // Adds to the record the entries of the given address's family, or every entry when all is true.
  virtual void getDorazadsAndForwarders(DtRtiConnectionAndConfiguration& record,
                                        QORRti::DtInetAddr const& interfaceAddr, bool all) const;
  // IPv4 addresses first, then IPv6, each in set order; others are left out with a warning.
  virtual void setInterfaces(std::set<QORRti::DtInetAddr> const& interfaces);
  virtual void getInterfaces(std::set<QORRti::DtInetAddr>& interfaces) const;
  virtual bool isRemoval() const { return fieldValue(0) != 0; }
  virtual void setRemoval(bool on) { setFieldValue(0, on ? 1 : 0); }
  virtual bool remoteCmdsAccepted() const { return fieldValue(1) != 0; }
  virtual void setRemoteCmdsAccepted(bool on) { setFieldValue(1, on ? 1 : 0); }
  virtual unsigned int assistantInfoMemoryPeriod() const { return static_cast<unsigned int>(fieldValue(2)); }
  // Seconds; a longer period than 65535 is sent as 65535, with a warning (issue 35).
  virtual void setAssistantInfoMemoryPeriod(unsigned int seconds);
  virtual void setAssistantUuid(QORRti::DtNetU128 const& uuid);
  // The 16 uuid bytes (null before the fixed part).
  virtual unsigned char const* assistantUuid() const;
  virtual DtNetAssistantInfoMsg* netAssistantInfoMsg() { return reinterpret_cast<DtNetAssistantInfoMsg*>(netRep()); }
  virtual DtNetAssistantInfoMsg const* netAssistantInfoMsg() const {
    return reinterpret_cast<DtNetAssistantInfoMsg const*>(netRep());
  }
  // The count and size fields alone: no bytes move. Values beyond 16 bits are refused (DtException).
  virtual void setLocalIpv4InterfaceCount(unsigned long n) { setFieldValue(5, n); }
  virtual unsigned long localIpv4InterfaceCount() const { return fieldValue(5); }
  virtual void setLocalIpv6InterfaceCount(unsigned long n) { setFieldValue(6, n); }
  virtual unsigned long localIpv6InterfaceCount() const { return fieldValue(6); }
  virtual void setDorazadForwarderCount(unsigned long n) { setFieldValue(3, n); }
  virtual unsigned long dorazadForwarderCount() const { return fieldValue(3); }

#define DT_ASSISTANT_INFO_PTR(name, region)                      \
  virtual char const* name() const { return regionPtr(region); } \
  virtual char* name() { return const_cast<char*>(regionPtr(region)); }
  DT_ASSISTANT_INFO_PTR(localInterfaceAddressPtr, 0)
  DT_ASSISTANT_INFO_PTR(tcpAddressPtr, 1)
  DT_ASSISTANT_INFO_PTR(udpAddressPtr, 2)
  DT_ASSISTANT_INFO_PTR(udpIntferfacePtr, 3)
  DT_ASSISTANT_INFO_PTR(addressFamiliesPtr, 4)
  DT_ASSISTANT_INFO_PTR(dorazadCompIdsPtr, 5)
  DT_ASSISTANT_INFO_PTR(forwarderCompIdsPtr, 6)
  DT_ASSISTANT_INFO_PTR(tcpPortsPtr, 8)
  DT_ASSISTANT_INFO_PTR(udpPortsPtr, 7)
  DT_ASSISTANT_INFO_PTR(forwarderPortsPtr, 9)
  DT_ASSISTANT_INFO_PTR(fullCompliancePtr, 10)
  DT_ASSISTANT_INFO_PTR(dorazadForwarderFlagPtr, 11)
  virtual void setDorazadForwarderNamesSize(unsigned long n) { setFieldValue(4, n); }
  virtual unsigned long dorazadForwarderNamesSize() const { return fieldValue(4); }
  DT_ASSISTANT_INFO_PTR(dorazadForwarderNamesPtr, 12)
  virtual void setHostNamesSize(unsigned long n) { setFieldValue(7, n); }
  virtual unsigned long hostNamesSize() const { return fieldValue(7); }
  DT_ASSISTANT_INFO_PTR(hostNamesPtr, 13)
  virtual void setOwnerHostSize(unsigned int n) { setFieldValue(8, n); }
  virtual unsigned int ownerHostSize() const { return static_cast<unsigned int>(fieldValue(8)); }
  DT_ASSISTANT_INFO_PTR(ownerHostsPtr, 14)
#undef DT_ASSISTANT_INFO_PTR

  // The interfaces, entries and lists that the counts and sizes describe lie before the trailer.
  bool wellFormed(QORRti::DtString& why) const override;
  void printData() const override;

  // The uuid that every Info built by kind carries: the assistant's own, set by its peer.
  static void setSenderUuid(QORRti::DtNetU128 uuid);

 private:
  // Zero until the peer sets it; read and written under a lock, the peer setting it from its own thread.
  static QORRti::DtNetU128 theSenderUuid;

  // Offset of region r: 0 the interfaces, 1-11 the entry arrays in wire order, 12-14 the lists, 15 their end.
  unsigned long regionOffset(int r) const;
  char const* regionPtr(int r) const;
  void requireSound() const;
};
