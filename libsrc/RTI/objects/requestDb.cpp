/*
 * Keeps three lists of federates per attribute: open requests, pending confirmations and skipped
 * confirmations. Each list is a map from attribute to federates plus a set of its keys, and addTo,
 * removeFrom and removeAll change both together so that they agree. A request enters through
 * addRemoteRequest; releaseRequested picks a federate and either drops its request or moves the
 * attributes to the confirm list, which releaseConfirm serves later. Federates that lose out there
 * wait in myUnavailable until unavailablePendingRequests hands them out.
 */
#include "requestDb.h"

// On a handle set empty() clears the contents and isEmpty() is the test; on a std::map, clear()
// does that job. Each map goes together with its key set, since a leftover key would make
// releaseTo consider an attribute that has no federates.
void DtRequestDatabase::clearAll() {
  myRequested.empty();
  myCanceled.empty();
  myRequestMap.clear();
  myConfirmMap.clear();
  myConfirmSet.empty();
  mySkipMap.clear();
  mySkipSet.empty();
  myUnavailable.clear();
}

void DtRequestDatabase::addTo(FedMap& map, DtAttributeHandleSet& keys, DtAttributeHandleSet const& set,
                              std::uint64_t federate) {
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    map[a].add(federate);
    keys.add(a);
  }
}

void DtRequestDatabase::removeFrom(FedMap& map, DtAttributeHandleSet& keys, DtAttributeHandleSet const& set,
                                   std::uint64_t federate) {
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    auto it = map.find(a);
    if (it == map.end()) continue;
    it->second.remove(federate);
    // The entry goes with its last federate, so a stored federate set is never empty. firstOf
    // depends on this when it reads getHandle(0).
    if (it->second.size() == 0) {
      map.erase(it);
      keys.remove(a);
    }
  }
}

// Drops the attributes for every federate at once. The loop walks set by index while removing from
// keys, so set must not be the key set itself, such as the reference requestedAttributes()
// returns.
void DtRequestDatabase::removeAll(FedMap& map, DtAttributeHandleSet& keys, DtAttributeHandleSet const& set) {
  for (unsigned long i = 0; i < set.size(); ++i) {
    map.erase(set.getHandle(i));
    keys.remove(set.getHandle(i));
  }
}

std::uint64_t DtRequestDatabase::firstOf(FedMap const& map, std::uint64_t attribute) {
  auto it = map.find(attribute);
  // 0 means that nobody is listed, so 0 cannot serve as a federate handle here.
  return it == map.end() ? 0 : it->second.getHandle(0);
}

DtAttributeHandleSet DtRequestDatabase::byFed(FedMap const& map, std::uint64_t federate) {
  DtAttributeHandleSet out;
  for (auto const& entry : map)
    if (entry.second.isMember(federate)) out.add(entry.first);
  return out;
}

void DtRequestDatabase::addRemoteRequest(DtAttributeHandleSet const& set, std::uint64_t federate) {
  addTo(myRequestMap, myRequested, set, federate);
  // A new request overrides an earlier cancellation, so isRequestCanceled answers false again for
  // these attributes.
  myCanceled = myCanceled.removeSetIntersection(set);
}

void DtRequestDatabase::removeRemoteRequest(DtAttributeHandleSet const& set, std::uint64_t federate) {
  removeFrom(myRequestMap, myRequested, set, federate);
}

void DtRequestDatabase::removeRemoteRequest(DtAttributeHandleSet const& set) {
  removeAll(myRequestMap, myRequested, set);
}

void DtRequestDatabase::addPendingConfirm(DtAttributeHandleSet const& set, std::uint64_t federate) {
  addTo(myConfirmMap, myConfirmSet, set, federate);
  myCanceled = myCanceled.removeSetIntersection(set);
}

void DtRequestDatabase::removePendingConfirm(DtAttributeHandleSet const& set, std::uint64_t federate) {
  removeFrom(myConfirmMap, myConfirmSet, set, federate);
}

void DtRequestDatabase::removePendingConfirm(DtAttributeHandleSet const& set) {
  removeAll(myConfirmMap, myConfirmSet, set);
}

void DtRequestDatabase::addSkipPendingConfirm(DtAttributeHandleSet const& set, std::uint64_t federate) {
  addTo(mySkipMap, mySkipSet, set, federate);
  myCanceled = myCanceled.removeSetIntersection(set);
}

void DtRequestDatabase::removeSkipPendingConfirm(DtAttributeHandleSet const& set, std::uint64_t federate) {
  removeFrom(mySkipMap, mySkipSet, set, federate);
}

void DtRequestDatabase::removePendingSkipConfirm(DtAttributeHandleSet const& set) {
  removeAll(mySkipMap, mySkipSet, set);
}

void DtRequestDatabase::moveRemoteRequestToPendingList(DtAttributeHandleSet const& set) {
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    auto it = myRequestMap.find(a);
    if (it == myRequestMap.end()) continue;
    // Merges into an existing confirm entry, so federates already waiting there stay. The copy
    // comes before the erase, which destroys the federate set being read.
    DtFederateHandleSet& confirmers = myConfirmMap[a];
    for (unsigned long f = 0; f < it->second.size(); ++f) confirmers.add(it->second.getHandle(f));
    myConfirmSet.add(a);
    myRequestMap.erase(it);
    myRequested.remove(a);
  }
}

