#pragma once

// Assistant messages: each message object is its own wire image, a 16-byte header in network byte order, the
// body of its kind and, between assistants, a source/destination trailer at the end.

#include <QOR/qzutil/qzBaseMsg.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzString.h>

// The one-byte message kind. Wider so that kindToString can be asked about any value.
using DtAssistantMsgKind = unsigned int;

constexpr unsigned short DtAssistantProtocolVersion = 21;
constexpr int DtAssistantHeaderSize = 16;
// Fixed part of the trailer; the host text follows it.
constexpr int DtAssistantTrailerFixedSize = 62;

// Every kind with its class and display name, described once:
//   KIND(kind, Name)   class DtAssistant<Name>Msg, display name "Assistant<Name>Msg"
// Kind 255 is the invalid kind (name "InvalidAssistantMsg", no class); kind 10 and every value without a row
// have no class and print as "UnknownMsgKind".
// clang-format off
#define DT_ASSISTANT_MSG_KINDS(KIND)                                                                 \
  KIND(0, Conn) KIND(1, LrcCompInfo) KIND(2, DorazadCompInfo) KIND(3, Notify) KIND(4, ConnQuery)     \
  KIND(5, NtfyLvlUpdate) KIND(6, Exit) KIND(8, Popup) KIND(9, ShmCompInfo) KIND(11, HubrelayCompInfo) \
  KIND(12, LogEnable) KIND(13, ChangeLatencyTestMode) KIND(14, LatencyReport) KIND(15, TestMgrStatus) \
  KIND(16, Shutdown) KIND(17, StateObserve) KIND(18, DeleteFederate) KIND(19, DeleteFederation)      \
  KIND(20, NetworkTestEnable) KIND(21, FederationState) KIND(22, FederateState) KIND(23, TimeState)   \
  KIND(24, SyncPtUpdate) KIND(25, Command) KIND(26, ExecState) KIND(27, ForwarderState)              \
  KIND(28, RidParams) KIND(29, LogRequest) KIND(30, Log) KIND(31, ShowDialog)                        \
  KIND(32, FederateSignalTickInterval) KIND(33, SignalTicked) KIND(34, AwaitingForwarders)           \
  KIND(35, NotifyObserve) KIND(36, NetStatsObserveReq) KIND(37, NetStatsObserveRsp)                  \
  KIND(38, NetStatsMsgUpdate) KIND(39, NetStatsRtiAmbUpdate) KIND(40, NetStatsFedAmbUpdate)          \
  KIND(41, NetStatsObjectsUpdate) KIND(42, NetStatsInteractionsUpdate) KIND(43, NetStatsStringUpdate) \
  KIND(44, NetStatsStringReq) KIND(45, NetStatsFomTreeUpdate) KIND(46, NetStatsFomUpdate)            \
  KIND(47, NetStatsAttrParamStringUpdate) KIND(48, NetStatsFomAttrParamUpdate)                       \
  KIND(49, NetStatsInitStateRequest) KIND(50, ForwarderConnect) KIND(244, ToAssistantConnection)     \
  KIND(245, StartHubrelay) KIND(246, FederateResp) KIND(247, FederateReq) KIND(249, LightweightInfo) \
  KIND(250, ExecObserveRsp) KIND(251, StartDorazad) KIND(252, Removal) KIND(253, Info) KIND(254, Query)
// clang-format on

#define DT_ASSISTANT_KIND_CONSTANT(kind, Name) constexpr DtAssistantMsgKind DtAssistant##Name##MsgKind = kind;
DT_ASSISTANT_MSG_KINDS(DT_ASSISTANT_KIND_CONSTANT)
#undef DT_ASSISTANT_KIND_CONSTANT
constexpr DtAssistantMsgKind DtInvalidAssistantMsgKind = 255;

// Bytes 0-15 of every message.
struct DtNetAssistantMsgHeader {
  QORRti::DtNetU32 size;         // whole message: header, body, gap and trailer
  QORRti::DtNetU32 trailerSize;  // 0: no trailer
  unsigned char kind;
  unsigned char foreign;  // travels over a link outside the local multicast group
  QORRti::DtNetU16 version;
  QORRti::DtNetU32 sequence;

  bool versionMatches(int expected) const { return static_cast<unsigned short>(version) == expected; }
};
static_assert(sizeof(DtNetAssistantMsgHeader) == 16, "the assistant header is 16 bytes");

class DtAssistantMsg : public QORRti::DtBaseMsg {
 public:
  ~DtAssistantMsg() override;

  void sizeChanged(int newSize) override;
  virtual DtAssistantMsg* clone(bool copyBytes) const = 0;
  virtual DtNetAssistantMsgHeader* netHeader() const;
  virtual unsigned short version() const;
  virtual bool isValidVersion() const;
  virtual DtAssistantMsgKind msgKind() const;
  virtual void print() const;
  virtual void printHeader() const;
  virtual void printSrcDest() const;
  virtual void printData() const;
  virtual bool isOk() const { return true; }
  virtual QORRti::DtInetAddr sourceAddr() const;
  virtual void setSourceAddr(QORRti::DtInetAddr const& addr);
  virtual int sourceId() const;
  virtual void setSourceId(int id);
  virtual QORRti::DtString sourceHost() const;
  virtual void setSourceHost(QORRti::DtString const& host);
  virtual QORRti::DtInetAddr destAddr() const;
  virtual void setDestAddr(QORRti::DtInetAddr const& addr);
  virtual int destId() const;
  virtual void setDestId(int id);
  virtual int compId() const;
  virtual void setCompId(int id);
  virtual unsigned char const* sourceUuid() const;
  virtual void setSourceUuid(QORRti::DtNetU128 const& uuid);
  virtual bool isForeign() const;
  virtual void setIsForeign(bool foreign);
  virtual unsigned int sequence() const;
  virtual void setSequence(unsigned int sequence);
  virtual DtAssistantMsgKind internalMsgKind() const = 0;
  virtual void adjustBytes(int offset, int count);
  virtual void adjustBytes(void* position, int count);
  virtual void resizeForSrcDestInfo();
  virtual char const* srcDestInfoPtr() const;
  virtual char* srcDestInfoPtr();
  virtual void setSourceHostSize(unsigned long size);
  virtual unsigned long sourceHostSize() const;
  virtual char const* sourceHostPtr() const;
  virtual char* sourceHostPtr();

  bool isAssistantToAssistantMessage() const;
  unsigned int trailerSize() const;
  // Whether the message is sound enough for its accessors: the header's sizes agree with the bytes and the trailer
  // lies inside them. Kinds with a fixed part or counts add their own checks; why names the first fault.
  virtual bool wellFormed(QORRti::DtString& why) const;

  static char const* kindToString(DtAssistantMsgKind kind);

 protected:
  DtAssistantMsg() = default;
  DtAssistantMsg(DtAssistantMsg const&) = delete;
  DtAssistantMsg& operator=(DtAssistantMsg const&) = delete;

  void initAssistantMsg(int size, DtAssistantMsgKind kind, QORRti::DtBufferPlaceHolder* holder);
  void initAssistantMsg(DtNetAssistantMsgHeader const* header, QORRti::DtBufferPlaceHolder* holder);
  void initAssistantMsg(void const* bytes, int size, QORRti::DtBufferPlaceHolder* holder);

  char* bytes() const { return reinterpret_cast<char*>(netRep()); }

 private:
  // The trailer's fixed part when it lies inside the message, else null.
  char const* trailerIfSound() const;
  template <class Net>
  Net trailerField(int offset) const;
  template <class Net, class Value>
  void setTrailerField(int offset, Value value);
};
