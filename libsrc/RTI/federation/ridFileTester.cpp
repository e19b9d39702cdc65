/*
 * Sends a request through the connection manager and handles the answer in a message callback
 * registered for the object's lifetime. The answer's text is split into int, float and string
 * maps, and each is compared with the local parameters while one text collects the differing
 * names. The configured checking level then decides between applying RID text rebuilt from those
 * maps and throwing. An exchange starts with sendRequestForTesting, which clears the received flag
 * and records the id that answers are matched against.
 */
#include "ridFileTester.h"
#include "lrcGeneration.h"

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include <cstdio>

#include "DtToWString.h"
#include "connectMgr.h"
#include "rtiMsgs.h"

using QORRti::DtString;

namespace {

// The destination that every requester accepts.
unsigned long const theAnyRequester = 0xFFFFFFFFul;

// The unnamed last argument is not read. The loop runs on after a mismatch so that the text names
// each differing parameter, and an empty map counts as consistent. Floats are compared exactly,
// without a tolerance.
template <class Value, class Format>
bool testValues(DtString& text, DtRIDParameters const& params, std::map<DtString, Value> const& values, Format const&) {
  bool inconsistent = false;
  for (auto const& entry : values) {
    Value local{};
    if (params.getParameter(entry.first, local) && local == entry.second) continue;
    text += entry.first;
    text += " ";
    inconsistent = true;
  }
  return inconsistent;
}

// Backslashes go before quotes and backslashes so that a value cannot end its own literal early:
// a"b becomes "a\"b".
DtString quoted(DtString const& value) {
  DtString out("\"");
  for (char c : std::string(value.c_str())) {
    if (c == '"' || c == '\\') out += "\\";
    char piece[2] = {c, '\0'};
    out += piece;
  }
  out += "\"";
  return out;
}

// The received values of the parameters this side accepts from the federation, as RID text.
DtString adoptedText(std::map<DtString, int> const& ints, std::map<DtString, float> const& floats,
                     std::map<DtString, DtString> const& strings) {
  DtString text;
  char number[64];
  for (auto const& entry : ints) {
    std::snprintf(number, sizeof number, "%d", entry.second);
    text += "(setqb " + entry.first + " " + number + ")\n";
  }
  for (auto const& entry : floats) {
    // Nine significant digits bring a float back unchanged when the text is read: 0.1f is written
    // as 0.100000001.
    std::snprintf(number, sizeof number, "%.9g", static_cast<double>(entry.second));
    text += "(setqb " + entry.first + " " + number + ")\n";
  }
  for (auto const& entry : strings) text += "(setqb " + entry.first + " " + quoted(entry.second) + ")\n";
  return text;
}

}  // namespace

// Both pointers are kept without ownership, and the connection manager must outlive this object
// because the destructor calls it.
DtRidFileTester::DtRidFileTester(DtConnectionMgr* connectMgr, DtRIDParameters* params)
    : myConnectMgr(connectMgr), myParams(params) {
  myConnectMgr->addMsgCallback(DtTransferRidParamsMsgKind, &responseTrampoline, this, false);
}

DtRidFileTester::~DtRidFileTester() {
  // The arguments repeat those of the registration. Without the removal a later message would
  // reach a destroyed object through the stored pointer.
  myConnectMgr->removeMsgCallback(DtTransferRidParamsMsgKind, &responseTrampoline, this, false);
}

void DtRidFileTester::responseTrampoline(DtRtiMsg const& message, void* self) {
  QORRti::DtVerbose << "DtRidFileTester::ridResponseCb: The RID file was received, will be tested...\n";
  // The downcast relies on the callback being registered for this one message kind.
  static_cast<DtRidFileTester*>(self)->ridResponseCb(static_cast<DtTransferRidParamsMsg const&>(message));
}

void DtRidFileTester::sendRequestForTesting(unsigned long id) {
  myReceived = false;
  QORRti::DtVerbose << "DtRidFileTester::sendRidFileForTesting: Requesting Test...\n";
  auto* request = static_cast<DtRidTestRequestMsg*>(myConnectMgr->create(DtRidTestRequestMsgKind));
  if (!request) return;
  request->setFederateHandle(0);
  request->setDestinationID(id);
  // Recorded before the send, so that an answer finds the id it is compared with.
  myRequestId = id;
  myConnectMgr->sendAndDelete(request, QORRti::DtReliable,
                              QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
}

bool DtRidFileTester::testParameterValues(DtString& text, DtRIDParameters const& params,
                                          std::map<DtString, int> const& values) {
  return testValues(text, params, values, 0);
}
bool DtRidFileTester::testParameterValues(DtString& text, DtRIDParameters const& params,
                                          std::map<DtString, float> const& values) {
  return testValues(text, params, values, 0.0f);
}
bool DtRidFileTester::testParameterValues(DtString& text, DtRIDParameters const& params,
                                          std::map<DtString, DtString> const& values) {
  return testValues(text, params, values, DtString());
}

void DtRidFileTester::ridResponseCb(DtTransferRidParamsMsg const& message) {
  // The destination travels in 32 bits: all ones there is the answer for every requester.
  if (message.destinationID() != myRequestId && message.destinationID() != theAnyRequester) return;
  char const* block = message.readRidTestBlock();
  DtString const received(block ? block : "");
  // Set before the text is evaluated, so receivedResponse is true even when this method then
  // throws.
  myReceived = true;
  // The text comes from another process: it is evaluated in the restricted mode and only the parameters this
  // federate lists for consistency checking come back from it.
  std::map<DtString, int> ints;
  std::map<DtString, float> floats;
  std::map<DtString, DtString> strings;
  if (!myParams->ridMapFromLispString(received, ints, floats, strings))
    throw QORApi::FederateInternalError(L"Unknown RID parameter in RID Response");
  DtString text("The following Rid Parameters are inconsistent with the rest of the federation: \n");
  bool inconsistent = testParameterValues(text, *myParams, ints);
  // The call stands left of the || so that an earlier mismatch does not skip it and leave names
  // out of the text.
  inconsistent = testParameterValues(text, *myParams, floats) || inconsistent;
  inconsistent = testParameterValues(text, *myParams, strings) || inconsistent;
  if (!inconsistent) return;
  text += "\n";
  // With a level other than 1 or 2 a mismatch is neither logged nor acted on.
  int const level = static_cast<int>(myParams->ridConsistencyChecking());
  if (level == 1) {
    QORRti::DtWarn << text << "They will be changed to match\n";
    // Writes back the whole received set, including values that already agree.
    myParams->applySpecifiedRidParameters(adoptedText(ints, floats, strings));
  } else if (level == 2) {
    QORRti::DtFatal << text << "RID consistency checking is configured to be strict\n"
                    << "in your rid file ( " << myParams->getFullPathToRidFile()
                    << " ), so the RTI will now throw an InternalError exception.\n";
    throw QORApi::RTIinternalError(QORRti::DtToWString(text));
  }
}
