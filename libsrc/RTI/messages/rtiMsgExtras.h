/*
 * Supplies the bodies of RTI message classes as macros: value constructors, set functions,
 * enumerations of wire codes, size calculations and trace overrides. A macro is expanded inside a
 * class that already has field accessors such as setObjHandle, layout entries such as a_regions
 * and often a base named Dt...MsgFields, so its text may use types and templates that stand
 * further down here. Most set functions pass their arguments to those accessors one by one, and in
 * some the order matters. The minSize overloads work out a message's length from its values. A few
 * classes also keep state outside the message bytes, such as decoded lists or a fill position,
 * which has to follow what the bytes say.
 */
#pragma once

// Hand-written members of the table's message classes (rows marked EXTRA in rtiMsgTable.h): the logic a
// layout row cannot say. Each DT_MEMBERS_<Name> is expanded inside class Dt<Name>Msg; the definitions sit
// in the family's source file.

#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzNetTypes.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <RTI/Typedefs.h>

#include "lrcGeneration.h"
#include "syncPointTypes.h"

// A declaration is enough because the latency report macro names this type just through
// references. Code that calls a member of the report has to include its full definition.
class DtAveragedLatencyTestReport;
// The synchronization point macro holds this type in shared_ptr members, which may be declared and
// destroyed while the type is incomplete, because the deleter is captured where the object is
// made. A unique_ptr in their place would need the full definition wherever the message is
// destroyed.
class DtFederateHandleSet;

// A class whose trace lines are written by hand (traceMsgs.cpp).
#define DT_MEMBERS_PRINT void printData(DtLogicalTimeFactory* factory) const override;

// Federation executions.

// The dorazad's answer to a create; 4 is the requester's own value while no answer has come, never sent.
enum DtCreateResponseFlag {
  // The enumerator's number is what setResponseFlag hands to the message field, so both ends must
  // agree on it. New outcomes take new numbers; renumbering an old one changes what a peer
  // understands.
  DtFedExCreated = 0,
  DtFedExAlreadyExists = 1,
  DtFedExFomUnreadable = 2,
  DtFedExTimeFactoryFailed = 3,
  // This local value lies in the middle of the range, so a comparison such as "less than 4" does
  // not separate real answers from a missing one: 5, 6 and 7 are answers too. Compare with the
  // enumerator itself.
  DtFedExCreateNoAnswer = 4,
  DtFedExFomMergeFailed = 5,
  DtFedExFomReadFailed = 6,
  DtFedExMaximumCreated = 7
};

// The dorazad's answer to a destroy; 3 is the requester's own value while no answer has come, never sent.
enum DtDestroyResponseFlag {
  DtFedExDestroyed = 0,
  // The same number means something else in a create answer, where 1 says that the execution
  // already exists. Keep the flag in its own enumeration type and do not pass plain numbers
  // between the two.
  DtFedExDoesNotExist = 1,
  DtFedExFederatesJoined = 2,
  // The placeholder for a missing answer is 3 here but 4 for a create, where 3 is a real answer
  // (the time factory failed). A shared "no answer" constant would therefore misread one of them.
  DtFedExDestroyNoAnswer = 3
};
// The variable areas are sized from the same values that are then written, so setMinSizes and the
// writers must be given identical names, modules and checksums. Its result covers those areas and
// leaves out the MOM module name. hasMOMModule reads the stored size of that name: size 0 means
// that the create carries none, and no separate flag exists to keep in step. In set the MOM
// checksum stands second, right behind the source id; both are integers, so exchanging them still
// compiles.
#define DT_MEMBERS_Create                                                                                             \
  /* The value constructor leaves the MOM module checksum 0. */                                                      \
  DtCreateMsg(unsigned long sourceId, QORRti::DtString const& fedExName, std::vector<unsigned int> const& crcs,      \
              QORRti::DtFomType fomType, std::vector<QORRti::DtString> const& modules,                                \
              QORRti::DtString const& momModule, QORRti::DtString const& timeImpl,                                    \
              QORRti::DtBufferPlaceHolder* holder);                                                                   \
  void set(unsigned long sourceId, unsigned int momCrc, QORRti::DtString const& fedExName,                            \
           std::vector<unsigned int> const& crcs, unsigned int fomType, std::vector<QORRti::DtString> const& modules, \
           QORRti::DtString const& momModule, QORRti::DtString const& timeImpl);                                      \
  /* Writes the sizes of the execution name, the time implementation name and the module name list and the      */ \
  /* checksum count; the bytes those areas need (the MOM module name's area is sized by its own setter).         */ \
  int setMinSizes(QORRti::DtString const& fedExName, QORRti::DtString const& timeImpl,                               \
                  QORRti::DtString const& momModule, std::vector<QORRti::DtString> const& modules,                    \
                  std::vector<unsigned int> const& crcs);                                                             \
  bool hasMOMModule() const { return sizeOfMOMModuleName() != 0; }                                                    \
  void printData(DtLogicalTimeFactory* factory) const override;

// Declaring the enumeration overload in the class would hide the numeric setter of the base, so
// the using line brings it back and both forms stay callable. The overload converts the flag and
// calls the base setter by its qualified name: setResponseFlag(DtFedExFomMergeFailed) passes 5 on.
// Removing the using line breaks callers that hold the flag as a number.
#define DT_MEMBERS_CreateResponse                                                            \
  void set(unsigned long destination, DtCreateResponseFlag flag, QORRti::DtString const& error); \
  using DtCreateResponseMsgFields::setResponseFlag;                                           \
  void setResponseFlag(DtCreateResponseFlag flag) {                                           \
    DtCreateResponseMsgFields::setResponseFlag(static_cast<unsigned long>(flag));             \
  }                                                                                           \
  void printData(DtLogicalTimeFactory* factory) const override;

// Both setter forms are kept in the same way as for the create answer. The name parameter of set
// is a template type, so whatever setFullFedExName accepts can be passed through without a
// conversion here; an unsuitable type is reported where set is instantiated, not at this
// definition. Example: set(name, DtFedExFederatesJoined) writes the name first and then passes 2
// as the flag.
#define DT_MEMBERS_DestroyResponse                                                                          \
  using DtDestroyResponseMsgFields::setResponseFlag;                                                      \
  void setResponseFlag(DtDestroyResponseFlag flag) {                                                      \
    DtDestroyResponseMsgFields::setResponseFlag(static_cast<unsigned long>(flag));                        \
  }                                                                                                       \
  template <class A1>                                                                                     \
  void set(A1 const& name, DtDestroyResponseFlag flag) {                                                  \
    setFullFedExName(name);                                                                               \
    setResponseFlag(flag);                                                                                \
  }

#define DT_MEMBERS_ListFederations                                                           \
  DtListFederationsMsg(unsigned long destinationId, QORRti::DtBufferPlaceHolder* holder); \
  void printData(DtLogicalTimeFactory* factory) const override;

// The names and the time implementations travel as two separate lists, each with its own total.
// The result of setMinSizes is the sum of these two totals, thus not the length of the whole
// message: header and fixed fields come on top. The setMinSizes of a FOM module request differs,
// as it returns the full length.
#define DT_MEMBERS_ReportFederations                                                    \
  void set(unsigned long destination, std::vector<QORRti::DtString> const& federations, \
           std::vector<QORRti::DtString> const& timeImpls);                             \
  void setFederationNames(std::vector<QORRti::DtString> const& names);                  \
  void setTimeImplementationNames(std::vector<QORRti::DtString> const& names);          \
  /* Writes both list totals; their sum. */                                             \
  int setMinSizes(std::vector<QORRti::DtString> const& federations,                     \
                  std::vector<QORRti::DtString> const& timeImpls);                      \
  void printData(DtLogicalTimeFactory* factory) const override;

