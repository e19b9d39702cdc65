/*
 * Accumulates counts, bytes and durations of messages, calls, object instances and interaction
 * classes, and prints them as tab-separated rows. A message or call adds to the totals of
 * DtTrafficStats and then to the record of its kind or code, which the slots find or make; object
 * and interaction traffic goes into two maps keyed by 32-bit handle. Slots point into map nodes,
 * so wherever a map is cleared its slots have to be forgotten with it. No lock is taken here:
 * threads that share the records need one of their own.
 */
#include "netStatsRecords.h"

using QORRti::DtString;

namespace {

// The cast fixes the type given to DtString, whether std::uint64_t is unsigned long or unsigned
// long long on the platform.
DtString num(std::uint64_t v) { return DtString(static_cast<unsigned long>(v)); }
DtString num(std::uint32_t v) { return DtString(static_cast<unsigned int>(v)); }
DtString num(double v) { return DtString(v); }

// 0 stands for no size yet, so the first length sets both ends. Lengths 120, 80, 200 take smallest
// through 120, 80, 80 and largest through 120, 120, 200.
void minMaxSize(std::uint32_t length, std::uint32_t& smallest, std::uint32_t& largest) {
  if (length < smallest || smallest == 0) smallest = length;
  if (length > largest) largest = length;
}

}  // namespace

// Also serves the constructor, as the fields have no initialisers of their own.
void DtMsgStats::reset() {
  sentMsgs = bytesSent = 0;
  smallestSent = largestSent = 0;
  totalSendTime = shortestSendTime = longestSendTime = 0.0;
  recvdMsgs = bytesReceived = 0;
  smallestReceived = largestReceived = 0;
  totalReceiveTime = shortestReceiveTime = longestReceiveTime = 0.0;
}

// Two lines, the groups and then their columns. A tab opens a column and a lone space fills an
// empty one, so the tabs must match those of string() one for one.
DtString DtMsgStats::header() {
  DtString h;
  h += "\t \t \tBandwidth Sent\t \t \t ";
  h += "\t \tSend Time\t \t \t ";
  h += "\t \t \tBandwidth Received\t \t \t ";
  h += "\t \tReceive Time\t \t \t ";
  h += "\n";
  h += "\tNum Sent\t \tTotal\tMin\tMax\tAvg";
  h += "\t \tTotal\tMin\tMax\tAvg";
  h += "\tNum Recvd\t \tTotal\tMin\tMax\tAvg";
  h += "\t \tTotal\tMin\tMax\tAvg";
  h += "\n";
  return h;
}

// Averages are computed while printing: 3 messages of 100 bytes in total show an average size of
// 33, the fraction being dropped before the conversion to double.
DtString DtMsgStats::string() const {
  DtString s;
  s += "\t" + num(sentMsgs);
  s += "\t \t" + num(bytesSent) + "\t" + num(smallestSent) + "\t" + num(largestSent) + "\t" + num(averageSentSize());
  s += "\t \t" + num(totalSendTime) + "\t" + num(shortestSendTime) + "\t" + num(longestSendTime) + "\t" +
       num(averageSendTime());
  s += "\t" + num(recvdMsgs);
  s += "\t \t" + num(bytesReceived) + "\t" + num(smallestReceived) + "\t" + num(largestReceived) + "\t" +
       num(averageReceivedSize());
  s += "\t \t" + num(totalReceiveTime) + "\t" + num(shortestReceiveTime) + "\t" + num(longestReceiveTime) + "\t" +
       num(averageReceiveTime());
  s += "\n";
  return s;
}

// The zero in shortestTime lets the first add() set it: calls of 0.004 and 0.001 s take it through
// 0.004 to 0.001, and averageTime() then gives 0.0025.
void DtRtiApiStats::reset() {
  calls = 0;
  totalTime = shortestTime = longestTime = 0.0;
}

DtString DtRtiApiStats::header() { return DtString("\t \tCall Times\n") + "\tTotal Calls\tTotal\tMin\tMax\tAvg\n"; }