void DtRequestDatabase::cancelRemoteRequest(DtAttributeHandleSet const& set, std::uint64_t federate) {
  removeRemoteRequest(set, federate);
  removePendingConfirm(set, federate);
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    // Tested after both removals, so an attribute is marked only when neither list holds a
    // federate for it. If federates 2 and 3 want attribute 5, cancelling for 2 leaves it unmarked
    // and cancelling for 3 then marks it.
    if (!myRequestMap.count(a) && !myConfirmMap.count(a)) myCanceled.add(a);
  }
}

void DtRequestDatabase::cancelAllRemoteRequest(DtAttributeHandleSet const& set) {
  removeRemoteRequest(set);
  myCanceled = myCanceled.setUnion(set);
}

void DtRequestDatabase::removeCanceledRequests(DtAttributeHandleSet const& set) {
  myCanceled = myCanceled.removeSetIntersection(set);
}

bool DtRequestDatabase::isRequestCanceled(std::uint64_t attribute) const { return myCanceled.isMember(attribute); }

std::uint64_t DtRequestDatabase::releaseTo(DtAttributeHandleSet const& from, DtAttributeHandleSet const& set,
                                           FedMap const& map, DtAttributeHandleSet* out) {
  DtAttributeHandleSet const candidates = from.setIntersection(set);
  if (candidates.isEmpty()) return 0;
  // The first candidate decides the federate, and only attributes with that same first federate
  // join out. With attribute 1 wanted by {2, 4}, 2 by {4} and 3 by {2}, the result is federate 2
  // with {1, 3}; attribute 2 is left for a later call.
  std::uint64_t const first = firstOf(map, candidates.getHandle(0));
  for (unsigned long i = 0; i < candidates.size(); ++i)
    if (firstOf(map, candidates.getHandle(i)) == first) out->add(candidates.getHandle(i));
  return first;
}

std::uint64_t DtRequestDatabase::releaseRequested(DtAttributeHandleSet const& set, DtAttributeHandleSet* out,
                                                  bool move) {
  out->empty();
  removeCanceledRequests(set);
  std::uint64_t const federate = releaseTo(myRequested, set, myRequestMap, out);
  if (federate == 0) return 0;
  // A move takes the whole federate list of each attribute to the confirm list, rivals included.
  // Otherwise only the chosen federate's request is dropped and its rivals stay listed.
  if (move)
    moveRemoteRequestToPendingList(*out);
  else
    removeRemoteRequest(*out, federate);
  return federate;
}

std::uint64_t DtRequestDatabase::releaseConfirm(DtAttributeHandleSet const& set, DtAttributeHandleSet* out) {
  out->empty();
  removeCanceledRequests(set);
  std::uint64_t const federate = releaseTo(myConfirmSet, set, myConfirmMap, out);
  if (federate == 0) return 0;
  // Must run before the removal below, because it reads the losing federates from myConfirmMap.
  markPendingRequestsUnavailable(*out, federate);
  removePendingConfirm(*out);
  return federate;
}

std::uint64_t DtRequestDatabase::pendingRemoteRequest(std::uint64_t attribute) const {
  return firstOf(myRequestMap, attribute);
}
std::uint64_t DtRequestDatabase::pendingConfirm(std::uint64_t attribute) const {
  return firstOf(myConfirmMap, attribute);
}
std::uint64_t DtRequestDatabase::pendingSkipConfirm(std::uint64_t attribute) const {
  return firstOf(mySkipMap, attribute);
}

DtAttributeHandleSet DtRequestDatabase::remoteRequestByFed(std::uint64_t federate) const {
  return byFed(myRequestMap, federate);
}
DtAttributeHandleSet DtRequestDatabase::pendingConfirmByFed(std::uint64_t federate) const {
  return byFed(myConfirmMap, federate);
}
DtAttributeHandleSet DtRequestDatabase::pendingSkipConfirmByFed(std::uint64_t federate) const {
  return byFed(mySkipMap, federate);
}

DtAttributeHandleSet DtRequestDatabase::requestedByFed(std::uint64_t federate, bool includeConfirmations) const {
  DtAttributeHandleSet const requested = remoteRequestByFed(federate);
  return includeConfirmations ? requested.setUnion(pendingConfirmByFed(federate)) : requested;
}

// Looks through both the request and the confirm list and skips federate, the one being served. A
// rival found on both lists is still noted once per attribute, since the notes are sets.
void DtRequestDatabase::markPendingRequestsUnavailable(DtAttributeHandleSet const& set, std::uint64_t federate) {
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    for (FedMap const* map : {&myRequestMap, &myConfirmMap}) {
      auto it = map->find(a);
      if (it == map->end()) continue;
      for (unsigned long f = 0; f < it->second.size(); ++f) {
        std::uint64_t const other = it->second.getHandle(f);
        if (other != federate) myUnavailable[other].add(a);
      }
    }
  }
}

// Hands out one federate per call, so a caller that wants them all repeats it until it returns 0.
std::uint64_t DtRequestDatabase::unavailablePendingRequests(DtAttributeHandleSet* out) {
  if (myUnavailable.empty()) return 0;
  auto first = myUnavailable.begin();
  std::uint64_t const federate = first->first;
  *out = first->second;
  myUnavailable.erase(first);
  return federate;
}
