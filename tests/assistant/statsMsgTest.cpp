// The statistics observation and statistics report messages: golden bytes of every kind, the round trip through
// the receiver's framing and the default factory, printing, refusal of short frames and of counts beyond the
// bytes, and the accessor rules (reservations, resize flag, appending getters, name lists, saturation).

#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/assistant/assistantMsgs.h>
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "assistantWireBytes.h"
#include "captureNotify.h"

namespace {

using Names = std::vector<QORRti::DtString>;
using U32s = std::vector<unsigned int>;

// The hex of a text and its NUL.
std::string txt(std::string const& s) { return hexOf(Bytes(s.begin(), s.end())) + "00"; }

// The returned message is laid on r's buffer rather than on a copy, so r must outlive it. When the
// frame is refused the result is null and status tells why. The last argument is the caller's
// name, which the receiver puts at the front of its warnings; the refusal test looks for it there.
std::unique_ptr<DtAssistantMsg> readFrame(Received& r, int& status) {
  static DtAssistantDfltMsgFactory factory;
  return std::unique_ptr<DtAssistantMsg>(
      DtAssistantReadFrame(r.data(), static_cast<long>(r.size), factory, status, "statsMsgTest"));
}

// Builders of one message of every kind, filled the way their senders fill them.
std::unique_ptr<DtAssistantMsg> observeReq() {
  auto m = std::make_unique<DtAssistantNetStatsObserveReqMsg>();
  // Setting a component id is what adds the 62-byte trailer. The fixed part of this kind is 22
  // bytes, so a 2-byte gap brings the trailer to offset 24 and the whole frame to 24 + 62 = 86
  // bytes.
  m->setCompId(7);
  m->setObservationType(AssistantFederateObservation);
  m->setInterval(5);
  m->setObserve(true);
  return m;
}

std::unique_ptr<DtAssistantMsg> observeRsp() {
  auto m = std::make_unique<DtAssistantNetStatsObserveRspMsg>();
  m->setCompId(7);
  m->setObservationType(AssistantFomObservation);
  m->setObserve(true);
  return m;
}

std::unique_ptr<DtAssistantMsg> msgUpdate() {
  auto m = std::make_unique<DtAssistantNetStatsMsgUpdateMsg>();
  // Set before the arrays, so the gap is worked out from the bare fixed part: 28 bytes are padded
  // to 32. The arrays then grow in front of that 4-byte gap, which keeps its size, so the trailer
  // ends up at 82 + 4 = 86, which is not a multiple of 8.
  m->setCompId(3);
  m->setCurrTime(1.5);
  // One reservation makes room for five parallel arrays: four of 32-bit values and one of 16-bit
  // kinds, 18 bytes an entry. With 3 entries the body ends at 28 + 3 * 18 = 82.
  m->reserveSpaceForNumMsgs(3);
  m->setMsgsReceived(U32s{10, 20, 30}, DtResizeArray);
  m->setMsgsSent(U32s{1, 2, 3}, DtResizeArray);
  m->setMsgsBytesReceived(U32s{100, 200, 300}, DtResizeArray);
  m->setMsgsBytesSent(U32s{4, 5, 6}, DtResizeArray);
  // Set last here, but the order of the setters has no effect on the layout, since the reservation
  // has already given each array its place.
  m->setMsgTypes(std::vector<unsigned short>{1, 5, 0x30}, DtResizeArray);
  return m;
}

std::unique_ptr<DtAssistantMsg> rtiAmbUpdate() {
  auto m = std::make_unique<DtAssistantNetStatsRtiAmbUpdateMsg>();
  m->setCompId(3);
  m->setCurrTime(2.0);
  // An entry takes 38 bytes: four doubles, a 32-bit call count and a 16-bit call type. The fixed
  // part is 32 bytes, already a multiple of 8, so there is no gap and the trailer starts at 32 + 2
  // * 38 = 108.
  m->reserveSpaceForNumRtiAmbCalls(2);
  m->setRtiAmbTotalTime(std::vector<double>{3.0, 0.5}, DtResizeArray);
  m->setRtiAmbAvgTime(std::vector<double>{1.0, 0.5}, DtResizeArray);
  m->setRtiAmbMinTime(std::vector<double>{0.5, 0.5}, DtResizeArray);
  m->setRtiAmbMaxTime(std::vector<double>{1.5, 0.5}, DtResizeArray);
  m->setRtiAmbCallTypes(std::vector<unsigned short>{226, 227}, DtResizeArray);
  m->setRtiAmbCalls(U32s{3, 1}, DtResizeArray);
  return m;
}

// No component id is set, so this message has no trailer: the second word of the header stays 0,
// compId() gives -1 and the frame ends with the body at 32 + 38 = 70 bytes.
std::unique_ptr<DtAssistantMsg> fedAmbUpdate() {
  auto m = std::make_unique<DtAssistantNetStatsFedAmbUpdateMsg>();
  m->reserveSpaceForNumFedAmbCallbacks(1);
  m->setFedAmbCallbackTypes(std::vector<unsigned short>{84}, DtResizeArray);
  m->setFedAmbCallbacks(U32s{2}, DtResizeArray);
  m->setFedAmbTotalTime(std::vector<double>{0.25}, DtResizeArray);
  m->setFedAmbAvgTime(std::vector<double>{0.25}, DtResizeArray);
  m->setFedAmbMinTime(std::vector<double>{0.125}, DtResizeArray);
  m->setFedAmbMaxTime(std::vector<double>{0.375}, DtResizeArray);
  return m;
}

std::unique_ptr<DtAssistantMsg> objectsUpdate() {
  auto m = std::make_unique<DtAssistantNetStatsObjectsUpdateMsg>();
  m->setCompId(1);
  m->reserveSpaceForNumObjects(2);
  m->setObjectInstanceHandles(U32s{100, 101}, DtResizeArray);
  // Two instances of the same class, so the check can show that the wire keeps both 7s while
  // reading them into a set leaves one.
  m->setObjectClassHandles(U32s{7, 7}, DtResizeArray);
  m->setObjectUpdatesReceived(U32s{1, 2}, DtResizeArray);
  m->setObjectBytesReceived(U32s{40, 80}, DtResizeArray);
  m->setObjectUpdatesSent(U32s{0, 5}, DtResizeArray);
  // 0x10000 does not fit in 16 bits, so the golden bytes 00010000 prove that byte totals take a
  // full 32-bit field.
  m->setObjectBytesSent(U32s{0, 0x10000}, DtResizeArray);
  return m;
}

std::unique_ptr<DtAssistantMsg> interactionsUpdate() {
  auto m = std::make_unique<DtAssistantNetStatsInteractionsUpdateMsg>();
  m->reserveSpaceForNumInteractions(1);
  m->setInteractionClassHandles(U32s{9}, DtResizeArray);
  m->setInteractionUpdatesReceived(U32s{2}, DtResizeArray);
  m->setInteractionBytesReceived(U32s{80}, DtResizeArray);
  m->setInteractionUpdatesSent(U32s{0}, DtResizeArray);
  m->setInteractionBytesSent(U32s{0}, DtResizeArray);
  return m;
}

// The second handles are left unset on purpose: their count goes out as 0, they take no bytes, and
// the printer shows the word Empty for them. The names count is in bytes, not names: "A" and "B"
// with their NULs make 4.
std::unique_ptr<DtAssistantMsg> stringUpdate() {
  auto m = std::make_unique<DtAssistantNetStatsStringUpdateMsg>();
  m->setHandleType(AssistantObjectClassHandle);
  m->setHandles(U32s{1, 2}, DtResizeArray);
  m->setNames(Names{"A", "B"}, DtResizeArray);
  return m;
}

std::unique_ptr<DtAssistantMsg> stringReq() {
  auto m = std::make_unique<DtAssistantNetStatsStringReqMsg>();
  m->setHandleType(AssistantObjectInstanceHandle);
  // Filled from a set, so the handles travel in ascending order: 7, 3, 5 are sent as 3, 5, 7,
  // which is what the golden bytes hold.
  m->setHandles(std::set<unsigned int>{7, 3, 5}, DtResizeArray);
  return m;
}

std::unique_ptr<DtAssistantMsg> fomTree() {
  auto m = std::make_unique<DtAssistantNetStatsFomTreeUpdateMsg>();
  m->setCompId(2);
  m->setObjectHandles(U32s{1, 2}, DtResizeArray);
  // The three object arrays are matched by index: handle 2 is "Vehicle" with parent 1. The root,
  // handle 1, is given itself as its parent.
  m->setObjectParentHandles(U32s{1, 1}, DtResizeArray);
  m->setObjectNames(Names{"HLAobjectRoot", "Vehicle"}, DtResizeArray);
  m->setInteractionHandles(U32s{1}, DtResizeArray);
  m->setInteractionParentHandles(U32s{1}, DtResizeArray);
  // The names length counts the bytes with the NUL, here 18 + 1 = 19, or 0x13 in the golden bytes.
  // The two object names give 14 + 8 = 22.
  m->setInteractionNames(Names{"HLAinteractionRoot"}, DtResizeArray);
  return m;
}

std::unique_ptr<DtAssistantMsg> fomUpdate() {
  auto m = std::make_unique<DtAssistantNetStatsFomUpdateMsg>();
  m->setCurrTime(0.5);
  m->setHandleType(AssistantAttributeHandle);
  m->setIsFullUpdate(true);
  m->setHandles(U32s{7, 8}, DtResizeArray);
  m->setSecondHandles(U32s{5, 5}, DtResizeArray);
  // In this message transport and order take 16 bits an entry, while publish and subscribe take
  // one byte. The body is therefore 40 + 8 + 8 + 4 + 4 + 2 + 2 = 68 bytes.
  m->setTransport(std::vector<QORRti::DtTransportType>{QORRti::DtReliable, QORRti::DtBestEffort}, DtResizeArray);
  m->setOrder(std::vector<QORRti::DtOrderType>{QORRti::DtTimeStamp, QORRti::DtReceive}, DtResizeArray);
  m->setPublish(std::vector<bool>{true, false}, DtResizeArray);
  m->setSubscribe(std::vector<bool>{false, true}, DtResizeArray);
  return m;
}

// The names come last on the wire, behind the four handle arrays, although they are set before two
// of them. A setter with the resize flag opens its room at the array's own position, whatever has
// been set already.
std::unique_ptr<DtAssistantMsg> attrParamStrings() {
  auto m = std::make_unique<DtAssistantNetStatsAttrParamStringUpdateMsg>();
  m->setObjInterHandleType(AssistantObjectClassHandle);
  m->setAttrParamHandleType(AssistantAttributeHandle);
  m->setParentHandleType(AssistantObjectClassHandle);
  m->setObjInterHandles(U32s{1, 2}, DtResizeArray);
  m->setAttrParamHandles(U32s{10, 11}, DtResizeArray);
  m->setNames(Names{"a1", "a2"}, DtResizeArray);
  m->setParentHandles(U32s{1, 1}, DtResizeArray);
  m->setTotalObjInterHandles(U32s{1, 2}, DtResizeArray);
  return m;
}

// One object class 5 with attributes 7 (published, reliable, timestamp) and 8 (subscribed, best effort,
// receive), as a change message.
std::unique_ptr<DtAssistantMsg> fomAttrParam() {
  auto m = std::make_unique<DtAssistantNetStatsFomAttrParamUpdateMsg>();
  m->setCompId(6);
  m->setIsInit(false);
  m->setAttrParamHandleType(AssistantAttributeHandle);
  // The class handle is repeated for each attribute, so entry i of this array, of the attribute
  // handles, transports, orders, publishes and subscribes describe one attribute together.
  m->setObjInterHandles(U32s{5, 5}, DtResizeArray);
  m->setAttrParamHandles(U32s{7, 8}, DtResizeArray);
  // The arrays named for the object or interaction form a second group with one entry per class,
  // so their count is 1 while the attribute arrays have 2.
  m->setObjInterPubSubHandles(U32s{5}, DtResizeArray);
  // Unlike in the FOM statistics update, transport and order take one byte each here. Five handles
  // of 4 bytes and ten single bytes after the 40-byte fixed part put the trailer at 70, with no
  // gap.
  m->setTransports(std::vector<QORRti::DtTransportType>{QORRti::DtReliable, QORRti::DtBestEffort}, DtResizeArray);
  m->setOrders(std::vector<QORRti::DtOrderType>{QORRti::DtTimeStamp, QORRti::DtReceive}, DtResizeArray);
  m->setPublishes(std::vector<bool>{true, false}, DtResizeArray);
  m->setSubscribes(std::vector<bool>{false, true}, DtResizeArray);
  m->setObjInterPublishes(std::vector<bool>{true}, DtResizeArray);
  m->setObjInterSubscribes(std::vector<bool>{true}, DtResizeArray);
  return m;
}

std::unique_ptr<DtAssistantMsg> initStateReq() {
  auto m = std::make_unique<DtAssistantNetStatsInitStateRequestMsg>();
  m->setCompId(4);
  m->setNetStatsType(AssistantFomObservation);
  return m;
}

// Gives the concrete class so that its getters can be called. A wrong class throws, which gtest
// reports as a failure of the running test, instead of a null pointer being followed.
template <class T>
T const& as(DtAssistantMsg const& m) {
  auto const* p = dynamic_cast<T const*>(&m);
  if (!p) throw std::runtime_error("message of another class");
  return *p;
}

// A row per kind: the builder, its bytes from the start up to the end of the body, the whole length (the
// trailer, after its gap, holds the component id), what the receiver reads, and lines the printer shows.
struct KindRow {
  char const* what;
  // Also found at byte 8 of the golden text, in hex: kind 36 shows there as 24.
  DtAssistantMsgKind kind;
  std::function<std::unique_ptr<DtAssistantMsg>()> build;
  // Blanks only group the fields for the reader. The first word is the length of the whole frame
  // and the second the length of the trailer, 0x3e = 62, or 0 without one. Numbers are in network
  // order.
  std::string golden;
  int length;
  // The end of the body plus the gap. Where there is a trailer, length is this offset plus 62, as
  // in 86 + 62 = 148 for message traffic.
  int trailerAt;  // -1: no trailer
  // -1 also stands for a message without a trailer, because that is what compId() returns for one.
  int compId;
  // Run twice in the round trip, on the received message and on its clone once the receive buffer
  // has been overwritten, so it must read from its argument alone.
  std::function<void(DtAssistantMsg const&)> check;
  // Each entry is looked up as a substring of the whole printout, so their order is not checked.
  // Flags are printed as raw characters, hence \x01 for true.
  std::vector<char const*> printed;
  // This is the low byte of a 16-bit count; the refusal test also changes the byte before it,
  // which is the high one. Message traffic has its count at 24 and 25, so 25 is given.
  int countAt;  // offset of a count whose increase needs more bytes than the frame holds; -1: none
};

std::vector<KindRow> const& kindRows() {
  // Built on the first call and then shared by the tests, so a row must stay unchanged; a test
  // that needs a message calls build for a new one.
  static std::vector<KindRow> const rows = {
      {"observation request",
       36,
       observeReq,
       "00000056 0000003e 24 00 0015 00000000"
       "0001 0005 01 00",
       86,
       24,
       7,
       [](DtAssistantMsg const& m) {
         auto const& r = as<DtAssistantNetStatsObserveReqMsg>(m);
         EXPECT_EQ(r.getObservationType(), AssistantFederateObservation);
         EXPECT_EQ(r.getInterval(), 5);
         EXPECT_TRUE(r.getObserve());
         // The pad byte is part of the fixed part, so it is checked to arrive as 0.
         EXPECT_EQ(r.getPad(), 0);
       },
       {"ObservationType: 1\n", "Interval: 5\n", "Observe: \x01\n", "Component ID"},
       -1},
      {"observation response",
       37,
       observeRsp,
       "00000056 0000003e 25 00 0015 00000000"
       "0002 01 00",
       86,
       24,
       7,
       [](DtAssistantMsg const& m) {
         auto const& r = as<DtAssistantNetStatsObserveRspMsg>(m);
         EXPECT_EQ(r.getObservationType(), AssistantFomObservation);
         EXPECT_TRUE(r.getObserve());
       },
       {"ObservationType: 2\n", "Observe: \x01\n", "Pad: "},
       -1},
      {"message traffic",
       38,
       msgUpdate,
       "00000094 0000003e 26 00 0015 00000000"
       "3ff8000000000000 0003 0000"
       "0000000a 00000014 0000001e  00000001 00000002 00000003"
       "00000064 000000c8 0000012c  00000004 00000005 00000006"
       "0001 0005 0030",
       148,
       86,
       3,
       [](DtAssistantMsg const& m) {
         auto const& r = as<DtAssistantNetStatsMsgUpdateMsg>(m);
         EXPECT_EQ(r.getCurrTime(), 1.5);
         EXPECT_EQ(r.getNumMsgs(), 3);
         U32s v;
         r.getMsgsBytesReceived(v);
         EXPECT_EQ(v, (U32s{100, 200, 300}));
         std::vector<unsigned short> kinds;
         r.getMsgTypes(kinds);
         EXPECT_EQ(kinds, (std::vector<unsigned short>{1, 5, 0x30}));
       },
       {"CurrTime: 1.5\n", "NumMsgs: 3\n", "Pad1: 0\n", "MsgsReceived: \n   10\n   20\n   30\n", "MsgsSent: \n",
        "MsgsBytesReceived: \n   100\n", "MsgsBytesSent: \n   4\n", "MsgTypes: \n   1\n   5\n   48\n"},
       25},
      {"service statistics",
       39,
       rtiAmbUpdate,
       "000000aa 0000003e 27 00 0015 00000000"
       "0002 0000 00000000 4000000000000000"
       "4008000000000000 3fe0000000000000  3ff0000000000000 3fe0000000000000"
       "3fe0000000000000 3fe0000000000000  3ff8000000000000 3fe0000000000000"
       "00000003 00000001 00e2 00e3",
       170,
       108,
       3,
       [](DtAssistantMsg const& m) {
         auto const& r = as<DtAssistantNetStatsRtiAmbUpdateMsg>(m);
         EXPECT_EQ(r.getNumRtiAmbCalls(), 2);
         std::vector<double> max;
         r.getRtiAmbMaxTime(max);
         EXPECT_EQ(max, (std::vector<double>{1.5, 0.5}));
         // The overload for a plain array is given no size. It writes as many entries as the
         // message counts and returns that number, so the array must have room for the count, here
         // 2.
         unsigned short types[2];
         EXPECT_EQ(r.getRtiAmbCallTypes(types), 2u);
         EXPECT_EQ(types[1], 227);
       },
       {"NumRtiAmbCalls: 2\n", "Pad1: 0\n", "Pad2: 0\n", "CurrTime: 2\n", "RtiAmbTotalTime: \n   3\n   0.5\n",
        "RtiAmbAvgTime: \n", "RtiAmbMinTime: \n", "RtiAmbMaxTime: \n   1.5\n", "RtiAmbCalls: \n   3\n   1\n",
        "RtiAmbCallTypes: \n   226\n   227\n"},
       17},
      {"callback statistics",
       40,
       fedAmbUpdate,
       "00000046 00000000 28 00 0015 00000000"
       "0001 0000 00000000 0000000000000000"
       "3fd0000000000000 3fd0000000000000 3fc0000000000000 3fd8000000000000 00000002 0054",
       70,
       -1,
       -1,
       [](DtAssistantMsg const& m) {
         auto const& r = as<DtAssistantNetStatsFedAmbUpdateMsg>(m);
         std::set<double> min;
         r.getFedAmbMinTime(min);
         EXPECT_EQ(min, (std::set<double>{0.125}));
         U32s calls;
         r.getFedAmbCallbacks(calls);
         EXPECT_EQ(calls, (U32s{2}));
       },
       {"NumFedAmbCallbacks: 1\n", "FedAmbTotalTime: \n   0.25\n", "FedAmbMinTime: \n   0.125\n",
        "FedAmbMaxTime: \n   0.375\n", "FedAmbCallbacks: \n   2\n", "FedAmbCallbackTypes: \n   84\n"},
       17},
      {"object statistics",
       41,
       objectsUpdate,
       "0000008e 0000003e 29 00 0015 00000000"
       "0000000000000000 0002 0000"
       "00000064 00000065 00000007 00000007 00000001 00000002"
       "00000028 00000050 00000000 00000005 00000000 00010000",
       142,
       80,
       1,
       [](DtAssistantMsg const& m) {
         auto const& r = as<DtAssistantNetStatsObjectsUpdateMsg>(m);
         std::set<unsigned int> classes;
         // Getters fill whatever container they are given. A set merges equal values, so 7, 7
         // comes back as one entry, while the deque below keeps order and repeats.
         r.getObjectClassHandles(classes);
         EXPECT_EQ(classes, (std::set<unsigned int>{7}));
         std::deque<unsigned int> sent;
         r.getObjectBytesSent(sent);
         EXPECT_EQ(sent, (std::deque<unsigned int>{0, 0x10000}));
       },
       {"CurrTime: 0\n", "NumObjects: 2\n", "ObjectInstanceHandles: \n   100\n   101\n",
        "ObjectClassHandles: \n   7\n   7\n", "ObjectUpdatesReceived: \n", "ObjectBytesReceived: \n   40\n   80\n",
        "ObjectUpdatesSent: \n", "ObjectBytesSent: \n   0\n   65536\n"},
       25},
      {"interaction statistics",
       42,
       interactionsUpdate,
       "00000030 00000000 2a 00 0015 00000000"
       "0000000000000000 0001 0000 00000009 00000002 00000050 00000000 00000000",
       48,
       -1,
       -1,
       [](DtAssistantMsg const& m) {
         auto const& r = as<DtAssistantNetStatsInteractionsUpdateMsg>(m);
         std::list<unsigned int> bytes;
         r.getInteractionBytesReceived(bytes);
         EXPECT_EQ(bytes, (std::list<unsigned int>{80}));
       },
       {"NumInteractions: 1\n", "InteractionClassHandles: \n   9\n", "InteractionUpdatesReceived: \n   2\n",
        "InteractionBytesReceived: \n   80\n", "InteractionUpdatesSent: \n   0\n", "InteractionBytesSent: \n   0\n"},
       25},
      {"handle names",
       43,
       stringUpdate,
       "00000028 00000000 2b 00 0015 00000000"
       "0000 0000 0002 0000 0004 0000 00000001 00000002" +
           txt("A") + txt("B"),
       40,
       -1,
       -1,
       [](DtAssistantMsg const& m) {
         auto const& r = as<DtAssistantNetStatsStringUpdateMsg>(m);
         EXPECT_EQ(r.getHandleType(), AssistantObjectClassHandle);
         Names names;
         r.getNames(names);
         EXPECT_EQ(names, (Names{"A", "B"}));
         U32s second;
         // An array with count 0 adds nothing to the container, so second stays empty.
         r.getSecondHandles(second);
         EXPECT_TRUE(second.empty());
       },
       {"HandleType: 0\n", "SecondHandleType: 0\n", "HandlesLength: 2\n", "SecondHandlesLength: 0\n",
        "NamesLength: 4\n", "Handles: \n   1\n   2\n", "SecondHandles: \n   Empty\n", "Names: A\n"},
       21},
      {"handle name request",
       44,
       stringReq,
       "00000020 00000000 2c 00 0015 00000000 0002 0003 00000003 00000005 00000007",
       32,
       -1,
       -1,
       [](DtAssistantMsg const& m) {
         auto const& r = as<DtAssistantNetStatsStringReqMsg>(m);
         EXPECT_EQ(r.getHandleType(), AssistantObjectInstanceHandle);
         unsigned int h[3];
         EXPECT_EQ(r.getHandles(h), 3u);
         EXPECT_EQ(h[2], 7u);
       },
       {"HandleType: 2\n", "HandlesLength: 3\n", "Handles: \n   3\n   5\n   7\n"},
       19},
      {"class trees",
       45,
       fomTree,
       "0000009f 0000003e 2d 00 0015 00000000"
       "0002 0002 0016 0001 0001 0013"
       "00000001 00000002 00000001 00000001 00000001 00000001" +
           txt("HLAobjectRoot") + txt("Vehicle") + txt("HLAinteractionRoot"),
       159,
       97,
       2,
       [](DtAssistantMsg const& m) {
         auto const& r = as<DtAssistantNetStatsFomTreeUpdateMsg>(m);
         Names objects, interactions;
         r.getObjectNames(objects);
         r.getInteractionNames(interactions);
         EXPECT_EQ(objects, (Names{"HLAobjectRoot", "Vehicle"}));
         EXPECT_EQ(interactions, (Names{"HLAinteractionRoot"}));
         U32s parents;
         r.getObjectParentHandles(parents);
         EXPECT_EQ(parents, (U32s{1, 1}));
       },
       {"ObjectHandlesLength: 2\n", "ObjectNamesLength: 22\n", "InteractionNamesLength: 19\n",
        "ObjectHandles: \n   1\n   2\n", "InteractionHandles: \n   1\n", "ObjectParentHandles: \n",
        "InteractionParentHandles: \n", "ObjectNames: HLAobjectRoot\n", "InteractionNames: HLAinteractionRoot\n"},
       17},
      {"FOM statistics update",
       46,
       fomUpdate,
       "00000044 00000000 2e 00 0015 00000000"
       "3fe0000000000000 0003 0002 0002 0002 0002 0002 0002 01 00"
       "00000007 00000008 00000005 00000005 0001 0000 0001 0000 01 00 00 01",
       68,
       -1,
       -1,
       [](DtAssistantMsg const& m) {
         auto const& r = as<DtAssistantNetStatsFomUpdateMsg>(m);
         EXPECT_TRUE(r.getIsFullUpdate());
         EXPECT_EQ(r.getHandleType(), AssistantAttributeHandle);
         std::vector<QORRti::DtTransportType> t;
         r.getTransport(t);
         EXPECT_EQ(t, (std::vector<QORRti::DtTransportType>{QORRti::DtReliable, QORRti::DtBestEffort}));
         std::vector<bool> sub;
         r.getSubscribe(sub);
         EXPECT_EQ(sub, (std::vector<bool>{false, true}));
       },
       {"CurrTime: 0.5\n", "HandleType: 3\n", "HandlesLength: 2\n", "SubscribeLength: 2\n", "IsFullUpdate: \x01\n",
        "Handles: \n   7\n   8\n", "SecondHandles: \n   5\n", "Transport: \n   1\n   0\n", "Order: \n   1\n   0\n",
        "Publish: \n   1\n   0\n", "Subscribe: \n   0\n   1\n"},
       37},
      {"attribute names",
       47,
       attrParamStrings,
       "00000046 00000000 2f 00 0015 00000000"
       "0000 0003 0000 0002 0002 0002 0006 0002"
       "00000001 00000002 0000000a 0000000b 00000001 00000001 00000001 00000002" +
           txt("a1") + txt("a2"),
       70,
       -1,
       -1,
       [](DtAssistantMsg const& m) {
         auto const& r = as<DtAssistantNetStatsAttrParamStringUpdateMsg>(m);
         EXPECT_EQ(r.getAttrParamHandleType(), AssistantAttributeHandle);
         std::list<QORRti::DtString> names;
         r.getNames(names);
         EXPECT_EQ(names, (std::list<QORRti::DtString>{"a1", "a2"}));
         U32s total;
         r.getTotalObjInterHandles(total);
         EXPECT_EQ(total, (U32s{1, 2}));
       },
       {"ObjInterHandleType: 0\n", "AttrParamHandleType: 3\n", "ParentHandleType: 0\n",
        "TotalObjInterHandlesLength: 2\n", "ObjInterHandles: \n   1\n   2\n", "AttrParamHandles: \n   10\n   11\n",
        "ParentHandles: \n   1\n   1\n", "TotalObjInterHandles: \n", "Names: a1\n"},
       31},
      {"publication state",
       48,
       fomAttrParam,
       "00000084 0000003e 30 00 0015 00000000"
       "00 00 0000 0003 0002 0002 0002 0002 0002 0002 0001 0001 0001"
       "00000005 00000005 00000007 00000008 00000005 01 00 01 00 00 01 01 00 01 01",
       132,
       70,
       6,
       [](DtAssistantMsg const& m) {
         auto const& r = as<DtAssistantNetStatsFomAttrParamUpdateMsg>(m);
         EXPECT_FALSE(r.getIsInit());
         std::vector<QORRti::DtOrderType> orders;
         r.getOrders(orders);
         EXPECT_EQ(orders, (std::vector<QORRti::DtOrderType>{QORRti::DtTimeStamp, QORRti::DtReceive}));
         std::vector<bool> pub;
         r.getPublishes(pub);
         EXPECT_EQ(pub, (std::vector<bool>{true, false}));
         EXPECT_EQ(r.getObjInterPubSubHandlesLength(), 1);
       },
       {"IsInit: \x00\n", "AttrParamHandleType: 3\n", "ObjInterPubSubHandlesLength: 1\n",
        "ObjInterHandles: \n   5\n   5\n", "AttrParamHandles: \n   7\n   8\n", "ObjInterPubSubHandles: \n   5\n",
        "Transports: \n   1\n   0\n", "Orders: \n   1\n   0\n", "Subscribes: \n   0\n   1\n",
        "Publishes: \n   1\n   0\n", "ObjInterSubscribes: \n   1\n", "ObjInterPublishes: \n   1\n"},
       39},
      {"initial-state request",
       49,
       initStateReq,
       "00000056 0000003e 31 00 0015 00000000 0002",
       86,
       24,
       4,
       [](DtAssistantMsg const& m) {
         EXPECT_EQ(as<DtAssistantNetStatsInitStateRequestMsg>(m).getNetStatsType(), AssistantFomObservation);
       },
       {"NetStatsType: 2\n"},
       -1},
  };
  return rows;
}

// Kind 46 is never made by the factory; it is read through its own class.
std::unique_ptr<DtAssistantMsg> receive(KindRow const& row, Received& r, int& status) {
  // This kind is refused by readFrame, so the class is placed on the buffer directly and status is
  // set by hand. The round trip can then treat it like the other rows. Both constructor arguments
  // are the start of the same buffer, so here too r must outlive the message.
  if (row.kind != DtAssistantNetStatsFomUpdateMsgKind) return readFrame(r, status);
  status = DtAssistantReadOk;
  return std::make_unique<DtAssistantNetStatsFomUpdateMsg>(reinterpret_cast<DtNetAssistantMsgHeader*>(r.data()),
                                                           reinterpret_cast<QORRti::DtBufferPlaceHolder*>(r.data()));
}

}  // namespace

