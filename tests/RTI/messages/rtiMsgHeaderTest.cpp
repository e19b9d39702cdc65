// The 24-byte header, the base message, the framing reader, kinds and the factory.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "captureNotify.h"
#include "metadata.h"
#include "metadataDestList.h"
#include "msgCallbackMgr.h"
#include "msgFactory.h"
#include "rtiMsgTestUtil.h"
#include "rtiMsgs.h"
#include "rtiTemplateMsg.h"
#include "statusLists.h"
#include "valueMsgs.h"

using QORRti::DtString;

TEST(RtiMsgHeader, AliveMessageIsTheBareHeader) {
  DtAliveMsg msg;
  EXPECT_EQ(msgHex(msg), hexOf("00000018 ff 20 00 00 00000000 000f 0000 00000000 00000000"));
  EXPECT_EQ(msg.length(), 24);
  EXPECT_EQ(msg.msgKind(), DtAliveMsgKind);
  EXPECT_TRUE(msg.isValidVersion());
  EXPECT_EQ(msg.version(), 15);
}

TEST(RtiMsgHeader, FederationExecutionTag) {
  struct Case {
    char const* name;
    char const* tagHex;
    char const* readBack;
  } const cases[] = {
      {"abc", "6162630000", "abc"},
      {"abcde", "6162636465", "abcde"},
      {"abcdefgh", "6162636768", "abcgh"},
      {"", "0000000000", ""},
  };
  for (Case const& c : cases) {
    DtAliveMsg msg;
    msg.setFedEx(DtString(c.name));
    EXPECT_EQ(msgHex(msg, 7, 12), c.tagHex) << c.name;
    EXPECT_STREQ(msg.fedExName().string(), c.readBack) << c.name;
    EXPECT_TRUE(msg.isForExec(DtString(c.name), 99)) << c.name;
  }
  DtAliveMsg other;
  other.setFedEx(DtString("abcd"));
  EXPECT_FALSE(other.isForExec(DtString("abc"), 0));
  DtAliveMsg longName;
  longName.setFedEx(DtString("\xe9xyz-long\xfc"));
  EXPECT_TRUE(longName.isForExec(DtString("\xe9xyz-long\xfc"), 0));
}

TEST(RtiMsgHeader, HandleFormAndModuleRequestsMatchAsThePartSays) {
  DtAliveMsg msg;
  msg.setFedEx(7);
  EXPECT_EQ(msgHex(msg, 7, 12), "0000000007");
  EXPECT_TRUE(msg.isForExec(DtString(), 7));
  EXPECT_FALSE(msg.isForExec(DtString(), 8));
  msg.setFedEx(0);
  EXPECT_TRUE(msg.isForExec(DtString(), 8));
  DtAliveMsg request;
  request.setFedEx(DtString("other"));
  request.netHeader()->myKind = DtFomModuleRequestMsgKind;  // kind 109 is for every execution
  EXPECT_TRUE(request.isForExec(DtString("mine"), 3));
}

