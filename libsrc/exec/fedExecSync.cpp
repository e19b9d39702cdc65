// Synchronization points of a federation execution: registration, announcement, achievement, the
// synchronized message, and the MOM reports of the points.

#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/bitMask.h>

#include <string>
#include <vector>

#include "connectMgr.h"
#include "fedExec.h"
#include "metadataDestList.h"
#include "msgValueBlock.h"
#include "rtiMsgs.h"
#include "syncPointTypes.h"
#include "valueMsgs.h"

namespace {

// HLAsynchPointStatus of the standard MOM.
long const theMovingToSynchPoint = 2;
// The status report gives this value to a federate whose own record of the point is marked
// achieved, and the value above to one still expected to report. The point is retired once the
// last report is in, so the two values describe only points that are still open.
long const theWaitingForRestOfFederation = 3;

// MOM parameter encodings, all values in network byte order.
void putU32(std::vector<char>& out, unsigned long value) {
  // Narrows to 32 bits before the conversion, so every count, length and handle takes exactly four
  // bytes on the wire whatever the width of unsigned long.
  QORRti::DtNetU32 net(static_cast<unsigned int>(value));
  char const* p = reinterpret_cast<char const*>(&net);
  out.insert(out.end(), p, p + 4);
}

// HLAunicodeString: a count, then one 16-bit unit per character.
void putUnicode(std::vector<char>& out, std::string const& text) {
  // The count is of characters, not bytes: "ab" becomes 00 00 00 02, then 00 61 00 62, eight bytes
  // in all.
  putU32(out, text.size());
  for (unsigned char c : text) {
    out.push_back(0);
    out.push_back(static_cast<char>(c));
  }
}

std::vector<char> unicodeParameter(std::string const& text) {
  std::vector<char> out;
  putUnicode(out, text);
  return out;
}

// A list of HLAunicodeStrings, each but the last padded to 4 bytes.
std::vector<char> unicodeListParameter(std::vector<std::string> const& texts) {
  // Padding is measured on the whole buffer, which works because the leading count is itself four
  // bytes. For "a" and "bc": 4 for the count, 6 for "a" makes 10, padded to 12, then 8 for "bc"
  // makes 20, with nothing added after the last.
  std::vector<char> out;
  putU32(out, texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    putUnicode(out, texts[i]);
    if (i + 1 < texts.size())
      while (out.size() % 4) out.push_back(0);
  }
  return out;
}

// A tally list: a count, then per entry the handle's length (4), the handle and the count.
std::vector<char> tallyParameter(std::vector<std::pair<unsigned long, long>> const& tally) {
  // The size is 4 bytes plus 12 per entry. One federate with handle 5 and status 3 gives the four
  // values 1, 4, 5, 3, which is 16 bytes.
  std::vector<char> out;
  putU32(out, tally.size());
  for (auto const& entry : tally) {
    putU32(out, 4);
    putU32(out, entry.first);
    putU32(out, static_cast<unsigned long>(entry.second));
  }
  return out;
}

}  // namespace

// Entry point for synchronization point messages. Only a registration or an achievement changes
// state here; the other kinds are the ones this execution sends out itself, so receiving one is
// merely logged.
void DtFedExec::processSyncPoint(DtSyncPointMsg const& msg) {
  if (!fromMember(msg)) return;
  unsigned int kind = msg.syncMsgKind();
  // The kind is unsigned, so this one comparison bounds it on both sides. It also means the
  // default case below is reached only by a defined kind.
  if (kind > DtSyncPointRegFailed) {
    QORRti::DtWarn("Synchronization Point Message kind used is not defined.\n");
    return;
  }
  QORRti::DtString label = msg.syncPointName();
  // Issue 32: a federate registers and achieves for itself only; a request naming another federate is dropped, or
  // one federate could achieve points, or fail them, in another's name.
  if (kind <= DtSyncAchievedUnsuccessfully && msg.federateId() != (msg.federateHandle() & 0xFFFFul)) return;
  switch (kind) {
    case DtRegister:
      QORRti::DtVerbose("Got a sync point register for %s\n", label.c_str());
      processRegisterSyncPoint(msg);
      break;
    case DtAchieved:
    case DtSyncAchievedUnsuccessfully:
      QORRti::DtVerbose("Got a sync point achieved for %s\n", label.c_str());
      processAchievedSyncPoint(msg);
      break;
    case DtSynchronized:
      QORRti::DtVerbose("Got a sync point synchronized for %s\n", label.c_str());
      break;
    case DtAnnouncePt:
      QORRti::DtVerbose("Got a sync point announce for %s\n", label.c_str());
      break;
    case DtSyncPointRegSucceeded:
      QORRti::DtVerbose("Got a sync point register succeeded for %s\n", label.c_str());
      break;
    default:
      QORRti::DtVerbose("Got a sync point register failed for %s\n", label.c_str());
      break;
  }
}