// Compares the frame in three stretches: the start and body against the golden text, the gap
// against zeros, and the trailer by its position and the component id read back from it.
TEST(AssistantStatsMsg, GoldenBytes) {
  for (KindRow const& row : kindRows()) {
    SCOPED_TRACE(row.what);
    auto m = row.build();
    EXPECT_EQ(m->msgKind(), row.kind);
    Bytes b = bytesOf(*m);
    // Fatal on a mismatch, because the gap loop below indexes b up to the trailer and relies on
    // this length.
    ASSERT_EQ(static_cast<int>(b.size()), row.length);
    Bytes want = hex(row.golden);
    ASSERT_LE(want.size(), b.size());
    EXPECT_EQ(hexOf(Bytes(b.begin(), b.begin() + static_cast<long>(want.size()))), hexOf(want));
    // Without a trailer the golden text must cover the frame to its last byte, and there is no
    // trailer pointer to ask for.
    if (row.trailerAt < 0) {
      EXPECT_EQ(want.size(), b.size());
      EXPECT_EQ(m->srcDestInfoPtr(), nullptr);
      continue;
    }
    EXPECT_EQ(m->srcDestInfoPtr() - reinterpret_cast<char const*>(m->netRep()), row.trailerAt);
    // The gap is zero-filled, so no leftover memory goes out with the frame. For message traffic
    // these are bytes 82 to 85.
    for (int i = static_cast<int>(want.size()); i < row.trailerAt; ++i) EXPECT_EQ(b[i], 0) << "gap byte " << i;
    EXPECT_EQ(m->compId(), row.compId);
  }
}