// Joining.
#define DT_MEMBERS_Join                                                                                                \
  void initExtra();                                                                                                    \
  void set(unsigned long sourceId, unsigned short requestId, QORRti::DtString const& federateType,                     \
           QORRti::DtString const& fedExName, QORRti::DtString const& federateName, QORRti::DtString const& hostName,  \
           std::vector<QORRti::DtString> const& modules, unsigned int hlaVersion, int assistantCompId,                 \
           std::vector<unsigned int> const& crcs);                                                                     \
  /* Writes the four string sizes, the module name list's total and the checksum count; the bytes they need. */        \
  int setMinSizes(QORRti::DtString const& federateType, QORRti::DtString const& fedExName,                             \
                  QORRti::DtString const& federateName, QORRti::DtString const& hostName,                              \
                  std::vector<QORRti::DtString> const& modules, std::vector<unsigned int> const& crcs);                \
  void printData(DtLogicalTimeFactory* factory) const override;

// Two switches share one field: bit 0 allows the network test and bit 1 says it is enabled. Each
// setter reads the field, changes its own bit and writes the result back, so the other switch
// survives. Example: from 1, setNetworkTestEnabled(true) gives 1 | 2 = 3, and
// setAllowNetworkTest(false) then gives 3 & ~1 = 2. The error values have gaps (6 is followed by
// 11, then 14 and 15), so they cannot index a table directly. When set gets a null map,
// setMinSizes must get null as well, or the list's size would no longer fit its contents.
#define DT_MEMBERS_JoinResponse                                                                                    \
  /* The error values of the answer that a federate tells apart. */                                                \
  enum errorCodes : unsigned int {                                                                                 \
    JoinOk = 0,                                                                                                    \
    JoinNoFederation = 1,                                                                                          \
    JoinSaveInProgress = 2,                                                                                        \
    JoinRestoreInProgress = 3,                                                                                     \
    JoinBeforeDistribution = 4,                                                                                    \
    JoinTooManyFederates = 5,                                                                                      \
    JoinMergeFailed = 6,                                                                                           \
    JoinNameInUse = 11,                                                                                            \
    JoinWarning = 14,                                                                                              \
    JoinStillCreating = 15                                                                                         \
  };                                                                                                               \
  bool allowNetworkTest() const { return networkTestBits() & 1u; }                                                 \
  void setAllowNetworkTest(bool on) {                                                                              \
    setNetworkTestBits(on ? (networkTestBits() | 1u) : (networkTestBits() & ~1ul));                                \
  }                                                                                                                \
  bool networkTestEnabled() const { return networkTestBits() & 2u; }                                               \
  void setNetworkTestEnabled(bool on) {                                                                            \
    setNetworkTestBits(on ? (networkTestBits() | 2u) : (networkTestBits() & ~2ul));                                \
  }                                                                                                                \
  void setFederateNamesAndHandles(std::map<QORRti::DtString, unsigned long> const& names);                         \
  void getFederateNamesAndHandles(std::map<QORRti::DtString, unsigned long>& names) const;                         \
  /* A null names-and-handles map leaves that list as it is. */                                                    \
  void set(unsigned long destination, unsigned short requestId, unsigned long federateHandle,                      \
           QORRti::DtString federateName, unsigned short fedexHandle, QORRti::DtString const& fedExName,           \
           QORRti::DtString const& timeImpl, unsigned int crcOfFedFile, QORRti::DtString const& momModule,         \
           std::vector<QORRti::DtString> const& modules, bool allowNetworkTest, bool networkTestEnabled,           \
           std::map<QORRti::DtString, unsigned long> const* namesAndHandles, errorCodes errorValue,                \
           QORRti::DtString const& errorString);                                                                   \
  /* Writes the sizes of these values (those of the names-and-handles list only for a map); the bytes they need */ \
  /* (the MOM module name's area is sized by its own setter). */                                                   \
  int setMinSizes(QORRti::DtString const& fedExName, QORRti::DtString const& federateName,                         \
                  QORRti::DtString const& timeImpl, std::vector<QORRti::DtString> const& modules,                  \
                  std::map<QORRti::DtString, unsigned long> const* namesAndHandles,                                \
                  QORRti::DtString const& errorString);                                                            \
  bool wellFormed(QORRti::DtString& why) const override;                                                           \
  void printData(DtLogicalTimeFactory* factory) const override;

// The enumeration has the same name as the one in the join answer but other meanings: 2 is a FOM
// that could not be read here and a save in progress there. Code that handles both messages has to
// qualify the name with the class. The using line keeps the numeric setter visible beside the
// overload that takes the enumeration.
#define DT_MEMBERS_JoinConfirm                    \
  enum errorCodes : unsigned int {                \
    JoinConfirmed = 0,                            \
    JoinTimeFactoryFailed = 1,                    \
    JoinFomReadFailed = 2,                        \
    JoinTimedOut = 3, /* no join response came */ \
    JoinCrcMismatch = 4                           \
  };                                              \
  using DtJoinConfirmMsgFields::setErrorCode;     \
  void setErrorCode(errorCodes code) { DtJoinConfirmMsgFields::setErrorCode(static_cast<unsigned long>(code)); }

// Connections.
#define DT_MEMBERS_Connect                                                                             \
  void set(unsigned long handle) { setConnectionHandle(handle); }                                      \
  static unsigned long encodeConnectionHandle(unsigned short forwarderId, unsigned short connection) { \
    return (static_cast<unsigned long>(forwarderId) << 16) | connection;                               \
  }                                                                                                    \
  static unsigned long decodeForwarderHandle(unsigned long handle) { return (handle >> 16) & 0xFFFFu; }      \
  /* The hubrelay names the largest message it takes on the connection, in four bytes behind the handle; */ \
  /* a Connect without them (0) names none. Without it a larger update was dropped by the hubrelay while */ \
  /* the federate's call reported success. */                                                             \
  void setLargestMessage(unsigned long bytes);                                                             \
  unsigned long largestMessage() const;

// One message form carries the request and both answers, told apart by the status. set takes three
// unsigned long values in a row, in the order old handle, new handle, federate; the compiler
// cannot notice an exchange, so check the order at each call.
#define DT_MEMBERS_Reconnect                                                                                \
  enum DtReconnectStatus { DtReconnectRequest = 0, DtReconnectAccepted = 1, DtReconnectDenied = 2 };        \
  void set(unsigned long oldHandle, unsigned long newHandle, unsigned long federate, DtReconnectStatus status); \
  void printData(DtLogicalTimeFactory* factory) const override;

// The qualified name makes this a direct call of the root class's version, passing over whatever a
// class in between prints. It also prevents recursion: an unqualified printData(factory) would
// dispatch to this override again.
#define DT_MEMBERS_QueueFull \
  void printData(DtLogicalTimeFactory* factory) const override { DtRtiMsg::printData(factory); }

// Multicast discovery: who is sought, and whether the message asks or answers.
#define DT_MEMBERS_MulticastDiscovery                        \
  enum DtDiscoveryTarget { DtDorAzad = 0, DtForwarder = 1 }; \
  enum DtDiscoveryStatus { DtRequest = 0, DtResponse = 1 }; \
  void printData(DtLogicalTimeFactory* factory) const override;

// dorazad control: the interface address shares the multicast address's family field.
// What a McastConfigure tells a queue manager to do with the group.
enum DtMcastConfigFlags { DtMcastListen = 0, DtMcastDrop = 1 };

// setInterfaceAddr writes the raw 16 bytes of the address at offsets 40 to 55, which is 16 bytes
// behind the 24-byte header, and stores no address family. The family comes from the multicast
// address, so both addresses passed to set have to be of the same family. The offset is a fixed
// number and has to change along with the layout of this message. The message must already have
// its full size, because the write does not grow the buffer.
#define DT_MEMBERS_McastConfigure                                                                  \
  void setInterfaceAddr(QORRti::DtInetAddr const& addr) {                                          \
    *reinterpret_cast<QORRti::DtNetU128*>(bytes() + 40) = addr.toU128();                           \
  }                                                                                                \
  void set(unsigned long source, QORRti::DtInetAddr const& mcast, QORRti::DtInetAddr const& iface, \
           DtMcastConfigFlags flag) {                                                              \
    setSourceID(source);                                                                           \
    setMcastAddr(mcast);                                                                           \
    setInterfaceAddr(iface);                                                                       \
    setConfigFlag(flag);                                                                           \
  }                                                                                                \
  void printData(DtLogicalTimeFactory* factory) const override;

