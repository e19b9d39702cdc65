// Golden bytes and lengths of the protocol messages, one table row per case.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/averagedLatencyTestReport.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAfloat64TimeFactory.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "captureNotify.h"
#include "fedHandleSet.h"
#include "fedTimeFactory.h"
#include "handleHelper.h"
#include "msgFactory.h"
#include "rtiHandMsgs.h"
#include "rtiMsgTestUtil.h"
#include "rtiMsgs.h"
#include "statusLists.h"
#include "syncPointTypes.h"

using QORRti::DtString;

namespace {

// One table row: a builder and what its message must look like. The length is checked for each
// row, the bytes when hex is given. A row has to yield a message that is also well formed, because
// BytesAndLengthsAsLaidOut asks that of each one too.
struct Golden {
  // Printed with a failed expectation, which is how a failure is traced to its row.
  char const* what;
  // Returns a message made with new. The caller takes ownership, and the test wraps the pointer in
  // a unique_ptr at once.
  std::function<DtRtiMsg*()> build;
  // Length of the whole message with its 24-byte header, so a body of 8 bytes gives 32.
  int length;
  // Offset from the first byte of the message, header included: 24 is the first body byte, and 5
  // is the header byte that holds the message kind.
  int from;         // first byte compared
  // The number of hex digits decides how many bytes are compared, so a row may check a single
  // field: "3d" at offset 5 covers one byte.
  char const* hex;  // expected bytes from there (blanks ignored); null: length only
};

// Packs the four octets with the first one highest, so ipv4(10, 0, 0, 5) is 0x0a000005. That is
// the low half of the 8-byte address word in the rows below.
QORRti::DtInetAddr ipv4(unsigned a, unsigned b, unsigned c, unsigned d) {
  return QORRti::DtInetAddr((a << 24) | (b << 16) | (c << 8) | d, 0u);
}

// Builds the table afresh on each call. The builders run after this function has returned, so
// those that need t1 or t2 capture them by value; a reference would dangle.
std::vector<Golden> goldens() {
  // As 8-byte big-endian doubles these are 3ff0000000000000 and 4000000000000000, the patterns to
  // look for in the time rows.
  rti1516e::HLAfloat64Time t1(1.0), t2(2.0);
  return {
      {"Create with one module and a MOM module",
       [] {
         // 65538 is 0x00010002. Each text size counts its NUL: "fed" 04, the time name 0f, "MOM1"
         // 05, "mod.x" 0006. The length is 24 for the header, 20 fixed, 4 for the checksum and 4 +
         // 15 + 6 + 5 of text, 78 in all.
         auto* m = new DtCreateMsg;
         m->set(65538, 1, "fed", {0x0a0b0c0du}, 3, {DtString("mod.x")}, "MOM1", "HLAfloat64Time");
         return m;
       },
       78, 24,
       "00010002 0003 0006 04 0f 05 01 00000001 01 000000 0a0b0c0d 66656400 "
       "484c41666c6f617436345469 6d6500 6d6f642e7800 4d4f4d3100"},
      {"CreateResponse with an empty error string",
       [] {
         // An empty error string still takes one byte and is counted as size 1, hence 24 + 12 + 1
         // = 37.
         auto* m = new DtCreateResponseMsg;
         m->set(65538, DtFedExCreated, "");
         return m;
       },
       37, 24, "00010002 00000000 00000001 00"},
      {"Join with two modules, a MOM module and a name",
       [] {
         // The areas do not follow the argument order: the checksum comes first, then the
         // federation, federate, host and type names, then the modules. They add 4 + 4 + 2 + 3 + 3
         // + 6 = 22 bytes to the 70 of an empty join.
         auto* m = new DtJoinMsg;
         m->set(65538, 3, "ty", "fed", "f", "hs", {DtString("mod.x")}, 4, 7, {0x12345678u});
         m->setIpAddress(ipv4(10, 0, 0, 5));
         return m;
       },
       92, 24,
       "00010002 00000004 000000000a000005 0000000000000000 00000007 00000000 0003 0006 0003 02 04 03 01 04 00 "
       "01 00 12345678 66656400 6600 687300 747900 6d6f642e7800"},
      {"JoinResponse names and handles",
       [] {
         // B is given first but A is written first, since the map orders by name. All handles
         // (0x00020001, 0x00020002) stand before all names, so the nth handle belongs to the nth
         // name.
         auto* m = new DtJoinResponseMsg;
         m->setFederateNamesAndHandles({{DtString("B"), 131074}, {DtString("A"), 131073}});
         return m;
       },
       84, 56, "00000002 00000004 0000 0000 00000000 00020001 00020002 4100 4200"},
      {"JoinResponse set with every field",
       [] {
         // The 03 at offset 52 holds both network-test flags as two bits of one byte. The variable
         // areas add 4 + 2 + 4 + 15 + 2 + 4 + 3 + 1 = 35 bytes to 72 fixed ones.
         auto* m = new DtJoinResponseMsg;
         // Passed by address and gone when the lambda returns, so set has to have written the
         // names into the message by then.
         std::map<DtString, unsigned long> const names{{DtString("A"), 131073}};
         m->set(65538, 3, 131074, "f", 2, "fed", "HLAfloat64Time", 0x01020304u, "MOM", {DtString("m1")}, true, true,
                &names, DtJoinResponseMsg::JoinOk, "");
         return m;
       },
       107, 24,
       "00010002 00000002 00020002 01020304 0000 0003 00000000 04 0f 0003 03 02 0001 00000001 00000002 0000 0004 "
       "00000001 00020001 4100 66656400 484c41666c6f617436345469 6d6500 6600 4d4f4d00 6d3100 00"},
      {"RegObj set with a four-character name",
       [] {
         // Attribute 5 becomes bit 5 of the first mask word, 0x00000020. The mask is ten 32-bit
         // words whatever the number of attributes, so 24 + 16 + 40 bytes stand before the 5 of
         // "abcd" with its NUL.
         auto* m = new DtRegObjMsg;
         m->set(0x1234, "abcd", 3, std::vector<unsigned long>{5});
         return m;
       },
       85, 24,
       "00000003 00001234 05 000000 00000001 00000020 00000000 00000000 00000000 00000000 00000000 00000000 00000000 "
       "00000000 00000000 6162636400"},
      {"MultiRegObj set, then one object",
       [] {
         // Objects start at offset 76, behind the shared class and attribute mask. One entry is
         // handle, name size, name with NUL and zero padding to a multiple of four: 4 + 1 + 2 + 1
         // = 8 bytes.
         auto* m = new DtMultiRegObjMsg;
         m->set(3, std::vector<unsigned long>{1});
         m->insertObject(9, "a");
         return m;
       },
       84, 24,
       "00000003 00000001 00000001 00000002 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 "
       "00000000 00000009 02 6100 00"},
      {"DiscObj set for one object",
       [] {
         // The object handle is the last word, behind 16 fixed body bytes. The count in front is
         // 1, so the length is 24 + 16 + 4 = 44.
         auto* m = new DtDiscObjMsg;
         m->set(7, 3, 131074, true);
         return m;
       },
       44, 24, "00000001 00000003 00020002 00000001 00000007"},
      {"Request set by class with an odd tag",
       [] {
         // The size field keeps the true tag length 3 while the tag area is padded to 4 bytes,
         // which makes 80 + 4 = 84. A reader must take the size from the field and not from the
         // area.
         auto* m = new DtRequestMsg;
         m->set(DtRequestMsg::DtRequestByClass, 3, std::vector<unsigned long>{1},
                rti1516e::VariableLengthData("abc", 3), 9);
         return m;
       },
       84, 24,
       "0001 0003 00000003 00000009 00000001 00000002 00000000 00000000 00000000 00000000 00000000 00000000 00000000 "
       "00000000 00000000 61626300"},
      {"Ownership set for a single attribute",
       [] {
         // The tag size is one byte here and the tag is not padded: two bytes of tag give 80 + 2 =
         // 82. Attribute 5 appears again as mask bit 0x20.
         auto* m = new DtOwnershipMsg;
         m->set(DtNotifyAcquire, 0x1234, 5ul, 3, rti1516e::VariableLengthData("ab", 2));
         return m;
       },
       82, 24,
       "00001234 02 09 0003 00000000 00000001 00000020 00000000 00000000 00000000 00000000 00000000 00000000 00000000 "
       "00000000 00000000 6162"},
      {"NameReserved set",
       [] {
         // A zero byte follows the name and its NUL, so the length is 32 + 4 + 1 = 37.
         auto* m = new DtNameReservedMsg;
         m->set(7, "obj", true);
         return m;
       },
       37, 24, "00000007 0001 0004 6f626a00 00"},
      {"ReserveMultiName set",
       [] {
         // The wide names are written as narrow NUL-terminated texts, 2 + 3 = 5 bytes. They begin
         // at offset 38, two bytes later than in the release message of the next row.
         auto* m = new DtReserveMultiNameMsg;
         m->set({L"a", L"bc"});
         return m;
       },
       43, 24, "00000000 00000005 00000002 0000 6100 626300"},
      {"ReleaseMultiName set",
       [] {
         // The same two names as above, but the size field is 16 bits wide and no spare field
         // stands before the text, so the names begin at 36 and the length is 41.
         auto* m = new DtReleaseMultiNameMsg;
         m->set({L"a", L"bc"});
         return m;
       },
       41, 24, "000000000000 0005 00000002 6100 626300"},
      {"MultiNameReserved set",
       [] {
         // Size 2 and count 1 describe the name list, and 0001 is the success flag. The list is
         // unpadded, so the message ends with the name's NUL.
         auto* m = new DtMultiNameReservedMsg;
         m->set(3, {L"a"}, true);
         return m;
       },
       40, 24, "00000003 00000002 00000001 0001 6100"},
      {"JoinConfirm",
       [] {
         auto* m = new DtJoinConfirmMsg;
         m->setSourceID(65538);
         m->setErrorCode(3);
         return m;
       },
       32, 24, "00010002 00000003"},
      {"ReportFederations",
       [] {
         // Both lists are runs of NUL-terminated texts under one shared count: 2 + 3 = 5 bytes of
         // federations and 4 + 5 = 9 of time names. The comparison starts at 28, behind the word
         // that carries the 7.
         auto* m = new DtReportFederationsMsg;
         m->set(7, {DtString("a"), DtString("bc")}, {DtString("xyz"), DtString("wxyz")});
         return m;
       },
       47, 28, "0005 0009 02 6100 626300 78797a00 7778797a00"},
      {"Destroy keeps 63 characters",
       [] {
         // The name field is a fixed 64 bytes from offset 24 to 88. A 70-character name is cut so
         // that byte 86 is the last kept character and byte 87 its NUL; nothing is thrown.
         auto* m = new DtDestroyMsg;
         m->setFullFedExName(DtString(std::string(70, 'n')));
         return m;
       },
       88, 86, "6e00"},
      {"ConnectConfirm strings",
       [] {
         // The two sizes stand in the opposite order to the texts: 0005 belongs to the command
         // arguments, which come second, and 0004 to the process name, which comes first.
         auto* m = new DtConnectConfirmMsg;
         m->setProcessName("abc");
         m->setCommandArgs("-a b");
         return m;
       },
       60, 44, "0005 0004 000000 61626300 2d61206200"},
      {"Reconnect keeps the federate in the body",
       [] {
         // The comparison starts inside the header at 14 to show that the header's federate field
         // stays zero, while 131075 (0x00020003) stands in the body at offset 32.
         auto* m = new DtReconnectMsg;
         m->set(5, 9, 131075, DtReconnectMsg::DtReconnectRequest);
         return m;
       },
       42, 14, "0000 00000000 00000000 00000005 00000009 00020003 00000000 0000"},
      {"MacAddr",
       [] {
         // 112394521950 is 0x1a2b3c4d5e, written as a big-endian 64-bit number. One zero byte
         // follows it, hence 24 + 8 + 1 = 33.
         auto* m = new DtMacAddrMsg;
         m->setMacAddr(112394521950ul);
         return m;
       },
       33, 24, "0000001a2b3c4d5e 00"},
      {"ConnectToForwarder",
       [] {
         // The port is a 32-bit field here, 7000 being 0x00001b58. Both text sizes count the NUL,
         // and one more zero byte ends the message: 76 + 5 + 6 + 1 = 88.
         auto* m = new DtConnectToForwarderMsg;
         m->setNodeId(1);
         m->setInetAddr(ipv4(10, 1, 2, 3));
         m->setPort(7000);
         m->setForwarderName("name");
         m->setForwarderHostName("hostx");
         return m;
       },
       88, 24,
       "00000001 00000000 000000000a010203 0000000000000000 00000004 00001b58 00000005 00000006 "
       "000000000000000000000000 6e616d6500 686f73747800 00"},
      {"DorAzadConnect",
       [] {
         // The compliance flag takes four bytes and the port two, 4000 being 0x0fa0. The host size
         // 7 includes the NUL that ends the message.
         auto* m = new DtDorAzadConnectMsg;
         m->setConnectionHandle(5);
         m->setFullyCompliant(true);
         m->setRootForwarderAddr(ipv4(192, 168, 1, 10));
         m->setRootForwarderPort(4000);
         m->setHostName("host12");
         return m;
       },
       65, 24, "00000005 00000001 00000000c0a8010a 0000000000000000 00000004 00000007 0fa0 686f73743132 00"},
      {"MulticastDiscovery request",
       [] {
         // The target and status are 16-bit fields, the identifier a 32-bit one: 4242 is
         // 0x00001092. The 00000004 behind the address is its family.
         auto* m = new DtMulticastDiscoveryMsg;
         m->setDiscoveryAddr(ipv4(10, 0, 0, 5));
         m->setDiscoveryTarget(1);
         m->setDiscoveryStatus(0);
         m->setDiscoveryId(4242);
         return m;
       },
       52, 24, "000000000a000005 0000000000000000 00000004 0001 0000 00001092"},
      {"ForwarderPing keeps 16 bits of its destination",
       [] {
         // 74565 is 0x12345 and only 0x2345 goes out, in a field that is still four bytes wide.
         // The status takes the remaining two bytes of the 30.
         auto* m = new DtForwarderPingMsg;
         m->setDestination(74565);
         return m;
       },
       30, 24, "00002345"},
      {"ForwarderResign keeps 32 bits",
       [] {
         // The same number as in the ping row, here kept whole. The pair of rows pins the
         // difference, so the two setters cannot share one narrowing.
         auto* m = new DtForwarderResignMsg;
         m->setDestination(74565);
         return m;
       },
       30, 24, "00012345"},
      {"ForwarderNodeInfo with two known nodes",
       [] {
         // The nodes are written column by column: both addresses, both node ids, both ports, both
         // names, both host names, then the sender's name. Although b is passed first, a comes
         // first in each column. The length sum lists the columns in this order behind 80 fixed
         // bytes.
         auto* m = new DtForwarderNodeInfoMsg;
         DtForwarderNodeInfo a, b;
         a.name = "n1";
         a.hostName = "h";
         a.destination = {ipv4(10, 0, 0, 1), 6000};
         a.nodeId = 1;
         b.name = "n22";
         b.hostName = "hhhh";
         b.destination = {ipv4(10, 0, 0, 2), 5000};
         b.nodeId = 2;
         m->setForwarderName("me");
         m->setKnownForwarderNodes({b, a});
         return m;
       },
       80 + 32 + 8 + 4 + 7 + 7 + 3, 64,
       "00000002 00000007 00000007 00 000000 000000000a000001 0000000000000000 000000000a000002 0000000000000000 "
       "00000001 00000002 1770 1388 6e3100 6e323200 6800 6868686800 6d6500"},
      {"Module request",
       [] {
         // The size bytes are the module count 2, the federation name 6 and the module area 0x0d =
         // 6 + 7. With no texts the message is 96 bytes, so this one has 96 + 6 + 13 = 115.
         auto* m = new DtFomModuleRequestMsg;
         m->set(1, 0, "fedex", {DtString("mod.a"), DtString("mod.bb")});
         return m;
       },
       115, 32, "02 06 0d 00 6665646578 00 6d6f642e6100 6d6f642e626200"},
      {"Module distribution block",
       [] {
         // The block lies behind both names: 42 fixed bytes plus 6 for "mod.x" and 3 for "fe" put
         // it at offset 51. Its ten bytes carry no NUL.
         auto* m = new DtFomModuleDistributionMsg;
         m->setFomModuleName("mod.x");
         m->setFullFedExName("fe");
         m->setBlock(1, 0, 10, "0123456789");
         return m;
       },
       61, 51, "30313233343536373839"},
      {"TransferRidParams text ended by the last byte",
       [] {
         // The five characters start at 28 and one zero byte follows, so 28 + 5 + 1 = 34. The text
         // can be read as a C string although the length passed in does not count the NUL.
         auto* m = new DtTransferRidParamsMsg;
         m->writeRidTestBlock("a=b;c", 5);
         return m;
       },
       34, 28, "613d623b63 00"},
      {"NetworkMapRsp one-character payload",
       [] {
         // The size 2 counts the NUL, so the length is 36 + 2.
         auto* m = new DtNetworkMapRspMsg;
         m->setPayload("x");
         return m;
       },
       38, 32, "00000002 7800"},
      {"NewFomClasses room for three object classes",
       [] {
         // Reserving for three classes makes room for two arrays, the classes and their parents,
         // 28 + 8 + 2 * 12 = 60 bytes. The parents are not set here and read as zero.
         auto* m = new DtNewFomClassesMsg;
         m->reserveSpaceForNumObjectClasses(3);
         m->setObjectClasses(std::vector<unsigned int>{5, 6, 7}, DtResizeArray);
         return m;
       },
       60, 28, "00000003 00000000 00000005 00000006 00000007 00000000 00000000 00000000"},
      {"ResignResp",
       [] {
         auto* m = new DtResignRespMsg;
         m->setResignResponse(1);
         return m;
       },
       25, 24, "01"},
      {"Resign with an 8-byte time stamp",
       [t1] {
         // The reason and the 5 come first, then the size and bytes of the time stamp. The
         // federation name and the federate handle 2 go to the header and so do not show in these
         // bytes.
         auto* m = new DtResignMsg;
         m->set("fed", 2ul, QORRti::DtDeleteObjectsThanDivest, 5);
         m->setTimeStamp(t1);
         return m;
       },
       40, 24, "00000003 0005 0008 3ff0000000000000"},
      {"Lbts value constructor: laggard, LBTS, lag LBTS",
       [t1, t2] { return new DtLbtsMsg(7ul, t1, t2, static_cast<QORRti::DtBufferPlaceHolder*>(nullptr)); }, 48, 24,
       "00000007 0008 0008 3ff0000000000000 4000000000000000"},
      {"ResumeConstrained value constructor is kind 61 on the LBTS record",
       [t1, t2] { return new DtResumeConstrainedMsg(9ul, t1, t2, static_cast<QORRti::DtBufferPlaceHolder*>(nullptr)); },
       48, 5, "3d"},
      {"NerLbts value constructor: cycle, laggard, both pending flags, both bounds",
       [t1, t2] {
         // The 8-byte sizes of both bounds stand together before the bounds themselves, so the
         // second bound can be found only by adding up the first one's area: 40 + 8.
         return new DtNerLbtsMsg(4ul, 3ul, true, false, t1, t2, static_cast<QORRti::DtBufferPlaceHolder*>(nullptr));
       },
       56, 24, "00000004 00000003 0001 0000 0008 0008 3ff0000000000000 4000000000000000"},
      {"Lbts with two 8-byte times",
       [t1, t2] {
         // The comparison starts at 28 because the word at 24 is not set by this row.
         auto* m = new DtLbtsMsg;
         m->setTime(t1);
         m->setLagLbts(t2);
         return m;
       },
       48, 28, "0008 0008 3ff0000000000000 4000000000000000"},
      {"TimeAdvanceRequest with time and lookahead is kind 54",
       [t1] {
         // A single time gives 36 + 8 = 44 bytes, and the kind byte 0x36 is 54.
         auto* m = new DtTimeAdvanceRequestMsg;
         m->setTime(t1);
         return m;
       },
       44, 5, "36"},
      {"Sync point registration",
       [] {
         // The tag size is 4 with no NUL, the label size 6 with one. The tag lies before the
         // label, so 32 + 4 + 6 = 42.
         auto* m = new DtSyncPointMsg;
         m->setTag(rti1516e::VariableLengthData("tagg", 4));
         m->setSyncPointName("label");
         return m;
       },
       42, 28, "04 06 00 00 74616767 6c6162656c00"},
      {"Sync point synchronized: both lists, then the label",
       [] {
         // Behind the tag and label sizes stand two one-byte counts, 3 and 1, then both lists as
         // 32-bit words and the label last: 32 + 12 + 4 + 2 = 50.
         auto* m = new DtSyncPointMsg;
         DtFederateHandleSet named, failed;
         // Added out of order on purpose: the expected bytes hold 1, 2, 3.
         for (unsigned long f : {3ul, 1ul, 2ul}) named.add(f);
         failed.add(2);
         m->set(DtSynchronized, 0, DtSyncStatusSucceeded, "x", nullptr, &named, &failed);
         return m;
       },
       50, 26, "03 00 00 02 03 01 00000001 00000002 00000003 00000002 7800"},
      {"Save request",
       [] {
         // The label size 4 counts the NUL, and in this save body the NUL is also sent. The save
         // response below counts it without sending it.
         auto* m = new DtSaveRequestMsg;
         m->setRequestID(7);
         m->setLabel("abc");
         return m;
       },
       36, 24, "00000007 00 00 0004 61626300"},
      {"SaveRequest value constructor: request number, then label",
       [] { return new DtSaveRequestMsg(7ul, "abc", static_cast<QORRti::DtBufferPlaceHolder*>(nullptr)); }, 36, 24,
       "00000007 00 00 0004 61626300"},
      {"SaveComplete value constructor: label, then a failure in the result byte",
       [] { return new DtSaveCompleteMsg("ab", false, static_cast<QORRti::DtBufferPlaceHolder*>(nullptr)); }, 35, 24,
       "00000000 00 00 0003 616200"},
      {"SaveResponse value constructor keeps the low 16 bits of the requesting federate",
       [] {
         // The label size is 3 although two bytes follow: the count includes a NUL that is not
         // sent. So the length is 32 + 2 and not 32 + 3.
         return new DtSaveResponseMsg(0x30005ul, static_cast<unsigned short>(9), "ab", DtSaveAccepted,
                                      static_cast<QORRti::DtBufferPlaceHolder*>(nullptr));
       },
       34, 24, "0009 0005 0001 0003 6162"},
      {"SaveResponse label without NUL",
       [] {
         // The caller masks 0x30005 down to 0x0005 here, while the row above passes the full
         // handle to the constructor and gets the same two bytes.
         auto* m = new DtSaveResponseMsg;
         m->setRequestingFederate(0x30005 & 0xFFFF);
         m->setLabel("ab");
         return m;
       },
       34, 26, "0005 0000 0003 6162"},
      {"RestoreReply",
       [] {
         // As in the save response, the size 4 counts the NUL but three label bytes end the
         // message at 35.
         auto* m = new DtRestoreReplyMsg;
         m->setReply(1);
         m->setLabel("abc");
         return m;
       },
       35, 24, "00000000 0001 0004 616263"},
      {"RestoreInitiate keeps 16 bits",
       [] {
         // Both handles are 16-bit fields that fill the four body bytes, so the execution part of
         // a handle is not sent.
         auto* m = new DtRestoreInitiateMsg;
         m->setOldHandle(0x20003 & 0xFFFF);
         m->setNewHandle(0x20001 & 0xFFFF);
         return m;
       },
       28, 24, "0003 0001"},
      {"SaveStatus with three entries",
       [] {
         // Each entry takes six bytes: the low 16 bits of the federate, a zero field and the
         // status. 0x10002 with status 2 becomes 0002 0000 0002, and three entries make 28 + 18 =
         // 46.
         auto* m = new DtSaveStatusMsg;
         m->set(2, saveList({{0x10001, 1}, {0x10002, 2}, {0x10003, 3}}));
         return m;
       },
       46, 24, "0002 0003 0001 0000 0001 0002 0000 0002 0003 0000 0003"},
      {"RestoreStatus entry",
       [] {
         // The entry holds both handles cut to 16 bits, before and after the restore, then the
         // status: 0x10004, 0x10002, 4 becomes 0004 0002 0004.
         auto* m = new DtRestoreStatusMsg;
         m->set(2, restoreList({{0x10004, 0x10002, 4}}));
         return m;
       },
       34, 28, "0004 0002 0004"},
      {"Region notification of 2 extents of 3 dimensions",
       [] {
         // The ranges are written by ascending dimension, not as given: {3, 1, 2} moves behind the
         // entries of dimensions 1 and 2. Each range takes 12 bytes, so 36 + 2 * 3 * 12 = 108.
         auto* m = new DtNotifyRegMsg;
         m->setExtents({{{3, 1, 2}, {1, 3, 4}, {2, 5, 6}}, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}});
         return m;
       },
       108, 32, "0002 0003 00000001 00000003 00000004 00000002 00000005 00000006 00000003 00000001 00000002"},
      {"Region realization lists dimensions ascending",
       [] {
         // The handles go in as 3, 1, 2 and come out as 1, 2, 3 behind their count.
         auto* m = new DtRegionRealizationMsg;
         m->setDimensionHandles({3, 1, 2});
         return m;
       },
       48, 32, "00000003 00000001 00000002 00000003"},
      {"RegObj with a four-character name",
       [] {
         // A handle h is bit h % 32 of mask word h / 32. So 0 and 31 give 0x80000001 in word 0, 32
         // gives bit 0 of word 1, and 319 gives the top bit of word 9, the last bit there is.
         auto* m = new DtRegObjMsg;
         m->setObjName("objx");
         m->setAttrHandles(std::vector<unsigned long>{0, 31, 32, 319});
         return m;
       },
       85, 32,
       "05 000000 00000004 80000001 00000001 0000000000000000000000000000000000000000000000000000000080000000 "
       "6f626a7800"},
      {"MultiRegObj entries",
       [] {
         // Three name lengths show the padding: 4 + 1 + 2 goes to 8 bytes, 4 + 1 + 5 to 12, and a
         // null name, stored with size 0, takes 4 + 1 padded to 8.
         auto* m = new DtMultiRegObjMsg;
         m->insertObject(5, "a");
         m->insertObject(6, "abcd");
         m->insertObject(7, nullptr);
         return m;
       },
       76 + 8 + 12 + 8, 76, "00000005 02 6100 00 00000006 05 6162636400 0000 00000007 00 000000"},
      {"DiscObj sorts its handles",
       [] {
         // The bytes compared here are the count. The length 40 + 3 * 4 = 52 shows that each
         // handle took its word.
         auto* m = new DtDiscObjMsg;
         m->setObjHandles({9, 3, 5});
         return m;
       },
       52, 24, "00000003"},
      {"Request with a 3-byte tag",
       [] {
         // The pad byte after "abc" is zero and lies inside the message, which ends at 84.
         auto* m = new DtRequestMsg;
         m->setTag(rti1516e::VariableLengthData("abc", 3));
         return m;
       },
       84, 80, "61626300"},
      {"Ownership with a 3-byte tag",
       [] {
         // The size byte is at 28 and the tag goes unpadded, so 80 + 3 = 83, unlike the 84 of the
         // request row above.
         auto* m = new DtOwnershipMsg;
         m->setTag(rti1516e::VariableLengthData("abc", 3));
         return m;
       },
       83, 28, "03"},
      {"DeleteRo with a 3-byte tag",
       [] {
         // The tag size is 16 bits wide at offset 30 and the tag is padded to an even field: 32 +
         // 4 = 36.
         auto* m = new DtDeleteRoMsg;
         m->setTag(rti1516e::VariableLengthData("abc", 3));
         return m;
       },
       36, 30, "0003 61626300"},
      {"AssocPubReg name",
       [] {
         // The name size 3 counts the NUL of "ab".
         auto* m = new DtAssocPubRegMsg;
         m->setObjName("ab");
         return m;
       },
       87, 38, "0003"},
      {"ReserveMultiName",
       [] {
         // The same bytes as set writes, reached through the single setter.
         auto* m = new DtReserveMultiNameMsg;
         m->setObjectNames(std::set<std::wstring>{L"a", L"bc"});
         return m;
       },
       43, 28, "00000005 00000002 0000 6100 626300"},
      {"ReleaseMultiName",
       [] {
         // The escape is one wide character, 0x141. Narrowing keeps its low byte 0x41, so the
         // second name goes out as 62 41 00 and still has one byte per character.
         auto* m = new DtReleaseMultiNameMsg;
         m->setObjectNames(std::set<std::wstring>{L"a", L"b\x141"});
         return m;
       },
       41, 36, "6100 624100"},
      {"ReserveName",
       [] {
         // The size 6 covers the five letters and their NUL. The last zero byte is outside that
         // count, so 32 + 6 + 1 = 39.
         auto* m = new DtReserveNameMsg;
         m->setObjectName("abcde");
         return m;
       },
       39, 30, "0006 616263646500 00"},
      {"Alive", [] { return new DtAliveMsg; }, 24, 0, "00000018 ff 20 00 00 00000000 000f 0000 00000000 00000000"},
      {"SaveTimeAdvance is the header with kind 65", [] { return new DtSaveTimeAdvanceMsg; }, 24, 5, "41"},
      {"DorAzadDisconnect kind 86", [] { return new DtDorAzadDisconnectMsg; }, 28, 5, "56"},
      {"FomModuleDistExec kind 138", [] { return new DtFomModuleDistExecMsg; }, 42, 5, "8a"},
  };
}

}  // namespace

