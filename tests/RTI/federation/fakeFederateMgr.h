/*
 * Lets a test run code that needs a DtFederateMgr without any federation behind it. Most service
 * calls are accepted and dropped, and the state queries answer from constants or from public
 * fields the test sets. The tick calls, the save hand-over and synchronization points registered
 * with a federate set leave counts or copies in further fields for the test to read. The derived
 * fake swaps the null managers and the empty model for pointers the test supplies. The fakes
 * delete none of the objects they are pointed at, so the test must keep those alive while a fake
 * is in use.
 */
#pragma once

#include <RTI/Exception.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "connectMgr.h"
#include "fedHandleSet.h"
#include "fedMgr.h"
#include "fomClassMgr.h"
#include "lrcGeneration.h"

// A federate manager that does nothing but report the state a test gives it.
class FakeFederateMgr : public DtFederateMgr {
 public:
  unsigned long tickCount() const override { return ticks; }
  bool isTicking() const override { return false; }
  DtTestManager* testMgr() const override { return nullptr; }
  // Only the federate ambassador is passed on, and only if manager is already set; setting manager
  // later does not catch up on a call made before.
  void setTopLevelAmbassador(QORApi::RTIambassador*, QORApi::FederateAmbassador* federate) override {
    if (manager) manager->setFederateAmbassador(federate);
  }
  void createFederationExecution(char const*, char const*, std::vector<QORRti::DtString> const&, char const*) override {
  }
  void destroyFederationExecution(char const*) override {}
  void listFederationExecutions() override {}
  QORApi::FederateHandle joinFederationExecution(char const*, char const*, char const*,
                                                 std::vector<QORRti::DtString> const&) override {
    // Joining does not set joined; the test sets that flag itself. The handle is a default-built
    // one, unrelated to the 1 that federateHandle() reports.
    return QORApi::FederateHandle();
  }
  void resignFederationExecution(QORApi::ResignAction) override {}
  // This overload records nothing, so syncLabel and syncSet keep what the last registration with a
  // set left there.
  void registerFederationSynchronizationPoint(char const*, QORApi::VariableLengthData const&) override {}
  // Records the set as the local numbers it holds.
  void registerFederationSynchronizationPoint(char const* label, QORApi::VariableLengthData const&,
                                              DtFederateHandleSet const& federates) override {
    syncLabel = label;
    // Without the clear, a second registration would append to the first; as it is, sets {1, 2}
    // and then {3} leave just 3.
    syncSet.clear();
    for (unsigned long i = 0; i < federates.size(); ++i) syncSet.push_back(federates.getHandle(i));
  }
  void synchronizationPointAchieved(char const*, bool) override {}
  void requestFederationSave(char const*, QORApi::LogicalTime const*) override {}
  void queryFederationSaveStatus() override {}
  void queryFederationRestoreStatus() override {}
  void abortFederationSave() override {}
  void abortFederationRestore() override {}
  void federateSaveBegun() override {}
  void federateSaveComplete() override {}
  void federateSaveNotComplete() override {}
  void requestFederationRestore(char const*) override {}
  void federateRestoreComplete() override {}
  void federateRestoreNotComplete() override {}
  void testSaveProgress() override {}
  QORApi::ResignAction getAutomaticResignDirective() override { return QORApi::NO_ACTION; }
  void setAutomaticResignDirective(QORApi::ResignAction) override {}
  unsigned long getFederateHandleFromName(QORRti::DtString const&) override { return 0; }
  QORRti::DtString getFederateNameFromHandle(unsigned long) override { return QORRti::DtString(); }
  unsigned long getOrderHandle(QORRti::DtString const& name) override {
    if (name == "receive") return 0;
    if (name == "timestamp") return 1;
    throw QORApi::InvalidOrderName(L"");
  }
  // Any code but 0 gives "timestamp", so 7 does too; no code is refused, unlike an unknown name in
  // getOrderHandle().
  std::unique_ptr<char[]> getOrderName(unsigned long code) override { return owned(code ? "timestamp" : "receive"); }
  unsigned long getTransportationHandle(QORRti::DtString const& name) override {
    if (name == "HLAbestEffort") return 0;
    if (name == "HLAreliable") return 1;
    throw QORApi::InvalidTransportationName(L"");
  }
  // Here unknown codes fall the other way: only 1 is reliable, and 7 gives "HLAbestEffort".
  std::unique_ptr<char[]> getTransportationName(unsigned long code) override {
    return owned(code == 1 ? "HLAreliable" : "HLAbestEffort");
  }
  // The caller owns the copy, which is allocated as an array to match the delete[] of
  // unique_ptr<char[]>. The extra byte holds the terminator: "receive" takes 8. The name must not
  // be null.
  static std::unique_ptr<char[]> owned(char const* name) {
    std::unique_ptr<char[]> copy(new char[std::strlen(name) + 1]);
    std::strcpy(copy.get(), name);
    return copy;
  }
  bool isJoined() const override { return joined; }
  unsigned long federateHandle() const override { return 1; }
  unsigned long fedExHandle() const override { return fedEx; }
  bool forcedToResign() const override { return false; }
  bool saveInitiated() const override { return false; }
  bool saveBegun() const override { return false; }
  bool restoreInitiated() const override { return false; }
  bool restoreBegun() const override { return false; }
  DtObjectMgr* objMgr() const override { return nullptr; }
  DtInteractionMgr* interMgr() const override { return nullptr; }
  DtTimeMgr* timeMgr() const override { return nullptr; }
  // A joined federate has its federation's object model; this one is empty.
  DtFomClassMgr* fom() const override { return joined ? &myEmptyModel : nullptr; }
  DtDataDistMgr* ddmMgr() const override { return nullptr; }
  DtConnectionMgr* connectMgr() const override { return manager; }
  DtLogicalTimeFactory* timeFactory() const override { return nullptr; }
  void pretick() override { ++ticks; }
  // As the federate managers do: the connection manager's tick tells whether anything was processed.
  bool tick() override {
    // Counted before the connection manager runs, so a pass counts even if there is no manager or
    // its tick throws.
    ++tickCalls;
    return manager ? manager->tick() : false;
  }
  void posttick() override { ++postticks; }
  // What the time manager hands over of a save.
  void initiateSave() override { ++saveStarts; }
  // The time is not kept; the separate count shows which of the two ways a save was started.
  void initiateTimedSave(QORApi::LogicalTime const&) override { ++timedSaveStarts; }
  void setSaveLabel(QORRti::DtString const& label) override { saveLabel = label.c_str(); }

