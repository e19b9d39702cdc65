#pragma once

#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzString.h>

#include <map>

#include "metadata.h"

class DtRtiMsg;
class DtTestManager;

// One side of the latency tests of a federate: the time stamps of test interactions, by test id. The test
// manager holds the lock of the side while it calls in; a test object locks nothing itself.
class DtLatencyTest {
 public:
  using StampSet = std::multimap<DtMetadataTypes_e, double>;

  // The result of one completed test id; stamps 9 and 14 are -1 when the processing model takes none.
  struct DtLatencyTestReportStruct {
    unsigned int testId = 0;
    unsigned int recipientProcessingModel = 0, initiatorProcessingModel = 0;
    float recipientAverageTickPeriod = 0.0f;
    unsigned int payloadSize = 0;
    bool reliable = false;
    double sendInteraction = 0, networkSend = 0, networkReceive = 0, asyncQueue = 0, receiveInteraction = 0,
           replySend = 0, replyNetworkSend = 0, replyNetworkReceive = 0, replyAsyncQueue = 0, replyReceive = 0;
    QORRti::DtString recipientFederateType;
  };

  explicit DtLatencyTest(DtTestManager* owner) : myOwner(owner) {}
  DtLatencyTest(DtLatencyTest const&) = delete;
  DtLatencyTest& operator=(DtLatencyTest const&) = delete;
  virtual ~DtLatencyTest() = default;

  virtual bool tick() { return false; }
  virtual void postJoinInit() {}
  virtual void resign() {}
  virtual void addSendInteractionTimeStamp(unsigned int testId) = 0;
  virtual void addNetSendTimeStamp(unsigned int testId, DtRtiMsg& message) = 0;
  virtual void addNetReceiveTimeStamp(unsigned int testId, DtRtiMsg const& message) = 0;
  virtual void addReceiveInteractionTimeStamp(unsigned int testId, double time) = 0;
  virtual void addAsyncQueueMsgTimeStamp(unsigned int testId, DtRtiMsg const& message) = 0;
  virtual void addTransportTypeForTestID(unsigned int testId, QORRti::DtTransportType transport);
  // Best effort, with a warning, for an id without a record.
  virtual QORRti::DtTransportType transportTypeForTestID(unsigned int testId) const;
  virtual bool hasTransportTypeForTestID(unsigned int testId) const;
  virtual void removeKnowledgeOfTestId(unsigned int testId);

  // Seconds on the owning test manager's clock.
  double time() const;
  bool hasStampsInProgress(unsigned int testId) const { return myStamps.count(testId) != 0; }

 protected:
  static bool stamp(StampSet const& set, DtMetadataTypes_e type, double& out);
  DtTestManager* myOwner;
  std::map<unsigned int, StampSet> myStamps;
  std::map<unsigned int, QORRti::DtTransportType> myTransports;
};