// Forwarders.
#define DT_MEMBERS_ForwarderPing                                                            \
  enum DtPingStatus { PingRequest = 0, PingResponseSuccess = 1, PingResponseNotFound = 2 }; \
  void setDestination(unsigned long handle) { setDestinationField(handle & 0xFFFFu); }      \
  void set(unsigned long destination, DtPingStatus status) {                                \
    setDestination(destination);                                                            \
    setPingStatus(status);                                                                  \
  }                                                                                         \
  void printData(DtLogicalTimeFactory* factory) const override;

// Connections, dorazad control and forwarders: trace lines in their own wording and order.
#define DT_MEMBERS_ConnectConfirm DT_MEMBERS_PRINT
// The federate and the execution go into the header, and the body just gets the action. As
// fedExHandle is an int, the call picks the numeric setFedEx and not the one for names.
// DtNetMsgHeader::isForExec recognises a handle tag by a zero first byte and reads the handle from
// the four bytes behind it, so an execution handle of 7 matches receivers with handle 7, while a
// tag handle of 0 matches every execution.
#define DT_MEMBERS_SmEnrollment                                                                 \
  enum DtSmRegisterFlags { DtSmEnroll = 0, DtSmWithdraw = 1 };                                  \
  void set(unsigned long federate, int fedExHandle, DtSmRegisterFlags action) {                 \
    setFederateHandle(federate);                                                                \
    setFedEx(fedExHandle);                                                                      \
    setActionFlag(static_cast<unsigned long>(action));                                          \
  }                                                                                             \
  void printData(DtLogicalTimeFactory* factory) const override;
// DT_MEMBERS_PRINT declares a virtual function without a body. A class whose row expands it needs
// a matching printData definition in the trace source; without one the program does not link.
#define DT_MEMBERS_DorAzadConnect DT_MEMBERS_PRINT
// Request and answer are the same message, so a receiver has to look at the status before it
// treats the message as a question. 0 asks, 1 grants and 2 denies; testing for non-zero tells that
// it is an answer, not that it was granted.
#define DT_MEMBERS_DorAzadHandshake                                                    \
  enum DtHandshakeStatus { HsRequest = 0, HsResponseGranted = 1, HsResponseDenied = 2 }; \
  void printData(DtLogicalTimeFactory* factory) const override;
#define DT_MEMBERS_DorAzadShutdownForwarder DT_MEMBERS_PRINT
// A forwarder asks its neighbours beyond the target with a downstream request; 0 comes from a LAN client.
#define DT_MEMBERS_ForwarderCounter                                                         \
  enum DtCounterStatus { CountRequest = 0, DownstreamCountRequest = 1, CountResponse = 2 }; \
  void printData(DtLogicalTimeFactory* factory) const override;
// The dorazad's only resign order.
#define DT_MEMBERS_ForwarderResign           \
  enum DtResignStatus { ResignRequest = 0 }; \
  void printData(DtLogicalTimeFactory* factory) const override;
#define DT_MEMBERS_ForwarderConnectionLost DT_MEMBERS_PRINT
#define DT_MEMBERS_ForwarderPort DT_MEMBERS_PRINT

// The nodes are passed as a set ordered by destination, so at most one node per destination goes
// into or comes out of the message. DtForwarderNodeInfo is defined below this macro, which works
// because the text is compiled where the message class expands it. The node list has structure of
// its own inside the message, so wellFormed is overridden to check more than the areas that the
// base looks at; call it on received bytes before knownForwarderNodes.
#define DT_MEMBERS_ForwarderNodeInfo                                       \
  void setKnownForwarderNodes(std::set<DtForwarderNodeInfo> const& nodes); \
  void knownForwarderNodes(std::set<DtForwarderNodeInfo>& nodes) const;    \
  bool wellFormed(QORRti::DtString& why) const override;                   \
  void printData(DtLogicalTimeFactory* factory) const override;            \
  static QORRti::DtString const& readyStatement();                         \
  static QORRti::DtString const& shutDownStatement();

// One forwarder node as the node-info message carries it (never sent as such).
class DtForwarderNodeInfo {
 public:
  // nodeId is a plain integer without an initialiser in the class, so this constructor's
  // definition decides what it starts as. The other members construct themselves, and the number
  // in destination starts at 0 because std::pair value-initialises its parts.
  DtForwarderNodeInfo();
  // Orders by destination alone: first the address, then the number beside it. In a std::set, two
  // nodes with the same destination count as one even when their names or ids differ, and insert
  // keeps the one already there. Example: (A, 5) and (A, 9) are two entries with 5 first, while a
  // second (A, 5) under another name is dropped. To update a known node, erase the old entry
  // before inserting the new one.
  bool operator<(DtForwarderNodeInfo const& other) const { return destination < other.destination; }
  // std::set does not use this operator to find or reject entries; it works through operator<
  // alone. Comparing two whole sets with == does use it, element by element.
  bool operator==(DtForwarderNodeInfo const& other) const;
  void print() const;

  QORRti::DtString name;
  QORRti::DtString hostName;
  // This is the sort key of a node set. Elements of a std::set are const for this reason: changing
  // the key in place would break the order that lookups depend on.
  std::pair<QORRti::DtInetAddr, int> destination;
  // Being a set, it holds each address once and lists them in ascending order, whatever order they
  // were added in.
  std::set<QORRti::DtInetAddr> externalAddresses;
  // The id takes no part in operator<, so a node set cannot be searched by it; finding a node by
  // id means walking through the whole set.
  unsigned long nodeId;
};

// Declarations.
#define DT_MEMBERS_AssocPubReg                       \
  void setObjName(char const* name);                 \
  bool wellFormed(QORRti::DtString& why) const override; \
  void printData(DtLogicalTimeFactory* factory) const override;

// setTransportType with a transportation type writes the answer's byte; with a number it is still the message's
// own transport (DtRtiMsg), which the connection manager sets.
#define DT_MEMBERS_QueryTransport                                                                                  \
  enum DtQueryTransMsgKind { DtAttributeQuery = 0, DtInteractionQuery = 1 };                                       \
  unsigned long classHandle() const { return handle(); }                                                           \
  void setClassHandle(unsigned long h) { setHandle(h); }                                                           \
  using DtQueryTransportMsgFields::setTransportType;                                                               \
  void setTransportType(QORRti::DtTransportType type) { setTransportationType(static_cast<unsigned long>(type)); } \
  void printData(DtLogicalTimeFactory* factory) const override;

// classHandle and handle are two names for one field, as are their setters. Writing through either
// replaces what the other returns, so there is nothing to keep in step between them.
#define DT_MEMBERS_QueryInterTransport                   \
  unsigned long classHandle() const { return handle(); } \
  void setClassHandle(unsigned long h) { setHandle(h); } \
  void printData(DtLogicalTimeFactory* factory) const override;

// The declaration messages trace their class, flags and attribute set each in its own wording.
#define DT_MEMBERS_PubInter DT_MEMBERS_PRINT
#define DT_MEMBERS_UnpubInter DT_MEMBERS_PRINT
#define DT_MEMBERS_SubInter DT_MEMBERS_PRINT
// Its value constructor takes the handle alone: the smart-forwarding flag stays 0.
#define DT_MEMBERS_UnsubInter                                                                     \
  template <class Handle, class = std::enable_if_t<std::is_integral<Handle>::value>>              \
  DtUnsubInterMsg(Handle handle, QORRti::DtBufferPlaceHolder* holder) : DtUnsubInterMsg(holder) { \
    setHandle(static_cast<unsigned long>(handle));                                                \
  }                                                                                               \
  DT_MEMBERS_PRINT
#define DT_MEMBERS_SubObj DT_MEMBERS_PRINT
#define DT_MEMBERS_UnsubObj DT_MEMBERS_PRINT
#define DT_MEMBERS_PubObj DT_MEMBERS_PRINT
#define DT_MEMBERS_UnpubObj DT_MEMBERS_PRINT
#define DT_MEMBERS_AssocSubReg DT_MEMBERS_PRINT
#define DT_MEMBERS_DeleteReg DT_MEMBERS_PRINT

