/*
 * Lets a test drive code that expects a DtMomMgr and then read back what it was handed. The
 * overrides append to public vectors: observe and processException store a full record plus a
 * short entry in notes, so notes alone shows how reports, exceptions and state calls were
 * interleaved. The update overrides stop at the note, while verboseLevel, resetTimeTrack and the
 * two time switches go on to the base class, whose own state still matters for them. Call clear
 * between phases of a test.
 */
#pragma once

// A MOM manager that records what the service observer and the callback wrapper hand it: each report with its
// name, group, argument texts and exception, each exception processed, the state notes in their order, and how
// often the reporting switch was asked.

#include <QOR/qzutil/qzString.h>
#include <RTI/Exception.h>

#include <string>
#include <vector>

#include "momManager.h"

namespace momtest {

struct Observed {
  std::string name;
  // Starts at -1, so a record whose group was not filled in does not look like group 0.
  DtServiceGroup group = -1;
  std::vector<std::wstring> supplied, returned;
  bool failed = false;
  std::wstring exception;
};

struct Processed {
  std::string name;
  std::wstring exception;
  // The address of the exception as it was passed, kept to compare identity. Nothing here keeps
  // that object alive, so use the exception text once the call is over.
  rti1516e::Exception const* object = nullptr;
};

inline std::vector<std::wstring> textsOf(std::vector<DtMomArgument> const& arguments) {
  return std::vector<std::wstring>(arguments.begin(), arguments.end());
}

class RecordingMomMgr : public DtMomMgr {
 public:
  explicit RecordingMomMgr(DtManagerHost* federates = nullptr) : DtMomMgr(federates) {}

  bool needObserve() override {
    ++asked;
    return reporting;
  }
  void observe(char const* name, std::vector<DtMomArgument> const& supplied, DtServiceGroup group,
               std::vector<DtMomArgument> const& returned, rti1516e::Exception* exception) override {
    Observed o;
    o.name = name;
    o.group = group;
    o.supplied = textsOf(supplied);
    o.returned = textsOf(returned);
    o.failed = exception != nullptr;
    // A null exception means the service succeeded; the text then stays empty and failed stays
    // false.
    if (exception) o.exception = exception->what();
    observed.push_back(o);
    notes.push_back("observe");
  }
  void processException(QORRti::DtString const& name, rti1516e::Exception const& exception) override {
    processed.push_back({static_cast<char const*>(name), exception.what(), &exception});
    notes.push_back("processException");
  }
  // The method is const, which is why levelAsked is mutable.
  int verboseLevel() const override {
    ++levelAsked;
    return DtMomMgr::verboseLevel();
  }

  void updateTimeConstrained() override { notes.push_back("updateTimeConstrained"); }
  void updateTimeRegulating() override { notes.push_back("updateTimeRegulating"); }
  void updateAsynchronousDelivery() override { notes.push_back("updateAsynchronousDelivery"); }
  void updateFederateState() override { notes.push_back("updateFederateState"); }
  void updateTimeState() override { notes.push_back("updateTimeState"); }
  void updateLastSave() override { notes.push_back("updateLastSave"); }
  void resetTimeTrack(bool clearTotals) override {
    notes.push_back(clearTotals ? "resetTimeTrack(true)" : "resetTimeTrack(false)");
    DtMomMgr::resetTimeTrack(clearTotals);
  }
  void switchToGrantedTime() override {
    notes.push_back("switchToGrantedTime");
    DtMomMgr::switchToGrantedTime();
  }
  void switchToAdvancingTime() override {
    notes.push_back("switchToAdvancingTime");
    DtMomMgr::switchToAdvancingTime();
  }

  // The notes other than the reports and exceptions, in their order.
  std::vector<std::string> stateNotes() const {
    std::vector<std::string> out;
    for (auto const& n : notes)
      if (n != "observe" && n != "processException") out.push_back(n);
    return out;
  }
  // Empties the records and counters but leaves reporting as the test set it.
  void clear() {
    observed.clear();
    processed.clear();
    notes.clear();
    asked = 0;
    levelAsked = 0;
  }

  bool reporting = true;
  int asked = 0;
  mutable int levelAsked = 0;
  std::vector<Observed> observed;
  std::vector<Processed> processed;
  std::vector<std::string> notes;
};

}  // namespace momtest