// One rule for the execution tag: the message's test, the header's test by name and by a tag worked out once (as
// a connection's filter holds it) agree on every case, and a tag's bytes are those a stamp writes.
TEST(RtiMsgHeader, TheExecutionTagRuleIsOneForStampsAndFilters) {
  struct Case {
    char const* stamp;  // the header's name, or null for the handle below
    int stampHandle;
    char const* name;  // the execution tested for
    int handle;
    bool expected;
  } const cases[] = {
      {"abc", 0, "abc", 0, true},
      {"abc", 0, "abcd", 0, false},    // a shorter tag keeps its end
      {"abcd", 0, "abc", 0, false},    // and so does the shorter name
      {"abcde", 0, "abcde", 3, true},  // five bytes fill the tag: no end
      {"abcde", 0, "abcdef", 0, false},
      {"abcdefgh", 0, "abcXYZgh", 0, true},  // a long name gives its first three and last two bytes
      {"abcdefgh", 0, "abcgh", 0, true},     // the same bytes as this five-byte name
      {"abcdefgh", 0, "abcdefgi", 0, false},
      {"abc", 0, "", 0, false},  // a named header is never for no name
      {"abc", 0, "", 7, false},  // nor for a handle alone
      {nullptr, 7, "", 7, true},
      {nullptr, 7, "abc", 7, true},  // a handle tag looks at the handle only
      {nullptr, 7, "abc", 8, false},
      {nullptr, 0, "abc", 8, true},      // handle 0: every execution
      {nullptr, 0x10007, "", 7, false},  // the tag's handle is compared whole
  };
  for (Case const& c : cases) {
    DtAliveMsg msg;
    if (c.stamp)
      msg.setFedEx(DtString(c.stamp));
    else
      msg.setFedEx(c.stampHandle);
    std::string const what = std::string(c.stamp ? c.stamp : "handle " + std::to_string(c.stampHandle)) + " for \"" +
                             c.name + "\" " + std::to_string(c.handle);
    DtFedExTag const tag{DtString(c.name)};
    DtNetMsgHeader const& header = *msg.netHeader();
    EXPECT_EQ(msg.isForExec(DtString(c.name), c.handle), c.expected) << what;
    EXPECT_EQ(header.isForExec(DtString(c.name), static_cast<unsigned short>(c.handle)), c.expected) << what;
    EXPECT_EQ(header.isForExec(tag, static_cast<unsigned short>(c.handle)), c.expected) << what;
    // A module request is for every execution.
    DtAliveMsg request;
    std::memcpy(request.netHeader()->myFedEx, header.myFedEx, 5);
    request.netHeader()->myKind = DtFomModuleRequestMsgKind;
    EXPECT_TRUE(request.isForExec(DtString(c.name), c.handle)) << what;
    EXPECT_TRUE(request.netHeader()->isForExec(tag, static_cast<unsigned short>(c.handle))) << what;
  }
  // The tag of every name length, and what a stamp by tag writes.
  std::string const name = std::string("\xe1") + "bcdefg\xf8";
  for (std::size_t n = 0; n <= name.size(); ++n) {
    DtString const part(name.substr(0, n).c_str());
    DtFedExTag const tag(part);
    DtAliveMsg byName, byTag;
    byName.setFedEx(part);
    byTag.setFedEx(12);
    byTag.setFedEx(tag);
    EXPECT_EQ(std::memcmp(byName.netHeader()->myFedEx, tag.myBytes, 5), 0) << n;
    EXPECT_EQ(msgHex(byTag, 7, 12), msgHex(byName, 7, 12)) << n;
    EXPECT_EQ(tag.isEmpty(), n == 0) << n;
    EXPECT_EQ(tag.myCount, n == 0 ? 0u : n < 5 ? n + 1 : 5u) << n;
    EXPECT_EQ(tag.matches(byName.netHeader()->myFedEx), n != 0) << n;
    // A byte of the tag that counts decides alone; one behind a short name's end is never looked at.
    for (unsigned int at = 0; at < 5; ++at) {
      unsigned char changed[5];
      std::memcpy(changed, byName.netHeader()->myFedEx, 5);
      changed[at] ^= 0x5a;
      EXPECT_EQ(tag.matches(changed), n != 0 && at >= tag.myCount) << n << " byte " << at;
    }
  }
  EXPECT_TRUE(DtFedExTag(nullptr, 3).isEmpty()) << "no text, no name";
}

TEST(RtiMsgHeader, FieldsKeepTheirLowBits) {
  DtAliveMsg msg;
  msg.setFederateHandle(0x12345);
  EXPECT_EQ(msgHex(msg, 14, 16), "2345");
  EXPECT_EQ(msg.federateHandle(), 0x2345u);
  msg.setSequenceNumber(0x1122334455ul);
  EXPECT_EQ(msg.sequenceNumber(), 0x22334455u);
}

TEST(RtiMsgHeader, MetadataRoomIsAlignedAndAccounted) {
  DtRtiMsg* msg = DtAliveMsg::create(nullptr);
  msg->changeSize(30);
  ASSERT_EQ(reinterpret_cast<std::uintptr_t>(msg->bytes()) % 8, 0u);
  char* where = nullptr;
  unsigned int mask = 7, odd = 9;
  EXPECT_FALSE(msg->addMetadata(&where, 10, &mask, &odd));
  EXPECT_EQ(where - msg->bytes(), 32);
  EXPECT_EQ(mask, 2u);
  EXPECT_EQ(odd, 0u);
  EXPECT_EQ(msg->length(), 42);
  EXPECT_EQ(DtRtiMsg::totalSize(msg->bytes()), 42u);
  EXPECT_EQ(DtRtiMsg::metadataSize(msg->bytes()), 10u);
  EXPECT_TRUE(msg->isMetadataPresent());
  DtRtiMsg* copy = msg->clone(true);
  EXPECT_EQ(msgHex(*copy), msgHex(*msg));
  EXPECT_EQ(copy->transportType(), 0u);
  msg->setTransportType(1);
  DtRtiMsg* withTransport = msg->cloneWithTransport(true);
  EXPECT_EQ(withTransport->transportType(), 1u);
  delete withTransport;
  delete copy;
  delete msg;
}