// Both refusals come before anything is stored, so a failed registration leaves no trace but the
// answer to its sender. On success the order is create, confirm to the registrant, announce.
void DtFedExec::processRegisterSyncPoint(DtSyncPointMsg const& msg) {
  QORRti::DtString label = msg.syncPointName();
  unsigned long federate = msg.federateId();
  // Uniqueness is tested against the points still open. Retirement removes the label, so it can be
  // registered again afterwards.
  if (mySyncPoints.lookupSyncPoint(label.c_str())) {
    sendSyncPointMsg(DtSyncPointRegFailed, federate, DtSyncStatusFailLabelNotUnique, label.c_str(), nullptr, nullptr,
                     nullptr);
    return;
  }
  DtFederateHandleSet named;
  msg.getFederates(&named);
  // An empty set skips this loop and is accepted: it stands for the whole federation. One handle
  // that is not a member refuses the entire request.
  for (unsigned long i = 0; i < named.size(); ++i) {
    if (!isMember(named.getHandle(i))) {
      sendSyncPointMsg(DtSyncPointRegFailed, federate, DtSyncStatusFailMemberNotJoined, label.c_str(), nullptr, nullptr,
                       nullptr);
      return;
    }
  }
  // Must precede the announcement, which takes its tag and federate set from the stored point and
  // not from the message.
  createSyncPoint(msg);
  sendSyncPointMsg(DtSyncPointRegSucceeded, federate, DtSyncStatusSucceeded, label.c_str(), nullptr, nullptr, nullptr);
  DtSyncPt const* point = mySyncPoints.lookupSyncPoint(label.c_str());
  sendSyncPointMsg(DtAnnouncePt, 0, DtSyncStatusSucceeded, label.c_str(), point->tag(), point->federates(), nullptr);
}

void DtFedExec::createSyncPoint(DtSyncPointMsg const& msg) {
  QORRti::DtString label = msg.syncPointName();
  rti1516e::VariableLengthData const* tag = msg.tag().size() ? &msg.tag() : nullptr;
  DtFederateHandleSet set;
  msg.getFederates(&set);
  // An empty set is stored as null, and null is what synchronized() tests to recognise a
  // whole-federation point.
  auto* point = new DtSyncPt(label.c_str(), tag, false, set.size() == 0 ? nullptr : &set);
  if (!mySyncPoints.addSyncPoint(label.c_str(), point)) return;
  // Each member concerned gets its own record of the point, and these records are what
  // synchronized() later examines. A member left without one would not be awaited.
  for (auto const& entry : myFederates)
    if (entry.second && point->concerns(entry.first))
      entry.second->addFederateSyncPt(label.c_str(), new DtSyncPt(label.c_str(), tag, false));
  // Iterates over a copy, so a callback that adds or removes registrations does not invalidate the
  // loop.
  auto callbacks = mySpRegistered;
  for (auto const& cb : callbacks) cb.function(point, cb.userData);
}

