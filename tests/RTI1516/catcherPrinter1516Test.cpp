// The exception catcher "FedAmbCatch" and the printer "RtiPrinter" of the 1516-2000 chain: every one of the 56
// callbacks passes both unchanged; the catcher turns whatever the federate throws into one warning line, the
// printer writes one trace line per callback.
#include <QOR/qzutil/qzHashKey.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "callbackRecorder1516.h"
#include "callbackSamples1516.h"
#include "captureNotify.h"
#include "fedAmbCatch1516.h"
#include "fedAmbPrinter1516.h"

namespace {

// Throws what the test asks from every callback, after recording it.
class Thrower : public CallbackRecorder1516 {
 public:
  std::function<void()> toss;
#define DT_THROWING(name, params, args) \
  void name params override {           \
    CallbackRecorder1516::name args;    \
    if (toss) toss();                   \
  }
  DT_FEDAMB_CALLBACKS_1516(DT_THROWING)
#undef DT_THROWING
};

std::string narrow(std::wstring const& s) { return QORRti::DtToString(s); }
template <typename H>
std::string text(H const& h) {
  return QORRti::DtToString(h.toString());
}

}  // namespace

TEST(FedAmbCatch1516, PassesEveryCallbackOnAndAbsorbsWhatItThrows) {
  struct Case {
    char const* what;
    std::function<void()> toss;
    std::string expected;  // with %s for the callback's name
  };
  std::string const declared = narrow(rti1516::FederateInternalError(L"boom").what());
  std::string const undeclared = narrow(rti1516::ObjectInstanceNotKnown(L"gone").what());
  std::vector<Case> const cases = {
      {"nothing", nullptr, ""},
      {"declared", [] { throw rti1516::FederateInternalError(L"boom"); },
       "Caught exception what(" + declared + ") in %s\n"},
      {"other standard", [] { throw rti1516::ObjectInstanceNotKnown(L"gone"); },
       "Caught exception what(" + undeclared + ") in %s\n"},
      {"integer", [] { throw 42; }, "Caught unknown exception in %s\n"},
      {"library", [] { throw std::runtime_error("not shown"); }, "Caught unknown exception in %s\n"},
  };
  EXPECT_NE(std::string::npos, declared.find("boom"));
  CallbackSamples1516 samples;
  for (auto const& c : cases) {
    Thrower federate;
    federate.toss = c.toss;
    DtFedAmbCatch catcher(nullptr);
    catcher.setFedAmb(&federate);
    for (auto const& entry : samples.all()) {
      SCOPED_TRACE(std::string(c.what) + " " + entry.name + " " + std::to_string(entry.kind));
      CallbackRecorder1516 expected;
      entry.raise(&expected);
      federate.lines.clear();
      CaptureNotify warn(QORRti::DtWarn, 1);
      EXPECT_NO_THROW(entry.raise(&catcher));
      EXPECT_EQ(expected.lines, federate.lines);
      // The reflection with time and retraction handle but no region set names itself with a trailing blank.
      std::string const name = entry.kind == 27 ? "reflectAttributeValues " : entry.name;
      std::string line = c.expected;
      if (auto at = line.find("%s"); at != std::string::npos) line.replace(at, 2, name);
      EXPECT_EQ(line, warn.text());
    }
  }
}

TEST(FedAmbCatch1516, WithoutNextAmbassadorNothingIsCalledOrWritten) {
  CallbackSamples1516 samples;
  CaptureNotify warn(QORRti::DtWarn, 1);
  DtFedAmbCatch catcher(reinterpret_cast<DtFederateMgr*>(&samples));  // never read
  for (auto const& entry : samples.all()) entry.raise(&catcher);
  EXPECT_EQ("", warn.text());
}

TEST(FedAmbCatch1516, NullFederateManagerIsReported) {
  CaptureNotify warn(QORRti::DtWarn, 1);
  DtFedAmbCatch catcher(nullptr);
  DtFedAmbPrinter printer(nullptr);
  EXPECT_EQ(
      "FedAmb Printer instantiated with NULL federate manager\n"
      "FedAmb Printer instantiated with NULL federate manager\n",
      warn.text());
  EXPECT_EQ(nullptr, printer.fom());
}