// A message being sent takes the largest metadata trailer without its bytes moving; a holder is zeroed over
// that room too.
TEST(RtiMsgHeader, NewMessageHoldsRoomForTheLargestTrailer) {
  unsigned int const room = DtRtiMetadata::metadataMaxSize();
  std::unique_ptr<DtRtiMsg> msg(DtAliveMsg::create(nullptr));
  char* const start = msg->bytes();
  char* where = nullptr;
  unsigned int mask = 7;
  msg->addMetadata(&where, room - 8, &mask, nullptr);
  EXPECT_EQ(msg->bytes(), start);
  EXPECT_EQ(msg->length(), static_cast<int>(24 + room - 8));

  std::vector<unsigned char> storage(24 + room, 0xAA);
  {
    std::unique_ptr<DtRtiMsg> onHolder(
        DtAliveMsg::create(reinterpret_cast<QORRti::DtBufferPlaceHolder*>(storage.data())));
    EXPECT_EQ(onHolder->bytes(), reinterpret_cast<char*>(storage.data()));
    EXPECT_EQ(onHolder->length(), 24);
    EXPECT_EQ(DtRtiMsg::totalSize(storage.data()), 24u);
  }
  std::size_t nonZero = 0;
  for (std::size_t i = 24; i < storage.size(); ++i) nonZero += storage[i] != 0;
  EXPECT_EQ(nonZero, 0u);
}

TEST(RtiMsgHeader, HeaderReaderChecksTheCountItIsGiven) {
  DtRtiMsgHeaderReader reader;
  char raw[40] = {};
  char* p = nullptr;
  unsigned long n = 0;
  EXPECT_FALSE(reader.getMessageBody(raw, 24, &p, n));
  EXPECT_FALSE(reader.getMessageHeader(raw, 23, &p, n));
  EXPECT_FALSE(reader.isBundled(raw, 10));
  *reinterpret_cast<QORRti::DtNetU32*>(raw + 20) = 8u;
  ASSERT_TRUE(reader.getMessageBody(raw, 40, &p, n));
  EXPECT_EQ(p, raw + 24);
  EXPECT_EQ(n, 8u);
  ASSERT_TRUE(reader.getMessageTrailer(raw, 40, &p, n));
  EXPECT_EQ(p, raw + 32);
  EXPECT_EQ(n, 8u);
  *reinterpret_cast<QORRti::DtNetU32*>(raw + 20) = 0u;
  EXPECT_FALSE(reader.getMessageTrailer(raw, 40, &p, n));
  *reinterpret_cast<QORRti::DtNetU32*>(raw + 20) = 0xFFFFFFF0u;  // a trailer larger than the packet
  EXPECT_FALSE(reader.getMessageBody(raw, 40, &p, n));
  EXPECT_FALSE(reader.getMessageTrailer(raw, 40, &p, n));
  reader.setBundled(raw, 40, true);
  EXPECT_TRUE(reader.isBundled(raw, 40));
  reader.setMessageSize(raw, 40, 40);
  EXPECT_EQ(reader.messageSize(raw, 40), 40u);
  EXPECT_EQ(reader.messageSize(raw, 3), 0u);
}

TEST(RtiMsgHeader, PrintsHeaderAndWords) {
  CaptureNotify capture(QORRti::DtVerbose, 3);
  DtDesignatedFederateMsg msg;
  msg.setDesignatedFederate(5);
  msg.setFedEx(DtString("fedx"));
  msg.print(nullptr);
  std::string text = capture.text();
  EXPECT_NE(text.find(attrLine("FedExName", "fedx")), std::string::npos) << text;
  EXPECT_NE(text.find(attrLine("Version", "QOR RTI Version 4.6")), std::string::npos) << text;
  EXPECT_NE(text.find(attrLine("MsgKind", "DesignatedFederateMsgKind (69)")), std::string::npos) << text;
  EXPECT_NE(text.find(attrLine("Flags", "00000000")), std::string::npos) << text;
  EXPECT_NE(text.find(".....................\n" + attrLine("Designated Federate:", "5")), std::string::npos) << text;
}