// Runs each row through the same checks. EXPECT macros are used throughout, so one wrong row does
// not hide the results of the rest.
TEST(RtiMsgGolden, BytesAndLengthsAsLaidOut) {
  for (Golden const& g : goldens()) {
    // Takes ownership of the builder's message, which is freed at the end of the turn.
    std::unique_ptr<DtRtiMsg> msg(g.build());
    EXPECT_EQ(msg->length(), g.length) << g.what;
    // The length the object reports must equal the size written in its header, which is what a
    // receiver goes by. A setter that resizes the body has to update both.
    EXPECT_EQ(DtRtiMsg::totalSize(msg->bytes()), static_cast<unsigned long>(msg->length())) << g.what;
    if (g.hex) {
      // hexOf drops the blanks used for grouping, so two characters of the result stand for one
      // byte.
      std::string want = hexOf(g.hex);
      // The end of the range is capped at the message length. If the expected bytes run past it,
      // the texts differ in length and the row fails without a read beyond the message.
      EXPECT_EQ(msgHex(*msg, g.from, std::min(msg->length(), g.from + static_cast<int>(want.size() / 2))), want)
          << g.what;
    }
    // Receives the reason when a message is rejected, for the failure text.
    QORRti::DtString why;
    EXPECT_TRUE(msg->wellFormed(why)) << g.what << ": " << why.string();
  }
}