TEST(AssistantStatsMsg, RoundTripThroughTheReceiver) {
  NotifyStateGuard guard;
  for (KindRow const& row : kindRows()) {
    SCOPED_TRACE(row.what);
    auto sent = row.build();
    Received r(bytesOf(*sent));
    int status = -1;
    auto got = receive(row, r, status);
    ASSERT_EQ(status, DtAssistantReadOk);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->msgKind(), row.kind);
    // Placed on the receive buffer, not copied, and read at the sender's positions.
    EXPECT_EQ(reinterpret_cast<char*>(got->netRep()), r.data());
    EXPECT_EQ(bytesOf(*got), bytesOf(*sent));
    EXPECT_EQ(got->compId(), row.compId);
    row.check(*got);
    // A clone owns its bytes and outlives the receive buffer.
    std::unique_ptr<DtAssistantMsg> copy(got->clone(true));
    // Must be taken before the buffer is overwritten: got reads straight from r, so from the next
    // line on its contents are 0xEE bytes and only the clone can still be used.
    Bytes before = bytesOf(*got);
    std::memset(r.data(), 0xEE, r.size);
    EXPECT_EQ(bytesOf(*copy), before);
    row.check(*copy);
    // Cloning with false gives a new message of the same kind without the contents: its length is
    // that of the fixed part, with neither arrays nor trailer.
    std::unique_ptr<DtAssistantMsg> empty(copy->clone(false));
    EXPECT_EQ(empty->msgKind(), row.kind);
    EXPECT_EQ(empty->length(), dynamic_cast<DtAssistantTemplateMsg&>(*empty).minSize());

    CaptureNotify out({&QORRti::DtInfo, &QORRti::DtVerbose}, 3);
    copy->print();
    std::string text = out.text();
    // The heading holds the kind's name, three blanks and its number in brackets, for instance
    // "(36)" for the observation request.
    EXPECT_NE(text.find(std::string(DtAssistantMsg::kindToString(row.kind)) + "   (" + std::to_string(row.kind) + ")"),
              std::string::npos)
        << text;
    for (char const* line : row.printed) {
      std::string want = line;
      // The flag is false and is printed as a NUL character. In the row's text that NUL ends the C
      // string, so only "IsInit: " arrives here, and the expected line is built again as a
      // std::string, which can hold it.
      if (want.rfind("IsInit: ", 0) == 0) want = std::string("IsInit: ") + '\0' + "\n";
      EXPECT_NE(text.find(want), std::string::npos) << line << "\n" << text;
    }
  }
}