// At the debug level the header of a message with metadata is preceded by its destination list: the line
// "Destinations:", then the bit set when a destination is set. Below that level, or without metadata, nothing.
TEST(RtiMsgHeader, DebugHeaderShowsTheDestinations) {
  struct Case {
    char const* name;
    int level;
    bool metadata;
    std::vector<unsigned> destinations;
    char const* expected;  // the debug text, or nullptr for none
  } const cases[] = {
      {"two destinations",
       4,
       true,
       {3, 40},
       "Destinations:\n\tBitMask(64 bits used in 2 words):\n"
       "\t0x00000008 3 \n\t0x00000100 40 \n"},
      {"a list with none set", 4, true, {}, "Destinations:\n"},
      {"no metadata", 4, false, {}, nullptr},
      {"below the debug level", 3, true, {3}, nullptr},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    DtDesignatedFederateMsg msg;
    if (c.metadata) {
      DtBitMask mask(64);
      for (unsigned d : c.destinations) mask.setBit(d, true);
      DtRtiMtdDestinationList list(&msg);
      ASSERT_TRUE(list.set(mask, 64));
    }
    CaptureNotify debug(QORRti::DtDebug, c.level);
    msg.printHeader(nullptr);
    EXPECT_EQ(c.expected ? std::string(c.expected) : std::string(), debug.text());
  }
}

TEST(RtiMsgKinds, NamesAndTypes) {
  EXPECT_STREQ(DtRtiMsg::kindToString(static_cast<DtRtiMsgKind>(139)), "UnknownMsgKind");
  EXPECT_STREQ(DtRtiMsg::kindToString(static_cast<DtRtiMsgKind>(256)), "UnknownMsgKind");
  EXPECT_STREQ(DtRtiMsg::kindToString(DtInvalidMsgKind), "InvalidMsgKind");
  EXPECT_STREQ(DtRtiMsg::kindToString(DtFomModuleDistExecMsgKind), "FomModuleDistExecMsgKind");
  EXPECT_STREQ(DtRtiMsg::kindToString(DtInteractionRoMsgKind), "InteractionRoMsgKind");
}

TEST(RtiMsgFactory, KindsWithoutClassGiveNothing) {
  DtDfltMsgFactory factory;
  for (int kind : {42, 108, 255, 200}) {
    EXPECT_EQ(factory.create(static_cast<DtRtiMsgKind>(kind), nullptr), nullptr) << kind;
    DtAliveMsg msg;
    msg.netHeader()->myKind = static_cast<unsigned char>(kind);
    EXPECT_EQ(factory.create(msg.netHeader(), nullptr), nullptr) << kind;
  }
  EXPECT_EQ(factory.create(static_cast<DtNetMsgHeader const*>(nullptr), nullptr), nullptr);
}

TEST(RtiMsgFactory, CreatorsCanBeReplaced) {
  DtDfltMsgFactory factory;
  std::unique_ptr<DtRtiMsg> alive(factory.create(DtAliveMsgKind, nullptr));
  ASSERT_NE(dynamic_cast<DtAliveMsg*>(alive.get()), nullptr);
  auto old = factory.addSendCreator(DtAliveMsgKind, &DtDesignatedFederateMsg::create);
  EXPECT_EQ(old, static_cast<DtRtiMsg* (*)(QORRti::DtBufferPlaceHolder*)>(&DtAliveMsg::create));
  std::unique_ptr<DtRtiMsg> other(factory.create(DtAliveMsgKind, nullptr));
  EXPECT_NE(dynamic_cast<DtDesignatedFederateMsg*>(other.get()), nullptr);
  std::unique_ptr<DtRtiMsg> external = DtCreateExternalRtiMsg(DtAliveMsgKind, nullptr);
  EXPECT_NE(dynamic_cast<DtAliveMsg*>(external.get()), nullptr);
  EXPECT_EQ(DtCreateExternalRtiMsg(static_cast<DtRtiMsgKind>(42), nullptr), nullptr);
}