// Writes through the setters and reads through the getters, with most messages changed after their
// first filling, so that areas in the middle must grow and shrink without harming those behind
// them.
TEST(RtiMsgGolden, ReadBackAsWritten) {
  // An empty join has its 70 fixed bytes and no text areas at all.
  DtJoinMsg join;
  EXPECT_EQ(join.length(), 70);
  join.set(65538, 3, "ty", "fed", "f", "hs", {DtString("mod.x")}, 4, 7, {0x12345678u});
  // The name sits between the federation and host names. Going from "f" to "abc" adds two bytes,
  // 92 to 94, and the host, type and module texts must move to offset 82.
  join.setFederateName("abc");
  EXPECT_EQ(join.length(), 94);
  EXPECT_EQ(msgHex(join, 82, 94), hexOf("687300 747900 6d6f642e7800"));
  // The empty name still takes one byte: 94 - 4 + 1 = 91.
  join.setFederateName("");
  EXPECT_EQ(join.length(), 91);
  EXPECT_STREQ(join.federateName().string(), "");
  std::vector<DtString> modules;
  join.getFomModuleNames(modules);
  ASSERT_EQ(modules.size(), 1u);
  EXPECT_STREQ(modules[0].string(), "mod.x");

  DtJoinResponseMsg response;
  response.setFederateNamesAndHandles({{DtString("B"), 131074}, {DtString("A"), 131073}});
  // Holds A with 9 before the read. The getter keeps an entry that is already there and adds the
  // missing ones, so A stays 9 although the message says 131073.
  std::map<DtString, unsigned long> names{{DtString("A"), 9}};
  response.getFederateNamesAndHandles(names);
  EXPECT_EQ(names[DtString("A")], 9u);
  EXPECT_EQ(names[DtString("B")], 131074u);
  // The two flags share the byte at 52. Clearing the first one must leave the second, so 3 becomes
  // 2.
  response.setAllowNetworkTest(true);
  response.setNetworkTestEnabled(true);
  response.setAllowNetworkTest(false);
  EXPECT_EQ(msgHex(response, 52, 53), "02");

  DtReportFederationsMsg report;
  report.set(7, {DtString("a"), DtString("bc")}, {DtString("xyz"), DtString("wxyz")});
  {
    // The braces end the capture's life right after the check.
    CaptureNotify warn(QORRti::DtWarn, 1);
    report.setTimeImplementationNames({DtString("1"), DtString("2"), DtString("3")});  // unequal: refused
    EXPECT_EQ(warn.text(),
              "DtReportFederationsMsg: Unequal number of federation and time implementation names in message");
  }
  // Read after the refused call: the two names of the report are intact, because the lists share
  // one count and a third time name would have no federation.
  std::vector<DtString> impls;
  report.getTimeImplementationNames(impls);
  ASSERT_EQ(impls.size(), 2u);
  EXPECT_STREQ(impls[1].string(), "wxyz");

  DtForwarderNodeInfoMsg info;
  DtForwarderNodeInfo a, b;
  a.destination = {QORRti::DtInetAddr(0x0A000001u, 0u), 6000};
  a.name = "n1";
  b.destination = {QORRti::DtInetAddr(0x0A000002u, 0u), 5000};
  b.name = "n22";
  info.setAddressFamily(4);
  info.setForwarderName("sender");
  // Written first with two nodes and then with one. The second call replaces the list, and the
  // sender's name, which lies behind the node columns, must survive the shrinking.
  info.setKnownForwarderNodes({a, b});
  info.setKnownForwarderNodes({b});
  // A set, so the node type must be ordered. With one node left, begin() is the node named n22.
  std::set<DtForwarderNodeInfo> nodes;
  info.knownForwarderNodes(nodes);
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_STREQ(nodes.begin()->name.string(), "n22");
  EXPECT_EQ(nodes.begin()->destination.second, 5000);
  EXPECT_STREQ(info.forwarderName().string(), "sender");

  DtNewFomClassesMsg fom;
  // Makes room for three classes and three parents, 60 bytes. The two writes that follow leave
  // both the length and the zeros as they are.
  fom.reserveSpaceForNumObjectClasses(3);
  fom.setObjectClasses(std::vector<unsigned int>{1, 2, 3, 4}, DtNoResize);  // more than the count: nothing written
  fom.reserveSpaceForNumObjectClasses(5);                                   // already reserved: nothing changes
  EXPECT_EQ(fom.length(), 60);
  std::vector<unsigned int> classes;
  fom.getObjectClasses(classes);
  EXPECT_EQ(classes, (std::vector<unsigned int>{0, 0, 0}));
  classes.clear();
  // Two parents with a resize cut the class array to two entries as well: 36 + 2 * 2 * 4 = 52.
  fom.setParentObjectClasses(std::vector<unsigned int>{8, 9}, DtResizeArray);  // resizes both of the pair
  fom.getParentObjectClasses(classes);
  EXPECT_EQ(classes, (std::vector<unsigned int>{8, 9}));
  EXPECT_EQ(fom.length(), 52);
  QORRti::DtString why;
  EXPECT_TRUE(fom.wellFormed(why));

  DtSaveStatusMsg status;
  // 0x10004 is cut to 0004 in the entry, so the execution part has to be supplied again on
  // reading.
  status.set(2, saveList({{0x10004, 2}}));
  // The execution number supplies the upper 16 bits of the decoded handles: (1 << 16) | 4 is
  // 0x10004. Without it the comparison below could not hold.
  status.setFedEx(1);
  // A status the standard's enumeration cannot hold (another dorazad's) decodes as no save in progress.
  const_cast<char*>(status.bytes())[28 + 5] = 9;
  // First read of the list, after the byte patch. Entries start at 28 and the status is their
  // third 16-bit field, so byte 28 + 5 is its low half.
  QORApi::FederateHandleSaveStatusPairVector const& list = status.saveStatus();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(federateNumber(list[0].first), 0x10004u);
  EXPECT_EQ(list[0].second, QORApi::NO_SAVE_IN_PROGRESS);
  // A restore entry decodes to both handles and its status.
  DtRestoreStatusMsg restore;
  // Status 4 on the wire is the value that reads back as FEDERATE_RESTORING and prints as
  // Restoring.
  restore.set(2, restoreList({{0x10004, 0x10002, 4}}));
  // As with the save status, one execution number completes both handles of an entry.
  restore.setFedEx(1);
  QORApi::FederateRestoreStatusVector const& restored = restore.restoreStatus();
  ASSERT_EQ(restored.size(), 1u);
  EXPECT_EQ(federateNumber(restored[0].preRestoreHandle), 0x10004u);
  EXPECT_EQ(federateNumber(restored[0].postRestoreHandle), 0x10002u);
  EXPECT_EQ(restored[0].status, QORApi::FEDERATE_RESTORING);
  EXPECT_STREQ(DtSaveStatusMsg::statusToString(9), "UnknownSaveStatus");
  EXPECT_STREQ(DtRestoreStatusMsg::statusToString(4), "Restoring");

  DtMultiRegObjMsg multi;
  // A 7-byte entry padded to 8. Reading the second object back correctly shows that the reader
  // skips the same padding as the writer put in.
  multi.insertObject(5, "a");
  multi.insertObject(6, "abcd");
  std::vector<DtMsgRegisteredObject> objects;
  multi.objects(objects);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_STREQ(objects[1].name.string(), "abcd");
}

// Each case hands a setter a value its wire field cannot hold. A silent cut would give a wrong but
// readable message, for example 256 as a count of 0, so DtInvalidInput is required instead.
TEST(RtiMsgGolden, TooWideValuesAreRefusedNotWrapped) {
  // Each write works on a temporary message of its own, so a refused write cannot influence the
  // next case.
  struct Case {
    char const* what;
    std::function<void()> write;
  } const cases[] = {
      {"attribute handle 320", [] { DtSubObjMsg().setAttrHandles(std::vector<unsigned long>{320}); }},
      {"255-character federation name in an 8-bit size",
       [] { DtCreateMsg().setFullFedExName(DtString(std::string(255, 'x'))); }},
      {"256 FOM module names in an 8-bit count",
       [] { DtJoinMsg().setFomModuleNames(std::vector<DtString>(256, DtString("m"))); }},
      {"object class handle beyond 32 bits", [] { DtSubObjMsg().setObjectClassHandle(1ul << 32); }},
      {"interaction class handle beyond 32 bits", [] { DtPubInterMsg().setHandle(1ul << 32); }},
      {"256-byte tag in an 8-bit size",
       [] {
         // 256 is the first size that does not fit an unsigned byte; it would be stored as 0.
         std::vector<char> tag(256, 't');
         DtOwnershipMsg().setTag(rti1516e::VariableLengthData(tag.data(), tag.size()));
       }},
      {"254-byte time in an 8-bit save time size",
       [] {
         // Overrides the encoding alone and so can be passed wherever a logical time is expected.
         // Its 300 bytes are beyond what an 8-bit size can say.
         struct BigTime : rti1516e::HLAfloat64Time {
           size_t encodedLength() const override { return 300; }
           // Fills the whole announced length, so length and content agree if a setter encodes
           // before it checks the size.
           size_t encode(void* buffer, size_t) const override {
             std::memset(buffer, 0, 300);
             return 300;
           }
         } big;
         DtSaveTimeMsg().setTime(big);
       }},
  };
  // A different exception type fails the case as surely as no exception.
  for (Case const& c : cases) EXPECT_THROW(c.write(), QORRti::DtInvalidInput) << c.what;
}

#include "mtallySet.h"

// A handle with its counter. A copy must be independent of the original, and the tally is signed,
// as the -2 shows.
TEST(MtallySet, CountsAndCopies) {
  // Starts with handle 0 and, since three increments give 3, a tally of 0.
  DtMtallySet entry;
  EXPECT_EQ(entry.handle(), 0u);
  for (int i = 0; i < 3; ++i) entry.increment();
  EXPECT_EQ(entry.tally(), 3);
  // Changed right after copying, so that the original's unchanged values prove nothing is shared.
  DtMtallySet copy(entry);
  copy.setTally(9);
  copy.setHandle(4);
  EXPECT_EQ(entry.tally(), 3);
  EXPECT_EQ(entry.handle(), 0u);
  EXPECT_EQ(DtMtallySet(7, -2).tally(), -2);
}

// Checks which argument of each set call lands in which field, and what happens where two values
// share one field.
TEST(RtiMsgGolden, ValueSettersInTheirOrder) {
  DtMcastConfigureMsg config;
  // One family field serves both addresses. With an IPv6 multicast address the IPv4 interface
  // address is therefore read back as family 6.
  config.set(3, QORRti::DtInetAddr("ff02::1"), QORRti::DtInetAddr(0x0A000001u, 0u), DtMcastDrop);
  EXPECT_EQ(config.interfaceAddr().family(), 6);  // the one family field is the multicast address's
  config.set(3, QORRti::DtInetAddr(0xE0000001u, 0u), QORRti::DtInetAddr(0x0A000001u, 0u), DtMcastListen);
  EXPECT_EQ(config.interfaceAddr().toDtString(false), DtString("10.0.0.1"));

  DtQueryTransportMsg query;
  // The arguments differ from one another so that a swapped pair shows. 70000 is cut to 16 bits
  // and reads back as 70000 - 65536 = 4464.
  query.set(70000, 1, 9, 7, 2, 5);
  EXPECT_EQ(query.recipientFederate(), 70000u & 0xFFFF);
  EXPECT_EQ(query.classHandle(), 7u);
  // handle and classHandle look at the same field, so the value set here through one name is read
  // through the other.
  query.setClassHandle(9);
  EXPECT_EQ(query.handle(), 9u);
  // The last byte is therefore at offset 36, the one that the enumeration overload of
  // setTransportType writes.
  EXPECT_EQ(query.length(), 37);
  // A transportation type is the answer's byte at 36; a number is the message's own transport, as for any message.
  query.setTransportType(QORRti::DtReliable);
  EXPECT_EQ(msgHex(query, 36), "01");
  EXPECT_EQ(query.transportType(), 0u);
  // Puts the answer byte back to 0 first, so that the number set next can be seen to leave it
  // alone.
  query.setTransportType(QORRti::DtBestEffort);
  // The ul suffix matters: it selects the overload for the message's own transport. The byte at 36
  // stays 00 while transportType turns to 1.
  query.setTransportType(1ul);
  EXPECT_EQ(msgHex(query, 36), "00");
  EXPECT_EQ(query.transportType(), 1u);

  DtForwarderCounterMsg counter;
  // 70000 is 0x11170, and the 16-bit field at 52 keeps 0x1170.
  counter.set(QORRti::DtInetAddr(0x0A000001u, 0u), 70000, 2, 5);
  EXPECT_EQ(msgHex(counter, 52, 54), "1170");
  DtSubObjMsg sub;
  // The same boundary handles as in the RegObj row, through another message: first and last bit of
  // a word, first bit of the next word, last bit of the mask.
  sub.set(4, 1, 0, std::vector<unsigned long>{0, 31, 32, 319});
  EXPECT_EQ(
      msgHex(sub, 32, 76),
      hexOf("00000004 80000001 00000001 00000000 00000000 00000000 00000000 00000000 00000000 00000000 80000000"));
  // Reading the mask yields the handles in ascending order, whatever order they were given in.
  std::vector<unsigned long> handles;
  sub.attrHandles(handles);
  EXPECT_EQ(handles, (std::vector<unsigned long>{0, 31, 32, 319}));

  // The enrolment names its federate and execution in the header, the action in the body.
  DtSmEnrollmentMsg enrolment(0x12345ul, 7, DtSmEnrollmentMsg::DtSmWithdraw,
                              static_cast<QORRti::DtBufferPlaceHolder*>(nullptr));
  // Offset 8 holds the execution 7 and offset 14 the low 16 bits of 0x12345, which are 2345.
  EXPECT_EQ(msgHex(enrolment, 7, 16), hexOf("00 00000007 000f 2345"));
  EXPECT_EQ(msgHex(enrolment, 24, 28), "00000001");
  EXPECT_EQ(enrolment.fedExHandle(), 7u);
}