// A frame shorter than its kind's fixed part, or whose counts need more bytes than it holds, never reaches a
// handler: the receiver drops it with a warning that names the first parameter that does not fit.
TEST(AssistantStatsMsg, ShortFramesAndCountsBeyondTheBytesRefused) {
  DtAssistantDfltMsgFactory factory;
  for (KindRow const& row : kindRows()) {
    SCOPED_TRACE(row.what);
    std::vector<std::pair<std::string, Bytes>> frames;
    {
      // A new message has the fixed part alone, so taking one byte off its end cuts into the fixed
      // parameters and not into an array.
      std::unique_ptr<DtAssistantMsg> fresh(row.kind == DtAssistantNetStatsFomUpdateMsgKind
                                                ? new DtAssistantNetStatsFomUpdateMsg()
                                                : factory.create(row.kind, nullptr));
      ASSERT_NE(fresh, nullptr);
      Bytes b = bytesOf(*fresh);
      b.pop_back();
      // Byte 3 is the low byte of the length word. It is enough to change that one, as the largest
      // fixed part has 40 bytes. With the length matching the bytes, as in 22 cut to 21, the frame
      // can only be refused for its body.
      b[3] = static_cast<unsigned char>(b.size());
      frames.emplace_back("one byte short of the fixed part", b);
      // Sixteen bytes are the header, so this frame has an empty body and the first fixed
      // parameter already fails to fit.
      Bytes header(b.begin(), b.begin() + 16);
      header[3] = 16;
      frames.emplace_back("header alone", header);
    }
    if (row.countAt >= 0) {
      auto m = row.build();
      Bytes b = bytesOf(*m);
      // One more would not do for the class trees: their body ends at 93, and a third 4-byte
      // handle reaches 97, just where the trailer begins. Two more reach 101 and run into the
      // trailer, which is not part of the body.
      b[row.countAt] += 2;  // past the alignment gap too, which a count may cover without reading outside
      frames.emplace_back("count beyond the bytes", b);
      // Now the high byte is changed as well. For message traffic the count becomes 0xFF05, or
      // 65285 entries of 18 bytes, far more than the whole frame, so the size needed must be
      // worked out in more than 16 bits.
      b[row.countAt - 1] = 0xFF;
      frames.emplace_back("count far beyond the bytes", b);
    }
    for (auto const& f : frames) {
      SCOPED_TRACE(f.first);
      CaptureNotify warn({&QORRti::DtWarn, &QORRti::DtInfo}, 1);
      Received r(f.second);
      int status = -1;
      // With no creator for this kind, the receiver drops the frame before its parameters are
      // looked at, and the general warning text does not apply. The check is therefore made by
      // calling wellFormed on the class itself.
      if (row.kind == DtAssistantNetStatsFomUpdateMsgKind) {
        // No creator: dropped before any object; its own class still finds the fault.
        EXPECT_EQ(readFrame(r, status), nullptr);
        EXPECT_EQ(status, DtAssistantReadNoMessage);
        DtAssistantNetStatsFomUpdateMsg m(reinterpret_cast<DtNetAssistantMsgHeader*>(r.data()),
                                          reinterpret_cast<QORRti::DtBufferPlaceHolder*>(r.data()));
        QORRti::DtString why;
        EXPECT_FALSE(m.wellFormed(why));
        EXPECT_NE(std::string(why.c_str()).find("runs past the end of the message body"), std::string::npos);
        continue;
      }
      EXPECT_EQ(readFrame(r, status), nullptr);
      EXPECT_EQ(status, DtAssistantReadNoMessage);
      std::string text = warn.text();
      // The warning begins with the name that readFrame passes, followed by the kind's name.
      EXPECT_NE(text.find(std::string("statsMsgTest: dropped malformed ") + DtAssistantMsg::kindToString(row.kind)),
                std::string::npos)
          << text;
      EXPECT_NE(text.find("runs past the end of the message body"), std::string::npos) << text;
    }
  }
}