// DDM regions.
// One dimension of a region extent: handle, lower and upper bound.
struct DtMsgExtentBound {
  // The values are unsigned long in memory but take 32 bits each in DtNetExtent. Where unsigned
  // long has 64 bits, a handle or bound must stay at or below 4294967295 to arrive unchanged.
  unsigned long dimension;
  unsigned long lower;
  unsigned long upper;
};
using DtMsgExtent = std::vector<DtMsgExtentBound>;

// One dimension of an extent as it travels: the dimension handle, the lower and the upper bound.
struct DtNetExtent {
  // The member order is the wire layout: the dimension at byte 0, the lower bound at byte 4 and
  // the upper bound at byte 8 of each entry. Moving or adding a member changes the message format.
  QORRti::DtNetU32 dimension;
  QORRti::DtNetU32 lower;
  QORRti::DtNetU32 upper;
};
// Extents are encoded and decoded by stepping through an array of this struct laid over message
// bytes. Padding would shift every entry after the first, so the size is fixed at compile time:
// entry 1 has to begin at byte 12 and entry 2 at byte 24.
static_assert(sizeof(DtNetExtent) == 12, "an extent's dimension takes 12 bytes on the wire");

// The message stores one dimension count for all its extents, so extents with differing counts
// cannot be mixed in a single message. The fill functions go by numberDimensions(), which must be
// right before they are called, and the memory at where needs n times that many entries. Example:
// 2 extents of 3 dimensions are 6 entries of 12 bytes, 72 bytes in all. As entries are written in
// ascending dimension order, a decoded extent may list its dimensions in another order than the
// caller gave them.
#define DT_MEMBERS_NotifyReg                                                                                 \
  /* All extents take the first one's number of dimensions; each is written in ascending dimension order. */ \
  void setExtents(std::vector<DtMsgExtent> const& extents);                                                  \
  void extents(std::vector<DtMsgExtent>& extents) const;                                                     \
  /* n extents of numberDimensions() dimensions each, encoded at where or decoded from where. */              \
  void fillNetRep(DtMsgExtent const* extents, DtNetExtent* where, unsigned long n) const;                    \
  void fillFromNetRep(DtNetExtent const* where, DtMsgExtent* extents, unsigned long n) const;                \
  void printData(DtLogicalTimeFactory* factory) const override;

// Call reserveRegionSlots first: it gives the region list its final length and puts the fill
// position back to 0; addRegion then fills the slots without growing the message. Example: after
// reserving 2, two addRegion calls return true and a third returns false. Reserving again starts
// over at slot 0. The position is a member of the object and not part of the message bytes, so it
// starts at 0 in a message made from received bytes, however many regions that holds. The closing
// public label lets further members follow in the same class.
#define DT_MEMBERS_REGION_SLOTS                                       \
  void reserveRegionSlots(unsigned long count) {                      \
    resizeItems(a_regions, count);                                    \
    myNextRegionSlot = 0;                                             \
  }                                                                   \
  /* Fills the next reserved slot; false when every slot is taken. */ \
  bool addRegion(unsigned long region);                               \
                                                                      \
 private:                                                             \
  unsigned long myNextRegionSlot = 0;                                 \
                                                                      \
 public:
// The shared slot code refers to the region list as a_regions, so the layout of each class that
// uses it must have an entry of exactly that name. DT_MEMBERS_PRINT can follow directly because
// the slot code switches back to public access at its end.
#define DT_MEMBERS_ObjRegSet DT_MEMBERS_REGION_SLOTS DT_MEMBERS_PRINT
#define DT_MEMBERS_InterRegSet DT_MEMBERS_REGION_SLOTS DT_MEMBERS_PRINT

// The set brings the handles in ascending order and without duplicates. dimensionHandles returns a
// new set by value, so a caller that needs it repeatedly should keep the result; changing that
// copy has no effect on the message.
#define DT_MEMBERS_RegionRealization                                   \
  void setDimensionHandles(std::set<unsigned long> const& dimensions); \
  std::set<unsigned long> dimensionHandles() const;                     \
  void printData(DtLogicalTimeFactory* factory) const override;

// Object registration and discovery.
#define DT_MEMBERS_RegObj                                                         \
  void setObjName(char const* name);                                              \
  template <class Set>                                                            \
  void set(unsigned long object, char const* name, unsigned long cls, Set const& attributes) { \
    setClassHandle(cls);                                                          \
    setObjHandle(object);                                                         \
    setObjName(name);                                                             \
    setAttrHandles(attributes);                                                   \
  }                                                                               \
  DT_MEMBERS_PRINT
// Its value constructor takes the object handle alone.
#define DT_MEMBERS_ReqDiscObj                                                                      \
  template <class Handle, class = std::enable_if_t<std::is_integral<Handle>::value>>              \
  DtReqDiscObjMsg(Handle object, QORRti::DtBufferPlaceHolder* holder) : DtReqDiscObjMsg(holder) { \
    setObjHandle(static_cast<unsigned long>(object));                                              \
  }                                                                                                \
  DT_MEMBERS_PRINT
#define DT_MEMBERS_LocDel DT_MEMBERS_PRINT

// The decoded form of one entry that insertObject appended to a multiple registration. Changing it
// leaves the message as it was.
struct DtMsgRegisteredObject {
  unsigned long handle;
  QORRti::DtString name;
};

// set writes just the class and its attributes, which apply to all the objects in the message; the
// objects themselves come one at a time through insertObject. Example: set(7, attributes) followed
// by two insertObject calls describes two objects of class 7. The entries contain names and so
// differ in length, which means entry n can be found only by walking over those before it. This is
// why wellFormed has its own check here, to be passed before objects() reads received bytes.
#define DT_MEMBERS_MultiRegObj                                 \
  /* Appends one object entry and counts it. */                \
  void insertObject(unsigned long handle, char const* name);   \
  void objects(std::vector<DtMsgRegisteredObject>& out) const; \
  template <class Set>                                         \
  void set(unsigned long cls, Set const& attributes) {         \
    setClassHandle(cls);                                       \
    setAttrHandles(attributes);                                \
  }                                                            \
  bool wellFormed(QORRti::DtString& why) const override;       \
  void printData(DtLogicalTimeFactory* factory) const override;

// setObjHandle hands the list setter a set of one, so it does not add to a list but puts a single
// object in its place. getObjHandles first decodes into unsigned int values and then converts them
// into the caller's handle type; assign throws away what the vector held before. Example: a
// message with objects 5 and 9 leaves exactly two elements, 5 and 9. With no objects the vector
// ends up empty.
#define DT_MEMBERS_DiscObj                                                                    \
  void setObjHandle(unsigned long handle) { setObjHandles(std::set<unsigned long>{handle}); } \
  void setObjHandles(std::set<unsigned long> const& handles);                                 \
  /* The vector is made as long as the count, 0 included. */                                  \
  template <class Handle>                                                                     \
  void getObjHandles(std::vector<Handle>& handles) const {                                    \
    std::vector<unsigned int> list;                                                           \
    objHandleList(list);                                                                      \
    handles.assign(list.begin(), list.end());                                                 \
  }                                                                                           \
  void set(unsigned long object, unsigned long cls, unsigned long owner, bool remove) {       \
    setObjHandle(object);                                                                     \
    setClassHandle(cls);                                                                      \
    setOwnerHandle(owner);                                                                    \
    setRemoveDiscover(remove);                                                                \
  }                                                                                           \
  void printData(DtLogicalTimeFactory* factory) const override;