// The sub-kinds and statuses are protocol: each name stands for its number on the wire.
TEST(RtiMsgGolden, OwnershipKindsAndForwarderStatusesAreTheirWireNumbers) {
  // Pairs an enumerator with the number a peer sees.
  struct Kind {
    DtOwnerMsgKind kind;
    int wire;
  };
  Kind const kinds[] = {{DtAcquire, 0},
                        {DtAcquireIfAvail, 1},
                        {DtCancelAcquire, 2},
                        {DtCancelNegotiatedDivest, 3},
                        {DtNegotiatedDivest, 4},
                        {DtQueryOwner, 5},
                        {DtUncondDivest, 6},
                        {DtNotOwned, 7},
                        {DtOwnedByRti, 8},
                        {DtNotifyAcquire, 9},
                        {DtOwnershipUnavail, 10},
                        {DtConfirmCancelAcquire, 11},
                        {DtInformOwner, 12},
                        {DtGiveToLRC, 13},
                        {DtResetOwner, 14},
                        {DtMomTransfer, 15},
                        {DtQueryAttrTransportType, 16}};
  for (Kind const& k : kinds) {
    // A new message for each kind, so that no value is left over from the turn before.
    DtOwnershipMsg m;
    m.setOwnerMsgKind(k.kind);
    // Offset 29 is the kind's byte. It goes through unsigned char because a plain char may be
    // signed and would turn values above 127 negative.
    EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(m.bytes()[29])), k.wire) << k.wire;
  }

  // The ping status is a 16-bit field that ends the message, and msgHex without an end runs to the
  // message's last byte.
  DtForwarderPingMsg ping;
  ping.setPingStatus(DtForwarderPingMsg::PingRequest);
  EXPECT_EQ(msgHex(ping, 28), "0000");
  ping.setPingStatus(DtForwarderPingMsg::PingResponseSuccess);
  EXPECT_EQ(msgHex(ping, 28), "0001");
  ping.setPingStatus(DtForwarderPingMsg::PingResponseNotFound);
  EXPECT_EQ(msgHex(ping, 28), "0002");

  // This status is a 32-bit field at the start of the body, unlike the 16-bit one of the ping. The
  // later setters overwrite it in place.
  DtForwarderCounterMsg counter(QORRti::DtInetAddr(0x0A000001u, 0u), 6000, DtForwarderCounterMsg::CountRequest, 0u,
                                nullptr);
  EXPECT_EQ(msgHex(counter, 24, 28), "00000000");
  counter.setCounterStatus(DtForwarderCounterMsg::DownstreamCountRequest);
  EXPECT_EQ(msgHex(counter, 24, 28), "00000001");
  counter.setCounterStatus(DtForwarderCounterMsg::CountResponse);
  EXPECT_EQ(msgHex(counter, 24, 28), "00000002");

  // The destination fills the first four bytes and the status the last two, with request being 0.
  DtForwarderResignMsg resign(4ul, DtForwarderResignMsg::ResignRequest, nullptr);
  EXPECT_EQ(msgHex(resign, 24), hexOf("00000004 0000"));
}

namespace {
// A time whose encoding has an odd length, to show the padding of even-length time fields.
struct NineByteTime : rti1516e::HLAfloat64Time {
  // Nine is the announced size. A time field must keep this number while its area grows to ten
  // bytes.
  size_t encodedLength() const override { return 9; }
  // The filler 0x99 differs from the zero pad byte, so the expected bytes show where the time ends
  // and the padding begins.
  size_t encode(void* buffer, size_t) const override {
    std::memset(buffer, 0x99, 9);
    return 9;
  }
};
}  // namespace

// Time areas are rounded up to an even length, but the size fields keep the true length. Setting a
// time over a longer or shorter one must move what lies behind it.
TEST(RtiMsgGolden, OddTimesArePaddedToEvenFields) {
  DtDeleteTsoMsg del;
  // The tag is written before the time on purpose, so inserting the time has to push the tag back.
  del.setTag(rti1516e::VariableLengthData("tagg", 4));
  del.setTime(NineByteTime());
  // 36 fixed bytes, 10 for the padded time and 4 for the tag.
  EXPECT_EQ(del.length(), 50);
  EXPECT_EQ(msgHex(del, 32, 50), hexOf("0009 00 04 999999999999999999 00 74616767"));
  rti1516e::HLAfloat64Time eight(1.0);
  del.setTime(eight);  // the tag stays intact behind the resized time field
  EXPECT_EQ(del.length(), 48);
  EXPECT_EQ(std::string(static_cast<char const*>(del.tag().data()), 4), "tagg");

  // Only the time is set, so the pointer to the lookahead lies just behind the time's area, at 36
  // + 10 = 46, which is also the end of the message. It may be compared but not read through.
  DtEnableRegulationMsg lookahead;
  lookahead.setTime(NineByteTime());
  EXPECT_EQ(lookahead.length(), 46);
  EXPECT_EQ(lookahead.lookaheadPtr() - lookahead.bytes(), 46);
  EXPECT_EQ(lookahead.msgKind(), DtEnableRegulationMsgKind);
  // The area size of ten, not the nine that were encoded.
  EXPECT_EQ(lookahead.timeFieldSize(), 10u);
  EXPECT_EQ(lookahead.lookaheadFieldSize(), 0u);
}

// The one-time base: the time's size in 32 bits at 24, the time padded to even at 28.
TEST(RtiMsgGolden, TheTimeMessageBaseCarriesOneTime) {
  // Without a time the message is the header and a zero size field.
  DtTimeMsg empty;
  EXPECT_EQ(empty.length(), 28);
  EXPECT_EQ(empty.timeFieldSize(), 0u);
  // The size field holds 8 and the time follows directly: 28 + 8 = 36.
  DtTimeMsg timed(rti1516e::HLAfloat64Time(2.0), static_cast<QORRti::DtBufferPlaceHolder*>(nullptr));
  EXPECT_EQ(timed.length(), 36);
  EXPECT_EQ(msgHex(timed, 24), hexOf("00000008 4000000000000000"));
  // Replaces an 8-byte time by a 9-byte one: timeSize gives 9, timeFieldSize gives 10, and the
  // length follows the latter.
  timed.setTime(NineByteTime());
  EXPECT_EQ(timed.length(), 38);
  EXPECT_EQ(timed.timeSize(), 9u);
  EXPECT_EQ(timed.timeFieldSize(), 10u);
  EXPECT_EQ(timed.timePtr() - timed.bytes(), 28);
}

// Received time messages whose size field holds more than the bits their area is measured by: the area is the
// low bits' length (16 for the one-time base, 8 for the regulation grant), so the time there still reads.
TEST(RtiMsgGolden, TimeAreasAreMeasuredByTheLowBitsOfTheirSize) {
  // Takes over the wrapped factory through the unique_ptr. The reads below need it to turn bytes
  // back into a time object.
  DtLogicalTimeFactory factory(std::unique_ptr<rti1516e::LogicalTimeFactory>(new rti1516e::HLAfloat64TimeFactory),
                               "HLAfloat64Time");
  rti1516e::HLAfloat64Time const two(2.0);
  // A case builds a message, overwrites its size field and reads the message back, with the
  // accessors wrapped because the two message types share no base used here for the time.
  struct Case {
    char const* name;
    std::function<DtRtiMsg*()> make;
    // Offset of the 4-byte size field: 24 in the one-time base, 28 in the grant, where the
    // federate stands first.
    int sizeAt;
    // Four raw bytes with zeros among them, so they must be copied by count. String functions
    // would stop at the first zero, and the array bound is lost in the pointer.
    char const* size;
    std::function<DtRtiMsg*(std::vector<char>&)> receive;
    // The pointer belongs to the message or its cache, so it is used only while the message lives.
    std::function<rti1516e::LogicalTime const*(DtRtiMsg const&)> time;
    std::function<unsigned long(DtRtiMsg const&)> fieldSize;
  } const cases[] = {
      {"time base, size 0x10008",
       [&] { return new DtTimeMsg(two, static_cast<QORRti::DtBufferPlaceHolder*>(nullptr)); }, 24, "\x00\x01\x00\x08",
       [](std::vector<char>& b) {
         return DtTimeMsg::create(reinterpret_cast<DtNetMsgHeader const*>(b.data()), nullptr);
       },
       [&](DtRtiMsg const& m) { return static_cast<DtTimeMsg const&>(m).time(&factory); },
       [](DtRtiMsg const& m) { return static_cast<DtTimeMsg const&>(m).timeFieldSize(); }},
      {"regulation grant, size 0x108",
       [&] { return new DtRegulationEnabledMsg(3ul, two, static_cast<QORRti::DtBufferPlaceHolder*>(nullptr)); }, 28,
       "\x00\x00\x01\x08",
       [](std::vector<char>& b) {
         return DtRegulationEnabledMsg::create(reinterpret_cast<DtNetMsgHeader const*>(b.data()), nullptr);
       },
       [&](DtRtiMsg const& m) { return static_cast<DtRegulationEnabledMsg const&>(m).time(&factory); },
       [](DtRtiMsg const& m) { return static_cast<DtRegulationEnabledMsg const&>(m).timeFieldSize(); }},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<DtRtiMsg> sent(c.make());
    // A private copy of the bytes, so that the patch touches what is received and not the message
    // that was sent.
    std::vector<char> b(sent->bytes(), sent->bytes() + sent->length());
    // 0x10008 has low 16 bits of 8, and 0x108 has low 8 bits of 8. Either way the area keeps its
    // true 8 bytes.
    std::memcpy(b.data() + c.sizeAt, c.size, 4);
    std::unique_ptr<DtRtiMsg> got(c.receive(b));
    DtString why;
    // The altered size must pass the shape check as well, because that check has to measure by the
    // same low bits as the accessors.
    EXPECT_TRUE(got->wellFormed(why)) << why.string();
    EXPECT_EQ(c.fieldSize(*got), 8u);
    // ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(c.time(*got), nullptr);
    EXPECT_TRUE(*c.time(*got) == two);
  }
  // A time longer than the low bits can describe is refused rather than written with a length that would misplace
  // what follows.
  struct LongTime : rti1516e::HLAfloat64Time {
    // 256 is 0x100, whose low eight bits are zero: the grant would measure an empty area in front
    // of 256 real bytes.
    size_t encodedLength() const override { return 256; }
    size_t encode(void* buffer, size_t) const override {
      std::memset(buffer, 0x5a, 256);
      return 256;
    }
  };
  // The length stays at the bare 32 after the throw, so a refused time leaves the message as it
  // was.
  DtRegulationEnabledMsg grant;
  EXPECT_THROW(grant.setTime(LongTime()), QORRti::DtException);
  EXPECT_EQ(grant.length(), 32);
  // The same time fits the one-time base, whose area is measured by 16 bits.
  DtTimeMsg wide;
  wide.setTime(LongTime());
  EXPECT_EQ(wide.timeFieldSize(), 256u);
}

// The value constructors of the time requests and grants write what the empty message and set would: time, then
// lookahead and the request's state, or the requesting federate, then its times.
TEST(RtiMsgGolden, TimeRequestAndGrantValueConstructors) {
  rti1516e::HLAfloat64Time const t(2.0);
  rti1516e::HLAfloat64Interval const la(1.0);
  // A null of the holder type selects the constructors that take a buffer holder and provides no
  // outside memory. With a real holder the message is built in that memory, as a later test shows.
  auto* const none = static_cast<QORRti::DtBufferPlaceHolder*>(nullptr);
  // The common tail of a request: both sizes first, then the time 2.0 and the lookahead 1.0.
  std::string const times = "0008 0008 4000000000000000 3ff0000000000000";
  struct Case {
    char const* name;
    std::unique_ptr<DtRtiMsg> msg;
    DtRtiMsgKind kind;
    // The complete body in hex, so the expected length can be worked out from it and needs no
    // field of its own.
    std::string body;
  };
  // A plain array, since the rows own their messages through unique_ptr and an initializer list
  // for a vector would have to copy them. The next-event row passes 2^32 + 7 and expects 7: the
  // request number is cut to 32 bits.
  Case cases[] = {
      {"advance", std::make_unique<DtTimeAdvanceRequestMsg>(t, la, none), DtTimeAdvanceRequestMsgKind,
       "00000000 0000 0000 " + times},
      {"next event", std::make_unique<DtNextEventRequestMsg>(t, la, true, true, (1ul << 32) + 7, none),
       DtNextEventRequestMsgKind, "00000007 0001 0001 " + times},
      {"enable regulation", std::make_unique<DtEnableRegulationMsg>(t, la, none), DtEnableRegulationMsgKind,
       "00000000 0000 0000 " + times},
      {"enable constrained", std::make_unique<DtEnableConstrainedMsg>(t, la, none), DtEnableConstrainedMsgKind,
       "00000000 0000 0000 " + times},
      {"constrained sync", std::make_unique<DtConstrainedSyncMsg>(t, la, none), DtConstrainedSyncMsgKind,
       "00000000 0000 0000 " + times},
      {"regulation enabled", std::make_unique<DtRegulationEnabledMsg>(5ul, t, none), DtRegulationEnabledMsgKind,
       "00000005 00000008 4000000000000000"},
      {"constrained enabled", std::make_unique<DtConstrainedEnabledMsg>(5ul, t, rti1516e::HLAfloat64Time(1.0), none),
       DtConstrainedEnabledMsgKind, "00000005 0008 0008 4000000000000000 3ff0000000000000"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.msg->msgKind(), c.kind);
    EXPECT_EQ(msgHex(*c.msg, 24), hexOf(c.body.c_str()));
    // Header plus half the number of hex digits, which also catches bytes behind the expected
    // body.
    EXPECT_EQ(c.msg->length(), 24 + static_cast<int>(hexOf(c.body.c_str()).size() / 2));
  }
  // set on an empty request from the factory fills it the same way.
  DtNextEventRequestMsg filled;
  filled.set(t, la, true, true, 7ul);
  EXPECT_EQ(msgHex(filled, 24), msgHex(*cases[1].msg, 24));
}

