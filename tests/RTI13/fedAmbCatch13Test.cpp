// The exception catcher of the HLA 1.3 callback chain: every one of the 42 callbacks is delivered to the next
// ambassador, and whatever the federate throws from it ends in exactly one warning line and a normal return.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "callbackTable13.h"
#include "captureNotify.h"
#include "fedAmbCatch13.h"

namespace {

using hla13test::callbackRows;
using hla13test::Recorder;
using hla13test::Samples;

// The name the warning gives: the callback's own, except the announcement's, which ends in a blank.
std::string shownName(std::string const& name) {
  return name == "announceSynchronizationPoint" ? name + " " : name;
}

struct Throw {
  char const* what;
  std::function<void()> thrower;
  // The line for a callback name.
  std::function<std::string(std::string const&)> line;
};

TEST(FedAmbCatch13, EveryCallbackIsDeliveredAndEveryExceptionReportedOnce) {
  std::vector<Throw> const throws = {
      {"nothing", nullptr, [](std::string const&) { return std::string(); }},
      {"FederateInternalError", [] { throw RTI::FederateInternalError(7, "boom"); },
       [](std::string const& name) {
         return "Caught FederateInternalError exception with reason boom and sn 7 in " + shownName(name) + "\n";
       }},
      {"declared exception", [] { throw RTI::ObjectNotKnown("who?"); },
       [](std::string const& name) {
         return "Caught ObjectNotKnown exception with reason who? and sn 0 in " + shownName(name) + "\n";
       }},
      {"foreign exception", [] { throw std::runtime_error("not an RTI exception"); },
       [](std::string const& name) { return "Caught unknown exception in " + shownName(name) + "\n"; }},
      {"not even an exception", [] { throw 42; },
       [](std::string const& name) { return "Caught unknown exception in " + shownName(name) + "\n"; }},
  };
  for (Throw const& t : throws) {
    for (auto const& row : callbackRows()) {
      Samples samples;
      Recorder direct;
      row.call(direct, samples);
      Recorder federate;
      federate.thrower = t.thrower;
      // The catcher only checks that it was given a federate manager; any address will do.
      QORHla13::DtFedAmbCatch catcher(reinterpret_cast<DtFederateMgr*>(&federate));
      catcher.setFedAmb(&federate);
      CaptureNotify warnings(QORRti::DtWarn, 1);
      EXPECT_NO_THROW(row.call(catcher, samples)) << row.name << " / " << t.what;
      EXPECT_EQ(federate.calls, direct.calls) << row.name << " / " << t.what;
      EXPECT_EQ(warnings.text(), t.line(row.name)) << row.name << " / " << t.what;
    }
  }
}

TEST(FedAmbCatch13, WithoutANextAmbassadorTheCallbackIsDropped) {
  for (auto const& row : callbackRows()) {
    Samples samples;
    CaptureNotify warnings(QORRti::DtWarn, 1);
    QORHla13::DtFedAmbCatch catcher(nullptr);
    warnings.clear();
    EXPECT_NO_THROW(row.call(catcher, samples)) << row.name;
    EXPECT_EQ(warnings.text(), "") << row.name;
  }
  CaptureNotify warnings(QORRti::DtWarn, 1);
  QORHla13::DtFedAmbCatch catcher(nullptr);
  EXPECT_EQ(warnings.text(), "FedAmb Catch instantiated with NULL federate manager\n");
}

}  // namespace