namespace {

class Printer1516Test : public ::testing::Test {
 protected:
  Printer1516Test() { printer.setFedAmb(&federate); }
  DtFedAmbPrinter printer{nullptr};
  Thrower federate;
  CallbackSamples1516 samples;
};

}  // namespace

// The trace line of every callback, in slot order, with the sample arguments.
TEST_F(Printer1516Test, EveryCallbackWritesItsLineAndPassesOnUnchanged) {
  auto const& s = samples;
  std::string const o = text(s.theObject);
  std::string const i = text(s.theInteraction);
  std::string const m = text(static_cast<rti1516::MessageRetractionHandle>(s.theHandle));
  std::string const so = std::to_string(int(s.sentOrder));
  std::string const ro = std::to_string(int(s.receivedOrder));
  std::string const tt = std::to_string(int(s.theType));
  std::string const rest = " " + so + " " + tt;
  std::string const timed = rest + " 1234 " + ro;
  std::vector<std::string> const lines = {
      "synchronizationPointRegistrationSucceeded label-1\n",
      "synchronizationPointRegistrationFailed label-1 " + std::to_string(int(s.reason)) + "\n",
      "announceSynchronizationPoint label-1\n",
      "federationSynchronized label-1\n",
      "initiateFederateSave label-1\n",
      "initiateFederateSave label-1 1234\n",
      "federationSaved\n",
      "federationNotSaved " + std::to_string(int(s.theSaveFailureReason)) + "\n",
      "federationSaveStatusResponse\n",
      "requestFederationRestoreSucceeded label-1\n",
      "requestFederationRestoreFailed label-1\n",
      "federationRestoreBegun\n",
      "initiateFederateRestore label-1\n",
      "federationRestored\n",
      "federationNotRestored " + std::to_string(int(s.theRestoreFailureReason)) + "\n",
      "federationRestoreStatusResponse\n",
      "startRegistrationForObjectClass: " + text(s.theClass) + "\n",
      "stopRegistrationForObjectClass " + text(s.theClass) + "\n",
      "turnInteractionsOn " + text(static_cast<rti1516::InteractionClassHandle>(s.theHandle)) + "\n",
      "turnInteractionsOff " + text(static_cast<rti1516::InteractionClassHandle>(s.theHandle)) + "\n",
      "objectInstanceNameReservationSucceeded obj-7\n",
      "objectInstanceNameReservationFailed obj-7\n",
      "discoverObjectInstance " + o + " " + text(s.theObjectClass) + " obj-7\n",
      "reflectAttributeValues(iauot) " + o + rest + "\n",
      "reflectAttributeValues(iauotr) " + o + rest + "\n",
      "reflectAttributeValues(iauotlo) " + o + timed + "\n",
      "reflectAttributeValues(iauotlor) " + o + timed + "\n",
      "reflectAttributeValues(iauotlom) " + o + timed + " " + m + "\n",
      "reflectAttributeValues(iauotlomr) " + o + timed + " " + m + "\n",
      "receiveInteraction(ipuot) " + i + rest + "\n",
      "receiveInteraction(ipuotr) " + i + rest + "\n",
      "receiveInteraction(ipuotlo) " + i + timed + "\n",
      "receiveInteraction(ipuotlor) " + i + timed + "\n",
      "receiveInteraction(ipuotlom) " + i + timed + " " + m + "\n",
      "receiveInteraction(ipuotlomr) " + i + timed + " " + m + "\n",
      "removeObjectInstance(iuo) " + o + " " + so + "\n",
      "removeObjectInstance(iuolo) " + o + " " + so + " 1234 " + ro + "\n",
      "removeObjectInstance(iuolom) " + o + " " + so + " 1234 " + ro + " " + m + "\n",
      "attributesInScope " + o + "\n",
      "attributesOutOfScope " + o + "\n",
      "provideAttributeValueUpdate " + o + "\n",
      "turnUpdatesOnForObjectInstance " + o + "\n",
      "turnUpdatesOffForObjectInstance " + o + "\n",
      "requestAttributeOwnershipAssumption " + o + "\ntag:: tg1\n",
      "requestDivestitureConfirmation " + o + "\n",
      "attributeOwnershipAcquisitionNotification " + o + "\ntag:: tg1\n",
      "attributeOwnershipUnavailable " + o + "\n",
      "requestAttributeOwnershipRelease " + o + "\ntag:: tg1\n",
      "confirmAttributeOwnershipAcquisitionCancellation " + o + "\n",
      "informAttributeOwnership " + o + " " + text(s.theAttribute) + "\n",
      "attributeIsNotOwned " + o + " " + text(s.theAttribute) + "\n",
      "attributeIsOwnedByRTI " + o + " " + text(s.theAttribute) + "\n",
      "timeRegulationEnabled 88\n",
      "timeConstrainedEnabled 88\n",
      "timeAdvanceGrant 1234\n",
      "requestRetraction " + m + "\n",
  };
  auto const entries = samples.all();
  ASSERT_EQ(entries.size(), lines.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    SCOPED_TRACE(entries[k].name + " " + std::to_string(k));
    CallbackRecorder1516 expected;
    entries[k].raise(&expected);
    {
      CaptureNotify quiet(QORRti::DtVerbose, 2);
      entries[k].raise(&printer);
      EXPECT_EQ("", quiet.text()) << "verbose lines need level 3";
    }
    federate.lines.clear();
    CaptureNotify loud(QORRti::DtVerbose, 3);
    entries[k].raise(&printer);
    EXPECT_EQ(expected.lines, federate.lines);
    std::string const out = loud.text();
    std::string const line = "FedAmb=>" + lines[k];
    EXPECT_EQ(line, out.substr(0, line.size()));
  }
}