// No message of time regulation, constraint, advance, LBTS or retraction carries a time stamp of its own: the times
// they hold are the federates' and the federation's.
TEST(RtiMsgGolden, TimeManagementMessagesAreNotTimeStamped) {
  rti1516e::HLAfloat64Time const t(1.0);
  rti1516e::HLAfloat64Interval const la(0.5);
  auto* const none = static_cast<QORRti::DtBufferPlaceHolder*>(nullptr);
  std::unique_ptr<DtRtiMsg> const messages[] = {std::make_unique<DtLbtsMsg>(),
                                                std::make_unique<DtResumeConstrainedMsg>(),
                                                std::make_unique<DtNerLbtsMsg>(),
                                                std::make_unique<DtRetractMsg>(),
                                                std::make_unique<DtLbtsMsg>(1ul, t, t, none),
                                                std::make_unique<DtTimeAdvanceRequestMsg>(t, la, none),
                                                std::make_unique<DtNextEventRequestMsg>(),
                                                std::make_unique<DtEnableRegulationMsg>(t, la, none),
                                                std::make_unique<DtEnableConstrainedMsg>(),
                                                std::make_unique<DtConstrainedSyncMsg>(),
                                                std::make_unique<DtRegulationEnabledMsg>(2ul, t, none),
                                                std::make_unique<DtConstrainedEnabledMsg>(),
                                                std::make_unique<DtDisableMsg>(),
                                                std::make_unique<DtSyncConstrainedMsg>(),
                                                std::make_unique<DtTimeMsg>(t, none)};
  for (auto const& m : messages) {
    EXPECT_FALSE(m->hasTime()) << m->msgKind();
    EXPECT_FALSE(m->isConstrained()) << m->msgKind();
    // None of them may pass while a save is running.
    EXPECT_FALSE(m->isAllowedDuringSave()) << m->msgKind();
    // clone returns a new message. The temporary unique_ptr owns it to the end of the statement,
    // so the copy is checked and freed in one line.
    EXPECT_FALSE(std::unique_ptr<DtRtiMsg>(m->clone(true))->hasTime()) << m->msgKind();
  }
}

// Each timed field's area is its encoded length rounded up to even, 0 when absent; the second time of a message
// lies right behind the first one's area.
TEST(RtiMsgGolden, TimeFieldSizesAreTheRoundedLengths) {
  rti1516e::HLAfloat64Time eight(2.0);
  DtConstrainedEnabledMsg enabled;
  // The first of two times is odd, so a missing pad byte would shift the second one.
  enabled.setTime(NineByteTime());
  EXPECT_EQ(enabled.lbtsFieldSize(), 0u);
  enabled.setLbts(eight);
  EXPECT_EQ(enabled.timeFieldSize(), 10u);
  EXPECT_EQ(enabled.lbtsFieldSize(), 8u);
  // Ten and not nine: the second time is found by the first one's rounded area.
  EXPECT_EQ(enabled.lbtsPtr() - enabled.timePtr(), 10);
  EXPECT_EQ(enabled.length(), 32 + 10 + 8);

  // With the first time absent, its area is 0 and the second time takes its place directly behind
  // the fixed part.
  DtLbtsMsg lbts;
  lbts.setLagLbts(NineByteTime());
  EXPECT_EQ(lbts.timeFieldSize(), 0u);
  EXPECT_EQ(lbts.lagLbtsFieldSize(), 10u);
  // Both areas together: 40 fixed bytes, 8 for the first bound, 10 for the padded second one.
  DtNerLbtsMsg ner;
  ner.setTime(eight);
  ner.setLagLbts(NineByteTime());
  EXPECT_EQ(ner.timeFieldSize(), 8u);
  EXPECT_EQ(ner.lagLbtsFieldSize(), 10u);
  EXPECT_EQ(ner.length(), 40 + 8 + 10);

  // The sizes a message of given values would take, each field rounded up to even; null counts as absent.
  NineByteTime const nine;
  rti1516e::HLAfloat64Interval const lookahead(1.0);
  // Still empty while the table below is computed. minSize works from the values passed in and not
  // from the message's content.
  DtEnableRegulationMsg request;
  struct Case {
    char const* what;
    // The expected sums are written as fixed part plus areas, so a failure shows which part is
    // off.
    int size, expected;
  } const cases[] = {
      {"request, no values", request.minSize(nullptr, nullptr), 36},
      {"request, odd time and lookahead", request.minSize(&nine, &lookahead), 36 + 10 + 8},
      {"request, lookahead only", request.minSize(nullptr, &lookahead), 36 + 8},
      {"regulation granted, odd time", DtRegulationEnabledMsg().minSize(&nine), 32 + 10},
      {"regulation granted, no time", DtRegulationEnabledMsg().minSize(nullptr), 32},
      {"constraint granted, both", enabled.minSize(&eight, &nine), 32 + 8 + 10},
      {"constraint granted, LBTS only", enabled.minSize(nullptr, &eight), 32 + 8},
  };
  for (Case const& c : cases) EXPECT_EQ(c.size, c.expected) << c.what;
  // Filling the message with the same values must give the length that was promised: 36 + 10 + 8 =
  // 54.
  request.set(nine, lookahead, false, false, 0ul);
  EXPECT_EQ(request.length(), request.minSize(&nine, &lookahead));
  // Without arguments it gives the fixed 36 bytes, even now that the message is longer.
  EXPECT_EQ(request.minSize(), 36);
}

// Both delete messages are handled through their base: the object, the tag and its padded field.
TEST(RtiMsgGolden, DeleteMessagesShareTheirBase) {
  DtDeleteRoMsg ro;
  DtDeleteTsoMsg tso;
  // Puts a 10-byte time area before the tag in one of the two messages, so the base's tag code
  // cannot rely on a fixed tag offset.
  tso.setTime(NineByteTime());
  // The casts give both pointers one type, which the braced list needs. Everything in the loop
  // then goes through the base class.
  for (DtDeleteMsg* del : {static_cast<DtDeleteMsg*>(&ro), static_cast<DtDeleteMsg*>(&tso)}) {
    SCOPED_TRACE(del->kindString());
    // The bare length differs between the two messages, so the growth by the tag field is checked
    // relative to it.
    unsigned long const before = static_cast<unsigned long>(del->length());
    EXPECT_EQ(del->tagFieldSize(), 0u);
    del->setId(0x1234);
    del->setTag(rti1516e::VariableLengthData("abc", 3));
    EXPECT_EQ(del->id(), 0x1234u);
    EXPECT_EQ(del->tagSize(), 3u);
    EXPECT_EQ(del->tagFieldSize(), 4u);
    EXPECT_EQ(static_cast<unsigned long>(del->length()), before + 4);
    // Built with an explicit count of 4 so that the pad byte is compared too; a C string would
    // stop before it.
    EXPECT_EQ(std::string(del->tagPtr(), 4), std::string("abc\0", 4));
    EXPECT_EQ(std::string(static_cast<char const*>(del->tag().data()), del->tag().size()), "abc");
    EXPECT_EQ(del->self(), del);
    // An empty tag takes its field away completely, with no pad byte left, and the length returns
    // to the earlier value.
    del->setTag(rti1516e::VariableLengthData());
    EXPECT_EQ(del->tagFieldSize(), 0u);
    EXPECT_EQ(static_cast<unsigned long>(del->length()), before);
  }
  // The time in front of the tag has kept its area through all the tag changes.
  EXPECT_EQ(tso.timeFieldSize(), 10u);
}

// A save body without a time reads as the federation's initial time, made once; without a factory there is none.
// The other timed messages have no time when their field is empty.
TEST(RtiMsgGolden, ASaveBodyWithoutATimeReadsAsTheInitialTime) {
  DtLogicalTimeFactory factory(std::unique_ptr<rti1516e::LogicalTimeFactory>(new rti1516e::HLAfloat64TimeFactory),
                               "HLAfloat64Time");
  // Compared by value with what the messages return, which is an object of their own.
  std::unique_ptr<rti1516e::LogicalTime> const initial = factory.makeInitial();
  struct Case {
    char const* name;
    // Makes an empty message, one with no time in its field.
    std::function<DtRtiMsg*()> make;
    // Takes the factory as an argument so the same message can be asked both with and without one.
    std::function<rti1516e::LogicalTime const*(DtRtiMsg const&, DtLogicalTimeFactory*)> time;
    // Tells the three save bodies, which fall back to the initial time, from the delete message,
    // which does not.
    bool initialWhenAbsent;
  } const cases[] = {
      {"SaveRequestTso", [] { return new DtSaveRequestTsoMsg; },
       [](DtRtiMsg const& m, DtLogicalTimeFactory* f) { return static_cast<DtSaveRequestTsoMsg const&>(m).time(f); },
       true},
      {"SaveTime", [] { return new DtSaveTimeMsg; },
       [](DtRtiMsg const& m, DtLogicalTimeFactory* f) { return static_cast<DtSaveTimeMsg const&>(m).time(f); }, true},
      {"SaveBegun", [] { return new DtSaveBegunMsg; },
       [](DtRtiMsg const& m, DtLogicalTimeFactory* f) { return static_cast<DtSaveBegunMsg const&>(m).time(f); }, true},
      {"DeleteTso", [] { return new DtDeleteTsoMsg; },
       [](DtRtiMsg const& m, DtLogicalTimeFactory* f) { return static_cast<DtDeleteTsoMsg const&>(m).time(f); }, false},
  };
  for (Case const& c : cases) {
    std::unique_ptr<DtRtiMsg> m(c.make());
    // Asked without a factory first. The order counts, because once a factory has made the time it
    // is kept and a later call without one returns it.
    EXPECT_EQ(c.time(*m, nullptr), nullptr) << c.name;
    rti1516e::LogicalTime const* first = c.time(*m, &factory);
    if (!c.initialWhenAbsent) {
      EXPECT_EQ(first, nullptr) << c.name;
      // The remaining checks compare with the initial time, which this message does not give.
      continue;
    }
    ASSERT_NE(first, nullptr) << c.name;
    EXPECT_TRUE(*first == *initial) << c.name;
    EXPECT_EQ(c.time(*m, &factory), first) << c.name << ": the same object on the next call";
    EXPECT_EQ(c.time(*m, nullptr), first) << c.name << ": cached";
  }
  // A time that is there is decoded as ever.
  DtSaveTimeMsg timed;
  // With a time in the field the fallback is not used: 4.5 comes back and not the initial value.
  timed.setTime(rti1516e::HLAfloat64Time(4.5));
  ASSERT_NE(timed.time(&factory), nullptr);
  EXPECT_TRUE(*timed.time(&factory) == rti1516e::HLAfloat64Time(4.5));
}

// The time of a save body lies right behind the label's field, which holds the label and its NUL.
TEST(RtiMsgGolden, TheSaveTimeFollowsTheLabelField) {
  DtSaveTimeMsg timed;
  // Set before the time, and the time is still found behind the label's four bytes.
  timed.setLabel("abc");
  timed.setTime(rti1516e::HLAfloat64Time(1.0));
  EXPECT_EQ(timed.labelFieldSize(), 4u);
  EXPECT_EQ(timed.timePtr(), timed.labelPtr() + timed.labelFieldSize());
  // The label begins at 32, so the time lies at 36 here.
  EXPECT_EQ(timed.labelPtr() - timed.bytes(), 32);
  // Without a label the time moves up to offset 32 and both pointers are equal, so the label
  // pointer must not be read without checking the field size.
  timed.setLabel(nullptr);
  EXPECT_EQ(timed.labelFieldSize(), 0u);
  EXPECT_EQ(timed.timePtr(), timed.labelPtr());
  // A response's label travels without its NUL.
  DtSaveResponseMsg response(1ul, static_cast<unsigned short>(2), "abc", DtSaveAccepted,
                             static_cast<QORRti::DtBufferPlaceHolder*>(nullptr));
  EXPECT_EQ(response.labelFieldSize(), 3u);
  EXPECT_EQ(response.labelPtr() - response.bytes(), 32);
}

// A save or restore message gives its label as its own NUL-terminated text, made on first read and kept until the
// label is written again: the save body reads the empty string without a label, the three bodies whose label travels
// without its NUL read null. A received copy is read the same way.
TEST(RtiMsgGolden, SaveAndRestoreLabelsAreTheMessagesOwnText) {
  struct Row {
    char const* what;
    // Makes an empty message and passes ownership with it.
    std::function<std::unique_ptr<DtRtiMsg>()> make;
    std::function<char const*(DtRtiMsg const&)> label;
    // Takes null as well, which removes the label.
    std::function<void(DtRtiMsg&, char const*)> setLabel;
    // True for the bodies that read null without a label, false for those that read the empty
    // string. A caller of the former has to test before using the text.
    bool nullWithoutLabel;
  };
  // Builds a row for the type of the pointer it is given. The sample is null and is used for its
  // type alone, so nothing is read through it.
  auto row = [](char const* what, auto* sample, bool nullWithoutLabel) {
    using M = std::remove_pointer_t<decltype(sample)>;
    return Row{what,
               [] { return std::unique_ptr<DtRtiMsg>(new M(static_cast<QORRti::DtBufferPlaceHolder*>(nullptr))); },
               [](DtRtiMsg const& m) { return static_cast<M const&>(m).label(); },
               [](DtRtiMsg& m, char const* l) { static_cast<M&>(m).setLabel(l); }, nullWithoutLabel};
  };
  Row const rows[] = {
      row("save request (save body)", static_cast<DtSaveRequestMsg*>(nullptr), false),
      row("save time (save body with a time)", static_cast<DtSaveTimeMsg*>(nullptr), false),
      row("restore end (save body)", static_cast<DtRestoreEndMsg*>(nullptr), false),
      row("save response", static_cast<DtSaveResponseMsg*>(nullptr), true),
      row("restore reply", static_cast<DtRestoreReplyMsg*>(nullptr), true),
      row("restore begun", static_cast<DtRestoreBegunMsg*>(nullptr), true),
  };
  for (Row const& r : rows) {
    SCOPED_TRACE(r.what);
    std::unique_ptr<DtRtiMsg> m = r.make();
    // Read before any label has been set, to get the answer of an untouched message.
    if (r.nullWithoutLabel)
      EXPECT_EQ(nullptr, r.label(*m));
    else
      EXPECT_STREQ("", r.label(*m));
    r.setLabel(*m, "abc");
    // Kept so the next read can be compared by address. It is not used after the label is written
    // again, because the copy behind it may be gone by then.
    char const* first = r.label(*m);
    ASSERT_NE(nullptr, first);
    EXPECT_STREQ("abc", first);
    EXPECT_EQ(first, r.label(*m)) << "the same copy on the next read";
    // Longer than the first label, so both the field and the kept copy must be renewed.
    r.setLabel(*m, "wxyz");
    EXPECT_STREQ("wxyz", r.label(*m));
    // Cloning stands in for sending and receiving. The clone must make its own text, hence the
    // comparison of addresses below.
    std::unique_ptr<DtRtiMsg> received(m->clone(true));
    EXPECT_STREQ("wxyz", r.label(*received));
    EXPECT_NE(r.label(*m), r.label(*received));
    // Back to no label: the copy made earlier must not be returned any more.
    r.setLabel(*m, nullptr);
    if (r.nullWithoutLabel)
      EXPECT_EQ(nullptr, r.label(*m));
    else
      EXPECT_STREQ("", r.label(*m));
  }
  // The copy ends at a NUL inside the field.
  DtSaveRequestMsg request(7ul, "abc", static_cast<QORRti::DtBufferPlaceHolder*>(nullptr));
  // Writes a NUL straight into the field, past the setter, so the size still says four bytes. The
  // text is then "a", as it stops at the first NUL and not at the size.
  request.labelPtr()[1] = '\0';
  std::unique_ptr<DtRtiMsg> received(request.clone(true));
  EXPECT_STREQ("a", static_cast<DtSaveRequestMsg const&>(*received).label());
}