DtString DtRtiApiStats::string() const {
  return "\t" + num(calls) + "\t" + num(totalTime) + "\t" + num(shortestTime) + "\t" + num(longestTime) + "\t" +
         num(averageTime()) + "\n";
}

void DtObjIntStats::reset() {
  updatesReceived = bytesReceived = updatesSent = bytesSent = 0;
  // Zeroing is itself a change to report, so the flag is set here, not cleared.
  updated = true;
}

DtString DtObjIntStats::header() {
  return DtString("\t \t \t \t \t \tReceived\t \tSent\n") + "\tName\tFOM Class\tHandle\tRegistered\tDiscovered" +
         "\tUpdates\tBytes\tUpdates\tBytes\n";
}

// Received comes before sent, as in header(). For an interaction class the name is empty and the
// instance handle 0.
DtString DtObjIntStats::string() const {
  return "\t" + name + "\t" + fomClassName + "\t" + num(instanceHandle) + "\t" + num(registeredCount) + "\t" +
         num(discoveredCount) + "\t" + num(updatesReceived) + "\t" + num(bytesReceived) + "\t" + num(updatesSent) +
         "\t" + num(bytesSent) + "\n";
}

void DtTrafficStats::reset() {
  myTotalMsgsReceived = anonymousMsgs = sentMsgs = federateMsgsReceived = bytesReceived = bytesSent = 0;
  largestMsg = smallestMsg = 0;
  rowClock.init();
  totalSendTime = averageSendTime = shortestSendTime = longestSendTime = 0.0;
  totalReadTime = averageReadTime = shortestReadTime = longestReadTime = 0.0;
  totalServiceTime = totalCallbackTime = 0.0;
  msgRecords.clear();
  serviceRecords.clear();
  callbackRecords.clear();
  // The nodes behind these slots were just destroyed; a slot left filled would hand out a dead
  // record for its key. The object and interaction slots may stay, as their maps keep their nodes.
  myMsgSlots.forget();
  myServiceSlots.forget();
  myCallbackSlots.forget();
  for (auto& entry : myObjects) entry.second.reset();
  for (auto& entry : myInteractions) entry.second.reset();
  newInstances.clear();
  changedObjectClasses.clear();
}

void DtTrafficStats::resetFomStats() {
  changedObjectClasses.clear();
  changedInteractionClasses.clear();
}

// Federate 0 is the anonymous one. A message sent with it counts in anonymousMsgs and in sentMsgs,
// but once in the total.
void DtTrafficStats::msgSent(std::uint32_t federate, DtRtiMsgKind kind, std::uint32_t length, double seconds) {
  if (federate == 0) ++anonymousMsgs;
  ++sentMsgs;
  ++myTotalMsgsReceived;
  bytesSent += length;
  totalSendTime += seconds;
  // The reference stays valid while the map grows, since std::map does not move its nodes.
  DtMsgStats& record = myMsgSlots.at(msgRecords, kind);
  ++record.sentMsgs;
  record.bytesSent += length;
  record.totalSendTime += seconds;
  updateMsgStats(record, true, length, seconds);
}

// Unlike a sent message, a received one is either anonymous or a federate's, so the total equals
// sentMsgs plus federateMsgsReceived plus the anonymous receptions.
void DtTrafficStats::msgRcvd(std::uint32_t federate, DtRtiMsgKind kind, std::uint32_t length, double seconds) {
  if (federate == 0)
    ++anonymousMsgs;
  else
    ++federateMsgsReceived;
  ++myTotalMsgsReceived;
  bytesReceived += length;
  totalReadTime += seconds;
  DtMsgStats& record = myMsgSlots.at(msgRecords, kind);
  ++record.recvdMsgs;
  record.bytesReceived += length;
  record.totalReceiveTime += seconds;
  updateMsgStats(record, false, length, seconds);
}