// One field holds either an object id or a class handle, and the request type says which. A setter
// that does not suit the type does nothing, and the unsuitable getter returns 0, so set may call
// both with the same handle. Example: for DtRequestByClass and 12, setId skips,
// setObjectClassHandle stores 12, and id() then gives 0. Changing the type later makes the stored
// number mean something else. minSize rounds the tag up to even: 5 bytes count as (5 + 1) & ~1 =
// 6, 6 stay 6, and a null tag adds 0.
#define DT_MEMBERS_Request                                                                              \
  enum DtRequestType { DtRequestById = 0, DtRequestByClass = 1, DtAutoRequestById = 2 };                \
  unsigned long id() const { return requestType() == DtRequestByClass ? 0 : idField(); }                \
  void setId(unsigned long id) {                                                                        \
    if (requestType() != DtRequestByClass) setIdField(id);                                              \
  }                                                                                                     \
  unsigned long objectClassHandle() const { return requestType() == DtRequestByClass ? idField() : 0; } \
  void setObjectClassHandle(unsigned long cls) {                                                        \
    if (requestType() == DtRequestByClass) setIdField(cls);                                             \
  }                                                                                                     \
  /* The type first, so that the handle goes where the type says. */                                   \
  template <class Set>                                                                                  \
  void set(DtRequestType type, unsigned long handle, Set const& attributes,                             \
           QORApi::VariableLengthData const& tag, unsigned long regionSet) {                            \
    setRequestType(type);                                                                               \
    setId(handle);                                                                                      \
    setObjectClassHandle(handle);                                                                       \
    setRegionSet(regionSet);                                                                            \
    setTag(tag);                                                                                        \
    setAttrHandles(attributes);                                                                         \
  }                                                                                                     \
  unsigned long tagFieldSize() const { return areaSize(a_tagPtr); }                                     \
  using DtRequestMsgFields::minSize;                                                                    \
  int minSize(QORApi::VariableLengthData const* tag) const {                                            \
    return theLayout.minSize + (tag ? static_cast<int>((tag->size() + 1) & ~std::size_t{1}) : 0);       \
  }                                                                                                     \
  void printData(DtLogicalTimeFactory* factory) const override;

// Name reservation: names arrive wide and travel as one byte (the low 8 bits) per character.
#define DT_MEMBERS_MULTI_NAMES                              \
  void setObjectNames(std::set<std::wstring> const& names); \
  void getObjectNames(std::set<std::wstring>& names) const; \
  void printData(DtLogicalTimeFactory* factory) const override;
// A request or release of names: set() is the names; setMinSizes stores their area's size and gives the length.
#define DT_MEMBERS_MULTI_NAMES_REQUEST                                        \
  DT_MEMBERS_MULTI_NAMES                                                      \
  void set(std::set<std::wstring> const& names);                              \
  int setMinSizes(std::set<std::wstring> const& names);
// A single name's area grows but never shrinks: a shorter name keeps the message length. The bytes a message of
// a name takes: 32 without one, else the name, its NUL and the zero byte behind.
#define DT_MEMBERS_SINGLE_NAME                                                                              \
  void setObjectName(QORRti::DtString const& name);                                                         \
  using DtRtiTableMsg::minSize;                                                                             \
  int minSize(char const* name) const { return name ? 33 + static_cast<int>(std::strlen(name)) : 32; }      \
  void printData(DtLogicalTimeFactory* factory) const override;
// A null name is turned into an empty text before a DtString is made from it. minSize does tell
// the two apart: it gives 32 for a null pointer, 33 for an empty text and 36 for a name of three
// characters.
#define DT_MEMBERS_ReserveName \
  DT_MEMBERS_SINGLE_NAME       \
  void set(char const* name) { setObjectName(QORRti::DtString(name ? name : "")); }
// The answer repeats the requesting federate and the name, so that a receiver can tell whose
// request it settles. The outcome is stored as a number, exactly 1 for reserved and 0 for refused.
// A null name is written as an empty text.
#define DT_MEMBERS_NameReserved                                                  \
  DT_MEMBERS_SINGLE_NAME                                                         \
  void set(unsigned long federate, char const* name, bool reserved) {            \
    setRequestingFederate(federate);                                             \
    setObjectName(QORRti::DtString(name ? name : ""));                           \
    setResult(reserved ? 1 : 0);                                                 \
  }
#define DT_MEMBERS_ReserveMultiName DT_MEMBERS_MULTI_NAMES_REQUEST
// There is one result for the whole set of names: they are reported as reserved together or not at
// all, and the message has no place for a result per name. getObjects returns the names as a new
// set, while getObjectNames fills one that the caller supplies.
#define DT_MEMBERS_MultiNameReserved                                                         \
  DT_MEMBERS_MULTI_NAMES                                                                     \
  std::set<std::wstring> getObjects() const;                                                 \
  void set(unsigned long federate, std::set<std::wstring> const& names, bool reserved) {     \
    setRequestingFederate(federate);                                                         \
    setObjectNames(names);                                                                   \
    setResult(reserved ? 1 : 0);                                                             \
  }
#define DT_MEMBERS_ReleaseMultiName DT_MEMBERS_MULTI_NAMES_REQUEST

// Synchronization points.
// The federate lists hold local numbers; the sets decoded from them are made on first request and dropped when
// their list is written.
#define DT_MEMBERS_SyncPoint                                                              \
  /* Null pointers stand for an empty set, an empty tag and no label. */                   \
  void set(DtSyncMsgType kind, unsigned long federateId, DtSyncPointStatus status, char const* label,          \
           QORApi::VariableLengthData const* tag, DtFederateHandleSet const* federates,                       \
           DtFederateHandleSet const* unsuccessfulFederates);                                                 \
  void setSyncPointName(char const* label);                                               \
  void setFederates(DtFederateHandleSet const* federates);                                \
  void getFederates(DtFederateHandleSet* federates) const;                                \
  DtFederateHandleSet const* federates() const;                                           \
  unsigned long numFederates() const { return handleArraySize(); }                        \
  void getUnsuccessfulFederates(DtFederateHandleSet* federates) const;                    \
  void setUnsuccessfulFederates(DtFederateHandleSet const* federates);                    \
  DtFederateHandleSet const* unsuccessfulFederates() const;                               \
  unsigned long numUnsuccessfulFederates() const { return unsuccessfulHandleArraySize(); } \
  void printData(DtLogicalTimeFactory* factory) const override;                           \
                                                                                          \
 private:                                                                                 \
  mutable std::shared_ptr<DtFederateHandleSet> myFederates;                               \
  mutable std::shared_ptr<DtFederateHandleSet> myUnsuccessfulFederates;                   \
                                                                                          \
 public:
#define DT_MEMBERS_SyncPointQuery DT_MEMBERS_PRINT

// Deletes and ownership: the trace names the fields in its own order.
// The bytes a delete of these values takes: every field rounded up to even.
#define DT_MEMBERS_DeleteRo                                                                             \
  using DtDeleteRoMsgFields::minSize;                                                                   \
  int minSize(QORApi::VariableLengthData const& tag) const {                                            \
    return theLayout.minSize + static_cast<int>((tag.size() + 1) & ~std::size_t{1});                    \
  }                                                                                                     \
  DtDeleteRoMsg const* selfRo() const { return this; }                                                  \
  DT_MEMBERS_PRINT
// The time and the tag are each rounded up to an even length and added to the fixed part. Example:
// a time of 8 bytes and a tag of 3 add 8 + 4 = 12 bytes; a null time adds nothing. The using line
// keeps the base's minSize visible, which this overload would otherwise hide. DtMsgEvenFieldLength
// is defined further down, which is fine as long as that definition comes before the class that
// expands this macro.
#define DT_MEMBERS_DeleteTso                                                                            \
  using DtDeleteTsoMsgFields::minSize;                                                                  \
  int minSize(QORApi::LogicalTime const* time, QORApi::VariableLengthData const& tag) const {           \
    return theLayout.minSize + DtMsgEvenFieldLength(time) +                                             \
           static_cast<int>((tag.size() + 1) & ~std::size_t{1});                                        \
  }                                                                                                     \
  DtDeleteTsoMsg const* selfTso() const { return this; }                                                \
  DT_MEMBERS_PRINT