// Kind 46 has a class but no creator: the default factory makes none and a received one is dropped.
TEST(AssistantStatsMsg, FomUpdateHasNoCreator) {
  DtAssistantDfltMsgFactory factory;
  EXPECT_EQ(factory.create(DtAssistantNetStatsFomUpdateMsgKind, nullptr), nullptr);
  EXPECT_FALSE(factory.hasRecvCreator(DtAssistantNetStatsFomUpdateMsgKind));
  // A complete message, so the refusal comes from the missing creator and not from the bytes.
  auto m = fomUpdate();
  Received r(bytesOf(*m));
  int status = -1;
  EXPECT_EQ(readFrame(r, status), nullptr);
  EXPECT_EQ(status, DtAssistantReadNoMessage);
  // Of the fourteen kinds from 36 to 49, this one alone lacks a creator for received messages.
  for (DtAssistantMsgKind k = 36; k <= 49; ++k) EXPECT_EQ(factory.hasRecvCreator(k), k != 46) << k;
}

// Checks the two lengths of an empty message of each kind. With a component id, the fixed part is
// rounded up to a multiple of 8 and 62 bytes are added: 18 becomes 24 + 62 = 86, 28 becomes 32 +
// 62 = 94, and 40 stays, giving 102.
TEST(AssistantStatsMsg, NewMessagesAndTheTrailerGap) {
  struct Case {
    DtAssistantMsgKind kind;
    int minSize, withCompId;
  } const cases[] = {{36, 22, 86},  {37, 20, 86}, {38, 28, 94},  {39, 32, 94}, {40, 32, 94},
                     {41, 28, 94},  {42, 28, 94}, {43, 28, 94},  {44, 20, 86}, {45, 28, 94},
                     {46, 40, 102}, {47, 32, 94}, {48, 40, 102}, {49, 18, 86}};
  DtAssistantDfltMsgFactory factory;
  for (auto const& c : cases) {
    SCOPED_TRACE(c.kind);
    std::unique_ptr<DtAssistantMsg> m(c.kind == 46 ? new DtAssistantNetStatsFomUpdateMsg()
                                                   : factory.create(c.kind, nullptr));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->msgKind(), c.kind);
    EXPECT_EQ(m->length(), c.minSize);
    EXPECT_EQ(dynamic_cast<DtAssistantTemplateMsg&>(*m).minSize(), c.minSize);
    Bytes b = bytesOf(*m);
    // The parameters behind the 16-byte header start as zeros, so the counts of a new message are
    // 0 and its arrays are empty.
    for (int i = 16; i < c.minSize; ++i) EXPECT_EQ(b[i], 0) << i;
    m->setCompId(11);
    EXPECT_EQ(m->length(), c.withCompId);
    EXPECT_EQ(m->compId(), 11);
  }
}