void DtTrafficStats::updateMsgStats(DtMsgStats& r, bool sent, std::uint32_t length, double seconds) {
  // The overall extremes cover both directions; those of the record are kept apart for each.
  minMaxSize(length, smallestMsg, largestMsg);
  if (sent) {
    minMaxSize(length, r.smallestSent, r.largestSent);
    DtMinMaxTime(seconds, r.shortestSendTime, r.longestSendTime);
  } else {
    minMaxSize(length, r.smallestReceived, r.largestReceived);
    DtMinMaxTime(seconds, r.shortestReceiveTime, r.longestReceiveTime);
  }
}

// Looks up without making a record, so asking about an unseen kind adds no empty row. The pointer
// holds until reset() clears the map.
DtMsgStats const* DtTrafficStats::getMsgStats(DtRtiMsgKind kind) const {
  auto it = msgRecords.find(kind);
  return it == msgRecords.end() ? nullptr : &it->second;
}

void DtTrafficStats::rtiAmbCalled(DtRtiAmbAPIType code, double seconds) {
  totalServiceTime += seconds;
  myServiceSlots.at(serviceRecords, code).add(seconds);
}

void DtTrafficStats::addObject(bool registered, std::uint32_t instance, DtString const& className,
                               DtString const& instanceName, std::uint64_t classHandle) {
  // Goes past the slots; a slot that already points to this node stays right. Repeated calls
  // overwrite names and handles but keep adding to the counts.
  DtObjIntStats& r = myObjects[instance];
  r.name = instanceName;
  r.fomClassName = className;
  r.instanceHandle = instance;
  r.classHandle = static_cast<std::uint32_t>(classHandle);
  newInstances.insert(instance);
  if (registered)
    ++r.registeredCount;
  else
    ++r.discoveredCount;
  r.updated = true;
}

void DtTrafficStats::addInteraction(bool sent, std::uint32_t classHandle, DtString const& className) {
  DtObjIntStats& r = myInteractions[classHandle];
  r.fomClassName = className;
  r.classHandle = classHandle;
  if (sent)
    ++r.registeredCount;
  else
    ++r.discoveredCount;
  r.updated = true;
}

void DtTrafficStats::addInteraction(bool sent, std::uint32_t classHandle, char const* className) {
  DtObjIntStats& r = myInteractionSlots.at(myInteractions, classHandle);
  // Avoids a string copy for a class already named; a fresh record has an empty name and takes the
  // given one.
  if (!(r.fomClassName == className)) r.fomClassName = className;
  r.classHandle = classHandle;
  if (sent)
    ++r.registeredCount;
  else
    ++r.discoveredCount;
  r.updated = true;
}

// The names matter only for an instance without a record; a known one keeps those it has. The
// duration is not used.
void DtTrafficStats::recordUpdate(bool sent, std::uint32_t bytes, double, std::uint64_t instance,
                                  DtString const& instanceName, std::uint64_t classHandle, DtString const& className) {
  // Records are keyed by the low 32 bits of the handle, so two handles equal in those share one
  // record.
  std::uint32_t const key = static_cast<std::uint32_t>(instance);
  DtObjIntStats* r = objectRecord(key);
  if (!r) {
    newInstances.insert(key);
    // An instance first met through an update starts with registered and discovered counts of 0.
    // The record can be moved but not copied, hence the std::move below.
    DtObjIntStats fresh;
    fresh.name = instanceName;
    fresh.instanceHandle = key;
    fresh.classHandle = static_cast<std::uint32_t>(classHandle);
    fresh.fomClassName = className;
    r = &myObjects.emplace(key, std::move(fresh)).first->second;
  }
  countUpdate(*r, sent, bytes);
}

void DtTrafficStats::countUpdate(DtObjIntStats& r, bool sent, std::uint32_t bytes) {
  if (sent) {
    ++r.updatesSent;
    r.bytesSent += bytes;
  } else {
    ++r.updatesReceived;
    r.bytesReceived += bytes;
  }
  r.updated = true;
}

void DtTrafficStats::recordInteraction(bool sent, std::uint32_t bytes, double, std::uint64_t classHandle,
                                       DtString const& className) {
  countInteraction(sent, bytes, classHandle).fomClassName = className;
}

