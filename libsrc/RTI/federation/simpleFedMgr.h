#pragma once

#include <map>
#include <set>
#include <vector>

#include "fedMgr.h"
#include "lrcGeneration.h"

// The federate manager without a federation executive: every process keeps its own view of the federation.
// Creating only records and pre-reads the FOM modules, destroying does nothing, joining merges the FOM
// locally and forms the federate handle from the connection's number. Services that need a coordinator are
// refused.
class DtSimpleFederateMgr : public DtFederateMgr {
 public:
  static DtFederateMgr* create(DtRIDParameters* params, DtAmbassadorFace* implementor, DtConnectionMgr* connectMgr,
                               std::shared_ptr<DtStewardLrcClient> client);

  DtSimpleFederateMgr(DtRIDParameters* params, DtAmbassadorFace* implementor, DtConnectionMgr* connectMgr,
                      std::shared_ptr<DtStewardLrcClient> client);
  ~DtSimpleFederateMgr() override;

  void createFederationExecution(char const* name, char const* timeName, std::vector<QORRti::DtString> const& modules,
                                 char const* mimModule) override;
  void destroyFederationExecution(char const* name) override;
  void listFederationExecutions() override;
  QORApi::FederateHandle joinFederationExecution(char const* federateName, char const* federateType,
                                                 char const* federationName,
                                                 std::vector<QORRti::DtString> const& modules) override;
  void resignFederationExecution(QORApi::ResignAction action) override;
  bool ownResignForcesResignation() const override { return false; }
  void registerFederationSynchronizationPoint(char const* label, QORApi::VariableLengthData const& tag) override;
  void registerFederationSynchronizationPoint(char const* label, QORApi::VariableLengthData const& tag,
                                              DtFederateHandleSet const& federates) override;
  void synchronizationPointAchieved(char const* label, bool success) override;
  void requestFederationSave(char const* label, QORApi::LogicalTime const* time) override;
  void queryFederationSaveStatus() override;
  void queryFederationRestoreStatus() override;
  void abortFederationSave() override;
  void abortFederationRestore() override;
  void federateSaveBegun() override;
  void federateSaveComplete() override;
  void federateSaveNotComplete() override;
  void requestFederationRestore(char const* label) override;
  void federateRestoreComplete() override;
  void federateRestoreNotComplete() override;
  void testSaveProgress() override {}

  // Builds the federate's FOM from the modules the create and the join parsed, in list order; no file is read
  // here. A module not parsed (or changed since, with RTI_crcCheckFedFile) gives ErrorReadingFDD, or
  // InconsistentFDD after a merge that found a module present; the federate then has no FOM.
  virtual void mergeFomModules(std::vector<QORRti::DtString> const& names);
  // Appends each addition not yet in the list, in order.
  static void addNonDuplicateFoms(std::vector<QORRti::DtString>& list, std::vector<QORRti::DtString> const& additions);

  // Highest local federate number; numbers are tried from the connection's own one upwards.
  static constexpr unsigned long theMaxLocalNumber = 9999;

 private:
  // Puts the join's modules in the order of their declared dependencies (the FOM module sorter's).
  void sortByDependencies(std::vector<QORRti::DtString>& names) const;
  // Claims the local number for the federation among the federates of this host (and network namespace);
  // false when another live federate holds it.
  bool claimLocalNumber(QORRti::DtString const& federationName, unsigned long number);
  void releaseLocalNumber();
  // Whether this federate created or joined the federation and has not destroyed it since.
  bool knowsFederation(QORRti::DtString const& federation) const;
  // Refuses the object model the modules make as the dorazad would at creation.
  void checkObjectModel(std::vector<QORRti::DtString> const& modules, QORRti::DtString const& mim);

  std::map<QORRti::DtString, std::vector<QORRti::DtString>> createModules;
  // Per federation, the modules this federate's joins added to it, as the joins named them.
  std::map<QORRti::DtString, std::vector<QORRti::DtString>> myJoinModules;
  std::set<QORRti::DtString> myKnownFederations;
  int myClaimSocket = -1;
};