// Lengths, byte positions and the permission to pass during a save for the messages that control
// network tests.
TEST(RtiMsgGolden, NetworkTestingMessages) {
  DtEnableDisableNetworkTestingMsg enable;
  enable.setNetworkTestingEnabled(true);
  EXPECT_EQ(enable.length(), 25);
  EXPECT_EQ(msgHex(enable, 24), "01");
  EXPECT_TRUE(enable.isAllowedDuringSave());
  DtChangeLatencyTestModeMsg mode;
  mode.setRunTest(true);
  // 0x30004 is stored in 16 bits and goes out as 0004.
  mode.setInitiator(0x30004);
  mode.setInteractionPeriod(250);
  EXPECT_EQ(mode.length(), 40);
  // The four flag bytes come first, with the run flag at 24. The period 250 is 0x000000fa at
  // offset 32, and the payload size stays zero.
  EXPECT_EQ(msgHex(mode, 24, 40), hexOf("01000000 0004 0000 000000fa 00000000"));
  EXPECT_FALSE(mode.isAllowedDuringSave());
  DtLatencyReportMsg report;
  // Six bytes behind the 28 fixed ones give 34. totalSize on this message is the size of the
  // payload and not that of the message.
  report.setAreaBytes(DtLatencyReportMsg::a_payload, "report", 6);
  EXPECT_EQ(report.length(), 34);
  EXPECT_EQ(report.totalSize(), 6u);
  DtTestMgrStatusMsg status;
  EXPECT_EQ(status.length(), 36);
}

// The value constructors of the network-testing messages fill header and body as their setters would, and the
// values come back from a copy made the way a received message is.
TEST(RtiMsgGolden, NetworkTestingValueConstructorsSurviveTheWire) {
  // Copies the bytes and hands them to the type's create function, like a receiver. The vector is
  // gone when the lambda returns, so the checks that follow rely on a message made with a null
  // holder having bytes of its own.
  auto received = [](DtRtiMsg const& sent, DtRtiMsg* (*create)(DtNetMsgHeader const*, QORRti::DtBufferPlaceHolder*)) {
    std::vector<char> bytes(sent.bytes(), sent.bytes() + sent.length());
    return std::unique_ptr<DtRtiMsg>(create(reinterpret_cast<DtNetMsgHeader const*>(bytes.data()), nullptr));
  };
  for (bool flag : {true, false}) {
    DtEnableDisableNetworkTestingMsg enable("Vehicles", flag);
    // Tagging an empty message with the same federation name must give the same 24 header bytes as
    // the constructor, whatever the flag in the body is.
    DtEnableDisableNetworkTestingMsg tagged;
    tagged.setFedEx(QORRti::DtString("Vehicles"));
    EXPECT_EQ(msgHex(enable, 0, 24), msgHex(tagged, 0, 24));
    EXPECT_EQ(enable.length(), 25);
    EXPECT_TRUE(enable.isAllowedDuringSave());
    auto copy = received(enable, &DtEnableDisableNetworkTestingMsg::create);
    EXPECT_EQ(static_cast<DtEnableDisableNetworkTestingMsg&>(*copy).networkTestingEnabled(), flag);
  }
  // One flag at a time, so that exchanged arguments would show.
  for (auto const& flags : std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}) {
    DtChangeLatencyTestModeMsg mode(flags.first, flags.second);
    auto copy = received(mode, &DtChangeLatencyTestModeMsg::create);
    auto const& m = static_cast<DtChangeLatencyTestModeMsg&>(*copy);
    EXPECT_EQ(m.continuousUpdate(), flags.first);
    EXPECT_EQ(m.shouldHaltContinuous(), flags.second);
    EXPECT_FALSE(m.runTest() || m.observingResults());
    EXPECT_EQ(m.length(), 40);
  }
  // The flags alternate, so a swap of neighbours shows. 70000 does not fit 16 bits and must come
  // back whole from this message.
  DtTestMgrStatusMsg status(7, 3, true, false, true, false, 12, 70000);
  auto copy = received(status, &DtTestMgrStatusMsg::create);
  auto const& s = static_cast<DtTestMgrStatusMsg&>(*copy);
  EXPECT_EQ(s.fedExHandle(), 7u);
  EXPECT_EQ(s.federateHandle(), 3u);
  // Compares the four flags as one list, in the order of the constructor's arguments.
  EXPECT_EQ(std::vector<bool>({true, false, true, false}),
            std::vector<bool>({s.testingEnabled(), s.testCapable(), s.continuousTesting(), s.testInProgress()}));
  EXPECT_EQ(s.numTestsInitiated(), 12u);
  EXPECT_EQ(s.numTestReports(), 70000u);
  EXPECT_EQ(s.length(), 36);
}

// A report message carries its report exactly, is as long as its payload says and refuses a payload size beyond
// its bytes; resizing to nothing brings it back to the bare 28 bytes.
TEST(RtiMsgGolden, ALatencyReportMessageCarriesItsReport) {
  // Filled with names of different length, since the encoded report's size depends on its content
  // and the message must take its length from it.
  DtAveragedLatencyTestReport report;
  report.setInitiatorFedName(QORRti::DtString("Initiator"));
  report.setRecipientFedName(QORRti::DtString("Recipient federate"));
  report.setInitiatorFedHandle(4);
  report.setRecipientFedHandle(9);
  report.setAverageReliableRoundTripTime(1234);
  report.setNumDroppedBestEffortInteractions(3);
  DtLatencyReportMsg message(report);
  // 28 fixed bytes plus the size that the report itself names.
  EXPECT_EQ(message.length(), 28 + static_cast<int>(report.sizeRequiredToDecode()));
  EXPECT_EQ(message.minSize(), message.length());
  EXPECT_EQ(message.timesPtr(), message.bytes() + 28);
  std::vector<char> bytes(message.bytes(), message.bytes() + message.length());
  std::unique_ptr<DtRtiMsg> made(
      DtLatencyReportMsg::create(reinterpret_cast<DtNetMsgHeader const*>(bytes.data()), nullptr));
  DtAveragedLatencyTestReport back;
  // ASSERT, because the report is worthless for the checks below when decoding fails.
  ASSERT_TRUE(static_cast<DtLatencyReportMsg&>(*made).get(back));
  // The reports are compared through their encodings, which covers the fields this test does not
  // read one by one.
  std::vector<unsigned char> first(report.sizeRequiredToDecode()), second(back.sizeRequiredToDecode());
  report.encodeToMsg(first.data());
  back.encodeToMsg(second.data());
  EXPECT_EQ(first, second);
  EXPECT_EQ(back.averageReliableRoundTripTime(), 1234u);

  // A payload size beyond the bytes there is refused and the report left alone.
  message.setTotalSize(static_cast<unsigned long>(message.length()));
  DtAveragedLatencyTestReport untouched;
  // A refused read leaves the default 0 in place of the average, so the caller's report is not
  // half filled.
  EXPECT_FALSE(message.get(untouched));
  EXPECT_EQ(untouched.averageReliableRoundTripTime(), 0u);
  // Restores the true size before the resize, so that step starts from a consistent message.
  message.setTotalSize(report.sizeRequiredToDecode());
  message.resize(0);
  EXPECT_EQ(message.length(), 28);
  EXPECT_EQ(message.minSize(), 28);
  EXPECT_EQ(DtLatencyReportMsg().length(), 28);
}

// A received latency-test request keeps its flags as a reader sees them (any non-zero byte is true); its two
// continuous-testing flags are stored back as 1 or 0, so a copy sent on carries exactly those. The other flags and
// numbers travel unchanged.
TEST(RtiMsgGolden, AReceivedLatencyTestRequestCarriesItsContinuousFlagsAsOneOrZero) {
  DtChangeLatencyTestModeMsg sent;
  sent.setInitiator(9);
  // Kept in 16 bits: 70000 - 65536 = 4464. The payload size of 100000 set below is stored in full.
  sent.setNumInteractions(70000);
  sent.setInteractionPeriod(40);
  sent.setPayloadBytes(100000);
  EXPECT_EQ(sent.numInteractions(), 4464u);
  EXPECT_EQ(sent.payloadBytes(), 100000u);
  // Four raw flag bytes as they might arrive, the flags a reader should see, and the bytes that a
  // copy passes on.
  struct Image {
    unsigned char b24, b25, b26, b27;
    bool run, continuous, halt, observing;
    // Bytes 25 and 26 are turned into 1 or 0 while 24 and 27 keep their value: 02 00 ff 05 goes on
    // as 02 00 01 05.
    char const* carried;
  };
  std::vector<Image> const images = {
      {0, 7, 0, 0, false, true, false, false, "00010000"},
      {2, 0, 0xFF, 5, true, false, true, true, "02000105"},
      {0, 1, 1, 0, false, true, true, false, "00010100"},
      {0, 0, 0, 0, false, false, false, false, "00000000"},
  };
  for (Image const& i : images) {
    // A new copy for each image, patched in the flag bytes alone, so the numbers behind them stay
    // those of the sent message.
    std::vector<char> bytes(sent.bytes(), sent.bytes() + sent.length());
    bytes[24] = static_cast<char>(i.b24);
    bytes[25] = static_cast<char>(i.b25);
    bytes[26] = static_cast<char>(i.b26);
    bytes[27] = static_cast<char>(i.b27);
    std::unique_ptr<DtRtiMsg> made(
        DtChangeLatencyTestModeMsg::create(reinterpret_cast<DtNetMsgHeader const*>(bytes.data()), nullptr));
    auto& received = static_cast<DtChangeLatencyTestModeMsg&>(*made);
    SCOPED_TRACE(i.carried);
    EXPECT_EQ(received.runTest(), i.run);
    EXPECT_EQ(received.continuousUpdate(), i.continuous);
    EXPECT_EQ(received.shouldHaltContinuous(), i.halt);
    EXPECT_EQ(received.observingResults(), i.observing);
    EXPECT_EQ(received.initiator(), 9u);
    EXPECT_EQ(received.numInteractions(), 4464u);
    EXPECT_EQ(received.interactionPeriod(), 40u);
    EXPECT_EQ(received.payloadBytes(), 100000u);
    // Cloned from the received message and not from the sent one, which shows that the normalised
    // flags were stored and not just reported.
    std::unique_ptr<DtRtiMsg> resent(received.clone(true));
    EXPECT_EQ(msgHex(*resent, 24, 28), hexOf(i.carried));
    // From 28 on, the initiator, counts and sizes must match the original byte for byte.
    EXPECT_EQ(msgHex(*resent, 28, 40), msgHex(sent, 28, 40));
  }
  // An image cut short of the flags is taken as it is, nothing written beyond its end.
  std::vector<char> shortImage(sent.bytes(), sent.bytes() + 25);
  // The size in the header has to agree with the shortened buffer, since the message is measured
  // by it.
  reinterpret_cast<DtNetMsgHeader*>(shortImage.data())->myTotalSize = 25u;
  DtChangeLatencyTestModeMsg cut(reinterpret_cast<DtNetChangeLatencyTestModeMsg const*>(shortImage.data()), nullptr);
  EXPECT_EQ(cut.length(), 25);
  // A flag that lies beyond the end reads as false.
  EXPECT_FALSE(cut.continuousUpdate());
}