TEST(RtiMsgFactory, CallbacksRegisterForTheClassKindAndTable) {
  FakeConnectionMgr mgr;
  auto fn = +[](DtAliveMsg const&, void*) {};
  int data = 0;
  DtAliveMsg::addCallback(&mgr, fn, &data, true);
  DtAliveMsg::addCallback(&mgr, fn, &data, false);
  DtAliveMsg::removeCallback(&mgr, fn, &data, true);
  ASSERT_EQ(mgr.added.size(), 2u);
  EXPECT_EQ(mgr.added[0].kind, DtAliveMsgKind);
  EXPECT_TRUE(mgr.added[0].mom);
  EXPECT_FALSE(mgr.added[1].mom);
  EXPECT_EQ(mgr.added[0].data, &data);
  ASSERT_EQ(mgr.removed.size(), 1u);
  EXPECT_TRUE(mgr.removed[0].mom);
  DtDisconnectMsg::addCallback(
      &mgr, +[](DtDisconnectMsg const&, void*) {}, nullptr, true);
  EXPECT_EQ(mgr.added.back().kind, DtDisconnectMsgKind);
  EXPECT_TRUE(mgr.added.back().mom);
  DtJoinMsg::addCallback(
      &mgr, +[](DtJoinMsg const&, void*) {}, nullptr);
  EXPECT_EQ(mgr.added.back().kind, DtJoinMsgKind);
  EXPECT_FALSE(mgr.added.back().mom);
}

template <class M, class = void>
struct TakesCallbacks : std::false_type {};
template <class M>
struct TakesCallbacks<M,
                      std::void_t<decltype(M::addCallback(static_cast<FakeConnectionMgr*>(nullptr),
                                                          static_cast<void (*)(M const&, void*)>(nullptr), nullptr))>>
    : std::true_type {};

// The header-only base of the save messages is never built by itself: no clone, no creators, no callbacks. The
// messages built on it are whole messages of their own kind.
TEST(RtiMsgFactory, TheNullMessageIsOnlyABase) {
  EXPECT_TRUE(std::is_abstract<DtNullMsg>::value);
  EXPECT_FALSE(TakesCallbacks<DtNullMsg>::value);
  EXPECT_TRUE(TakesCallbacks<DtSaveTimeAdvanceMsg>::value);
  DtDfltMsgFactory factory;
  for (DtRtiMsgKind kind : {DtSaveTimeAdvanceMsgKind, DtInitiatedSaveMsgKind}) {
    SCOPED_TRACE(kind);
    std::unique_ptr<DtRtiMsg> msg(factory.create(kind, nullptr));
    ASSERT_NE(msg, nullptr);
    EXPECT_NE(dynamic_cast<DtNullMsg*>(msg.get()), nullptr);
    EXPECT_EQ(msg->msgKind(), kind);
    EXPECT_EQ(msg->length(), 24);
    std::unique_ptr<DtRtiMsg> copy(msg->clone(true));
    EXPECT_TRUE(typeid(*copy) == typeid(*msg));
    EXPECT_EQ(msgHex(*copy), msgHex(*msg));
    CaptureNotify verbose(QORRti::DtVerbose, 3);
    msg->printData(nullptr);
    EXPECT_EQ(verbose.text(), "Null message\n");
  }
}

// Whether a class's addCallback and removeCallback take the flag that chooses the MOM handler table.
template <class Msg, class Handled, class = void>
struct TakesTableFlag : std::false_type {};
template <class Msg, class Handled>
struct TakesTableFlag<
    Msg, Handled,
    std::void_t<decltype(Msg::addCallback(std::declval<FakeConnectionMgr*>(),
                                          std::declval<void (*)(Handled const&, void*)>(), nullptr, true)),
                decltype(Msg::removeCallback(std::declval<FakeConnectionMgr*>(),
                                             std::declval<void (*)(Handled const&, void*)>(), nullptr, true))>>
    : std::true_type {};
// Whether they take the three arguments alone (registering in the ordinary table).
template <class Msg, class Handled, class = void>
struct TakesNoTableFlag : std::false_type {};
template <class Msg, class Handled>
struct TakesNoTableFlag<
    Msg, Handled,
    std::void_t<decltype(Msg::addCallback(std::declval<FakeConnectionMgr*>(),
                                          std::declval<void (*)(Handled const&, void*)>(), nullptr)),
                decltype(Msg::removeCallback(std::declval<FakeConnectionMgr*>(),
                                             std::declval<void (*)(Handled const&, void*)>(), nullptr))>>
    : std::true_type {};