// Both forms write the kind, the object, the recipient, the attributes, the tag; the class handle only its setter.
#define DT_MEMBERS_Ownership                                                                            \
  template <class Set, class = std::enable_if_t<!std::is_integral<Set>::value>>                         \
  void set(DtOwnerMsgKind kind, unsigned long object, Set const& attributes, unsigned long recipient,   \
           QORApi::VariableLengthData const& tag) {                                                     \
    setOwnerMsgKind(kind);                                                                              \
    setObjHandle(object);                                                                               \
    setRecipientFederate(recipient);                                                                    \
    setAttrHandles(attributes);                                                                         \
    setTag(tag);                                                                                        \
  }                                                                                                     \
  void set(DtOwnerMsgKind kind, unsigned long object, unsigned long attribute, unsigned long recipient, \
           QORApi::VariableLengthData const& tag) {                                                     \
    set(kind, object, std::vector<unsigned long>{attribute}, recipient, tag);                           \
  }                                                                                                     \
  unsigned long tagFieldSize() const { return tagSize(); }                                              \
  DT_MEMBERS_PRINT

// The step of ownership management an ownership message carries (one byte on the wire).
enum DtOwnerMsgKind : unsigned {
  // The numbers are the wire values, so existing ones stay as they are and a new step is added at
  // the end. The type is unsigned in memory, but the field has one byte.
  DtAcquire = 0,
  DtAcquireIfAvail = 1,
  DtCancelAcquire = 2,
  DtCancelNegotiatedDivest = 3,
  DtNegotiatedDivest = 4,
  DtQueryOwner = 5,
  DtUncondDivest = 6,
  DtNotOwned = 7,
  DtOwnedByRti = 8,
  DtNotifyAcquire = 9,
  DtOwnershipUnavail = 10,
  DtConfirmCancelAcquire = 11,
  DtInformOwner = 12,
  DtGiveToLRC = 13,
  DtResetOwner = 14,
  DtMomTransfer = 15,
  // The last value in use. A further kind can take 17 and upwards but must not go beyond 255, or
  // it would not fit the single byte it travels in.
  DtQueryAttrTransportType = 16
};

// Time management: the trace shows the times as text, through the federation's time factory.
// The field a time or interval of a time message takes: its encoded length rounded up to even, 0 for none.
template <class Value>
int DtMsgEvenFieldLength(Value const* value) {
  // An absent value takes no room, which lets the minSize functions pass an optional time straight
  // through without a test of their own.
  if (!value) return 0;
  // The length is kept in a variable because the rounding needs it twice, which saves a second
  // call into the time implementation.
  unsigned long const n = value->encodedLength();
  // Adds 1 just to odd lengths: 8 gives 8 + 0 = 8 and 9 gives 9 + 1 = 10. The tags elsewhere are
  // rounded with (n + 1) & ~1, which yields the same numbers; the two forms have to go on
  // agreeing, since a delete message uses both.
  return static_cast<int>(n + (n & 1u));
}
// Bytes a message of the given time values takes; a null value counts as absent.
#define DT_MEMBERS_TimeLookahead                                                                      \
  using DtTimeLookaheadMsgFields::minSize;                                                            \
  int minSize(QORApi::LogicalTime const* time, QORApi::LogicalTimeInterval const* lookahead) const { \
    return theLayout.minSize + DtMsgEvenFieldLength(time) + DtMsgEvenFieldLength(lookahead);          \
  }                                                                                                   \
  DT_MEMBERS_PRINT
// The requests made from a time and a lookahead alone: not waiting for an event, no time available, NER cycle 0.
#define DT_MSG_TIME_LOOKAHEAD_REQUEST(Class)                                                                        \
  Class(QORApi::LogicalTime const& time, QORApi::LogicalTimeInterval const& lookahead,                             \
        QORRti::DtBufferPlaceHolder* holder)                                                                       \
      : Class(holder) {                                                                                            \
    set(time, lookahead, false, false, 0ul);                                                                       \
  }
// The added constructor first builds an ordinary message through the constructor that takes the
// holder and then fills it with set, so the kind and the fixed fields are in place before a value
// is written. Time and lookahead are references here, so both must exist, unlike in minSize, which
// accepts null. A request that waits for an event or has an NER cycle other than 0 has to call set
// itself. This macro and the next three declare no printData, so these classes trace through the
// one they inherit.
#define DT_MEMBERS_EnableRegulation DT_MSG_TIME_LOOKAHEAD_REQUEST(DtEnableRegulationMsg)
#define DT_MEMBERS_EnableConstrained DT_MSG_TIME_LOOKAHEAD_REQUEST(DtEnableConstrainedMsg)
#define DT_MEMBERS_ConstrainedSync DT_MSG_TIME_LOOKAHEAD_REQUEST(DtConstrainedSyncMsg)
#define DT_MEMBERS_TimeAdvanceRequest DT_MSG_TIME_LOOKAHEAD_REQUEST(DtTimeAdvanceRequestMsg)
// This answer's length depends on the time alone, so minSize takes no lookahead. Example: a time
// encoded in 9 bytes adds 10 to the fixed part, and a null time adds 0. The using line keeps the
// base's minSize callable next to this one.
#define DT_MEMBERS_RegulationEnabled                                         \
  using DtRegulationEnabledMsgFields::minSize;                               \
  int minSize(QORApi::LogicalTime const* time) const {                       \
    return theLayout.minSize + DtMsgEvenFieldLength(time);                   \
  }                                                                          \
  DT_MEMBERS_PRINT
// The time and the bound are rounded separately, because each has a field of its own that must end
// on an even length. Example: two values of 7 bytes add 8 + 8 = 16, not 14. Rounding the sum
// instead would give too small a length whenever both are odd.
#define DT_MEMBERS_ConstrainedEnabled                                                      \
  using DtConstrainedEnabledMsgFields::minSize;                                            \
  int minSize(QORApi::LogicalTime const* time, QORApi::LogicalTime const* lbts) const {    \
    return theLayout.minSize + DtMsgEvenFieldLength(time) + DtMsgEvenFieldLength(lbts);    \
  }                                                                                        \
  DT_MEMBERS_PRINT
#define DT_MEMBERS_Disable DT_MEMBERS_PRINT
#define DT_MEMBERS_Lbts DT_MEMBERS_PRINT
#define DT_MEMBERS_NerLbts DT_MEMBERS_PRINT
#define DT_MEMBERS_Retract DT_MEMBERS_PRINT
#define DT_MEMBERS_Time DT_MEMBERS_PRINT

#define DT_MEMBERS_ResignDirective DT_MEMBERS_PRINT

// Saves and restores.
#define DT_MEMBERS_Null void printData(DtLogicalTimeFactory* factory) const override;

// set writes the label alone; a time is a separate step through setTime. labelFieldSize reports
// the size of the area in the message, not the length of the text, and that is the number to use
// for finding the time behind it.
#define DT_MEMBERS_Save                                                \
  void set(char const* label) { setLabel(label); }                     \
  /* The label's field: the time follows it. */                        \
  unsigned long labelFieldSize() const { return areaSize(a_label); }   \
  void printData(DtLogicalTimeFactory* factory) const override;
// The request id is an unsigned long here but an unsigned short in the set of a save response. It
// has to stay at or below 65535 to be the same number in both messages.
#define DT_MEMBERS_SaveRequest                            \
  void set(unsigned long requestID, char const* label) { \
    setRequestID(requestID);                             \
    setLabel(label);                                     \
  }                                                      \
  void printData(DtLogicalTimeFactory* factory) const override;
// Shared by the save messages that have to name a time. set takes the time by reference, so it
// cannot be left out, whereas the set of DT_MEMBERS_Save takes just a label.
#define DT_MEMBERS_LABEL_AND_TIME                                \
  void set(char const* label, QORApi::LogicalTime const& time) { \
    setLabel(label);                                             \
    setTime(time);                                               \
  }                                                              \
  void printData(DtLogicalTimeFactory* factory) const override;
