/*
 * Keeps time stamps and the transport type by test id for both sides of a latency test, and
 * forgets the two together.
 */
#include "latencyTest.h"

#include <QOR/qzutil/qzPrint.h>

#include "testManager.h"

double DtLatencyTest::time() const { return myOwner ? myOwner->time() : 0.0; }

void DtLatencyTest::addTransportTypeForTestID(unsigned int testId, QORRti::DtTransportType transport) {
  auto found = myTransports.find(testId);
  if (found != myTransports.end() && found->second != transport)
    QORRti::DtInfo << "DtLatencyTest:: Replacing transport type for testID " << testId << ".  \n";
  myTransports[testId] = transport;
}

// The assumed best effort is not stored, so hasTransportTypeForTestID still says false and a
// second lookup warns again.
QORRti::DtTransportType DtLatencyTest::transportTypeForTestID(unsigned int testId) const {
  auto found = myTransports.find(testId);
  if (found != myTransports.end()) return found->second;
  QORRti::DtWarn << "Could not find transport type for testID " << testId << ".  Assuming Best-Effort\n";
  return QORRti::DtBestEffort;
}

bool DtLatencyTest::hasTransportTypeForTestID(unsigned int testId) const { return myTransports.count(testId) != 0; }

void DtLatencyTest::removeKnowledgeOfTestId(unsigned int testId) {
  myStamps.erase(testId);
  myTransports.erase(testId);
}

// The return value tells whether the stamp exists; when it is false, out keeps whatever the caller
// had put there.
bool DtLatencyTest::stamp(StampSet const& set, DtMetadataTypes_e type, double& out) {
  auto found = set.find(type);
  if (found == set.end()) return false;
  out = found->second;
  return true;
}
