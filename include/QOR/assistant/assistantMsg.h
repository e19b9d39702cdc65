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

// Every kind, described once:
//   KIND(kind, Name, Form)   class DtAssistant<Name>Msg, display name "Assistant<Name>Msg"
// Form says how the class is built and whether the default factory creates it:
//   NONE       no class yet: no creator
//   STRUCT     a table row (DtAssistantTableMsg, assistantMsgTable.h): its layout gives minimum size and fields
//   TEMPLATE   a parameter chain (DtAssistantTemplateMsg, assistantTemplateMsg.h)
//   HAND       an irregular layout written by hand
//   NOCREATOR  the class exists, but a received one is never turned into an object
// A class with a creator is declared in a header that assistantMsgs.h includes. Kind 255 is the invalid kind
// (name "InvalidAssistantMsg", no class); kind 10 and every value without a row have no class and print as
// "UnknownMsgKind".
// clang-format off
#define DT_ASSISTANT_MSG_KINDS(KIND)                                                                 \
  KIND(0, Conn, STRUCT)                                       \
  KIND(1, LrcCompInfo, STRUCT)                                \
  KIND(2, DorazadCompInfo, STRUCT)                            \
  KIND(3, Notify, STRUCT)                                     \
  KIND(4, ConnQuery, STRUCT)                                  \
  KIND(5, NtfyLvlUpdate, STRUCT)                              \
  KIND(6, Exit, STRUCT)                                       \
  KIND(8, Popup, STRUCT)                                      \
  KIND(9, ShmCompInfo, STRUCT)                                \
  KIND(11, HubrelayCompInfo, STRUCT)                          \
  KIND(12, LogEnable, STRUCT)                                 \
  KIND(13, ChangeLatencyTestMode, STRUCT)                     \
  KIND(14, LatencyReport, HAND)                               \
  KIND(15, TestMgrStatus, STRUCT)                             \
  KIND(16, Shutdown, STRUCT)                                  \
  KIND(17, StateObserve, STRUCT)                              \
  KIND(18, DeleteFederate, STRUCT)                            \
  KIND(19, DeleteFederation, STRUCT)                          \
  KIND(20, NetworkTestEnable, STRUCT)                         \
  KIND(21, FederationState, HAND)                             \
  KIND(22, FederateState, STRUCT)                             \
  KIND(23, TimeState, HAND)                                   \
  KIND(24, SyncPtUpdate, HAND)                                \
  KIND(25, Command, STRUCT)                                   \
  KIND(26, ExecState, HAND)                                   \
  KIND(27, ForwarderState, HAND)                              \
  KIND(28, RidParams, STRUCT)                                 \
  KIND(29, LogRequest, STRUCT)                                \
  KIND(30, Log, HAND)                                         \
  KIND(31, ShowDialog, STRUCT)                                \
  KIND(32, FederateSignalTickInterval, STRUCT)                \
  KIND(33, SignalTicked, STRUCT)                              \
  KIND(34, AwaitingForwarders, HAND)                          \
  KIND(35, NotifyObserve, STRUCT)                             \
  KIND(36, NetStatsObserveReq, TEMPLATE)                      \
  KIND(37, NetStatsObserveRsp, TEMPLATE)                      \
  KIND(38, NetStatsMsgUpdate, TEMPLATE)                       \
  KIND(39, NetStatsRtiAmbUpdate, TEMPLATE)                    \
  KIND(40, NetStatsFedAmbUpdate, TEMPLATE)                    \
  KIND(41, NetStatsObjectsUpdate, TEMPLATE)                   \
  KIND(42, NetStatsInteractionsUpdate, TEMPLATE)              \
  KIND(43, NetStatsStringUpdate, TEMPLATE)                    \
  KIND(44, NetStatsStringReq, TEMPLATE)                       \
  KIND(45, NetStatsFomTreeUpdate, TEMPLATE)                   \
  KIND(46, NetStatsFomUpdate, NOCREATOR)                      \
  KIND(47, NetStatsAttrParamStringUpdate, TEMPLATE)           \
  KIND(48, NetStatsFomAttrParamUpdate, TEMPLATE)              \
  KIND(49, NetStatsInitStateRequest, TEMPLATE)                \
  KIND(50, ForwarderConnect, STRUCT)                          \
  KIND(51, NetStatsFomPart, TEMPLATE)                         \
  KIND(244, ToAssistantConnection, TEMPLATE)                  \
  KIND(245, StartHubrelay, STRUCT)                            \
  KIND(246, FederateResp, TEMPLATE)                           \
  KIND(247, FederateReq, TEMPLATE)                            \
  KIND(249, LightweightInfo, HAND)                            \
  KIND(250, ExecObserveRsp, STRUCT)                           \
  KIND(251, StartDorazad, STRUCT)                             \
  KIND(252, Removal, STRUCT)                                  \
  KIND(253, Info, HAND)                                       \
  KIND(254, Query, STRUCT)
// clang-format on

#define DT_ASSISTANT_KIND_CONSTANT(kind, Name, Form) constexpr DtAssistantMsgKind DtAssistant##Name##MsgKind = kind;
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
template <class Handler, class Msg>
void DtAssistantAddCallback(Handler* h, DtAssistantMsgKind kind, void (*fn)(Msg const&, void*), void* data) {
  h->addMsgCallback(kind, reinterpret_cast<void (*)(DtAssistantMsg const&, void*)>(reinterpret_cast<void (*)()>(fn)),
                    data);
}
template <class Handler, class Msg>
void DtAssistantRemoveCallback(Handler* h, DtAssistantMsgKind kind, void (*fn)(Msg const&, void*), void* data) {
  h->removeMsgCallback(kind,
                       reinterpret_cast<void (*)(DtAssistantMsg const&, void*)>(reinterpret_cast<void (*)()>(fn)), data);
}
