// The trace of received messages: each kind's body lines, their labels and order, times shown as text through
// the federation's time factory; and the single-name area that grows but never shrinks.

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzPrintUtil.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAfloat64TimeFactory.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "fedHandleSet.h"
#include "fedTimeFactory.h"
#include "msgCallbackMgr.h"
#include "msgFactory.h"
#include "rtiMsgTestUtil.h"
#include "rtiMsgs.h"
#include "rtiTemplateMsg.h"
#include "statusLists.h"
#include "syncPointTypes.h"

using QORRti::DtString;

namespace {

// Expected tag lines come from the library's own hex printer, so the cases don't depend on how it
// lays out the digits.
std::string hexLine(char const* label, void const* bytes, int count) {
  std::ostringstream out;
  QORRti::DtPrintAttributeHex(out, label, bytes, count);
  return out.str();
}

// The formatted line form of the declaration and region traces.
std::string formatted(std::string const& label, std::string const& value) {
  // Pads the label to 20 characters and adds one blank, so the value starts at offset 21. attrLine
  // puts a colon and a blank after the label and starts it at offset 22. The two are not
  // interchangeable. A label over 20 characters, such as "RegionRealizationHandle:", is kept whole
  // and followed by one blank.
  std::string padded = label;
  if (padded.size() < 20) padded.resize(20, ' ');
  return padded + " " + value + "\n";
}

// The count is fixed at 2, so this suits lists of two handles. The argument brings its own leading
// blank, as in " 1 5", and the second line end is the empty line that closes the list.
std::string handlesLine(std::string const& handles) { return attrLine("NumHandles", "2") + handles + "\n\n"; }

// The wrapper takes ownership of the standard factory; the second argument is the name of the time
// type it serves.
std::unique_ptr<DtLogicalTimeFactory> floatTimes() {
  return std::make_unique<DtLogicalTimeFactory>(
      std::unique_ptr<rti1516e::LogicalTimeFactory>(new rti1516e::HLAfloat64TimeFactory), "HLAfloat64Time");
}

// The body the receiver traces: the message travels, is rebuilt by the factory and printed with the time factory.
std::string receivedBody(DtRtiMsg const& sent) {
  // Copies the bytes out so that the printed message is built from what would travel, not from the
  // sender's object. A setter that failed to reach the bytes would show up in the trace.
  std::vector<char> wire(sent.bytes(), sent.bytes() + sent.length());
  DtDfltMsgFactory factory;
  std::unique_ptr<DtRtiMsg> received = factory.decode(wire.data(), wire.size(), nullptr);
  // Failures come back as text rather than as an assertion, so the caller's comparison fails with
  // the reason in its output and the other cases still run.
  if (!received) return "<not decoded>";
  std::unique_ptr<DtLogicalTimeFactory> times = floatTimes();
  // Declared just before the print, so that output from decoding or from building the factory is
  // not captured.
  CaptureNotify capture(QORRti::DtVerbose, 3);
  received->print(times.get());
  std::string const text = capture.text();
  // The dotted line ends the header part of the trace. Header lines are cut off here, and the
  // cases describe just what follows the first such line.
  std::string const rule = ".....................\n";
  std::size_t at = text.find(rule);
  // When nothing follows the rule, substr starts exactly at the end of the text and yields an
  // empty string; cases with an empty body, such as SaveBegun, rely on that.
  return at == std::string::npos ? "<no body>: " + text : text.substr(at + rule.size());
}

// One row of the table: a name for failure output, a function that builds the message when the
// case runs, and the exact body expected from receivedBody.
struct TraceCase {
  char const* name;
  std::function<std::unique_ptr<DtRtiMsg>()> build;
  std::string body;
};

// Has static storage, so the lambdas below use it without capturing it.
rti1516e::VariableLengthData const theTag("q", 1);

std::vector<TraceCase> traceCases() {
  // These are locals of this function, while the lambdas run after it has returned; hence they
  // capture the times by value. A capture by reference would dangle.
  rti1516e::HLAfloat64Time const t25(2.5), t15(1.5);
  return {
      {"ReserveName",
       [] {
         // The label handed to the printer has its own colon and attrLine adds another, so the
         // line reads "ObjectName::", then a blank, 9 blanks of padding and the name.
         auto m = std::make_unique<DtReserveNameMsg>();
         m->setObjectName(DtString("obj1"));
         return m;
       },
       attrLine("ObjectName:", "obj1")},
      {"NameReservedSucceeded",
       [] {
         auto m = std::make_unique<DtNameReservedMsg>();
         m->setRequestingFederate(7);
         m->setObjectName(DtString("obj1"));
         // Result 1 is shown as the word "Succeeded".
         m->setResult(1);
         return m;
       },
       attrLine("Requesting Federate:", "7") + attrLine("ObjectName:", "obj1") + attrLine("Result:", "Succeeded")},
      {"NameReservedFailed",
       [] {
         // The result is left unset here: a fresh message must read as "Failed".
         auto m = std::make_unique<DtNameReservedMsg>();
         m->setRequestingFederate(7);
         m->setObjectName(DtString("obj1"));
         return m;
       },
       attrLine("Requesting Federate:", "7") + attrLine("ObjectName:", "obj1") + attrLine("Result:", "Failed")},
      {"ReserveMultiName",
       [] {
         auto m = std::make_unique<DtReserveMultiNameMsg>();
         // The names are passed as wide strings and traced one per line, in the order given and
         // without a label.
         m->setObjectNames({L"a", L"bc"});
         return m;
       },
       "a\nbc\n"},
      {"ReleaseMultiName",
       [] {
         auto m = std::make_unique<DtReleaseMultiNameMsg>();
         // Has the same body form as the reservation of several names.
         m->setObjectNames({L"a", L"bc"});
         return m;
       },
       "a\nbc\n"},
      {"MultiNameReserved",
       [] {
         auto m = std::make_unique<DtMultiNameReservedMsg>();
         m->setRequestingFederate(3);
         // The name list is filled but does not appear in the expected body, which stops after the
         // result.
         m->setObjectNames({L"a"});
         m->setResult(1);
         return m;
       },
       attrLine("Requesting Federate:", "3") + attrLine("Result:", "Succeeded")},
      {"DeleteRo",
       [] {
         auto m = std::make_unique<DtDeleteRoMsg>();
         m->setId(9);
         // The tag is shown as hex with its own label, after the ID.
         m->setTag(theTag);
         return m;
       },
       attrLine("ID:", "9") + hexLine("Tag: ", "q", 1)},
      {"DeleteTso",
       [t25] {
         // Starts with the two lines of the plain delete and adds the serial number and the time.
         // The time shows as "2.5" because the receiver's factory decodes it.
         auto m = std::make_unique<DtDeleteTsoMsg>();
         m->setId(9);
         m->setTag(theTag);
         m->setSerialNumber(12);
         m->setTime(t25);
         return m;
       },
       attrLine("ID:", "9") + hexLine("Tag: ", "q", 1) + attrLine("Serial Number:", "12") + attrLine("Time:", "2.5")},
      {"OwnershipGiveToLrc",
       [] {
         auto m = std::make_unique<DtOwnershipMsg>();
         // Kind 13 has a name, so the line shows the name, three blanks and the number in
         // parentheses.
         m->setOwnerMsgKind(13);
         m->setObjHandle(4);
         m->setClassHandle(6);
         m->setRecipientFederate(2);
         // Handles are set before the tag but traced after it: the order of the lines is the
         // printer's, not that of the setter calls.
         m->setAttrHandles(std::vector<unsigned long>{1, 5});
         m->setTag(theTag);
         return m;
       },
       attrLine("OwnershipMsgKind:", "DtGiveToLRC   (13)") + attrLine("ObjectHandle:", "4") +
           attrLine("ClassHandle:", "6") + attrLine("RecipientFed:", "2") + hexLine("Tag: ", "q", 1) +
           handlesLine(" 1 5")},
      {"OwnershipUnknownKind",
       [] {
         auto m = std::make_unique<DtOwnershipMsg>();
         // A kind without a name leaves the name blank and keeps the number, giving "   (17)". The
         // handles that are not set read as 0.
         m->setOwnerMsgKind(17);
         // Handle 0 is a real entry and must be listed, as must one as high as 319.
         m->setAttrHandles(std::vector<unsigned long>{0, 319});
         m->setTag(theTag);
         return m;
       },
       attrLine("OwnershipMsgKind:", "   (17)") + attrLine("ObjectHandle:", "0") + attrLine("ClassHandle:", "0") +
           attrLine("RecipientFed:", "0") + hexLine("Tag: ", "q", 1) + handlesLine(" 0 319")},
      {"TimeAdvanceRequest",
       [t25] {
         auto m = std::make_unique<DtTimeAdvanceRequestMsg>();
         m->setTime(t25);
         m->setLookahead(rti1516e::HLAfloat64Interval(0.5));
         // Time Available is left unset and must read "False", next to a "True" for Waiting For
         // Event. The cycle, set last, is traced first.
         m->setWaitingForEvent(1);
         m->setNerCycle(3);
         return m;
       },
       attrLine("NER Cycle", "3") + attrLine("Waiting For Event", "True") + attrLine("Time Available", "False") +
           attrLine("Time", "2.5") + attrLine("Lookahead", "0.5")},
      {"RegulationEnabled",
       [t25] {
         auto m = std::make_unique<DtRegulationEnabledMsg>();
         m->setRequestingFederate(5);
         // The label here is "Time:" with its own colon, whereas the constrained message below
         // uses "Time". The tests pin such differences exactly.
         m->setTime(t25);
         return m;
       },
       attrLine("Requesting Federate:", "5") + attrLine("Time:", "2.5")},
      {"ConstrainedEnabled",
       [t25, t15] {
         auto m = std::make_unique<DtConstrainedEnabledMsg>();
         m->setRequestingFederate(5);
         m->setTime(t25);
         // The two times differ, 2.5 and 1.5, so a trace that mixed up the two areas would fail.
         m->setLbts(t15);
         return m;
       },
       attrLine("Requesting Federate", "5") + attrLine("Time", "2.5") + attrLine("LBTS", "1.5")},
      {"Disable",
       [] {
         auto m = std::make_unique<DtDisableMsg>();
         // The service type is shown as a bare number, without a name.
         m->setServiceType(2);
         return m;
       },
       attrLine("Service Type:", "2")},
      {"ResumeConstrained",
       [t25, t15] {
         auto m = std::make_unique<DtResumeConstrainedMsg>();
         m->setLaggardFederate(4);
         // What setTime stores is labelled "LBTS:" in this trace; the value from setLagLbts
         // follows as "Lag LBTS:".
         m->setTime(t25);
         m->setLagLbts(t15);
         return m;
       },
       attrLine("Laggard Federate:", "4") + attrLine("LBTS:", "2.5") + attrLine("Lag LBTS:", "1.5")},
      {"NerLbts",
       [t25, t15] {
         auto m = std::make_unique<DtNerLbtsMsg>();
         m->setNerCycle(3);
         m->setLaggardFederate(4);
         // Sets one of the two pending flags, so that "NER Pending" and "Lag NER Pending" must
         // show different values. The laggard federate comes before the cycle, against the order
         // of the calls.
         m->setIsNerPending(1);
         m->setTime(t25);
         m->setLagLbts(t15);
         return m;
       },
       attrLine("Laggard Federate", "4") + attrLine("NER Cycle", "3") + attrLine("NER Pending", "True") +
           attrLine("Lag NER Pending", "False") + attrLine("LBTS", "2.5") + attrLine("Lag LBTS", "1.5")},
      {"Retract",
       [] {
         auto m = std::make_unique<DtRetractMsg>();
         // The serial number is the whole body.
         m->setSerialNumber(11);
         return m;
       },
       attrLine("Serial Number:", "11")},
      {"PubInter",
       [] {
         auto m = std::make_unique<DtPubInterMsg>();
         // Written in the padded form: "Class:" is filled up to 20 characters, then a blank and
         // the 7.
         m->setHandle(7);
         return m;
       },
       formatted("Class:", "7")},
      {"SubInter",
       [] {
         auto m = std::make_unique<DtSubInterMsg>();
         m->setHandle(7);
         // The passive flag is set but not traced, so the body equals that of PubInter.
         m->setPassive(true);
         return m;
       },
       formatted("Class:", "7")},
      {"UnpubInter",
       [] {
         auto m = std::make_unique<DtUnpubInterMsg>();
         // Publishing uses the padded form with "Class:", while withdrawing uses the attribute
         // form with "Class", so the same handle is laid out differently.
         m->setHandle(7);
         return m;
       },
       attrLine("Class", "7")},
      {"UnsubInter",
       [] {
         auto m = std::make_unique<DtUnsubInterMsg>();
         // Same form as the withdrawal of a publication.
         m->setHandle(7);
         return m;
       },
       attrLine("Class", "7")},
      {"SubObj",
       [] {
         auto m = std::make_unique<DtSubObjMsg>();
         m->setObjectClassHandle(3);
         // Passive is set and Replacement is not, so one flag reads "True" and the other "False".
         m->setIsPassive(1);
         m->setAttrHandles(std::vector<unsigned long>{1, 5});
         return m;
       },
       attrLine("Class", "3") + attrLine("IsPassive", "True") + attrLine("Replacement", "False") + handlesLine(" 1 5")},
      {"PubObj",
       [] {
         auto m = std::make_unique<DtPubObjMsg>();
         // Two line forms meet in this body: the class in the padded form, the handle count in the
         // attribute form.
         m->setObjectClassHandle(3);
         m->setAttrHandles(std::vector<unsigned long>{1, 5});
         return m;
       },
       formatted("Class:", "3") + handlesLine(" 1 5")},
      {"UnpubObj",
       [] {
         auto m = std::make_unique<DtUnpubObjMsg>();
         // Here the class line too has the attribute form, unlike PubObj.
         m->setObjectClassHandle(3);
         m->setAttrHandles(std::vector<unsigned long>{1, 5});
         return m;
       },
       attrLine("Class", "3") + handlesLine(" 1 5")},
      {"UnsubObj",
       [] {
         auto m = std::make_unique<DtUnsubObjMsg>();
         // Expects the same body as UnpubObj for the same handles.
         m->setObjectClassHandle(3);
         m->setAttrHandles(std::vector<unsigned long>{1, 5});
         return m;
       },
       attrLine("Class", "3") + handlesLine(" 1 5")},
      // Rows of twenty handles; a count that is a multiple of twenty (none included) ends with an empty row.
      {"PubObj without attributes",
       [] {
         auto m = std::make_unique<DtPubObjMsg>();
         // With no handles the count line is followed by two line ends: one for the empty row and
         // one for the empty line that closes the list.
         m->setObjectClassHandle(3);
         return m;
       },
       formatted("Class:", "3") + attrLine("NumHandles", "0") + "\n\n"},
      {"UnpubObj with twenty attributes",
       [] {
         auto m = std::make_unique<DtUnpubObjMsg>();
         std::vector<unsigned long> handles;
         // Handles 0 to 19 fill exactly one row. Three line ends follow: the end of the full row,
         // the empty row, and the closing empty line. The class is not set and reads 0.
         for (unsigned long h = 0; h < 20; ++h) handles.push_back(h);
         m->setAttrHandles(handles);
         return m;
       },
       attrLine("Class", "0") + attrLine("NumHandles", "20") +
           " 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19\n\n\n"},
      {"UnsubObj with twenty-one attributes",
       [] {
         auto m = std::make_unique<DtUnsubObjMsg>();
         std::vector<unsigned long> handles;
         // The twenty-first handle, number 20, starts a second row, so no empty row appears; the
         // row's end and the closing empty line remain.
         for (unsigned long h = 0; h < 21; ++h) handles.push_back(h);
         m->setAttrHandles(handles);
         return m;
       },
       attrLine("Class", "0") + attrLine("NumHandles", "21") +
           " 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19\n 20\n\n"},
      {"AssocPubReg",
       [] {
         auto m = std::make_unique<DtAssocPubRegMsg>();
         // Labels in this trace have blanks before their colon to line up with each other; those
         // blanks are part of the compared text.
         m->setRegionSetHandle(8);
         m->setObjectHandle(9);
         m->setObjName("obj");
         m->setClassHandle(3);
         // The flag is shown as "True", after the object's class and before the handles.
         m->setRemoveAssociation(1);
         m->setAttrHandles(std::vector<unsigned long>{1, 5});
         return m;
       },
       formatted("Region Set   :", "8") + formatted("Object Handle:", "9") + formatted("Object Name:", "obj") +
           formatted("Object Class :", "3") + formatted("IsRemoveAssoc:", "True") + handlesLine(" 1 5")},
      {"AssocSubReg",
       [] {
         auto m = std::make_unique<DtAssocSubRegMsg>();
         // The second label is "class     :" in lower case, unlike the one in AssocPubReg.
         m->setRegionSetHandle(8);
         m->setClassHandle(3);
         m->setAttrHandles(std::vector<unsigned long>{1, 5});
         return m;
       },
       formatted("Region Set:", "8") + formatted("class     :", "3") + handlesLine(" 1 5")},
      {"QueryTransport",
       [] {
         auto m = std::make_unique<DtQueryTransportMsg>();
         m->setQueryTransportMsgKind(1);
         m->setObjHandle(9);
         m->setRecipientFederate(2);
         m->setSendingFederate(4);
         // The one handle set here, 6, is expected on two lines, "ClassHandle:" and "Handle:". The
         // sending federate, 4, is not traced.
         m->setHandle(6);
         return m;
       },
       attrLine("QueryTransportMsgKind:", "DtInteractionQuery   (1)") + attrLine("ObjectHandle:", "9") +
           attrLine("ClassHandle:", "6") + attrLine("RecipientFed:", "2") + attrLine("Handle:", "6")},
      {"QueryTransportOtherKind",
       [] {
         auto m = std::make_unique<DtQueryTransportMsg>();
         // Kind 5 has no name, so three blanks and the number remain; the other lines still
         // appear, with 0.
         m->setQueryTransportMsgKind(5);
         return m;
       },
       attrLine("QueryTransportMsgKind:", "   (5)") + attrLine("ObjectHandle:", "0") + attrLine("ClassHandle:", "0") +
           attrLine("RecipientFed:", "0") + attrLine("Handle:", "0")},
      {"QueryInterTransport",
       [] {
         auto m = std::make_unique<DtQueryInterTransportMsg>();
         m->setRecipientFederate(2);
         // Unlike QueryTransport, this trace does show the sender. Its first line is a heading: a
         // label, a colon and a blank with no value after them.
         m->setSendingFederate(4);
         m->setHandle(6);
         return m;
       },
       attrLine("QueryInterTransportMsgKind", "") + attrLine("RecipientFed:", "2") + attrLine("Sender:", "4") +
           attrLine("Handle:", "6")},
      {"NotifyReg",
       [] {
         auto m = std::make_unique<DtNotifyRegMsg>();
         m->setRegionHandle(4);
         // Each triple is dimension, lower and upper bound. The first extent gives dimension 2
         // before 1, yet the trace lists 1 first, so the order is by dimension within an extent.
         // The dimension count is 2, the number per extent, not 4 for both together.
         m->setExtents({{{2, 10, 20}, {1, 5, 6}}, {{1, 7, 8}, {2, 0, 1}}});
         return m;
       },
       formatted("RegionHandle:", "4") + formatted("ExtentCount:", "2") + formatted("DimensionCount:", "2") +
           formatted("    Extent:", "0") + formatted("    Dim:", "1") + formatted("        lower:", "5") +
           formatted("        upper:", "6") + formatted("    Dim:", "2") + formatted("        lower:", "10") +
           formatted("        upper:", "20") + formatted("    Extent:", "1") + formatted("    Dim:", "1") +
           formatted("        lower:", "7") + formatted("        upper:", "8") + formatted("    Dim:", "2") +
           formatted("        lower:", "0") + formatted("        upper:", "1")},
      {"DeleteReg",
       [] {
         auto m = std::make_unique<DtDeleteRegMsg>();
         // The region handle is the whole body.
         m->setRegionHandle(4);
         return m;
       },
       formatted("RegionHandle:", "4")},
      {"ObjRegSet",
       [] {
         auto m = std::make_unique<DtObjRegSetMsg>();
         m->setRegionSetType(1);
         m->setRegionSetHandle(8);
         // The expected address text is produced by the address class itself, so the case checks
         // which address is shown and not how it is written.
         m->setAddress(QORRti::DtInetAddr(0x0A010203u, 0));
         // The count line is derived from the list: two regions give 2, then one line per region.
         // Its label starts with a small letter here and with a capital in InterRegSet.
         m->setRegions({4, 9});
         return m;
       },
       formatted("RegionSetType:", "1") + formatted("RegionSetHandle:", "8") +
           formatted("ChannelAddress:", QORRti::DtInetAddr(0x0A010203u, 0).toDtString(false).string()) +
           formatted("regionCount:", "2") + formatted("    Region:", "4") + formatted("    Region:", "9")},
      {"InterRegSet",
       [] {
         auto m = std::make_unique<DtInterRegSetMsg>();
         m->setRegionSetType(1);
         m->setRegionSetHandle(8);
         // The class handle is traced between the type and the region set handle, though it is set
         // after both.
         m->setClassHandle(3);
         m->setAddress(QORRti::DtInetAddr(0x0A010203u, 0));
         m->setRegions({4});
         return m;
       },
       formatted("RegionSetType:", "1") + formatted("ClassHandle:", "3") + formatted("RegionSetHandle:", "8") +
           formatted("ChannelAddress:", QORRti::DtInetAddr(0x0A010203u, 0).toDtString(false).string()) +
           formatted("RegionCount:", "1") + formatted("    Region:", "4")},
      {"RegionRealization",
       [] {
         auto m = std::make_unique<DtRegionRealizationMsg>();
         m->setRegionRealizationHandle(5);
         m->setRegionHandle(4);
         // Two dimensions give a count of 2 and two "Dim:" lines. The "Extent:" line between them
         // and the count has no value but keeps its trailing blanks, which the comparison
         // includes.
         m->setDimensionHandles({1, 3});
         return m;
       },
       formatted("RegionRealizationHandle:", "5") + formatted("RegionHandle:", "4") +
           formatted("DimensionCount:", "2") + "    Extent:          \n" + formatted("        Dim:", "1") +
           formatted("        Dim:", "3")},
      {"Resign",
       [t25] {
         auto m = std::make_unique<DtResignMsg>();
         // Action 3 is shown with name and number. The name must match the printer's spelling
         // letter for letter.
         m->setResignAction(3);
         // Neither the reason nor the time stamp is part of the trace; both are set to show that
         // the body stays at one line.
         m->setResignReason(2);
         m->setTimeStamp(t25);
         return m;
       },
       attrLine("ResignAction", "DeleteObjectsThanDivest   (3)")},
      {"ResignUnknownAction",
       [] {
         auto m = std::make_unique<DtResignMsg>();
         // An action without a name keeps the blanks and the number.
         m->setResignAction(9);
         return m;
       },
       attrLine("ResignAction", "   (9)")},
      {"ResignDirective",
       [] {
         auto m = std::make_unique<DtResignDirectiveMsg>();
         // 131075 is 2 * 65536 + 3 and is traced as 3, the part in the low 16 bits. A small handle
         // would not show that the upper part is dropped.
         m->setSendingFederate(131075);
         m->setResignDirective(2);
         return m;
       },
       attrLine("ResignDirectiveMsg", "") + attrLine("Federate Handle:", "3") + attrLine("ResignAction:", "2")},
      {"RegObj",
       [] {
         auto m = std::make_unique<DtRegObjMsg>();
         m->setObjHandle(9);
         // The name sits between the object handle and the class.
         m->setObjName("obj");
         m->setClassHandle(3);
         m->setAttrHandles(std::vector<unsigned long>{1, 5});
         return m;
       },
       attrLine("ObjectHandle", "9") + attrLine("ObjectName", "obj") + attrLine("Class", "3") + handlesLine(" 1 5")},
      {"MultiRegObj",
       [] {
         auto m = std::make_unique<DtMultiRegObjMsg>();
         m->setClassHandle(3);
         m->setAttrHandles(std::vector<unsigned long>{1, 5});
         // The object count is not set by hand: the two inserts bring it to 2. Objects are traced
         // in the order of insertion, after the class and the attributes they share.
         m->insertObject(9, "a");
         m->insertObject(10, "bc");
         return m;
       },
       attrLine("Class", "3") + handlesLine(" 1 5") + attrLine("Object Count", "2") + attrLine("  Object Handle", "9") +
           attrLine("  Object Name", "a") + attrLine("  Object Handle", "10") + attrLine("  Object Name", "bc")},
      {"DiscObj",
       [] {
         auto m = std::make_unique<DtDiscObjMsg>();
         m->setClassHandle(3);
         m->setOwnerHandle(2);
         // This flag is worded "yes" or "no", not "True" or "False" as in other traces.
         m->setRemoveDiscover(1);
         m->setObjHandles({9, 10});
         return m;
       },
       attrLine("ClassHandle", "3") + attrLine("Owner", "2") + attrLine("RemoveDiscover", "yes") +
           "ObjectHandles:\n   9\n   10\n"},
      {"DiscObjKept",
       [] {
         auto m = std::make_unique<DtDiscObjMsg>();
         // With the flag unset the word is "no", and the list holds one line for the single
         // object.
         m->setObjHandles({9});
         return m;
       },
       attrLine("ClassHandle", "0") + attrLine("Owner", "0") + attrLine("RemoveDiscover", "no") +
           "ObjectHandles:\n   9\n"},
      {"ReqDiscObj",
       [] {
         auto m = std::make_unique<DtReqDiscObjMsg>();
         m->setObjHandle(9);
         // The class handle is set but not traced.
         m->setClassHandle(3);
         return m;
       },
       attrLine("ObjectHandle:", "9")},
      {"LocDel",
       [] {
         auto m = std::make_unique<DtLocDelMsg>();
         // Gives the same one-line body as ReqDiscObj.
         m->setObjHandle(9);
         return m;
       },
       attrLine("ObjectHandle:", "9")},
      {"RequestByClass",
       [] {
         auto m = std::make_unique<DtRequestMsg>();
         m->setRequestType(DtRequestMsg::DtRequestByClass);
         // The same field is labelled by request kind: "Class" for a request by class, "Id" in the
         // two cases that follow.
         m->setIdField(3);
         // A region set adds a line of its own, in the padded form, before the handles.
         m->setRegionSet(8);
         m->setAttrHandles(std::vector<unsigned long>{1, 5});
         return m;
       },
       attrLine("RequestKind", "DtRequestByClass") + attrLine("Class", "3") + formatted("RegionSet:", "8") +
           handlesLine(" 1 5")},
      {"RequestById",
       [] {
         // No request type is set: a fresh message is a request by id. No region set is given
         // either, and its line is absent.
         auto m = std::make_unique<DtRequestMsg>();
         m->setIdField(9);
         m->setAttrHandles(std::vector<unsigned long>{1, 5});
         return m;
       },
       attrLine("RequestKind", "DtRequestById") + attrLine("Id", "9") + handlesLine(" 1 5")},
      {"AutoRequestById",
       [] {
         auto m = std::make_unique<DtRequestMsg>();
         // Shares the "Id" form and differs from the plain request by id in the kind's name alone.
         m->setRequestType(DtRequestMsg::DtAutoRequestById);
         m->setIdField(9);
         m->setAttrHandles(std::vector<unsigned long>{1, 5});
         return m;
       },
       attrLine("RequestKind", "DtAutoRequestById") + attrLine("Id", "9") + handlesLine(" 1 5")},
      {"ConnectConfirm",
       [] {
         auto m = std::make_unique<DtConnectConfirmMsg>();
         m->setOrigConnectionHandle(1);
         m->setFinalConnectionHandle(2);
         // Flags in this trace are in capitals. Bundling is left unset and reads "FALSE" next to
         // the "TRUE" of compression. "Compression Enabled:" is exactly 20 characters long, so it
         // gets no padding.
         m->setCompressionEnabled(true);
         m->setCompressionLevel(6);
         m->setTcpBundleSize(1400);
         m->setUdpBundleSize(1200);
         m->setProcessId(77);
         m->setProcessName(DtString("fed"));
         return m;
       },
       attrLine("Original Connection Handle:", "1") + attrLine("Final Connection Handle:", "2") +
           attrLine("Compression Enabled:", "TRUE") + attrLine("Compression Level:", "6") +
           attrLine("Bundling Enabled:", "FALSE") + attrLine("TCP Bundle Size:", "1400") +
           attrLine("UDP Bundle Size:", "1200") + attrLine("Process ID:", "77") + attrLine("Process Name:", "fed")},
      {"SmEnrollment",
       [] {
         auto m = std::make_unique<DtSmEnrollmentMsg>();
         m->setFederateHandle(5);
         // The federation execution is given as a number here, while the sweep passes a name to
         // setFedEx through the base class. The trace labels the number "Fedex Handle:".
         m->setFedEx(3);
         m->setActionFlag(1);
         return m;
       },
       attrLine("Federate Handle:", "5") + attrLine("Fedex Handle:", "3") + attrLine("Action:", "1")},
      {"DorAzadConnect",
       [] {
         auto m = std::make_unique<DtDorAzadConnectMsg>();
         // The connection handle and the host name are set but not traced; the body holds just the
         // forwarder's address and port.
         m->setConnectionHandle(4);
         m->setRootForwarderAddr(QORRti::DtInetAddr(0x0A010203u, 0));
         m->setRootForwarderPort(9000);
         m->setHostName(DtString("host"));
         return m;
       },
       attrLine("Root Forwarder address:", QORRti::DtInetAddr(0x0A010203u, 0).toDtString(false).string()) +
           attrLine("Root Forwarder port:", "9000")},
      {"DorAzadHandshakeGranted",
       [] {
         auto m = std::make_unique<DtDorAzadHandshakeMsg>();
         m->setSrcConnectionHandle(4);
         m->setDestConnectionHandle(6);
         // Status 1 is shown by name alone, without a number. The label ends in a blank, and that
         // blank counts towards the padding: 18 characters leave 2.
         m->setHandshakeStatus(1);
         return m;
       },
       attrLine("Source Connection Handle:", "4") + attrLine("Destination Connection Handle:", "6") +
           attrLine("Handshake Status: ", "HsResponseGranted")},
      {"DorAzadHandshakeOther",
       [] {
         auto m = std::make_unique<DtDorAzadHandshakeMsg>();
         // A status without a name reads "Unknown" and its number is not shown, unlike the kinds
         // above that keep theirs in parentheses.
         m->setHandshakeStatus(7);
         return m;
       },
       attrLine("Source Connection Handle:", "0") + attrLine("Destination Connection Handle:", "0") +
           attrLine("Handshake Status: ", "Unknown")},
      {"DorAzadShutdownForwarder", [] { return std::make_unique<DtDorAzadShutdownForwarderMsg>(); }, ""},
      {"MulticastDiscovery",
       [] {
         auto m = std::make_unique<DtMulticastDiscoveryMsg>();
         m->setDiscoveryTarget(1);
         m->setDiscoveryAddr(QORRti::DtInetAddr(0x0A010203u, 0));
         // The discovery ID is traced under the label "Discovery PID: ".
         m->setDiscoveryId(321);
         m->setDiscoveryStatus(1);
         return m;
       },
       attrLine("Discovery Type: ", "1") +
           attrLine("Discovery Address: ", QORRti::DtInetAddr(0x0A010203u, 0).toDtString(false).string()) +
           attrLine("Discovery PID: ", "321") + attrLine("Discovery Status: ", "1")},
      {"McastConfigure",
       [] {
         auto m = std::make_unique<DtMcastConfigureMsg>();
         m->set(5, QORRti::DtInetAddr(0xE0010203u, 0), QORRti::DtInetAddr(0x7F000001u, 0), DtMcastDrop);
         return m;
       },
       attrLine("Federate ID:", "5") +
           attrLine("Multicast address:", QORRti::DtInetAddr(0xE0010203u, 0).toDtString(false).string()) +
           attrLine("Interface address:", QORRti::DtInetAddr(0x7F000001u, 0).toDtString(false).string()) +
           attrLine("ListenDropFlag:", "1")},
      {"ForwarderPing",
       [] {
         auto m = std::make_unique<DtForwarderPingMsg>();
         // 0x10003 is traced as 3, again just the low 16 bits, as for the resign directive.
         m->setDestination(0x10003);
         m->setPingStatus(1);
         return m;
       },
       attrLine("Ping Target: ", "3") + attrLine("Ping Status: ", "1")},
      {"ForwarderCounter",
       [] {
         auto m = std::make_unique<DtForwarderCounterMsg>();
         m->setDestination(QORRti::DtInetAddr(0x0A010203u, 0));
         // The port is set but has no line in the trace.
         m->setPort(9000);
         m->setCounterStatus(1);
         m->setCount(12);
         return m;
       },
       attrLine("Counter Target: ", QORRti::DtInetAddr(0x0A010203u, 0).toDtString(false).string()) +
           attrLine("Counter Status: ", "1") + attrLine("Counter Count: ", "12")},
      {"ForwarderResign",
       [] {
         auto m = std::make_unique<DtForwarderResignMsg>();
         // The target here is a number, where the counter message above takes an address.
         m->setDestination(4);
         m->setResignStatus(1);
         return m;
       },
       attrLine("Resign Target: ", "4") + attrLine("Resign Status: ", "1")},
      {"ForwarderConnectionLost",
       [] {
         auto m = std::make_unique<DtForwarderConnectionLostMsg>();
         // Sender and lost federate get different values, so an exchange of the two would fail.
         m->setSenderId(2);
         m->setLostId(3);
         return m;
       },
       attrLine("ConnectionLost Sender ID: ", "2") + attrLine("ConnectionLost Lost ID: ", "3")},
      {"ForwarderPort",
       [] {
         auto m = std::make_unique<DtForwarderPortMsg>();
         // The address is set but not traced; the body holds the two ports.
         m->setAddress(QORRti::DtInetAddr(0x0A010203u, 0));
         m->setListeningPort(9000);
         m->setConnectedPort(9001);
         return m;
       },
       attrLine("Listening Port", "9000") + attrLine("Connected Port", "9001")},
      {"SyncPointRegFailed",
       [] {
         auto m = std::make_unique<DtSyncPointMsg>();
         m->setSyncMsgKind(DtSyncPointRegFailed);
         m->setFederateId(3);
         m->setSyncPointStatus(DtSyncStatusFailLabelNotUnique);
         DtFederateHandleSet federates;
         // Added as 4 then 1, traced as 1 then 4: the list comes out in ascending order.
         federates.add(4);
         federates.add(1);
         // The set is a local of this lambda and is gone by the time the message is traced, so the
         // call must have written the handles into the message.
         m->setFederates(&federates);
         m->setTag(theTag);
         m->setSyncPointName("ready");
         return m;
       },
       attrLine("SyncMsgKind:", "SyncPointRegFailed   (6)") + attrLine("FederateId:", "3") +
           attrLine("SyncPointName:", "ready") + attrLine("Status:", "FailLabelNotUnique   (1)") +
           hexLine("Tag: ", "q", 1) + attrLine("NumFederates:", "2") + " 1\n 4\n"},
      {"SyncPointAchievedUnsuccessfully",
       [] {
         auto m = std::make_unique<DtSyncPointMsg>();
         // This kind is traced by number alone, 2, although the code has an enumerator for it; the
         // failed registration above shows a name. Status 9 has no name either.
         m->setSyncMsgKind(DtSyncAchievedUnsuccessfully);
         m->setSyncPointStatus(9);
         return m;
       },
       attrLine("SyncMsgKind:", "   (2)") + attrLine("FederateId:", "0") + attrLine("SyncPointName:", "") +
           attrLine("Status:", "   (9)") + hexLine("Tag: ", "", 0) + attrLine("NumFederates:", "0")},
      {"SyncPointQuery",
       [] {
         auto m = std::make_unique<DtSyncPointQueryMsg>();
         // Four different numbers, so that no two lines could be exchanged unnoticed.
         m->setQueryKind(1);
         m->setClassHandle(7);
         m->setSyncPointHandle(8);
         m->setSyncPointFederateHandle(9);
         return m;
       },
       attrLine("Query Kind", "1") + attrLine("Interaction Class", "7") + attrLine("Sync Point Handle", "8") +
           attrLine("Sync Point Federate Handle", "9")},
      {"SaveInitiate",
       [] {
         auto m = std::make_unique<DtSaveInitiateMsg>();
         // The label is the whole body of this message.
         m->setLabel("s1");
         return m;
       },
       attrLine("label:", "s1")},
      {"SaveFinishedWithoutLabel", [] { return std::make_unique<DtSaveFinishedMsg>(); }, attrLine("label:", "")},
      {"SaveRequest",
       [] {
         auto m = std::make_unique<DtSaveRequestMsg>();
         m->setLabel("s1");
         // Adds the request number below the label.
         m->setRequestID(4);
         return m;
       },
       attrLine("label:", "s1") + attrLine("RequestID:", "4")},
      {"SaveComplete",
       [] {
         auto m = std::make_unique<DtSaveCompleteMsg>();
         m->setLabel("s1");
         // The indicator is shown as "Success"; the restore case below leaves it unset and gets
         // "Fail".
         m->setSuccessIndicator(true);
         return m;
       },
       attrLine("label:", "s1") + attrLine("Result:", "Success")},
      {"RestoreCompleteFailed",
       [] {
         // Without a call to set the indicator, a fresh message reports failure.
         auto m = std::make_unique<DtRestoreCompleteMsg>();
         m->setLabel("s1");
         return m;
       },
       attrLine("label:", "s1") + attrLine("Result:", "Fail")},
      {"SaveRequestTso",
       [t25] {
         auto m = std::make_unique<DtSaveRequestTsoMsg>();
         m->setLabel("s1");
         // The timed request shows the time below the label, decoded by the receiver's factory.
         m->setTime(t25);
         return m;
       },
       attrLine("label:", "s1") + attrLine("Time:", "2.5")},
      // A save body without a time reads as the federation's initial time.
      {"SaveTimeWithoutTime",
       [] {
         auto m = std::make_unique<DtSaveTimeMsg>();
         // The time area stays empty; for HLAfloat64Time the initial time prints as "0".
         m->setLabel("s1");
         return m;
       },
       attrLine("label:", "s1") + attrLine("Time:", "0")},
      {"SaveResponse",
       [] {
         auto m = std::make_unique<DtSaveResponseMsg>();
         m->setRequestingFederate(2);
         m->setRequestID(4);
         m->setResponseFlag(1);
         // The label is set but not traced, in contrast to the request and completion messages.
         m->setLabel("s1");
         return m;
       },
       attrLine("Requesting Federate:", "2") + attrLine("RequestID:", "4") + attrLine("ResponseFlag:", "1")},
      {"SaveBegun", [] { return std::make_unique<DtSaveBegunMsg>(); }, ""},
      {"AbortSave", [] { return std::make_unique<DtAbortSaveMsg>(); }, ""},
      {"InitiatedSave", [] { return std::make_unique<DtInitiatedSaveMsg>(); }, "Null message\n"},
      {"RestoreRequest",
       [] {
         auto m = std::make_unique<DtRestoreRequestMsg>();
         // A restore request has the same one-line body as the start of a save.
         m->setLabel("s1");
         return m;
       },
       attrLine("label:", "s1")},
      {"RestoreReplyNoLabel",
       [] {
         auto m = std::make_unique<DtRestoreReplyMsg>();
         m->setDestinationID(3);
         // Reply 1 reads " No Label". The words start with a blank of their own, which the
         // expected text must repeat. The destination is not traced.
         m->setReply(1);
         m->setLabel("abc");
         return m;
       },
       attrLine("label:", "abc") + attrLine("reply:", " No Label")},
      {"RestoreReplyUnknown",
       [] {
         auto m = std::make_unique<DtRestoreReplyMsg>();
         // A reply without a name reads " UNKNOWN", and its number is not shown.
         m->setReply(7);
         return m;
       },
       attrLine("label:", "") + attrLine("reply:", " UNKNOWN")},
      {"RestoreBegun",
       [] {
         auto m = std::make_unique<DtRestoreBegunMsg>();
         m->setRequestingFederate(2);
         m->setResponseFlag(1);
         // As in SaveResponse, the label is set but left out of the trace.
         m->setLabel("s1");
         return m;
       },
       attrLine("Requesting Federate:", "2") + attrLine("ResponseFlag:", "1")},
      {"RestoreInitiate",
       [] {
         auto m = std::make_unique<DtRestoreInitiateMsg>();
         // Old and new handle differ, so an exchange of the two lines would fail.
         m->setOldHandle(3);
         m->setNewHandle(5);
         return m;
       },
       attrLine("Old Handle: ", "3") + attrLine("New Handle: ", "5")},
      {"AbortRestore", [] { return std::make_unique<DtAbortRestoreMsg>(); }, "No data\n"},
      {"SaveStatus",
       [] {
         auto m = std::make_unique<DtSaveStatusMsg>();
         // The rows must be in place before a byte is patched, since set writes them. The patch
         // turns the status of the second row, given as 0, into 9. It goes past the setters
         // through a const_cast, and its offset depends on the layout of the message: a change
         // there has to be followed here.
         m->set(2, saveList({{0x10001, 2}, {0x10003, 0}}));
         // A status no enumerator names, as another dorazad may send: printed with its number.
         const_cast<char*>(m->bytes())[28 + 6 + 5] = 9;
         return m;
       },
       attrLine("Requesting Federate  :", "2") + attrLine("Federate Status Count:", "2") +
           "(000) Federate: 1, Status: Saving(2)\n(001) Federate: 3, Status: UnknownSaveStatus(9)\n"},
      {"RestoreStatus",
       [] {
         auto m = std::make_unique<DtRestoreStatusMsg>();
         // A row holds old handle, new handle and status. 0x10001 and 0x10004 are traced as 1 and
         // 4, and the number in front counts rows from 000.
         m->set(2, restoreList({{0x10001, 0x10004, 4}}));
         return m;
       },
       attrLine("Requesting Federate  :", "2") + attrLine("Federate Status Count:", "1") +
           "(000) Old Handle: 1, New Handle: 4, Status: Restoring(4)\n"},
      // A time the federation's factory cannot decode is traced as such; the trace goes on.
      {"UndecodableTime",
       [] {
         auto m = std::make_unique<DtConstrainedEnabledMsg>();
         m->setRequestingFederate(5);
         // Writes three raw bytes past setTime; an encoded HLAfloat64Time takes eight, so decoding
         // fails. The valid LBTS behind it shows that the rest of the body is still printed.
         m->setAreaBytes(DtConstrainedEnabledMsg::a_timePtr, "abc", 3);
         m->setLbts(rti1516e::HLAfloat64Time(1.5));
         return m;
       },
       attrLine("Requesting Federate", "5") + attrLine("Time", "undecodable") + attrLine("LBTS", "1.5")},
      // Federation executions.
      {"Create",
       [] {
         auto m = std::make_unique<DtCreateMsg>();
         // The connection ID is shown in full here, 65538, not reduced to its low 16 bits. The
         // checksums are printed in decimal, so 0x0a0b0c0d becomes 168496141. The second and fifth
         // arguments, 1 and 3, have no line in the trace.
         m->set(65538, 1, "fed", {0x0a0b0c0du, 7u}, 3, {DtString("mod.x"), DtString("mod.y")}, "MOM1",
                "HLAfloat64Time");
         return m;
       },
       attrLine("Connection ID:", "65538") + attrLine("FedExName:", "fed") +
           attrLine("TimeImplName:", "HLAfloat64Time") +
           "CrcsOfFedFiles: \n168496141\n7\nMomModules Name: MOM1\nFomModules Names: \nmod.x\nmod.y\n"},
      {"CreateWithoutMomModule",
       [] {
         auto m = std::make_unique<DtCreateMsg>();
         // Without a MOM module its line is missing altogether, while the headings for checksums
         // and FOM modules stay with nothing below them.
         m->set(2, 0, "fed", {}, 3, {}, "", "");
         return m;
       },
       attrLine("Connection ID:", "2") + attrLine("FedExName:", "fed") + attrLine("TimeImplName:", "") +
           "CrcsOfFedFiles: \nFomModules Names: \n"},
      {"CreateResponse",
       [] {
         auto m = std::make_unique<DtCreateResponseMsg>();
         // The flag is traced as its number, 5, and the explanatory text is not traced.
         m->set(65538, DtFedExFomMergeFailed, "the modules do not merge");
         return m;
       },
       attrLine("Connection ID:", "65538") + attrLine("ResponseFlag:", "5")},
      {"Destroy",
       [] {
         auto m = std::make_unique<DtDestroyMsg>();
         // The name of the federation execution is the whole body.
         m->setFullFedExName("fed");
         return m;
       },
       attrLine("FullFedExName:", "fed")},
      {"DestroyResponse",
       [] {
         auto m = std::make_unique<DtDestroyResponseMsg>();
         m->setFullFedExName("fed");
         // The answer repeats the name and adds the flag as a bare number.
         m->setResponseFlag(2);
         return m;
       },
       attrLine("FullFedExName:", "fed") + attrLine("ResponseFlag:", "2")},
      {"DesignatedFederate",
       [] {
         auto m = std::make_unique<DtDesignatedFederateMsg>();
         // The federate's number is the whole body.
         m->setDesignatedFederate(9);
         return m;
       },
       attrLine("Designated Federate:", "9")},
      {"ListFederations",
       [] {
         auto m = std::make_unique<DtListFederationsMsg>();
         // The destination is set, yet the trace reads "No data".
         m->setDestinationID(4);
         return m;
       },
       "No data\n"},
      {"ReportFederations",
       [] {
         auto m = std::make_unique<DtReportFederationsMsg>();
         // The two lists are traced one after the other, not in pairs: both entries of the first,
         // then both of the second. The leading 7 is not traced.
         m->set(7, {DtString("a"), DtString("bc")}, {DtString("xyz"), DtString("wxyz")});
         return m;
       },
       "a\nbc\nxyz\nwxyz\n"},
      // Joining.
      {"Join",
       [] {
         auto m = std::make_unique<DtJoinMsg>();
         // The type, federation, federate and host names are four different strings because they
         // are adjacent arguments of the same kind; an exchange would show in the labelled lines.
         // The 4, the 7 and the checksum are not traced.
         m->set(65538, 3, "ty", "fed", "f", "hs", {DtString("mod.x"), DtString("mod.y")}, 4, 7, {0x12345678u});
         m->setIpAddress(QORRti::DtInetAddr((10u << 24) | 5u, 0u));
         return m;
       },
       attrLine("SourceID", "65538") + attrLine("Request ID", "3") + attrLine("Federate type", "ty") +
           attrLine("Federate name", "f") + attrLine("FullFedEx name", "fed") + attrLine("Federate hostname", "hs") +
           attrLine("IP address", "10.0.0.5") + "FomModules Names: \nmod.x\nmod.y\n"},
      {"JoinResponse",
       [] {
         auto m = std::make_unique<DtJoinResponseMsg>();
         m->setDestinationID(65538);
         m->setRequestID(3);
         // Handles in this trace appear in full: 131073 is not cut to 1, unlike in the ping or
         // resign directive traces.
         m->setFederateHandleToUse(131073);
         m->setFedexHandleToUse(2);
         m->setFullFedExName("fed");
         m->setTimeImplName("HLAinteger64Time");
         // The largest 32-bit value shows that the checksum is printed unsigned; a signed print
         // would give -1.
         m->setCrcOfFedFile(0xFFFFFFFFu);
         m->setfomModuleNames({DtString("mod.x")});
         // Neither this name nor the MOM module name and the federate list set below have a line
         // in the trace. The text says so itself: if it ever turned up, the comparison would fail.
         m->setFederateName("not traced");
         m->setMomModuleName("not traced");
         m->setFederateNamesAndHandles({{DtString("A"), 131073}});
         m->setErrorValue(14);
         m->setErrorString("late");
         return m;
       },
       attrLine("Destination ID:", "65538") + attrLine("Request ID:", "3") +
           attrLine("FederateHandleToUse:", "131073") + attrLine("FedexHandleToUse:", "2") +
           attrLine("FullFedExName:", "fed") + attrLine("TimeImplName:", "HLAinteger64Time") +
           attrLine("CrcOfFedFile:", "4294967295") + "FomModules Names: \nmod.x\n" + attrLine("ErrorValue:", "14") +
           attrLine("ErrorString:", "late")},
      {"JoinConfirm",
       [] {
         auto m = std::make_unique<DtJoinConfirmMsg>();
         m->setSourceID(4);
         // The error code is shown as a number, below the source.
         m->setErrorCode(1);
         return m;
       },
       attrLine("SourceID:", "4") + attrLine("ErrorCode:", "1")},
      // FOM modules, RID parameters and network maps.
      {"FomModuleRequest",
       [] {
         auto m = std::make_unique<DtFomModuleRequestMsg>();
         // Source and destination are adjacent numbers, kept different so that their lines can't
         // be exchanged unnoticed.
         m->set(1, 2, "fedex", {DtString("mod.a"), DtString("mod.bb")});
         return m;
       },
       attrLine("Source ID: ", "1") + attrLine("Dest ID: ", "2") + attrLine("FullFedExName: ", "fedex") +
           "FomModules Names: \nmod.a\nmod.bb\n"},
      {"FomModuleDistribution",
       [] {
         auto m = std::make_unique<DtFomModuleDistributionMsg>();
         // The traced length is 6 for the five characters of "mod.x", so it includes the
         // terminating zero.
         m->setFomModuleName("mod.x");
         m->setFullFedExName("fe");
         m->setDestination(3);
         m->setSourceID(4);
         // The arguments are the number of blocks, this block's number, its size and its data. The
         // first three are traced, the data is not.
         m->setBlock(2, 1, 10, "0123456789");
         return m;
       },
       attrLine("FomModuleNameLength: ", "6") + attrLine("FomModuleName: ", "mod.x") + attrLine("FedExName: ", "fe") +
           attrLine("SourceID: ", "4") + attrLine("Destination: ", "3") + attrLine("NumBlocks: ", "2") +
           attrLine("CurSeqNum: ", "1") + attrLine("CurBlockSize: ", "10")},
      {"FomModuleDistExec",
       [] {
         auto m = std::make_unique<DtFomModuleDistExecMsg>();
         // Has the same lines as the distribution message above except for the first label, which
         // adds "For Exec". Source and destination are unset and read 0.
         m->setFomModuleName("mod.x");
         m->setFullFedExName("fe");
         // One block numbered 0: block numbers start at zero, so the last of n blocks is n - 1.
         m->setBlock(1, 0, 3, "abc");
         return m;
       },
       attrLine("FomModuleNameLength For Exec: ", "6") + attrLine("FomModuleName: ", "mod.x") +
           attrLine("FedExName: ", "fe") + attrLine("SourceID: ", "0") + attrLine("Destination: ", "0") +
           attrLine("NumBlocks: ", "1") + attrLine("CurSeqNum: ", "0") + attrLine("CurBlockSize: ", "3")},
      {"FreshFomModuleDistribution", [] { return std::make_unique<DtFomModuleDistributionMsg>(); },
       attrLine("FomModuleNameLength: ", "0") + attrLine("FomModuleName: ", "") + attrLine("FedExName: ", "") +
           attrLine("SourceID: ", "0") + attrLine("Destination: ", "0") + attrLine("NumBlocks: ", "0") +
           attrLine("CurSeqNum: ", "0") + attrLine("CurBlockSize: ", "0")},
      {"NewFomClasses",
       [] {
         auto m = std::make_unique<DtNewFomClassesMsg>();
         m->setJoiningFedHdl(5);
         // As in the sweep, room is reserved before the arrays are set, but here they are passed
         // with DtResizeArray. The interaction arrays are not touched: their count reads 0 and
         // both lists show "Empty".
         m->reserveSpaceForNumObjectClasses(2);
         m->setObjectClasses(std::vector<unsigned int>{7, 8}, DtResizeArray);
         m->setParentObjectClasses(std::vector<unsigned int>{1, 7}, DtResizeArray);
         return m;
       },
       "JoiningFedHdl: 5\nNumObjectClasses: 2\nNumInteractionClasses: 0\nObjectClasses: \n   7\n   8\n"
       "ParentObjectClasses: \n   1\n   7\nInteractionClasses: \n   Empty\nParentInteractionClasses: \n   Empty\n"},
      {"RidTestRequest",
       [] {
         auto m = std::make_unique<DtRidTestRequestMsg>();
         // The destination is traced under the label "Connection ID:".
         m->setDestinationID(77);
         return m;
       },
       attrLine("Connection ID:", "77")},
      {"TransferRidParams",
       [] {
         auto m = std::make_unique<DtTransferRidParamsMsg>();
         m->setDestinationID(77);
         // The length passed is 5, the characters of the text without its terminating zero, and
         // the trace shows exactly these.
         m->writeRidTestBlock("a=b;c", 5);
         return m;
       },
       attrLine("Destination: ", "77") + attrLine("FileBuffer: ", "a=b;c")},
      {"NetworkMapReq",
       [] {
         auto m = std::make_unique<DtNetworkMapReqMsg>();
         m->setSourceId(5);
         // Source and requestor are separate values: the source is the current hop, as its label
         // says, and may differ from the one who asked.
         m->setRequestorId(6);
         return m;
       },
       attrLine("Source (current hop):", "5") + attrLine("Requestor:", "6")},
      {"NetworkMapRsp",
       [] {
         auto m = std::make_unique<DtNetworkMapRspMsg>();
         m->setSourceId(5);
         m->setRequestorId(6);
         // The payload is traced as plain text on one line, below the two IDs that the request has
         // too.
         m->setPayload("<map/>");
         return m;
       },
       attrLine("Source (current hop):", "5") + attrLine("Requestor:", "6") + attrLine("XML Data:", "<map/>")},
  };
}

}  // namespace