// The shared count of a report: the reservation sizes every array at once and only when the count is 0; a
// setter without the resize flag writes in place, never more values than the count.
TEST(AssistantStatsMsg, ReservationAndInPlaceSetters) {
  DtAssistantNetStatsMsgUpdateMsg m;
  m.reserveSpaceForNumMsgs(2);
  // No component id has been set, so there is neither gap nor trailer: 28 + 36 = 64.
  EXPECT_EQ(m.length(), 28 + 2 * 18);
  // The count is already 2, so this call changes nothing; to grow the arrays later, a setter with
  // the resize flag is needed.
  m.reserveSpaceForNumMsgs(3);
  EXPECT_EQ(m.getNumMsgs(), 2);
  EXPECT_EQ(m.length(), 64);
  m.setMsgsSent(U32s{9, 8}, DtResizeArray);
  m.setMsgsSent(U32s{1, 2, 3}, DtNoResize);  // more than the count: nothing written
  // Starts with one value so that the result shows whether the getter clears the container.
  // Callers that reuse one have to empty it first.
  U32s sent{42};
  m.getMsgsSent(sent);  // appends
  EXPECT_EQ(sent, (U32s{42, 9, 8}));
  unsigned int one = 5;
  m.setMsgsSent(&one, 1, DtNoResize);  // overwrites entry 0, keeps entry 1
  unsigned int out[2];
  EXPECT_EQ(m.getMsgsSent(out), 2u);
  EXPECT_EQ(out[0], 5u);
  EXPECT_EQ(out[1], 8u);
  m.setMsgsReceived(std::list<unsigned int>{4, 4}, DtResizeArray);
  std::set<unsigned int> same;
  m.getMsgsReceived(same);
  EXPECT_EQ(same.size(), 1u);
  // A resize of the shared count keeps every array at the count.
  m.setMsgsBytesSent(std::deque<unsigned int>{1, 2, 3}, DtResizeArray);
  // Three values in one array raised the count that five arrays share, so the other four grew by
  // an entry too.
  EXPECT_EQ(m.getNumMsgs(), 3);
  EXPECT_EQ(m.length(), 28 + 3 * 18);
  U32s sentNow;
  m.getMsgsSent(sentNow);
  // The entries that were there are kept, and the new third one reads as 0 until it is set.
  EXPECT_EQ(sentNow, (U32s{5, 8, 0}));
  // The count's own setter moves no bytes.
  m.setNumMsgs(1);
  // The length still fits three entries, 28 + 54 = 82, although the count now says 1, for which 46
  // would do. Use the resizing setters or the reservation when the bytes have to follow the count.
  EXPECT_EQ(m.length(), 82);
  EXPECT_EQ(m.getNumMsgs(), 1);
}