  std::atomic<bool> joined{false};
  std::atomic<unsigned long> fedEx{0};
  // The receive thread runs the post-tick of models 2 and 3.
  std::atomic<unsigned long> ticks{0};
  std::atomic<unsigned long> postticks{0};
  // The federate manager's ticks themselves, one per pass of an evoke's loop.
  std::atomic<unsigned long> tickCalls{0};
  // Null until the test sets it: tick() then reports false, and connectMgr() hands the null on to
  // its caller.
  DtConnectionMgr* manager = nullptr;
  int saveStarts = 0;
  int timedSaveStarts = 0;
  std::string saveLabel;
  std::string syncLabel;
  std::vector<unsigned long> syncSet;

 private:
  // Mutable because the const fom() hands out a non-const pointer; what a caller changes through
  // it is still there for the next one.
  mutable DtFomClassMgr myEmptyModel;
};

// A fake that hands out the model and the managers a test wires in, with the test's RID.
class WiredFederateMgr : public FakeFederateMgr {
 public:
  // Does not look at joined, unlike the base: a wired model shows even before a join, and without
  // one the result is null even when joined.
  DtFomClassMgr* fom() const override { return model; }
  DtDataDistMgr* ddmMgr() const override { return ddm; }
  DtObjectMgr* objMgr() const override { return objects; }
  DtInteractionMgr* interMgr() const override { return interactions; }
  // Stores just the pointer in the inherited member, so the parameters must outlive their use
  // through this manager.
  void setParams(DtRIDParameters* params) { myParams = params; }
  DtFomClassMgr* model = nullptr;
  DtDataDistMgr* ddm = nullptr;
  DtObjectMgr* objects = nullptr;
  DtInteractionMgr* interactions = nullptr;
};