TEST(RtiMsgTrace, ReceivedMessagesTraceTheirFieldsUnderTheirLabelsInOrder) {
  // The vector is a temporary, but the range-based loop keeps it alive to the end, so the
  // reference to a case stays valid.
  for (TraceCase const& c : traceCases()) {
    std::unique_ptr<DtRtiMsg> msg = c.build();
    // An expectation rather than an assertion, so one wrong body does not hide the cases after it;
    // the case name tells them apart in the output.
    EXPECT_EQ(receivedBody(*msg), c.body) << c.name;
  }
}

namespace {

// Works for message types that can be built without arguments and offer setObjectName, nameSize
// and objectName. Both types it is used with must have the same empty length, 33, for the numbers
// below to hold.
template <class Msg>
void growsButNeverShrinks() {
  // Puts the kind into failure output, since both types fail at the same lines of code.
  SCOPED_TRACE(Msg().kindString());
  Msg msg;
  EXPECT_EQ(msg.length(), 33);
  msg.setObjectName(DtString("abcde"));
  // The stored size counts the terminating zero: five characters give 6, and the length goes from
  // 33 to 39.
  EXPECT_EQ(msg.nameSize(), 6u);
  EXPECT_EQ(msg.length(), 39);
  msg.setObjectName(DtString("ab"));
  EXPECT_EQ(msg.nameSize(), 3u);
  // The shorter name lowers the stored size to 3, but the message keeps its 39 bytes.
  EXPECT_EQ(msg.length(), 39);
  // The name ends at its terminating zero, so left-over bytes of the longer name must not show.
  EXPECT_STREQ(msg.objectName().string(), "ab");
  msg.setObjectName(DtString("abcdefgh"));
  EXPECT_EQ(msg.nameSize(), 9u);
  // From stored size 3 to 9 is 6 more: 39 + 6 = 45. Three bytes kept from the earlier, longer name
  // remain, as 33 + 9 would be 42.
  EXPECT_EQ(msg.length(), 45);  // grown by the difference from the stored size
  // The whole 45 bytes travel, spare ones included, and the factory must accept a message longer
  // than its name needs.
  std::vector<char> wire(msg.bytes(), msg.bytes() + msg.length());
  DtDfltMsgFactory factory;
  std::unique_ptr<DtRtiMsg> received = factory.decode(wire.data(), wire.size(), nullptr);
  // Guards the dereference below. An assertion leaves just this function, so the other message
  // type is still tested.
  ASSERT_NE(received, nullptr);
  // The cast is unchecked and relies on the factory having built the same type from the kind in
  // the bytes.
  EXPECT_STREQ(static_cast<Msg const&>(*received).objectName().string(), "abcdefgh");
}

}  // namespace

// Runs the same steps for the request and for its answer, whose name areas must follow the same
// rule.
TEST(RtiMsgTrace, ASingleNameAreaGrowsButNeverShrinks) {
  growsButNeverShrinks<DtReserveNameMsg>();
  growsButNeverShrinks<DtNameReservedMsg>();
}