// Running totals are 32 bits on the wire: a 64-bit total above 2^32 - 1 is sent as 2^32 - 1 with a warning.
TEST(AssistantStatsMsg, RunningTotalsSaturate) {
  NotifyStateGuard guard;
  // The first is 2^32, the smallest total that no longer fits. Its low 32 bits are 0, so a plain
  // cut would send 0 instead of the limit.
  std::uint64_t const big = 0x100000000ull, bigger = 0x10000000000ull;
  DtAssistantNetStatsMsgUpdateMsg m;
  m.reserveSpaceForNumMsgs(3);
  {
    CaptureNotify warn(QORRti::DtWarn, 1);
    // One warning covers the array and tells how many totals were limited, here 2 of 3. The 7 goes
    // through unchanged.
    m.setMsgsBytesSent(std::vector<std::uint64_t>{7, big, bigger}, DtResizeArray);
    EXPECT_NE(warn.text().find("MsgsBytesSent: 2 running total(s) above 4294967295 do not fit the 32-bit field"),
              std::string::npos)
        << warn.text();
  }
  U32s v;
  m.getMsgsBytesSent(v);
  EXPECT_EQ(v, (U32s{7, 0xFFFFFFFFu, 0xFFFFFFFFu}));
  {
    CaptureNotify warn(QORRti::DtWarn, 1);
    // 0xFFFFFFFF is the largest total that fits, so it is sent as it is and without a warning. A
    // receiver cannot tell it from a limited one.
    std::uint64_t fits[3] = {1, 0xFFFFFFFFull, 3};
    m.setMsgsReceived(fits, 3, DtResizeArray);
    EXPECT_EQ(warn.text(), "");
  }
  v.clear();
  m.getMsgsReceived(v);
  EXPECT_EQ(v, (U32s{1, 0xFFFFFFFFu, 3}));

  // The same limit holds for the other statistics classes. These messages have no reservation, so
  // the resize flag takes their count from 0 to 1.
  DtAssistantNetStatsRtiAmbUpdateMsg s;
  DtAssistantNetStatsObjectsUpdateMsg o;
  DtAssistantNetStatsInteractionsUpdateMsg i;
  CaptureNotify warn(QORRti::DtWarn, 1);
  s.setRtiAmbCalls(std::vector<std::uint64_t>{bigger}, DtResizeArray);
  o.setObjectUpdatesSent(std::vector<std::uint64_t>{bigger}, DtResizeArray);
  i.setInteractionBytesReceived(std::vector<std::uint64_t>{bigger}, DtResizeArray);
  unsigned int x = 0;
  EXPECT_EQ(s.getRtiAmbCalls(&x), 1u);
  EXPECT_EQ(x, 0xFFFFFFFFu);
  EXPECT_EQ(o.getObjectUpdatesSent(&x), 1u);
  EXPECT_EQ(x, 0xFFFFFFFFu);
  EXPECT_EQ(i.getInteractionBytesReceived(&x), 1u);
  EXPECT_EQ(x, 0xFFFFFFFFu);
  EXPECT_NE(warn.text().find("RtiAmbCalls: 1 running total(s)"), std::string::npos) << warn.text();
}

// Large totals print as whole numbers, not in floating-point notation.
TEST(AssistantStatsMsg, LargeValuesPrintInFull) {
  NotifyStateGuard guard;
  DtAssistantNetStatsMsgUpdateMsg m;
  m.reserveSpaceForNumMsgs(1);
  // The largest 32-bit value has ten digits. A stream writing a double with its default six digits
  // would turn 1234567 into 1.23457e+06, which is the form excluded here.
  m.setMsgsBytesSent(U32s{4294967295u}, DtResizeArray);
  m.setMsgsSent(U32s{1234567}, DtResizeArray);
  CaptureNotify out(QORRti::DtVerbose, 3);
  m.printData();
  std::string text = out.text();
  EXPECT_NE(text.find("MsgsBytesSent: \n   4294967295\n"), std::string::npos) << text;
  EXPECT_NE(text.find("MsgsSent: \n   1234567\n"), std::string::npos) << text;
}

// Enumerations travel in 16 bits: a value that does not fit is refused, not cut.
TEST(AssistantStatsMsg, EnumerationsOutsideTheFieldRefused) {
  // The setters and getters take an enumeration of the caller's own. 70000 is above 65535 and -2
  // is below 0; cut to 16 bits they would turn into 4464 and 65534, which look like valid kinds.
  enum Kind { KindA = 3, KindB = 138, KindTooWide = 70000, KindNegative = -2 };
  DtAssistantNetStatsMsgUpdateMsg m;
  m.setMsgTypes(std::vector<Kind>{KindA, KindB}, DtResizeArray);
  std::vector<Kind> kinds;
  m.getMsgTypes(kinds);
  EXPECT_EQ(kinds, (std::vector<Kind>{KindA, KindB}));
  Kind out[2];
  EXPECT_EQ(m.getMsgTypes(out), 2u);
  EXPECT_EQ(out[1], KindB);
  for (Kind bad : {KindTooWide, KindNegative}) {
    CaptureNotify warn(QORRti::DtWarn, 1);
    // The bad value stands between two good ones. The array is refused as a whole, before the
    // resize, so the count stays at 2 instead of going to 3 or stopping at the first entry.
    m.setMsgTypes(std::vector<Kind>{KindA, bad, KindB}, DtResizeArray);
    EXPECT_NE(warn.text().find("MsgTypes: value " + std::to_string(static_cast<int>(bad)) +
                               " does not fit its 16-bit field; nothing set"),
              std::string::npos)
        << warn.text();
    EXPECT_EQ(m.getNumMsgs(), 2);
  }
  // A refusal leaves the message usable: the next valid array is taken and sets the count to 3.
  m.setMsgTypes(std::vector<unsigned short>{1, 2, 3}, DtResizeArray);
  EXPECT_EQ(m.getNumMsgs(), 3);
}

// The interval is a 16-bit parameter at offset 18, in network order. A longer one is sent as 65535 seconds, with a
// warning, never as its low 16 bits (issue 35): the observation still starts, at the longest interval it can ask.
TEST(AssistantStatsMsg, IntervalIsSixteenBits) {
  DtAssistantNetStatsObserveReqMsg m;
  struct Case {
    unsigned int given, sent;
    bool warned;
  };
  // 65535 is the longest interval that fits and gives no warning. 0x1234 has two different bytes,
  // so it shows their order. 65536 would be 0 if cut to its low 16 bits, and 70000 would be 4464.
  for (Case const& c : {Case{65535, 65535, false}, Case{0x1234, 0x1234, false}, Case{65536, 65535, true},
                        Case{70000, 65535, true}, Case{0xFFFFFFFFu, 65535, true}}) {
    SCOPED_TRACE(c.given);
    CaptureNotify warn(QORRti::DtWarn, 1);
    m.setInterval(c.given);
    EXPECT_EQ(m.getInterval(), c.sent);
    Bytes b = bytesOf(m);
    // High byte first: 0x1234 puts 0x12 at offset 18 and 0x34 at 19.
    EXPECT_EQ(b[18], c.sent >> 8);
    EXPECT_EQ(b[19], c.sent & 0xFF);
    // Whether the text was found is compared with warned, so a warning that should not be there
    // fails the test just as a missing one does.
    EXPECT_EQ(warn.text().find("interval of " + std::to_string(c.given) +
                               " seconds does not fit its 16-bit field; sent as 65535") != std::string::npos,
              c.warned)
        << warn.text();
  }
}