template <class Msg, class Handled>
constexpr std::pair<bool, bool> callbackForms() {
  return {TakesTableFlag<Msg, Handled>::value, TakesNoTableFlag<Msg, Handled>::value};
}
template <class Msg>
constexpr std::pair<bool, bool> callbackFormsOf() {
  return callbackForms<Msg, Msg>();
}

// Only the classes whose handlers may belong to the management object model take the flag, and they take it
// always (a caller says which table); the others always register in the ordinary table.
TEST(RtiMsgFactory, OnlyMomClassesTakeTheTableFlag) {
  struct Row {
    char const* name;
    std::pair<bool, bool> forms;  // four arguments, three arguments
    bool expected;
  } const rows[] = {
      {"Alive", callbackFormsOf<DtAliveMsg>(), true},
      {"JoinResponse", callbackFormsOf<DtJoinResponseMsg>(), true},
      {"Resign", callbackFormsOf<DtResignMsg>(), true},
      {"DorAzadDisconnect", callbackFormsOf<DtDorAzadDisconnectMsg>(), true},
      {"ForwarderPing", callbackFormsOf<DtForwarderPingMsg>(), true},
      {"SubObj", callbackFormsOf<DtSubObjMsg>(), true},
      {"Request", callbackFormsOf<DtRequestMsg>(), true},
      {"ReserveName", callbackFormsOf<DtReserveNameMsg>(), true},
      {"SaveTime", callbackFormsOf<DtSaveTimeMsg>(), true},
      {"RestoreStatus", callbackFormsOf<DtRestoreStatusMsg>(), true},
      {"EnableDisableNetworkTesting", callbackFormsOf<DtEnableDisableNetworkTestingMsg>(), true},
      {"InteractionRo", callbackForms<DtInteractionRoMsg, DtInteractionMsg>(), true},
      {"InteractionTso", callbackForms<DtInteractionTsoMsg, DtInteractionMsg>(), true},
      {"Join", callbackFormsOf<DtJoinMsg>(), false},
      {"SmEnrollment", callbackFormsOf<DtSmEnrollmentMsg>(), false},
      {"McastConfigure", callbackFormsOf<DtMcastConfigureMsg>(), false},
      {"ForwarderNodeInfo", callbackFormsOf<DtForwarderNodeInfoMsg>(), false},
      {"SubInter", callbackFormsOf<DtSubInterMsg>(), false},
      {"LocDel", callbackFormsOf<DtLocDelMsg>(), false},
      {"SaveRequest", callbackFormsOf<DtSaveRequestMsg>(), false},
      {"ResignDirective", callbackFormsOf<DtResignDirectiveMsg>(), false},
      {"ChangeLatencyTestMode", callbackFormsOf<DtChangeLatencyTestModeMsg>(), false},
      {"NewFomClasses", callbackFormsOf<DtNewFomClassesMsg>(), false},
      {"UpdateRo", callbackForms<DtUpdateRoMsg, DtUpdateMsg>(), false},
  };
  for (Row const& row : rows) {
    EXPECT_EQ(row.expected, row.forms.first) << row.name;
    EXPECT_EQ(!row.expected, row.forms.second) << row.name;
  }
}

// A typed handler is kept with the invoker of its class and called with the message as that class; it is taken
// back by the same pair (handler, data) only, beside a generic handler of the same kind that stays.
TEST(RtiMsgFactory, TypedHandlersAreCalledAsTheirClassAndRemovedByTheirOwnPair) {
  struct ListMgr {
    DtMessageCallbackManager<DtRtiMsg, DtRtiMsgKind> list;
    void addMsgCallback(DtRtiMsgKind kind, DtMsgHandler<DtRtiMsg> h, void* data, bool) {
      list.addMsgCallback(kind, h, data);
    }
    void removeMsgCallback(DtRtiMsgKind kind, DtMsgHandler<DtRtiMsg> h, void* data, bool) {
      list.removeMsgCallback(kind, h, data);
    }
  } mgr;
  struct Seen {
    DtRtiMsg const* message = nullptr;
    std::string calls;
  } seen, other;
  auto typed = +[](DtAliveMsg const& m, void* d) {
    auto* s = static_cast<Seen*>(d);
    EXPECT_EQ(static_cast<DtRtiMsg const*>(&m), s->message);
    s->calls += "typed ";
  };
  auto generic = +[](DtRtiMsg const& m, void* d) {
    auto* s = static_cast<Seen*>(d);
    EXPECT_EQ(&m, s->message);
    s->calls += "generic ";
  };
  DtAliveMsg alive;
  seen.message = other.message = &alive;
  DtAliveMsg::addCallback(&mgr, typed, &seen, false);
  mgr.list.addMsgCallback(DtAliveMsgKind, generic, &seen);
  DtAliveMsg::addCallback(&mgr, typed, &other, false);
  EXPECT_EQ(mgr.list.numCallbacks(DtAliveMsgKind), 3);
  mgr.list.processMsg(alive);
  EXPECT_EQ(seen.calls, "typed generic ");
  EXPECT_EQ(other.calls, "typed ");
  // Taking back the typed pair leaves the generic handler with the same data and the typed one with other data.
  DtAliveMsg::removeCallback(&mgr, typed, &seen, false);
  EXPECT_EQ(mgr.list.numCallbacks(DtAliveMsgKind), 2);
  seen.calls.clear();
  other.calls.clear();
  mgr.list.processMsg(alive);
  EXPECT_EQ(seen.calls, "generic ");
  EXPECT_EQ(other.calls, "typed ");
  mgr.list.removeMsgCallback(DtAliveMsgKind, generic, &seen);
  DtAliveMsg::removeCallback(&mgr, typed, &other, false);
  EXPECT_EQ(mgr.list.numCallbacks(DtAliveMsgKind), 0);
}

