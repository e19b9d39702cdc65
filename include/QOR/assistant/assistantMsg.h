#pragma once

// Assistant messages: each message object is its own wire image, a 16-byte header in network byte order, the
// body of its kind and, between assistants, a source/destination trailer at the end.

#include <QOR/qzutil/qzBaseMsg.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzString.h>

#include <type_traits>

// The one-byte message kind. Wider so that kindToString can be asked about any value.
using DtAssistantMsgKind = unsigned int;

constexpr unsigned short DtAssistantProtocolVersion = 21;
constexpr int DtAssistantHeaderSize = 16;
// Fixed part of the trailer; the host text follows it.
constexpr int DtAssistantTrailerFixedSize = 62;

// Every kind, described once:
//   KIND(kind, Name, Form, Receivers)   class DtAssistant<Name>Msg, display name "Assistant<Name>Msg"
// Form says how the class is built and whether the default factory creates it:
//   NONE       no class yet: no creator
//   STRUCT     a table row (DtAssistantTableMsg, assistantMsgTable.h): its layout gives minimum size and fields
//   TEMPLATE   a parameter chain (DtAssistantTemplateMsg, assistantTemplateMsg.h)
//   HAND       an irregular layout written by hand
//   NOCREATOR  the class exists, but a received one is never turned into an object
// Receivers: the handlers a class has addCallback and removeCallback for, the sides that receive the kind:
//   DtByServer  the assistant, from its local components (DtStewardServer)
//   DtByClient  a component, from its assistant (DtStewardClient)
//   DtByPeer    an assistant, from other assistants (DtStewardPeer)
//   DtByQueue   the assistant application's queue (DtAssistantMsgQueue)
// A class with a creator is declared in a header that assistantMsgs.h includes. Kind 255 is the invalid kind
// (name "InvalidAssistantMsg", no class); kind 10 and every value without a row have no class and print as
// "UnknownMsgKind".
// clang-format off
#define DT_ASSISTANT_MSG_KINDS(KIND)                                                               \
  KIND(0, Conn, STRUCT, DtByServer)                                                                \
  KIND(1, LrcCompInfo, STRUCT, DtByServer)                                                         \
  KIND(2, DorazadCompInfo, STRUCT, DtByServer)                                                     \
  KIND(3, Notify, STRUCT, DtByServer | DtByPeer)                                                   \
  KIND(4, ConnQuery, STRUCT, DtByServer | DtByQueue)                                               \
  KIND(5, NtfyLvlUpdate, STRUCT, DtByClient)                                                       \
  KIND(6, Exit, STRUCT, DtByClient | DtByPeer)                                                     \
  KIND(8, Popup, STRUCT, DtByServer | DtByPeer | DtByQueue)                                        \
  KIND(9, ShmCompInfo, STRUCT, DtByServer)                                                         \
  KIND(11, HubrelayCompInfo, STRUCT, DtByServer)                                                   \
  KIND(12, LogEnable, STRUCT, DtByClient)                                                          \
  KIND(13, ChangeLatencyTestMode, STRUCT, DtByClient | DtByPeer)                                   \
  KIND(14, LatencyReport, HAND, DtByServer | DtByPeer)                                             \
  KIND(15, TestMgrStatus, STRUCT, DtByServer | DtByPeer)                                           \
  KIND(16, Shutdown, STRUCT, DtByServer | DtByQueue)                                               \
  KIND(17, StateObserve, STRUCT, DtByClient | DtByPeer)                                            \
  KIND(18, DeleteFederate, STRUCT, DtByClient | DtByPeer)                                          \
  KIND(19, DeleteFederation, STRUCT, DtByClient | DtByPeer)                                        \
  KIND(20, NetworkTestEnable, STRUCT, DtByClient)                                                  \
  KIND(21, FederationState, HAND, DtByServer | DtByPeer)                                           \
  KIND(22, FederateState, STRUCT, DtByServer | DtByPeer)                                           \
  KIND(23, TimeState, HAND, DtByServer)                                                            \
  KIND(24, SyncPtUpdate, HAND, DtByServer | DtByPeer)                                              \
  KIND(25, Command, STRUCT, DtByServer | DtByQueue)                                                \
  KIND(26, ExecState, HAND, DtByServer | DtByPeer)                                                 \
  KIND(27, ForwarderState, HAND, DtByServer | DtByPeer)                                            \
  KIND(28, RidParams, STRUCT, DtByServer | DtByClient | DtByPeer)                                  \
  KIND(29, LogRequest, STRUCT, DtByClient | DtByPeer)                                              \
  KIND(30, Log, HAND, DtByServer | DtByPeer)                                                       \
  KIND(31, ShowDialog, STRUCT, DtByServer)                                                         \
  KIND(32, FederateSignalTickInterval, STRUCT, DtByClient | DtByPeer)                              \
  KIND(33, SignalTicked, STRUCT, DtByServer)                                                       \
  KIND(34, AwaitingForwarders, HAND, DtByServer | DtByClient)                                      \
  KIND(35, NotifyObserve, STRUCT, DtByPeer)                                                        \
  KIND(36, NetStatsObserveReq, TEMPLATE, DtByServer | DtByClient | DtByPeer)                       \
  KIND(37, NetStatsObserveRsp, TEMPLATE, DtByPeer)                                                 \
  KIND(38, NetStatsMsgUpdate, TEMPLATE, DtByServer | DtByPeer)                                     \
  KIND(39, NetStatsRtiAmbUpdate, TEMPLATE, DtByServer | DtByPeer)                                  \
  KIND(40, NetStatsFedAmbUpdate, TEMPLATE, DtByServer | DtByPeer)                                  \
  KIND(41, NetStatsObjectsUpdate, TEMPLATE, DtByServer | DtByPeer)                                 \
  KIND(42, NetStatsInteractionsUpdate, TEMPLATE, DtByServer | DtByPeer)                            \
  KIND(43, NetStatsStringUpdate, TEMPLATE, DtByServer | DtByPeer)                                  \
  KIND(44, NetStatsStringReq, TEMPLATE, DtByServer | DtByPeer)                                     \
  KIND(45, NetStatsFomTreeUpdate, TEMPLATE, DtByServer | DtByPeer)                                 \
  KIND(46, NetStatsFomUpdate, NOCREATOR, DtByServer | DtByPeer)                                    \
  KIND(47, NetStatsAttrParamStringUpdate, TEMPLATE, DtByServer | DtByPeer)                         \
  KIND(48, NetStatsFomAttrParamUpdate, TEMPLATE, DtByServer | DtByPeer)                            \
  KIND(49, NetStatsInitStateRequest, TEMPLATE, DtByServer | DtByClient | DtByPeer)                 \
  KIND(50, ForwarderConnect, STRUCT, DtByClient | DtByPeer)                                        \
  /* FOM reports in parts: beyond its kind's 16-bit counts a report is lost otherwise */           \
  KIND(51, NetStatsFomPart, TEMPLATE, DtByServer | DtByPeer)                                       \
  KIND(244, ToAssistantConnection, TEMPLATE, DtByPeer)                                             \
  KIND(245, StartHubrelay, STRUCT, DtByPeer)                                                       \
  KIND(246, FederateResp, TEMPLATE, DtByPeer)                                                      \
  KIND(247, FederateReq, TEMPLATE, DtByPeer)                                                       \
  KIND(249, LightweightInfo, HAND, DtByPeer)                                                       \
  KIND(250, ExecObserveRsp, STRUCT, DtByServer | DtByPeer)                                         \
  KIND(251, StartDorazad, STRUCT, DtByPeer)                                                        \
  KIND(252, Removal, STRUCT, DtByPeer)                                                             \
  KIND(253, Info, HAND, DtByPeer)                                                                  \
  KIND(254, Query, STRUCT, DtByPeer)
