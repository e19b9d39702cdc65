/*
 * Checks the wrapper that writes a line of text for a callback and then hands the callback on to
 * the next ambassador. The tests capture the verbose stream while raising the shared samples on
 * the printer, then compare the text, the recorder behind the printer, or both. Notify level and
 * stream threshold are global settings that decide how much is written, so tests set them for a
 * limited scope.
 */
#include <QOR/qzutil/qzHashKey.h>
#include <gtest/gtest.h>

#include <cstddef>

#include "callbackRecorder.h"
#include "callbackSamples.h"
#include "captureNotify.h"
#include "fakeFederateMgr.h"
#include "fedAmbPrinter1516e.h"

namespace {

class PrinterTest : public ::testing::Test {
 protected:
  // The printer needs a next ambassador before it prints, so the fixture connects the recorder
  // first.
  PrinterTest() { printer.setFedAmb(&federate); }
  FakeFederateMgr federateMgr;
  DtFedAmbPrinter printer{&federateMgr};
  CallbackRecorder federate;
  CallbackSamples samples;
};

}  // namespace

TEST_F(PrinterTest, EveryCallbackIsPrintedOnceAndPassedOnUnchanged) {
  for (auto const& entry : samples.all()) {
    SCOPED_TRACE(entry.name);
    CallbackRecorder expected;
    entry.raise(&expected);
    federate.lines.clear();
    CaptureNotify verbose(QORRti::DtVerbose, 3);
    entry.raise(&printer);
    EXPECT_EQ(expected.lines, federate.lines);
    std::string line = verbose.text();
    // Position 0 makes this a prefix check: the line must open with the callback's name, while
    // arguments and dumps may follow it.
    EXPECT_EQ(0u, line.find("FedAmb=>" + entry.name)) << line;
  }
}

TEST_F(PrinterTest, LinesCarryTheArgumentsAsText) {
  using namespace rti1516e;
  struct Case {
    std::function<void()> raise;
    std::string line;
  };
  std::string const object = QORRti::DtToString(samples.theObject.toString());
  // The sample handle converts to two handle kinds, so the cast picks the retraction handle that
  // reflectAttributeValues takes.
  std::string const retraction = QORRti::DtToString(static_cast<MessageRetractionHandle>(samples.theHandle).toString());
  std::vector<Case> cases = {
      {[&] { printer.timeAdvanceGrant(samples.theTime); }, "FedAmb=>timeAdvanceGrant 1234\n"},
      {[&] {
         printer.reflectAttributeValues(samples.theObject, samples.theAttributeValues, samples.theUserSuppliedTag,
                                        TIMESTAMP, RELIABLE, samples.theTime, RECEIVE, samples.theHandle,
                                        samples.theReflectInfo);
       },
       "FedAmb=>reflectAttributeValues(iauotloms) " + object + " " + std::to_string(int(TIMESTAMP)) + " " +
           std::to_string(int(RELIABLE)) + " 1234 " + std::to_string(int(RECEIVE)) + " " + retraction + " \n"},
      {[&] { printer.turnUpdatesOnForObjectInstance(samples.theObject, samples.theAttributes, L"a long rate"); },
       "FedAmb=>turnUpdatesOnForObjectInstance " + object + " a long rate\n"},
      {[&] {
         // The tag is five bytes long with a zero in the middle. Its printed form ends at that
         // zero, so "ab" is expected and "cd" is not.
         printer.requestAttributeOwnershipRelease(samples.theObject, samples.theAttributes,
                                                  VariableLengthData("ab\0cd", 5));
       },
       "FedAmb=>requestAttributeOwnershipRelease " + object + "\ntag:: ab\n"},
      {[&] {
         // A tag without data still gets its heading, with nothing behind it.
         printer.attributeOwnershipAcquisitionNotification(samples.theObject, samples.theAttributes,
                                                           VariableLengthData());
       },
       "FedAmb=>attributeOwnershipAcquisitionNotification " + object + "\ntag:: \n"},
      {[&] { printer.federationNotSaved(FEDERATE_RESIGNED_DURING_SAVE); },
       "FedAmb=>federationNotSaved " + std::to_string(int(FEDERATE_RESIGNED_DURING_SAVE)) + "\n"},
      {[&] { printer.reportFederationExecutions(samples.theFederationExecutionInformationList); },
       "FedAmb=>reportFederationExecutions \n"},
  };
  for (auto const& c : cases) {
    CaptureNotify verbose(QORRti::DtVerbose, 3);
    c.raise();
    // At level 3 the dumps of the sets and values follow the line.
    EXPECT_EQ(c.line, verbose.text().substr(0, c.line.size()));
  }
}