void DtFedExec::processAchievedSyncPoint(DtSyncPointMsg const& msg) {
  QORRti::DtString label = msg.syncPointName();
  DtSyncPt* point = mySyncPoints.lookupSyncPoint(label.c_str());
  if (!point) {
    QORRti::DtWarn("Received achieved message for invalid Sync Point: %s.\n", label.c_str());
    return;
  }
  DtFederate* federate = getFederate(msg.federateId());
  if (!federate) {
    QORRti::DtWarn("Bad federate ID in SyncPointAchieved message: %d,\n", static_cast<int>(msg.federateId()));
    return;
  }
  // Either kind counts as the federate's report and stops the wait for it. The flag only decides
  // whether it is listed as failed when the federation synchronizes.
  federate->setFederateSyncPtAchieved(label.c_str(), msg.syncMsgKind() == DtAchieved);
  // The callbacks run before the check below, because that check may delete the point.
  processSyncPtAchievedCallbacks(point, federate);
  synchronizeIfAchieved(point);
}

// Called when a report or another change may have completed a point. After a true result the point
// has been deleted and the caller must not use its pointer again.
bool DtFedExec::synchronizeIfAchieved(DtSyncPt* point) {
  DtFederateHandleSet failed;
  if (!point || !synchronized(point, failed)) return false;
  QORRti::DtString const label(point->name());  // the point goes with its retirement
  QORRti::DtVerbose("Federation is synchronized for %s!\n", label.c_str());
  // Sent before the retirement, since the federate set passed here belongs to the point.
  sendSyncPointMsg(DtSynchronized, 0, DtSyncStatusSucceeded, label.c_str(), nullptr, point->federates(), &failed);
  retireSyncPoint(label.c_str());
  return true;
}

// Gathers into failed the members that reported without success. With members 1, 2 and 3, where 1
// succeeded, 2 failed and 3 has no record, the result is true and failed holds 2. On false the set
// may be partly filled and means nothing. If no member is left to wait for, the point counts as
// synchronized.
bool DtFedExec::synchronized(DtSyncPt* point, DtFederateHandleSet& failed) const {
  // An accepted joiner may have heard the announcement already; it is made a member with its own record of the
  // point when it confirms, and is awaited like any other. Not awaited, it would be told the federation is
  // synchronized at a whole-federation point it was announced and never achieved: a wrong result.
  if (!point->federates() && acceptedJoinPending()) return false;
  for (auto const& entry : myFederates) {
    if (!entry.second || !point->concerns(entry.first)) continue;
    // A federate without its own record of the point can never report it: it is not awaited.
    DtSyncPt const* own = entry.second->syncPtList().lookupSyncPoint(point->name());
    if (!own) continue;
    if (!own->achieved()) return false;
    if (!own->successful()) failed.add(entry.first);
  }
  return true;
}

void DtFedExec::retireSyncPoint(char const* name) {
  QORRti::DtString label(name ? name : "");  // the name may be the point's own, deleted below
  // The point leaves the list before the callbacks run, so one that looks up the label no longer
  // finds it, yet the object stays valid until they return.
  if (DtSyncPt* point = mySyncPoints.remove(label.c_str())) {
    processFederationSynchronizedCallbacks(point);
    delete point;
  }
  // The members' own records go too; otherwise a later point with the same label would meet stale
  // ones.
  for (auto const& entry : myFederates)
    if (entry.second) delete entry.second->removeFederateSyncPt(label.c_str());
}

// Repeats the announcement of every open point that concerns the handle. The handle only selects
// the points: the message carries federate 0, just as the first announcement does.
void DtFedExec::announceAllSyncPoints(unsigned long handle) {
  for (auto const& entry : mySyncPoints.list()) {
    DtSyncPt const* point = entry.second;
    if (!point->concerns(handle)) continue;
    sendSyncPointMsg(DtAnnouncePt, 0, DtSyncStatusSucceeded, point->name(), point->tag(), point->federates(), nullptr);
  }
}

void DtFedExec::processFederationSynchronizedCallbacks(DtSyncPt* point) {
  if (!point) return;
  auto callbacks = mySynchronized;
  for (auto const& cb : callbacks) cb.function(point, cb.userData);
}

void DtFedExec::processSyncPtAchievedCallbacks(DtSyncPt* point, DtFederate* federate) {
  if (!point) return;
  auto callbacks = mySpAchieved;
  for (auto const& cb : callbacks) cb.function(federate, point, cb.userData);
}