// The network-testing messages dump their fields under their own labels, in their order, flags as TRUE or FALSE;
// the encoded latency report only at the debug level.
TEST(RtiMsgHeader, NetworkTestingMessagesPrintTheirFields) {
  {
    CaptureNotify capture(QORRti::DtVerbose, 3);
    DtEnableDisableNetworkTestingMsg enable;
    enable.setNetworkTestingEnabled(true);
    enable.print(nullptr);
    EXPECT_NE(capture.text().find(attrLine("Testing Enabled:", "TRUE")), std::string::npos) << capture.text();
  }
  {
    CaptureNotify capture(QORRti::DtVerbose, 3);
    DtChangeLatencyTestModeMsg mode;
    mode.setInitiator(4);
    mode.setRunTest(true);
    mode.setNumInteractions(10);
    mode.setInteractionPeriod(250);
    mode.setPayloadBytes(64);
    mode.print(nullptr);
    std::string const body = attrLine("Initiator", "4") + attrLine("Run test", "TRUE") +
                             attrLine("Continuous", "FALSE") + attrLine("Halt continuous", "FALSE") +
                             attrLine("Observing", "FALSE") + attrLine("Number Interactions", "10") +
                             attrLine("Interaction Period", "250") + attrLine("Number payload bytes", "64");
    EXPECT_NE(capture.text().find(body), std::string::npos) << capture.text();
  }
  for (int level : {3, 4}) {
    CaptureNotify capture(QORRti::DtVerbose, level);
    DtLatencyReportMsg report;
    report.setAreaBytes(DtLatencyReportMsg::a_payload, "report", 6);
    report.print(nullptr);
    EXPECT_NE(capture.text().find(attrLine("Totalsize", "6")), std::string::npos) << capture.text();
    EXPECT_EQ(capture.text().find("Encoded bytes") != std::string::npos, level == 4) << level << capture.text();
  }
  {
    CaptureNotify capture(QORRti::DtVerbose, 3);
    DtTestMgrStatusMsg status;
    status.setTestingEnabled(true);
    status.setContinuousTesting(true);
    status.setNumTestsInitiated(7);
    status.setNumTestReports(5);
    status.print(nullptr);
    std::string const body = attrLine("Testing enabled", "TRUE") + attrLine("Testing capable", "FALSE") +
                             attrLine("Continuously testing", "TRUE") + attrLine("Test in progress", "FALSE") +
                             attrLine("Number of initiated tests", "7") + attrLine("Number of test reports", "5");
    EXPECT_NE(capture.text().find(body), std::string::npos) << capture.text();
  }
}

TEST(RtiMsgHeader, StatusListsPrintTheRequesterAndTheCount) {
  CaptureNotify capture(QORRti::DtVerbose, 3);
  DtSaveStatusMsg save;
  save.set(2, saveList({{0x10001, 1}, {0x10003, 2}}));
  save.print(nullptr);
  std::string const text = capture.text();
  EXPECT_NE(text.find(attrLine("Requesting Federate  :", "2") + attrLine("Federate Status Count:", "2")),
            std::string::npos)
      << text;
}