#define DT_MEMBERS_SaveTso DT_MEMBERS_LABEL_AND_TIME
#define DT_MEMBERS_SaveTime DT_MEMBERS_LABEL_AND_TIME
#define DT_MEMBERS_SaveBegun DT_MEMBERS_PRINT
#define DT_MEMBERS_AbortSave DT_MEMBERS_PRINT
// The answer repeats the requesting federate, the request id and the label beside the flag, so a
// requester can match it to its own request. labelFieldSize is the size of the label's area in the
// message and need not equal the length of the text.
#define DT_MEMBERS_SaveResponse                                                                               \
  void set(unsigned long requestingFederate, unsigned short requestID, char const* label, DtSaveResponseFlag flag) { \
    setRequestingFederate(requestingFederate);                                                                     \
    setRequestID(requestID);                                                                                       \
    setLabel(label);                                                                                               \
    setResponseFlag(flag);                                                                                         \
  }                                                                                                                \
  unsigned long labelFieldSize() const { return areaSize(a_label); }                                               \
  void printData(DtLogicalTimeFactory* factory) const override;
#define DT_MEMBERS_RestoreBegun DT_MEMBERS_PRINT
#define DT_MEMBERS_RestoreInitiate DT_MEMBERS_PRINT

// A result other than 0 reads as success, and the setter writes 1 for success and 0 for failure.
// This is the reverse of the save-finished and restore-end results, where 0 is the good outcome,
// so a result must not be copied from one of these messages into the other.
#define DT_MEMBERS_SaveComplete                                \
  void set(char const* label, bool success) {                  \
    setLabel(label);                                           \
    setSuccessIndicator(success);                              \
  }                                                            \
  bool successIndicator() const { return result() != 0; }      \
  void setSuccessIndicator(bool ok) { setResult(ok ? 1 : 0); } \
  void printData(DtLogicalTimeFactory* factory) const override;

// How a save ended, in the result byte of a save-finished message.
enum DtSaveFinishedResult : unsigned char {
  // Zero is the one value that reports a completed save; all the others name a reason why it
  // failed. A truth test on the result therefore tells of a failure.
  DtSaveFinishedSaved = 0,
  DtSaveFinishedRtiUnable = 1,           // the dorazad's own save failed
  DtSaveFinishedFederateFailed = 2,      // a federate reported a failure
  DtSaveFinishedFederateResigned = 3,    // a federate resigned during the save
  DtSaveFinishedRtiDetectedFailure = 4,  // the save timed out
  DtSaveFinishedTimeNotHonored = 5,
  DtSaveFinishedAborted = 6,
};

// Whether the dorazad took a save request.
enum DtSaveResponseFlag : unsigned short {
  // Zero means refused here, so this flag can be read as a truth value, in contrast to
  // DtResponseFlag and the result enumerations, where zero is the good outcome.
  DtSaveRefused = 0,  // a save is already in progress
  DtSaveAccepted = 1,
};

// How a restore ended, in the result byte of a restore-end message.
enum DtEndRestoreResult : unsigned char {
  DtEndRestoreRestored = 0,
  DtEndRestoreRtiUnable = 1,           // the dorazad's own restore failed
  DtEndRestoreFederateFailed = 2,      // a federate reported a failure
  DtEndRestoreFederateResigned = 3,    // a federate resigned during the restore
  DtEndRestoreRtiDetectedFailure = 4,  // the restore timed out
  // 1 to 4 have the same meaning as in DtSaveFinishedResult, but the lists part after that: 5 is
  // an abort here and a time not honoured there, where an abort is 6. Convert by enumerator and
  // not by number.
  DtEndRestoreAborted = 5,
};

// Whether a federate began the restore.
enum DtResponseFlag : unsigned short {
  // Zero is success here, the opposite of DtSaveResponseFlag, where zero refuses. Compare with the
  // enumerators and do not test the number for truth.
  DtRestoreBegunOk = 0,
  DtRestoreBegunFailed = 1,  // the dorazad then ends the restore with result 2
};

// Writing relies on the enumeration converting to a number by itself; reading needs the cast and
// checks no range. A received byte of 9 comes back as the value 9, which is legal for an
// enumeration with a fixed unsigned char type but matches no enumerator, so a switch over
// finishedResult needs a default branch.
#define DT_MEMBERS_SaveFinished                                                  \
  void set(char const* label, DtSaveFinishedResult finished) {                   \
    setLabel(label);                                                             \
    setFinishedResult(finished);                                                 \
  }                                                                              \
  void setFinishedResult(DtSaveFinishedResult finished) { setResult(finished); } \
  DtSaveFinishedResult finishedResult() const { return static_cast<DtSaveFinishedResult>(result()); }

// Works like the save's counterpart but with the restore's own enumeration, so a stored 5 reads
// back as DtEndRestoreAborted. The cast in endResult checks no range either, and callers must be
// ready for a value outside the list.
#define DT_MEMBERS_RestoreEnd                                       \
  void set(char const* label, DtEndRestoreResult ended) {           \
    setLabel(label);                                                \
    setEndResult(ended);                                            \
  }                                                                 \
  void setEndResult(DtEndRestoreResult ended) { setResult(ended); } \
  DtEndRestoreResult endResult() const { return static_cast<DtEndRestoreResult>(result()); }

// 0 says that the restore may go ahead, and each other value names one reason why it may not.
// Testing for non-zero is enough to detect a refusal; the value is needed just to explain it.
#define DT_MEMBERS_RestoreReply                                                                  \
  enum replyCodes { RestoreOk = 0, NoLabel = 1, WrongConfiguration = 2, RestoreInProgress = 3 }; \
  void printData(DtLogicalTimeFactory* factory) const override;

// For messages that say everything by their kind and header. The factory parameter has no name
// because there is no time to turn into text. The line is still printed so that the trace shows
// the message as empty.
#define DT_MEMBERS_NO_DATA \
  void printData(DtLogicalTimeFactory*) const override { QORRti::DtVerbose << "No data\n"; }
#define DT_MEMBERS_AbortRestore DT_MEMBERS_NO_DATA
#define DT_MEMBERS_QuerySaveStatus DT_MEMBERS_NO_DATA
#define DT_MEMBERS_QueryRestoreStatus DT_MEMBERS_NO_DATA

// The restore status list of the generation's federate callback: the 1516-2010 records (with the post-restore
// handle), or the 1516-2000 pairs of federate and status.
#if defined(QOR_ENGINE_VALUES_1516E)
typedef QORApi::FederateRestoreStatusVector DtRestoreStatusList;
#else
// Exactly one of the two types exists in a build, and both go by the same name so that the status
// macros can be written once. Code that goes into the elements must follow the same condition,
// because the records have a further handle that the pairs lack.
typedef QORApi::FederateHandleRestoreStatusPairVector DtRestoreStatusList;
#endif

// A save or restore status as a number: the wire's value, which may lie beyond the standard's enumerators.
using DtSaveStatus = std::int32_t;
using DtRestoreStatus = std::int32_t;

// An entry takes 6 bytes, so sizeNeededForStatus gives 18 for three federates and 0 for an empty
// list. decodedStatusList is const and hands out a reference to a mutable member, which it fills
// on the first request; myStatusDecoded tells whether that has happened. An empty list is a valid
// decoded result, so the flag cannot be replaced by a test for emptiness. Code that changes the
// status bytes by any other way than writeStatusList must clear the flag, or readers would go on
// seeing the old list.
#define DT_MEMBERS_STATUS_LIST(List, Status)                                                                 \
  /* Writes the requesting federate, then the list with resizing. */                                        \
  void set(unsigned long requestingFederate, List const& list);                                              \
  static unsigned long sizeNeededForStatus(List const& list) { return 6ul * list.size(); }                   \
  static char const* statusToString(Status status);                                                          \
  void printData(DtLogicalTimeFactory* factory) const override;                                              \
  void writeStatusList(List const& list, bool resize);                                                       \
  List const& decodedStatusList() const;                                                                     \
  /* The decoded list, kept until a new list is written. */                                                  \
  mutable List myDecodedStatus;                                                                              \
  mutable bool myStatusDecoded = false;