void DtFedExec::sendSyncPointMsg(unsigned int kind, unsigned long federate, unsigned int status, char const* label,
                                 rti1516e::VariableLengthData const* tag, DtFederateHandleSet const* federates,
                                 DtFederateHandleSet const* failed) {
  auto* msg = static_cast<DtSyncPointMsg*>(myConnectionMgr->create(DtSyncPointMsgKind));
  // If no message can be created the send is dropped silently, and callers carry on as if it had
  // gone out.
  if (!msg) return;
  msg->set(static_cast<DtSyncMsgType>(kind), federate, static_cast<DtSyncPointStatus>(status), label, tag, federates,
           failed);
  sendToFederation(msg);
}

// --- MOM queries.

void DtFedExec::processSyncPointQuery(DtSyncPointQueryMsg const& msg) {
  if (!fromMember(msg)) return;
  switch (msg.queryKind()) {
    case DtSyncPointQueryLabels:
      sendSyncPointReport(msg);
      break;
    case DtSyncPointQueryStatus:
      sendSyncPointStatusReport(msg);
      break;
    default:
      break;
  }
}

namespace {

// A receive-order report interaction for every federate of the federation.
DtInteractionRoMsg* makeReport(DtConnectionMgr* mgr, DtSyncPointQueryMsg const& query, DtMsgValueList const& values) {
  // The caller owns the returned message until it hands it to one of the sending calls that delete
  // it. Null means nothing was created.
  auto* msg = static_cast<DtInteractionRoMsg*>(mgr->create(DtInteractionRoMsgKind));
  if (!msg) return nullptr;
  msg->set(query.classHandle(), values, rti1516e::VariableLengthData(), 0);
  unsigned int count = static_cast<unsigned int>(mgr->params()->maxNumFederates());
  // The mask covers every slot up to the configured maximum, not just the members joined now.
  DtBitMask all(count);
  all.reset(true);
  DtRtiMtdDestinationList(msg).set(all, count);
  return msg;
}

}  // namespace

// A single report carries all labels. With no open points it is still sent, holding a list whose
// count is 0.
void DtFedExec::sendSyncPointReport(DtSyncPointQueryMsg const& query) {
  std::vector<std::string> labels;
  for (auto const& entry : mySyncPoints.list()) labels.push_back(entry.first.string());
  std::vector<char> value = unicodeListParameter(labels);
  DtMsgValueList values;
  values.add(query.syncPointHandle(), value.data(), value.size());
  DtInteractionRoMsg* msg = makeReport(myConnectionMgr, query, values);
  if (!msg) return;
  msg->setFedEx(static_cast<int>(myHandle));
  myConnectionMgr->sendStampedAnonymousAndDelete(msg, myConnectionMgr->internalTransportType(),
                                                 QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
}

void DtFedExec::sendSyncPointStatusReport(DtSyncPointQueryMsg const& query) {
  // Unlike the label report, this sends one interaction per point, so a federation without open
  // points gets no answer at all.
  for (auto const& entry : mySyncPoints.list()) {
    DtSyncPt const* point = entry.second;
    std::vector<std::pair<unsigned long, long>> tally;
    for (auto const& federate : myFederates) {
      if (!federate.second || !point->concerns(federate.first)) continue;
      bool achieved = federate.second->federateSyncPtAchieved(point->name());
      tally.emplace_back(federate.first, achieved ? theWaitingForRestOfFederation : theMovingToSynchPoint);
    }
    std::vector<char> label = unicodeParameter(entry.first.string());
    std::vector<char> federates = tallyParameter(tally);
    DtMsgValueList values;
    values.add(query.syncPointHandle(), label.data(), label.size());
    values.add(query.syncPointFederateHandle(), federates.data(), federates.size());
    DtInteractionRoMsg* msg = makeReport(myConnectionMgr, query, values);
    // Failing to create one report also abandons those for the remaining points.
    if (!msg) return;
    msg->setFedEx(static_cast<int>(myHandle));
    msg->setFederateHandle(0);
    myConnectionMgr->sendAndDelete(msg, myConnectionMgr->internalTransportType(),
                                   QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
  }
}