// Name lists: with the resize flag sized to the names; in place only the names that fit; read within the
// counted bytes only.
TEST(AssistantStatsMsg, NameLists) {
  DtAssistantNetStatsStringUpdateMsg m;
  // Gives the message a trailer, which each later change of the names' length has to move without
  // losing the id.
  m.setCompId(5);
  m.setNames(Names{""}, DtResizeArray);
  // A single empty name is its NUL, so the list takes 1 byte. That keeps it distinct from a list
  // without names, whose length is 0.
  EXPECT_EQ(m.getNamesLength(), 1);
  Names names;
  m.getNames(names);
  EXPECT_EQ(names, (Names{""}));
  m.setNames(std::deque<QORRti::DtString>{"alpha", "beta"}, DtResizeArray);
  EXPECT_EQ(m.getNamesLength(), 11);
  int longer = m.length();
  // Shorter names: the message shrinks by the difference and the trailer moves with its end.
  m.setNames(Names{"ab", "c"}, DtResizeArray);
  // "alpha" and "beta" take 6 + 5 = 11 bytes, "ab" and "c" take 3 + 2 = 5, hence 6 less.
  EXPECT_EQ(m.length(), longer - 6);
  EXPECT_EQ(m.compId(), 5);
  // In place: the names that fit, stopping at the first that does not.
  m.setNames(std::list<QORRti::DtString>{"x", "yyyy", "z"}, DtNoResize);
  names.clear();
  m.getNames(names);
  // The list has 5 bytes. "x" uses 2, and "yyyy" needs 5 where 3 are left, so writing ends there;
  // "z" is not tried although it would fit. The bytes are now x, NUL, NUL, c, NUL, which read as
  // three names.
  EXPECT_EQ(names, (Names{"x", "", "c"}));  // "x" and its NUL over "ab"; the rest keeps its bytes
  DtAssistantNetStatsStringUpdateMsg fresh;
  fresh.reserveSpaceForNamesLength(10);  // the name list is sized by its setter only
  EXPECT_EQ(fresh.length(), 28);
  EXPECT_EQ(fresh.getNamesLength(), 0);
  std::set<QORRti::DtString> sorted;
  // The set drops the second "b" and sorts the rest, so the list is "a" and "b", 4 bytes with
  // their NULs.
  m.setNames(std::set<QORRti::DtString>{"b", "a", "b"}, DtResizeArray);
  m.getNames(sorted);
  EXPECT_EQ(sorted, (std::set<QORRti::DtString>{"a", "b"}));
  EXPECT_EQ(m.getNamesLength(), 4);

  // A last name without its NUL is read up to the end of the list, never beyond it.
  Bytes b = bytesOf(m);
  // There are no handles in this message, so the names begin right after the 28-byte fixed part,
  // and the fourth byte of the list is the NUL of "b".
  b[28 + 3] = 'c';  // "a\0bc" with the trailer right behind
  Received r(b);
  int status = -1;
  auto got = readFrame(r, status);
  // A missing final NUL is no reason to refuse the frame; it is the getter that must stop at the
  // counted length.
  ASSERT_NE(got, nullptr);
  names.clear();
  as<DtAssistantNetStatsStringUpdateMsg>(*got).getNames(names);
  EXPECT_EQ(names, (Names{"a", "bc"}));

  // A reservation sizes a handle array; a second one does nothing.
  DtAssistantNetStatsStringReqMsg req;
  req.reserveSpaceForHandlesLength(3);
  // The fixed part is 20 bytes and three 4-byte handles add 12.
  EXPECT_EQ(req.length(), 32);
  req.reserveSpaceForHandlesLength(5);
  EXPECT_EQ(req.getHandlesLength(), 3);
}

// The FOM statistics arrays each have a count of their own and can be set in any order.
TEST(AssistantStatsMsg, IndependentCountsOfFomStatistics) {
  DtAssistantNetStatsFomAttrParamUpdateMsg m;
  m.setAttrParamHandleType(AssistantParameterHandle);
  m.setObjInterPubSubHandles(U32s{4}, DtResizeArray);
  m.setTransports(std::vector<QORRti::DtTransportType>{QORRti::DtReliable, QORRti::DtReliable, QORRti::DtBestEffort},
                  DtResizeArray);
  m.setObjInterHandles(U32s{4, 4, 4}, DtResizeArray);
  m.setAttrParamHandles(U32s{1, 2, 3}, DtResizeArray);
  m.setOrders(std::vector<QORRti::DtOrderType>{QORRti::DtReceive, QORRti::DtReceive, QORRti::DtReceive}, DtResizeArray);
  // In order: the fixed part, three class handles, three attribute handles, the one publication
  // handle, and three transports and three orders of one byte each. That makes 74 bytes; the
  // arrays not set take none.
  EXPECT_EQ(m.length(), 40 + 12 + 12 + 4 + 3 + 3);
  std::vector<bool> pub;
  m.getPublishes(pub);
  // Unlike the shared count of the traffic report, the three transports do not bring three publish
  // flags with them.
  EXPECT_TRUE(pub.empty());
  std::deque<QORRti::DtTransportType> t;
  m.getTransports(t);
  EXPECT_EQ(t.back(), QORRti::DtBestEffort);
  U32s handles;
  m.getObjInterPubSubHandles(handles);
  EXPECT_EQ(handles, (U32s{4}));
  m.reserveSpaceForSubscribeLength(2);
  EXPECT_EQ(m.getSubscribeLength(), 2);
  // Both start as true, so reading false below shows that the getter wrote the entry and that
  // reserved flags start as false.
  bool subs[2] = {true, true};
  EXPECT_EQ(m.getSubscribes(subs), 2u);
  EXPECT_FALSE(subs[0]);

  DtAssistantNetStatsFomTreeUpdateMsg tree;
  tree.setInteractionHandles(U32s{1}, DtResizeArray);
  // Set after the interaction handles, yet it reads back whole: room is made for the object
  // handles without mixing the two arrays.
  tree.setObjectHandles(U32s{1, 2, 3}, DtResizeArray);
  U32s before{99};
  tree.getObjectHandles(before);
  EXPECT_EQ(before, (U32s{99, 1, 2, 3}));
  tree.reserveSpaceForObjectParentHandlesLength(3);
  // Four handles have been set, 16 bytes, and the three reserved parents add 12, to a total of 56.
  EXPECT_EQ(tree.length(), 28 + 16 + 12);
}

// A full object report as the LRC sends it: the component id first, then 1000 instances.
TEST(AssistantStatsMsg, ThousandInstancesInOneObjectReport) {
  DtAssistantNetStatsObjectsUpdateMsg m;
  // Set on the empty message, as in the builders, so the 4-byte gap is fixed now and moves along
  // with the end of the arrays.
  m.setCompId(12);
  // The fraction .25 is exact in binary, so the time can be compared for equality after the trip.
  m.setCurrTime(1766870000.25);
  m.reserveSpaceForNumObjects(1000);
  U32s handles(1000);
  // Each handle is different and uses three bytes, so an entry that is shifted or read in the
  // wrong byte order would show.
  for (unsigned int i = 0; i < 1000; ++i) handles[i] = 0x800000u + i;
  m.setObjectInstanceHandles(handles, DtResizeArray);
  m.setObjectBytesSent(std::vector<std::uint64_t>(1000, 7), DtResizeArray);
  // An instance takes six 32-bit values, so the body ends at 28 + 24000 = 24028. The gap of 4 puts
  // the trailer at 24032, and its 62 bytes end at 24094.
  EXPECT_EQ(m.length(), 24094);
  EXPECT_EQ(m.srcDestInfoPtr() - reinterpret_cast<char const*>(m.netRep()), 24032);
  Received r(bytesOf(m));
  int status = -1;
  auto got = readFrame(r, status);
  ASSERT_NE(got, nullptr);
  auto const& o = as<DtAssistantNetStatsObjectsUpdateMsg>(*got);
  EXPECT_EQ(o.getCurrTime(), 1766870000.25);
  U32s back;
  o.getObjectInstanceHandles(back);
  EXPECT_EQ(back, handles);
  EXPECT_EQ(o.compId(), 12);
  // The count has 16 bits, so 65535 is the largest it can hold. A reservation beyond it throws,
  // where a running total or an interval that is too large is limited with a warning.
  EXPECT_THROW(DtAssistantNetStatsObjectsUpdateMsg().reserveSpaceForNumObjects(65536), QORRti::DtException);
}