// The value maps and attribute sets are dumped after the line at level 3 and above; the maps, region sets and
// federate handles are never part of the line.
TEST_F(Printer1516Test, DumpsFollowTheLinesOfValuesAndSets) {
  auto const& s = samples;
  CaptureNotify verbose(QORRti::DtVerbose, 4);
  printer.reflectAttributeValues(s.theObject, s.theAttributeValues, s.theUserSuppliedTag, s.sentOrder, s.theType,
                                 s.theSentRegionHandleSet);
  std::string const reflect = verbose.text();
  std::string const line = "FedAmb=>reflectAttributeValues(iauotr) " + text(s.theObject) + " " +
                           std::to_string(int(s.sentOrder)) + " " + std::to_string(int(s.theType)) + "\n";
  ASSERT_EQ(0u, reflect.find(line));
  EXPECT_GT(reflect.size(), line.size()) << "the value map follows";
}

TEST_F(Printer1516Test, ExceptionsOfTheFederatePassThePrinter) {
  federate.toss = [] { throw rti1516::ObjectInstanceNotKnown(L"x"); };
  auto const& s = samples;
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  EXPECT_THROW(printer.reflectAttributeValues(s.theObject, s.theAttributeValues, s.theUserSuppliedTag, s.sentOrder,
                                              s.theType, s.theTime, s.receivedOrder, s.theHandle),
               rti1516::ObjectInstanceNotKnown);
  EXPECT_EQ(1u, federate.lines.size());
}

TEST_F(Printer1516Test, WithoutNextAmbassadorNothingIsPrinted) {
  printer.setFedAmb(nullptr);
  CaptureNotify verbose(QORRti::DtVerbose, 4);
  for (auto const& entry : samples.all()) entry.raise(&printer);
  EXPECT_EQ("", verbose.text());
}

// A set dump that cannot be made (an attribute handle that is no attribute's) leaves the dump unfinished, with no
// word of the printer's own, and the callback still reaches the federate with its line written.
TEST_F(Printer1516Test, ADumpThatFailsAddsNothingAndTheCallbackGoesOn) {
  auto const& s = samples;
  rti1516::AttributeHandleSet invalid;
  invalid.insert(rti1516::AttributeHandle());
  std::string warned, printed;
  {
    CaptureNotify warnings(QORRti::DtWarn, 3);
    CaptureNotify verbose(QORRti::DtVerbose);
    printer.attributesInScope(s.theObject, invalid);
    warned = warnings.text();
    printed = verbose.text();
  }
  EXPECT_EQ(1u, federate.lines.size());
  EXPECT_EQ("", warned);
  std::string const line = "FedAmb=>attributesInScope " + text(s.theObject) + "\n";
  EXPECT_EQ(line, printed.substr(0, line.size()));
}