void DtTrafficStats::recordInteraction(bool sent, std::uint32_t bytes, double, std::uint64_t classHandle,
                                       char const* className) {
  DtObjIntStats& r = countInteraction(sent, bytes, classHandle);
  if (!(r.fomClassName == className)) r.fomClassName = className;
}

// Shared by both recordInteraction forms, which add the class name through the returned reference.
// It leaves registeredCount and discoveredCount alone; addInteraction counts those.
DtObjIntStats& DtTrafficStats::countInteraction(bool sent, std::uint32_t bytes, std::uint64_t classHandle) {
  std::uint32_t const key = static_cast<std::uint32_t>(classHandle);
  DtObjIntStats& r = myInteractionSlots.at(myInteractions, key);
  r.classHandle = key;
  if (sent) {
    ++r.updatesSent;
    r.bytesSent += bytes;
  } else {
    ++r.updatesReceived;
    r.bytesReceived += bytes;
  }
  r.updated = true;
  return r;
}

// Despite the name, the flags are set to true, not cleared.
void DtTrafficStats::resetStatsUpdatedFlags() {
  for (auto& entry : myObjects) entry.second.updated = true;
  for (auto& entry : myInteractions) entry.second.updated = true;
}

DtString DtTrafficStats::header() {
  return DtString("\tTime Stamp") + "\tTotal Msgs" + "\tAnon Msgs" + "\tSent Msgs" + "\tRecvd Msgs (non-anon)" +
         "\tTotal Bytes Recvd" + "\tTotal Bytes Sent" + "\tMin. Msg Size" + "\tMax. Msg Size" + "\tAve. Msg Size" +
         "\tTotal Send Time" + "\tAve. Send Time" + "\tMin. Send Time" + "\tMax. Send Time" + "\tTotal Read Time" +
         "\tAve. Read Time" + "\tMin. Read Time" + "\tMax. Read Time" + "\tTotal RTI Amb. Time" +
         "\tTotal Callback Time";
}

// Column order follows header(). The first value is the time since reset() last restarted the
// clock, and the row ends in a tab without a newline, so ending the line is up to the caller.
DtString DtTrafficStats::string() const {
  DtString s;
  s += "\t" + num(rowClock.elapsedRealTime());
  s += "\t" + num(myTotalMsgsReceived) + "\t" + num(anonymousMsgs) + "\t" + num(sentMsgs) + "\t" +
       num(federateMsgsReceived);
  s += "\t" + num(bytesReceived) + "\t" + num(bytesSent);
  s += "\t" + num(smallestMsg) + "\t" + num(largestMsg) + "\t" + num(averageMsgSize());
  s += "\t" + num(totalSendTime) + "\t" + num(averageSendTime) + "\t" + num(shortestSendTime) + "\t" +
       num(longestSendTime);
  s += "\t" + num(totalReadTime) + "\t" + num(averageReadTime) + "\t" + num(shortestReadTime) + "\t" +
       num(longestReadTime);
  s += "\t" + num(totalServiceTime) + "\t" + num(totalCallbackTime) + "\t";
  return s;
}

// One labelled line for each value. TotalMsgsReceived also includes the sent messages, and
// NumFedMsgs leaves out the anonymous ones.
DtString DtTrafficStats::toDtString() const {
  DtString s;
  s += "TotalMsgsReceived = " + num(myTotalMsgsReceived) + "\n";
  s += "NumAnonMsgs = " + num(anonymousMsgs) + "\n";
  s += "NumSentMsgs = " + num(sentMsgs) + "\n";
  s += "NumFedMsgs = " + num(federateMsgsReceived) + "\n";
  s += "TotalBytesReceived = " + num(bytesReceived) + "\n";
  s += "TotalBytesSent = " + num(bytesSent) + "\n";
  s += "AveMsgSize = " + num(averageMsgSize()) + "\n";
  s += "MaxMsgSize = " + num(largestMsg) + "\n";
  s += "MinMsgSize = " + num(smallestMsg) + "\n";
  s += "TotalApiTime = " + num(totalServiceTime) + "\n";
  s += "TotalCallbackTime = " + num(totalCallbackTime) + "\n";
  return s;
}
