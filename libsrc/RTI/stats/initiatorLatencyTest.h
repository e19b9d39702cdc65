#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "latencyTest.h"
#include "metadataFederateHostInformation.h"

class DtAveragedLatencyTestReport;

// The side of the latency tests that runs this federate's trials: sends test interactions toward a target at
// a period, best effort and (through the dorazad) as many again reliable, alternating; collects the stamps of
// each interaction and its reply and averages a trial's completed ones into a report.
class DtInitiatorLatencyTest : public DtLatencyTest {
 public:
  using HostInformation = DtRtiMtdFederateHostInformation::DtFederateHostInformation;

  explicit DtInitiatorLatencyTest(DtTestManager* owner) : DtLatencyTest(owner) {}

  bool tick() override;
  void addSendInteractionTimeStamp(unsigned int testId) override;
  void addNetSendTimeStamp(unsigned int testId, DtRtiMsg& message) override;
  void addNetReceiveTimeStamp(unsigned int testId, DtRtiMsg const& message) override;
  void addReceiveInteractionTimeStamp(unsigned int testId, double time) override;
  void addAsyncQueueMsgTimeStamp(unsigned int testId, DtRtiMsg const& message) override;

  virtual bool canInitiateTest() const { return myPendingTrials.empty(); }
  virtual bool takeCompletedTestReport(unsigned int trialId, DtAveragedLatencyTestReport& report);
  virtual void initiateLatencyTest(unsigned int trialId, unsigned int numInteractions, unsigned int payloadBytes,
                                   double period, unsigned long target);
  virtual bool testIsFinished(unsigned int testId) const;
  virtual void getCurrentTestInfo(unsigned int& testId, unsigned long& target, QORRti::DtTransportType& transport,
                                  unsigned int& payloadSize) const;
  virtual bool trialIsFinished(unsigned int trialId) const;
  virtual bool getCompletedReportByTestID(unsigned int testId, DtLatencyTestReportStruct& out) const;
  virtual void averageReports(std::vector<DtLatencyTestReportStruct> const& bestEffort,
                              std::vector<DtLatencyTestReportStruct> const& reliable, unsigned long recipient,
                              unsigned long initiator, QORRti::DtString const& recipientType,
                              QORRti::DtString const& initiatorType, unsigned int recipientModel,
                              unsigned int initiatorModel, unsigned int droppedBestEffort, unsigned int droppedReliable,
                              DtAveragedLatencyTestReport& report) const;
  // Forgets the stamps of test ids whose replies are still awaited (a trial given up); their late replies only
  // earn a warning.
  virtual void abandonStampsInProgress() { myStamps.clear(); }
  virtual unsigned int currTestId() const;
  virtual void consumeTestId();

 private:
  double myNextSendTime = 0.0;
  std::uint16_t myTestIdCounter = 0;
  std::map<unsigned int, StampSet> myCompleted;
  std::map<unsigned int, unsigned long> myTargets;
  unsigned int myNumInteractions = 5;
  double myPeriod = 0.1;
  unsigned int myPayloadSize = 0;
  std::set<unsigned int> mySent;
  std::map<unsigned int, std::multimap<unsigned long, std::pair<unsigned int, QORRti::DtTransportType>>>
      myPendingTrials;
  std::map<unsigned int, HostInformation> myHostInfo;
  std::map<unsigned int, std::set<unsigned int>> myTestsOfTrial;
  unsigned int myCurrentTestId = 0;
};