// clang-format on

#define DT_ASSISTANT_KIND_CONSTANT(kind, Name, Form, Receivers) \
  constexpr DtAssistantMsgKind DtAssistant##Name##MsgKind = kind;
DT_ASSISTANT_MSG_KINDS(DT_ASSISTANT_KIND_CONSTANT)
#undef DT_ASSISTANT_KIND_CONSTANT
constexpr DtAssistantMsgKind DtInvalidAssistantMsgKind = 255;

class DtStewardServer;
class DtStewardClient;
class DtStewardPeer;
class DtAssistantMsgQueue;

enum DtAssistantReceiver : unsigned { DtByServer = 1, DtByClient = 2, DtByPeer = 4, DtByQueue = 8 };

// The handlers that receive a kind, from the table above; none for a kind without a row.
constexpr unsigned DtAssistantReceiversOf(DtAssistantMsgKind kind) {
  switch (kind) {
#define DT_ASSISTANT_KIND_RECEIVERS(kind, Name, Form, Receivers) \
  case kind:                                                     \
    return Receivers;
    DT_ASSISTANT_MSG_KINDS(DT_ASSISTANT_KIND_RECEIVERS)
#undef DT_ASSISTANT_KIND_RECEIVERS
    default:
      return 0;
  }
}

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

// Where the message factory reads a received assistant message's kind: header byte 8.
inline unsigned char DtHeaderMsgKind(DtNetAssistantMsgHeader const& header) { return header.kind; }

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
  // The id setters and the host size setter refuse a value outside 0-65535 (DtException naming the field), which
  // cut to 16 bits would address another assistant (issue 35).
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