// Each value constructor is held against the bytes that the setters give, including one message
// built in memory of the caller's.
TEST(RtiMsgGolden, ValueConstructorsAreTheEmptyMessageThenSet) {
  DtJoinConfirmMsg confirm(65538ul, 3ul, nullptr);
  EXPECT_EQ(msgHex(confirm, 24), hexOf("00010002 00000003"));
  DtDestroyResponseMsg destroyed("fed", DtFedExFederatesJoined, nullptr);
  EXPECT_STREQ(destroyed.fullFedExName().string(), "fed");
  EXPECT_EQ(destroyed.responseFlag(), 2u);
  // Room for the message bytes and for the metadata the library keeps with them. It is declared
  // before the message that lives in it and is therefore freed after it.
  std::vector<char> memory(200 + DtRtiMsgMetadataRoom);
  auto* holder = reinterpret_cast<QORRti::DtBufferPlaceHolder*>(memory.data());
  DtForwarderPingMsg ping(74565ul, DtForwarderPingMsg::PingResponseNotFound, nullptr);
  EXPECT_EQ(msgHex(ping, 24), hexOf("00002345 0002"));
  // With a holder the message bytes start exactly at the start of the given memory, so no header
  // of the library's own comes first.
  DtForwarderResignMsg resign(74565ul, 2ul, holder);
  EXPECT_EQ(resign.bytes(), memory.data());
  EXPECT_EQ(msgHex(resign, 24), hexOf("00012345 0002"));
  DtCreateResponseMsg response(65538ul, DtFedExCreated, DtString(""), nullptr);
  EXPECT_EQ(response.length(), 37);
  // The Create's value constructor takes no MOM module checksum and leaves it 0.
  DtCreateMsg create(65538ul, "fed", {0x0a0b0c0du}, QORRti::DtFomType1516e, {DtString("mod.x")}, "MOM1",
                     "HLAfloat64Time", nullptr);
  DtCreateMsg set;
  // Passing 0 as the second argument makes this match the constructor, which has no parameter for
  // the checksum. The comparison from offset 0 covers the header as well.
  set.set(65538, 0, "fed", {0x0a0b0c0du}, 3, {DtString("mod.x")}, "MOM1", "HLAfloat64Time");
  EXPECT_EQ(create.momModuleCrc(), 0u);
  EXPECT_EQ(msgHex(create, 0), msgHex(set, 0));
  EXPECT_EQ(create.length(), 78);
  // The resignation names the federation and the federate in the header; set leaves the time stamp as it is.
  DtResignMsg resigned("fed", 3ul, QORRti::DtDeleteObjects, 5, nullptr);
  EXPECT_STREQ(resigned.fedExName().string(), "fed");
  EXPECT_TRUE(resigned.isForExec(DtString("fed"), 0));
  EXPECT_EQ(resigned.federateHandle(), 3ul);
  EXPECT_EQ(msgHex(resigned, 24), hexOf("00000002 0005 0000"));
  EXPECT_TRUE(resigned.isAllowedDuringSave());
  // Adds 8 bytes of time behind the size field, which was 0000 before.
  resigned.setTimeStamp(rti1516e::HLAfloat64Time(1.0));
  // Changes the names in the header and the reason in the body. The size 0008 and the time behind
  // it must still be there afterwards.
  resigned.set("other", 4ul, QORRti::DtNoAction, 0);
  EXPECT_STREQ(resigned.fedExName().string(), "other");
  EXPECT_EQ(resigned.federateHandle(), 4ul);
  EXPECT_EQ(msgHex(resigned, 24), hexOf("00000004 0000 0008 3ff0000000000000"));
  // The unsubscription's value constructor takes the handle alone.
  DtUnsubInterMsg unsubscribed(7ul, nullptr);
  EXPECT_EQ(msgHex(unsubscribed, 24), hexOf("00000007 00 00 0000"));
  DtListFederationsMsg list(7ul, nullptr);
  EXPECT_EQ(list.length(), 28);
  // The number given to the constructor is the destination, and it is the whole 4-byte body.
  EXPECT_EQ(list.destinationID(), 7u);
  // The time-stamped delete: object, order type, time, tag and serial number.
  rti1516e::HLAfloat64Time const at(4.0);
  rti1516e::VariableLengthData const tag("abc", 3);
  // The body order differs from the argument order: object, serial number, time size, order type
  // 01, tag size 03, then the time and the padded tag.
  DtDeleteTsoMsg deleted(0x1234ul, 1ul, at, tag, 9ul, nullptr);
  DtDeleteTsoMsg deletedBySet;
  deletedBySet.set(0x1234ul, 1ul, at, tag, 9ul);
  EXPECT_EQ(msgHex(deleted, 0), msgHex(deletedBySet, 0));
  EXPECT_EQ(msgHex(deleted, 24), hexOf("00001234 00000009 0008 01 03 4010000000000000 61626300"));
}

// The size fields written at once, for the areas to follow: the bytes they need (the MOM module name apart), and
// a set over a longer message of the same kind ends with its last field.
TEST(RtiMsgGolden, MinSizesOfCreateAndReportFederations) {
  DtCreateMsg create;
  // The result counts the variable bytes alone: 4 for "fed", 15 for the time name, 6 + 2 for the
  // modules and 8 for two checksums. Neither the fixed part nor "MOM1" is in the 35.
  EXPECT_EQ(create.setMinSizes("fed", "HLAfloat64Time", "MOM1", {DtString("mod.x"), DtString("b")}, {1u, 2u}),
            8 + 4 + 15 + 8);
  EXPECT_EQ(create.fedExNameSize(), 4u);
  EXPECT_EQ(create.timeImplNameSize(), 15u);
  EXPECT_EQ(create.fomModuleNameSize(), 8u);
  EXPECT_EQ(create.numOfCrcs(), 2u);
  EXPECT_EQ(create.sizeOfMOMModuleName(), 0u);
  DtCreateMsg again;
  // Each area is first filled with something longer. The second set must leave no remains, which
  // the comparison with a fresh message shows.
  again.set(1, 2, "a longer federation name", {1u, 2u, 3u}, 1, {DtString("m1"), DtString("m2")}, "a MOM module",
            "a time");
  again.set(65538, 1, "fed", {0x0a0b0c0du}, 3, {DtString("mod.x")}, "MOM1", "HLAfloat64Time");
  DtCreateMsg fresh;
  fresh.set(65538, 1, "fed", {0x0a0b0c0du}, 3, {DtString("mod.x")}, "MOM1", "HLAfloat64Time");
  EXPECT_EQ(msgHex(again, 0), msgHex(fresh, 0));

  DtReportFederationsMsg report;
  // 2 + 3 bytes of federation names and 4 + 5 of time names, each text with its NUL.
  EXPECT_EQ(report.setMinSizes({DtString("a"), DtString("bc")}, {DtString("def"), DtString("ghij")}), 14);
  EXPECT_EQ(report.federationNamesSize(), 5u);
  EXPECT_EQ(report.timeImplementationNamesSize(), 9u);
  DtReportFederationsMsg sent;
  sent.set(7, {DtString("a"), DtString("bc")}, {DtString("def"), DtString("ghij")});
  EXPECT_EQ(sent.length(), 47);
  EXPECT_EQ(msgHex(sent, 24), hexOf("00000007 0005 0009 02 6100 626300 64656600 6768696a00"));
  CaptureNotify warn(QORRti::DtWarn, 2);
  // Three time names against two federations are refused with a warning, and the stored names
  // stay.
  sent.setTimeImplementationNames({DtString("x"), DtString("y"), DtString("z")});
  EXPECT_EQ(warn.text(),
            "DtReportFederationsMsg: Unequal number of federation and time implementation names in message");
  std::vector<DtString> impls;
  sent.getTimeImplementationNames(impls);
  ASSERT_EQ(impls.size(), 2u);
  EXPECT_STREQ(impls[1].string(), "ghij");
}

// The join messages size their areas at once too; the response's set keeps the names-and-handles list when given
// no map, and its value constructor is the empty message then set.
TEST(RtiMsgGolden, JoinSetsSizeTheirAreasAtOnce) {
  DtJoinMsg join;
  // Type, federation, federate, host, modules and one checksum: 3 + 4 + 2 + 3 + 6 + 4 = 22
  // variable bytes, without the fixed 70.
  EXPECT_EQ(join.setMinSizes("ty", "fed", "f", "hs", {DtString("mod.x")}, {1u}), 3 + 4 + 2 + 3 + 6 + 4);
  EXPECT_EQ(join.federateTypeSize(), 3u);
  EXPECT_EQ(join.fedExNameSize(), 4u);
  EXPECT_EQ(join.federateNameSize(), 2u);
  EXPECT_EQ(join.federateHostNameSize(), 3u);
  EXPECT_EQ(join.fomModuleNameSize(), 6u);
  EXPECT_EQ(join.numOfCrcs(), 1u);
  DtJoinMsg again, fresh;
  // Longer values, more modules and more checksums than in the second call, so each area has to
  // shrink.
  again.set(1, 2, "a type", "a federation", "a federate", "a host", {DtString("m1"), DtString("m2")}, 1, 2,
            {1u, 2u, 3u});
  again.set(65538, 3, "ty", "fed", "f", "hs", {DtString("mod.x")}, 4, 7, {0x12345678u});
  fresh.set(65538, 3, "ty", "fed", "f", "hs", {DtString("mod.x")}, 4, 7, {0x12345678u});
  EXPECT_EQ(msgHex(again, 24), msgHex(fresh, 24));

  std::map<DtString, unsigned long> const names{{DtString("B"), 131074}, {DtString("A"), 131073}};
  DtJoinResponseMsg response;
  // The two federates add 8 bytes of handles and 4 of names. The MOM module name has no parameter
  // here, so its size stays 0.
  EXPECT_EQ(response.setMinSizes("fed", "f", "t", {DtString("m1")}, &names, "e"), 4 + 2 + 2 + 3 + 2 + 8 + 4);
  EXPECT_EQ(response.numFederates(), 2u);
  EXPECT_EQ(response.federateNamesSize(), 4u);
  EXPECT_EQ(response.momModuleNameSize(), 0u);
  DtJoinResponseMsg built(7, 3, 131074, "f", 2, "fed", "t", 9u, "MOM", std::vector<DtString>{DtString("m1")}, false,
                          true, &names, DtJoinResponseMsg::JoinMergeFailed, "bad crc", nullptr);
  DtJoinResponseMsg bySet;
  // A first filling with different values for each area, to be overwritten completely by the
  // second set.
  bySet.set(1, 1, 1, "a longer federate name", 1, "x", "y", 1u, "a longer MOM module", {}, true, false, nullptr,
            DtJoinResponseMsg::JoinOk, "");
  bySet.set(7, 3, 131074, "f", 2, "fed", "t", 9u, "MOM", {DtString("m1")}, false, true, &names,
            DtJoinResponseMsg::JoinMergeFailed, "bad crc");
  EXPECT_EQ(msgHex(built, 0), msgHex(bySet, 0));
  EXPECT_STREQ(built.errorString().string(), "bad crc");
  // False and true for the two network-test flags leave just the second bit.
  EXPECT_EQ(msgHex(built, 52, 53), "02");
  // No map: the list stays while every other area follows the new values.
  bySet.set(7, 4, 131074, "federate", 2, "fed", "t", 9u, "", {}, false, false, nullptr, DtJoinResponseMsg::JoinOk, "");
  // Empty before the read, so what it holds afterwards came from the message and must equal the
  // map given two calls earlier.
  std::map<DtString, unsigned long> read;
  bySet.getFederateNamesAndHandles(read);
  EXPECT_EQ(read, names);
  EXPECT_STREQ(bySet.federateName().string(), "federate");
  EXPECT_STREQ(bySet.momModuleName().string(), "");
  // The fixed 72 bytes, two handles, two names, "fed", "t", "federate", then one byte each for the
  // empty MOM name and error text. An empty module list takes nothing.
  EXPECT_EQ(bySet.length(), 72 + 8 + 4 + 4 + 2 + 9 + 1 + 0 + 1);
  QORRti::DtString why;
  EXPECT_TRUE(bySet.wellFormed(why)) << why.string();

  DtJoinConfirmMsg confirm(65538ul, DtJoinConfirmMsg::JoinTimedOut, nullptr);
  EXPECT_EQ(msgHex(confirm, 24), hexOf("00010002 00000003"));
  confirm.setErrorCode(DtJoinConfirmMsg::JoinCrcMismatch);
  EXPECT_EQ(confirm.errorCode(), 4u);
}

// The object and name messages: value constructors are the empty message then set; the sizes their values take;
// the discovery's handle list read into a vector as long as its count.
TEST(RtiMsgGolden, ObjectAndNameMessagesFromTheirValues) {
  std::vector<unsigned long> const attributes{1, 5};
  rti1516e::VariableLengthData const tag("abc", 3);
  struct Case {
    char const* what;
    // Both messages of a pair are owned by the row and freed with the table.
    std::unique_ptr<DtRtiMsg> built, bySet;
  };
  // The messages to compare with are filled here, one by one, because set cannot be called inside
  // the table's initializer.
  auto regObj = std::make_unique<DtRegObjMsg>();
  regObj->set(9, "obj", 3, attributes);
  auto multi = std::make_unique<DtMultiRegObjMsg>();
  multi->set(3, attributes);
  auto disc = std::make_unique<DtDiscObjMsg>();
  disc->set(9, 3, 2, false);
  auto reqDisc = std::make_unique<DtReqDiscObjMsg>();
  reqDisc->setObjHandle(9);
  auto request = std::make_unique<DtRequestMsg>();
  request->set(DtRequestMsg::DtRequestById, 9, attributes, tag, 4);
  auto owned = std::make_unique<DtOwnershipMsg>();
  owned->set(DtAcquire, 9, attributes, 0, tag);
  auto reserve = std::make_unique<DtReserveNameMsg>();
  reserve->set("obj");
  auto reserved = std::make_unique<DtMultiNameReservedMsg>();
  reserved->set(3, {L"a", L"b"}, false);
  Case cases[] = {
      {"RegObj", std::make_unique<DtRegObjMsg>(9, "obj", 3, attributes, nullptr), std::move(regObj)},
      {"MultiRegObj", std::make_unique<DtMultiRegObjMsg>(3, attributes, nullptr), std::move(multi)},
      {"DiscObj", std::make_unique<DtDiscObjMsg>(9, 3, 2, false, nullptr), std::move(disc)},
      {"ReqDiscObj", std::make_unique<DtReqDiscObjMsg>(9, nullptr), std::move(reqDisc)},
      {"Request", std::make_unique<DtRequestMsg>(DtRequestMsg::DtRequestById, 9, attributes, tag, 4, nullptr),
       std::move(request)},
      {"Ownership", std::make_unique<DtOwnershipMsg>(DtAcquire, 9, attributes, 0, tag, nullptr), std::move(owned)},
      {"ReserveName", std::make_unique<DtReserveNameMsg>("obj", nullptr), std::move(reserve)},
      {"MultiNameReserved",
       std::make_unique<DtMultiNameReservedMsg>(3, std::set<std::wstring>{L"a", L"b"}, false, nullptr),
       std::move(reserved)},
  };
  // Without an offset the same default start applies to both, so the two texts cover the same
  // range.
  for (Case const& c : cases) EXPECT_EQ(msgHex(*c.built), msgHex(*c.bySet)) << c.what;

  // A request by class keeps no object handle, one by object no class handle.
  DtRequestMsg byClass(DtRequestMsg::DtRequestByClass, 3, attributes, tag, 4, nullptr);
  // Setting an object handle on a request by class is ignored, not refused: the handle reads 0 and
  // the class stays 3. Both would otherwise compete for one meaning of the message.
  byClass.setId(77);
  EXPECT_EQ(byClass.id(), 0u);
  EXPECT_EQ(byClass.objectClassHandle(), 3u);
  EXPECT_EQ(byClass.tagFieldSize(), 4u);
  // The same number 3 is an object here, so it is read through id while the class handle reads 0.
  DtRequestMsg byObject(DtRequestMsg::DtRequestById, 3, attributes, tag, 4, nullptr);
  EXPECT_EQ(byObject.objectClassHandle(), 0u);
  EXPECT_EQ(byObject.id(), 3u);

  // An empty tag is the "no tag" of the delete messages, where the request message takes a null
  // pointer for it.
  rti1516e::VariableLengthData const four("abcd", 4), none;
  NineByteTime const nine;
  DtDeleteRoMsg ro;
  DtDeleteTsoMsg tso;
  DtOwnershipMsg ownership;
  // Filled so that the last row of the table can show the odd, unpadded field of three bytes.
  ownership.setTag(tag);
  DtReleaseMultiNameMsg release;
  DtReserveMultiNameMsg reserveMany;
  // Computed sizes against literal ones. Unlike the setMinSizes of the create and join messages,
  // the two for name lists return the length of the whole message: 36 + 5 = 41 and 38 + 5 = 43.
  struct Size {
    char const* what;
    int size, expected;
  } const sizes[] = {
      {"request without a tag", DtRequestMsg().minSize(nullptr), 80},
      {"request with an odd tag", DtRequestMsg().minSize(&tag), 84},
      {"receive-order delete, odd tag", ro.minSize(tag), 36},
      {"receive-order delete, no tag", ro.minSize(none), 32},
      {"time-stamped delete, odd time and tag", tso.minSize(&nine, four), 50},
      {"time-stamped delete, no time", tso.minSize(nullptr, tag), 40},
      {"reserve name, none", DtReserveNameMsg().minSize(nullptr), 32},
      {"reserve name, three characters", DtReserveNameMsg().minSize("obj"), 36},
      {"name reserved, three characters", DtNameReservedMsg().minSize("obj"), 36},
      {"release of two names", release.setMinSizes({L"a", L"bc"}), 41},
      {"reservation of two names", reserveMany.setMinSizes({L"a", L"bc"}), 43},
      {"ownership tag field", static_cast<int>(ownership.tagFieldSize()), 3},
  };
  for (Size const& c : sizes) EXPECT_EQ(c.size, c.expected) << c.what;
  // The size field was written by the setMinSizes call in the table, which is why this check comes
  // after it.
  EXPECT_EQ(release.objectNamesSize(), 5u);
  EXPECT_EQ(ro.selfRo(), &ro);
  EXPECT_EQ(tso.selfTso(), &tso);

  DtDiscObjMsg discovered;
  discovered.setObjHandles({9, 2, 5});
  // Starts with an unrelated entry. It must be gone after the read, since the getter replaces the
  // vector's content where others add to it.
  std::vector<unsigned long> handles{42};
  discovered.getObjHandles(handles);
  EXPECT_EQ(handles, (std::vector<unsigned long>{2, 5, 9}));
  // An empty list must also empty a vector that still holds the three handles from before.
  discovered.setObjHandles({});
  discovered.getObjHandles(handles);
  EXPECT_TRUE(handles.empty());
}