TEST_F(PrinterTest, WithoutNextAmbassadorNothingIsPrinted) {
  // Undoes the fixture's connection. The printer then stays silent instead of printing a callback
  // that goes nowhere.
  printer.setFedAmb(nullptr);
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  for (auto const& entry : samples.all()) entry.raise(&printer);
  EXPECT_EQ("", verbose.text());
}

// Below verbose the line still goes to the verbose stream, which drops it at its usual threshold; the dumps wait
// for the level. A stream whose threshold was lowered to the level shows what the printer hands it.
TEST_F(PrinterTest, BelowVerboseTheLineReachesTheStreamAndTheDumpsAreSkipped) {
  // Puts the threshold back in the destructor, so it is restored even when the ASSERT below leaves
  // the test early.
  struct Threshold {
    explicit Threshold(int level) { QORRti::DtVerbose.setThreshold(level); }
    ~Threshold() { QORRti::DtVerbose.setThreshold(3); }
  };
  // Declared first and so destroyed last, after the capture and the threshold have been undone.
  NotifyStateGuard guard;
  QORRti::DtStoreNotifyLevel(2);
  Threshold threshold(2);
  CaptureNotify verbose(QORRti::DtVerbose);
  std::string const object = QORRti::DtToString(samples.theObject.toString());
  printer.attributesInScope(samples.theObject, samples.theAttributes);
  printer.receiveInteraction(samples.theInteraction, samples.theParameterValues, samples.theUserSuppliedTag,
                             rti1516e::RECEIVE, rti1516e::BEST_EFFORT, samples.theReceiveInfo);
  std::string const interaction = QORRti::DtToString(samples.theInteraction.toString());
  // The two lines must follow each other directly. A dump of the attribute or parameter values
  // would land between or behind them and break the equality.
  EXPECT_EQ("FedAmb=>attributesInScope " + object + "\nFedAmb=>receiveInteraction(ipuots) " + interaction + " " +
                std::to_string(int(rti1516e::RECEIVE)) + " " + std::to_string(int(rti1516e::BEST_EFFORT)) + " \n",
            verbose.text());
  ASSERT_EQ(2u, federate.lines.size());
}

// The printer reaches the object model and the object manager of the federate manager it serves, as they are at
// the moment of asking; without a manager it has neither, and says so once when it is made.
TEST(PrinterOwner, HandsOutItsFederateManagersModelAndObjectManager) {
  WiredFederateMgr manager;
  DtFedAmbPrinter printer(&manager);
  // Made while the manager still has neither object. The same printer must return the pointers set
  // later, so it cannot keep what it saw at construction.
  EXPECT_EQ(nullptr, printer.fom());
  EXPECT_EQ(nullptr, printer.objMgr());
  // Stand-ins: the printer only passes the managers on, it never reaches into them.
  alignas(std::max_align_t) unsigned char model[1], objects[1];
  manager.model = reinterpret_cast<DtFomClassMgr*>(model);
  manager.objects = reinterpret_cast<DtObjectMgr*>(objects);
  EXPECT_EQ(manager.model, printer.fom());
  EXPECT_EQ(manager.objects, printer.objMgr());

  // The capture must start before the orphan is built, because the warning comes from its
  // constructor.
  CaptureNotify warnings(QORRti::DtWarn, 3);
  DtFedAmbPrinter orphan(nullptr);
  EXPECT_EQ("FedAmb Printer instantiated with NULL federate manager\n", warnings.text());
  EXPECT_EQ(nullptr, orphan.fom());
  EXPECT_EQ(nullptr, orphan.objMgr());
}