// The largest message an assistant TCP link carries, in both directions. Every message whose 16-bit counts and
// sizes are full fits (a federation state of 65535 federates is below 4 MiB), so nothing a component can form is
// refused for its size; a receive buffer grows this far only for a message that large.
constexpr unsigned long DtAssistantMaxTcpMsgSize = 8ul * 1024ul * 1024ul;

// True when the message fits a link whose limit is given. Otherwise a warning names the sender and the message, and
// the caller sends nothing: a message over the limit would make the receiver close the link.
bool DtAssistantMsgFitsLink(DtAssistantMsg const& msg, unsigned long limit, char const* sender);

// The pattern's addCallback/removeCallback: a function of the concrete class is registered for its kind, whose
// messages the factory makes as objects of that class, so it is only ever called with one.
// The side a handler class is: a server, a client (the component clients derive from it), a peer or a queue.
template <class Handler>
constexpr unsigned DtAssistantReceiverOf() {
  return std::is_base_of<DtStewardServer, Handler>::value       ? DtByServer
         : std::is_base_of<DtStewardClient, Handler>::value     ? DtByClient
         : std::is_base_of<DtStewardPeer, Handler>::value       ? DtByPeer
         : std::is_base_of<DtAssistantMsgQueue, Handler>::value ? DtByQueue
                                                                : 0u;
}
// A class's addCallback and removeCallback take only the handlers that receive its kind.
template <class Handler, DtAssistantMsgKind kind>
using DtAssistantIfReceives = std::enable_if_t<(DtAssistantReceiverOf<Handler>() & DtAssistantReceiversOf(kind)) != 0>;

template <class Handler, class Msg>
void DtAssistantAddCallback(Handler* h, DtAssistantMsgKind kind, void (*fn)(Msg const&, void*), void* data) {
  h->addMsgCallback(kind, reinterpret_cast<void (*)(DtAssistantMsg const&, void*)>(reinterpret_cast<void (*)()>(fn)),
                    data);
}
template <class Handler, class Msg>
void DtAssistantRemoveCallback(Handler* h, DtAssistantMsgKind kind, void (*fn)(Msg const&, void*), void* data) {
  h->removeMsgCallback(kind, reinterpret_cast<void (*)(DtAssistantMsg const&, void*)>(reinterpret_cast<void (*)()>(fn)),
                       data);
}