// Strings and name lists set again over longer ones: an empty text takes one byte that is not read, a list of one
// empty name reads back as that name.
TEST(RtiMsgGolden, EmptyTextsAndNamesOverLongerOnes) {
  DtCreateResponseMsg response;
  // Leaves "abc" in the message, whose first byte is still found there after the empty string is
  // set.
  response.set(1, DtFedExCreated, "abc");
  response.setErrorString("");
  EXPECT_EQ(response.length(), 37);
  EXPECT_EQ(response.errorStringSize(), 1u);
  EXPECT_EQ(msgHex(response, 36), "61");  // the old text's first byte, behind a size of 1
  // The text is empty although the byte in the area is not zero, so readers must go by the size of
  // 1 and not look for a NUL.
  EXPECT_STREQ(response.errorString().string(), "");

  DtJoinMsg join;
  join.setFomModuleNames({DtString("ab")});
  join.setFomModuleNames({DtString("")});
  EXPECT_EQ(join.fomModuleNameSize(), 1u);
  // Here the byte is a real NUL, unlike in the create response above: a list needs it to mark the
  // end of its one empty name.
  EXPECT_EQ(msgHex(join, 70), "00");
  std::vector<DtString> modules;
  join.getFomModuleNames(modules);
  ASSERT_EQ(modules.size(), 1u);
  EXPECT_STREQ(modules[0].string(), "");
  // No names at all gives size 0 and the bare 70 bytes, so an empty list can be told from a list
  // of one empty name.
  join.setFomModuleNames({});
  EXPECT_EQ(join.length(), 70);
  EXPECT_EQ(join.fomModuleNameSize(), 0u);

  // A synchronization point label is copied with its NUL, also when empty; null leaves no label.
  DtSyncPointMsg sync;
  sync.setSyncPointName("abc");
  sync.setSyncPointName("");
  EXPECT_EQ(sync.nameFieldSize(), 1u);
  EXPECT_EQ(msgHex(sync, 32), "00");
  EXPECT_STREQ(sync.syncPointName().string(), "");
  // Null removes the field, while the empty text above keeps one byte: 32 against 33 bytes.
  sync.setSyncPointName(nullptr);
  EXPECT_EQ(sync.nameFieldSize(), 0u);
  EXPECT_EQ(sync.length(), 32);
}

TEST(RtiMsgGolden, DorAzadConnectReadsTheFourByteComplianceFieldAPeerWrites) {
  DtDorAzadConnectMsg written;
  // Written as not compliant, so the flag read further down can only come from the patched bytes.
  written.set(5, ipv4(192, 168, 1, 10), 4000, "host12", false);
  std::vector<char> bytes(written.bytes(), written.bytes() + written.length());
  // The flag as a peer following the layout writes it: a 32-bit 1 in network order at offset 28.
  bytes[28] = bytes[29] = bytes[30] = 0;
  // The low byte of the big-endian word. A reader that looked only at the first byte, at 28, would
  // see 0 and report no compliance.
  bytes[31] = 1;
  // The port and host behind the flag are read as well, which shows that the flag's four bytes are
  // not misplaced.
  DtDorAzadConnectMsg read(reinterpret_cast<DtNetExecConnectMsg const*>(bytes.data()), nullptr);
  EXPECT_TRUE(read.fullyCompliant() != 0);
  EXPECT_EQ(read.connectionHandle(), 5u);
  EXPECT_EQ(read.rootForwarderPort(), 4000u);
  EXPECT_STREQ(read.hostName().string(), "host12");
  // The constructor writes the flag in that same four-byte form.
  EXPECT_EQ(msgHex(DtDorAzadConnectMsg(5, ipv4(192, 168, 1, 10), 4000, "host12", true, nullptr), 28, 32),
            hexOf("00000001"));
}

// The variable areas of the FOM-module and network-map messages follow their texts when set again.
TEST(RtiMsgGolden, DistributionAreasFollowTheirTexts) {
  DtFomModuleRequestMsg request;
  std::vector<DtString> names;
  EXPECT_EQ(request.length(), 96);
  EXPECT_STREQ(request.fullFedExName().string(), "");
  request.getFomModuleNames(names);
  EXPECT_TRUE(names.empty());
  request.set(1, 0, "fedex", {DtString("mod.a"), DtString("mod.bb")});
  EXPECT_EQ(request.length(), 115);
  // Both texts get shorter, so the areas shrink from 19 bytes to 4: 96 + 2 + 2 = 100.
  request.set(1, 0, "f", {DtString("m")});
  EXPECT_EQ(request.length(), 100);
  EXPECT_EQ(msgHex(request, 32, 40), hexOf("01 02 02 00 6600 6d00"));
  EXPECT_EQ(msgHex(request, 40, 100), std::string(120, '0'));  // the 60 zero bytes still end it
  request.getFomModuleNames(names);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_STREQ(names[0].string(), "m");
  EXPECT_STREQ(request.fullFedExName().string(), "f");
  // The size bytes written at once: the length the whole message takes.
  DtFomModuleRequestMsg sized;
  // Returns the full message length and writes the size bytes, 06 for the name and 0d for the two
  // modules.
  EXPECT_EQ(sized.setMinSizes("fedex", {DtString("mod.a"), DtString("mod.bb")}), 115);
  EXPECT_EQ(msgHex(sized, 33, 35), "060d");

  struct Payload {
    char const* text;
    int length;
    char const* sizeHex;
  };
  // The order is part of the test: from nothing to short, the same text again, longer, and back to
  // nothing. A non-empty payload counts its NUL, so six characters give 7 and 36 + 7 = 43; the
  // empty one takes no byte.
  Payload const payloads[] = {{"", 36, "00000000"},
                              {"x", 38, "00000002"},
                              {"x", 38, "00000002"},
                              {"<map/>", 43, "00000007"},
                              {"", 36, "00000000"}};
  DtNetworkMapRspMsg response;
  EXPECT_EQ(response.length(), 36);
  for (Payload const& p : payloads) {
    response.setPayload(p.text);
    EXPECT_EQ(response.length(), p.length) << p.text;
    EXPECT_EQ(msgHex(response, 32, 36), p.sizeHex) << p.text;
    EXPECT_STREQ(response.payload().string(), p.text);
  }
  response.setPayload("<map/>");
  // Decodes by the kind in the header, so the type that comes out is itself a result to check.
  DtDfltMsgFactory factory;
  std::vector<char> wire(response.bytes(), response.bytes() + response.length());
  std::unique_ptr<DtRtiMsg> received = factory.decode(wire.data(), wire.size(), nullptr);
  // ASSERT on the dynamic type, since the static_cast in the next line relies on it.
  ASSERT_NE(dynamic_cast<DtNetworkMapRspMsg*>(received.get()), nullptr);
  EXPECT_STREQ(static_cast<DtNetworkMapRspMsg&>(*received).payload().string(), "<map/>");
  DtNetworkMapRspMsg built(4ul, 9ul, "<map/>", nullptr);
  // The constructor fills the two words at the start of the body, which the setter left alone. So
  // their 16 hex digits are replaced in the expected text before comparing.
  EXPECT_EQ(msgHex(built, 24), msgHex(response, 24).replace(0, 16, hexOf("00000004 00000009")));

  DtFomModuleDistributionMsg block;
  EXPECT_EQ(block.length(), 42);
  EXPECT_STREQ(block.fomModuleName().string(), "");
  EXPECT_STREQ(block.fullFedExName().string(), "");
  block.setFomModuleName("mod.x");
  block.setFullFedExName("fe");
  block.writeFomModuleBlock("ignored");  // block size 0: nothing is written
  EXPECT_EQ(block.length(), 51);
  // The module area goes from 6 bytes to 2, so 51 becomes 47. The execution name behind it has to
  // be moved and read back unchanged.
  block.setFomModuleName("m");  // the area shrinks, the execution name moves with it
  EXPECT_EQ(block.length(), 47);
  EXPECT_STREQ(block.fullFedExName().string(), "fe");
  EXPECT_STREQ(block.fomModuleName().string(), "m");
}

// The federate lists of a synchronization point message read back as sets of the message's execution, made once
// and dropped when their list is written again.
TEST(RtiMsgGolden, SyncPointFederateSetsFollowTheirLists) {
  DtSyncPointMsg msg;
  // The execution number becomes the upper half of each decoded federate handle.
  msg.setFedEx(2);
  // Without a list there is no set at all, so callers have to test for null and not for an empty
  // set.
  EXPECT_EQ(msg.federates(), nullptr);
  EXPECT_EQ(msg.unsuccessfulFederates(), nullptr);
  DtFederateHandleSet named, failed;
  // 4 goes in before 1, and the set read back has 1 first.
  named.add(4);
  named.add(1);
  failed.add(4);
  msg.setFederates(&named);
  msg.setUnsuccessfulFederates(&failed);
  EXPECT_EQ(msg.handleArraySize(), 2u);
  EXPECT_EQ(msg.numFederates(), 2u);
  EXPECT_EQ(msg.unsuccessfulHandleArraySize(), 1u);
  EXPECT_EQ(msg.numUnsuccessfulFederates(), 1u);
  // The set belongs to the message. The same pointer comes back until the list is written again,
  // after which it must be fetched anew.
  DtFederateHandleSet const* set = msg.federates();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set, msg.federates()) << "decoded once";
  ASSERT_EQ(set->size(), 2u);
  EXPECT_EQ(set->getHandle(0), 1u);
  EXPECT_EQ(set->getHandle(1), 4u);
  // Handles of the message's execution: its part stands above the local number.
  std::vector<unsigned long> words;
  for (QORApi::FederateHandle const& h : *set->getImplementation()) words.push_back(QORApi::makeFederateHandleImpl(h));
  // With execution 2 the local numbers 1 and 4 become 0x20001 and 0x20004.
  EXPECT_EQ(words, (std::vector<unsigned long>{(2ul << 16) | 1ul, (2ul << 16) | 4ul}));
  ASSERT_NE(msg.unsuccessfulFederates(), nullptr);
  EXPECT_TRUE(msg.unsuccessfulFederates()->isMember(4));

  // Its own decoded set written back changes nothing; a new set replaces the list and the decoded set.
  msg.setFederates(msg.federates());
  EXPECT_EQ(msg.numFederates(), 2u);
  DtFederateHandleSet other;
  other.add(7);
  msg.setFederates(&other);
  ASSERT_NE(msg.federates(), nullptr);
  EXPECT_EQ(msg.federates()->size(), 1u);
  EXPECT_TRUE(msg.federates()->isMember(7));
  // One named federate and the one failed federate set earlier: replacing the first list keeps the
  // second.
  EXPECT_EQ(msg.length(), 32 + 4 + 4);

  // getFederates adds to what the given set holds.
  DtFederateHandleSet into(2);
  // Already in the set before the read, and still there after it.
  into.add(9);
  msg.getFederates(&into);
  EXPECT_EQ(into.size(), 2u);
  EXPECT_TRUE(into.isMember(7) && into.isMember(9));

  // Only the low 16 bits of a value a peer lists are a local number.
  DtSyncPointMsg peer;
  // Writes the number as it is, without taking a set, so the value can have bits above the low 16
  // as a peer's might.
  peer.setFederateNumbers({0x10005u});
  std::unique_ptr<DtRtiMsg> received(peer.clone(true));
  DtFederateHandleSet const* fromPeer = static_cast<DtSyncPointMsg&>(*received).federates();
  ASSERT_NE(fromPeer, nullptr);
  // 0x10005 is cut to 5.
  EXPECT_TRUE(fromPeer->isMember(5));

  // Null clears a list and its decoded set, and the message shrinks to the 32 bytes it has without
  // lists, tag or label.
  msg.setFederates(nullptr);
  msg.setUnsuccessfulFederates(nullptr);
  EXPECT_EQ(msg.federates(), nullptr);
  EXPECT_EQ(msg.unsuccessfulFederates(), nullptr);
  EXPECT_EQ(msg.length(), 32);
}