// statusToString gets its argument as a 32-bit number, because a received status may have no
// enumerator and must still be printable. saveStatus returns the message's own decoded list by
// reference, so copy it if it has to outlast the message or the next setSaveStatus.
#define DT_MEMBERS_SaveStatus                                                                                \
  DT_MEMBERS_STATUS_LIST(QORApi::FederateHandleSaveStatusPairVector, DtSaveStatus)                           \
  void setSaveStatus(QORApi::FederateHandleSaveStatusPairVector const& list, bool resize) {                  \
    writeStatusList(list, resize);                                                                           \
  }                                                                                                          \
  QORApi::FederateHandleSaveStatusPairVector const& saveStatus() const { return decodedStatusList(); }
// The list goes in under its typedef name, which also keeps commas of a template type from being
// taken for macro argument separators. As with the save status, restoreStatus refers to a list
// owned by the message, and a new setRestoreStatus replaces its contents.
#define DT_MEMBERS_RestoreStatus                                                                             \
  DT_MEMBERS_STATUS_LIST(DtRestoreStatusList, DtRestoreStatus)                                               \
  void setRestoreStatus(DtRestoreStatusList const& list, bool resize) { writeStatusList(list, resize); }     \
  DtRestoreStatusList const& restoreStatus() const { return decodedStatusList(); }

// FOM, RID and network maps.
#define DT_MEMBERS_TransferRidParams                               \
  /* Inserts the text in front of the final zero byte. */          \
  void writeRidTestBlock(char const* data, unsigned int count);    \
  char const* readRidTestBlock() const { return fileBufferPtr(); } \
  bool wellFormed(QORRti::DtString& why) const override;           \
  void printData(DtLogicalTimeFactory* factory) const override;

// The constructor delegates to the one that takes the holder, so the message has its fixed part
// before the fields are written. The sender comes first and the federate or process that asked
// second; both are unsigned long, so an exchange would compile and send the map under the wrong
// ids. The payload is written last, as it is the part that changes the message's length.
#define DT_MEMBERS_NetworkMapRsp                                                                          \
  DtNetworkMapRspMsg(unsigned long source, unsigned long requestor, QORRti::DtString const& payload,       \
                     QORRti::DtBufferPlaceHolder* holder)                                                  \
      : DtNetworkMapRspMsg(holder) {                                                                       \
    setSourceId(source);                                                                                   \
    setRequestorId(requestor);                                                                             \
    setPayload(payload);                                                                                   \
  }                                                                                                        \
  /* An empty payload leaves size 0. */                                                                    \
  void setPayload(QORRti::DtString const& payload);

// set sizes both name areas at once (at byte 36, in front of the 60 zero bytes), then writes the texts.
#define DT_MEMBERS_FomModuleRequest                                                            \
  void set(unsigned long source, unsigned long destination, QORRti::DtString const& fedExName, \
           std::vector<QORRti::DtString> const& modules);                                      \
  /* Writes both size bytes; the length of the whole message. */                               \
  int setMinSizes(QORRti::DtString const& fedExName, std::vector<QORRti::DtString> const& modules);

// A module's text travels in numbered blocks: each message states how many there are and which one
// it is. The size is an unsigned short, so a block holds at most 65535 bytes; a module of 150000
// bytes needs at least 3, as two hold just 131070. firstLabel is a virtual hook through which a
// derived message changes the label of the first trace line without a trace function of its own.
#define DT_MEMBERS_FomModuleDistribution                                                                \
  void setBlock(unsigned short blocks, unsigned short sequence, unsigned short size, char const* data); \
  void writeFomModuleBlock(char const* data);                                                           \
  char const* readFomModuleBlock() const { return fileBufferPtr(); }                                    \
  void printData(DtLogicalTimeFactory* factory) const override;                                         \
                                                                                                        \
 protected:                                                                                             \
  virtual char const* firstLabel() const { return "FomModuleNameLength: "; }                            \
                                                                                                        \
 public:
// Replaces just the label, while setBlock, the block access and printData are inherited. The
// override keyword makes the compiler insist that this class derives from one that expands
// DT_MEMBERS_FomModuleDistribution. The final public label restores the access that members added
// behind the macro expect.
#define DT_MEMBERS_FomModuleDistExec                                                   \
 protected:                                                                            \
  char const* firstLabel() const override { return "FomModuleNameLength For Exec: "; } \
                                                                                       \
 public:

// Network testing.
#define DT_MEMBERS_EnableDisableNetworkTesting                                                             \
  DtEnableDisableNetworkTestingMsg(char const* fedExName, bool enabled, QORRti::DtBufferPlaceHolder* holder = nullptr) \
      : DtEnableDisableNetworkTestingMsg(holder) {                                                         \
    set(fedExName, enabled);                                                                               \
  }                                                                                                        \
  void set(char const* fedExName, bool enabled) {                                                          \
    setFedEx(QORRti::DtString(fedExName));                                                                 \
    setNetworkTestingEnabled(enabled);                                                                     \
  }

// Two bool arguments stand side by side, first whether updates are continuous, then whether a
// continuous test should halt; an exchange compiles silently. The holder may be left out, which
// passes null on to the delegated constructor. This value constructor does not call initReceived
// itself.
#define DT_MEMBERS_ChangeLatencyTestMode                                                                   \
  DtChangeLatencyTestModeMsg(bool continuousUpdate, bool shouldHaltContinuous,                              \
                             QORRti::DtBufferPlaceHolder* holder = nullptr)                                 \
      : DtChangeLatencyTestModeMsg(holder) {                                                               \
    setContinuousUpdate(continuousUpdate);                                                                 \
    setShouldHaltContinuous(shouldHaltContinuous);                                                         \
  }                                                                                                        \
  void initReceived();

// The payload is one averaged latency-test report in its codec's encoding.
#define DT_MEMBERS_LatencyReport                                                                           \
  explicit DtLatencyReportMsg(DtAveragedLatencyTestReport const& report,                                   \
                              QORRti::DtBufferPlaceHolder* holder = nullptr)                               \
      : DtLatencyReportMsg(holder) {                                                                       \
    set(report);                                                                                           \
  }                                                                                                        \
  void set(DtAveragedLatencyTestReport const& report);                                                     \
  /* False, with the report untouched, where the payload's size does not lie inside the message. */        \
  bool get(DtAveragedLatencyTestReport& report) const;                                                     \
  void resize(unsigned long size) { resizeArea(a_payload, size); }                                         \
  char* timesPtr() { return payload(); }                                                                   \
  char const* timesPtr() const { return payload(); }                                                       \
  int minSize() const override { return 28 + static_cast<int>(totalSize()); }

// The arguments run as two handles, four switches and two counts. bool and int convert into each
// other without a diagnostic, so a misplaced argument is not caught: a count of 5 passed as a
// switch becomes true, and a switch passed as a count becomes 0 or 1. Check the order at each
// call.
#define DT_MEMBERS_TestMgrStatus                                                                           \
  DtTestMgrStatusMsg(int fedExHandle, int federateHandle, bool testingEnabled, bool testCapable,            \
                     bool continuousTesting, bool testInProgress, int numTestsInitiated, int numTestReports, \
                     QORRti::DtBufferPlaceHolder* holder = nullptr);

// Resigning.
// Why a federate resigns or was removed: 0 and 5 its own resignation (5 asks for an answer), 1 to 3 the ways it is
// lost, 4 a removal not reported as a loss.
using DtResignReason = unsigned int;
// The header's tag has five bytes, so a longer execution name is shortened to its first three and
// last two characters: "FederationA" becomes "FednA". The full name cannot be recovered from a
// received resignation, and long names that agree in those places share a tag. The federate's
// handle has 16 bits in the header. actionName takes a plain number and not the enumeration, so
// the action can be passed just as it was read from a message.
#define DT_MEMBERS_Resign                                                                                     \
  /* The federation execution name goes into the header's tag, the federate into its handle. */              \
  void set(char const* fedExName, unsigned long federateHandle, QORRti::DtResignAction action,               \
           DtResignReason reason);                                                                           \
  static char const* actionName(unsigned long action);   \
  void printData(DtLogicalTimeFactory* factory) const override;
