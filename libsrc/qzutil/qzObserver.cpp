/*
 * Links observers and observees through two lists of raw pointers, one on each side. An observee
 * calls its registered notifiers, and each passes the event to its owning observer, which drops
 * its reference when the observee is going away. Destroying either side also takes it out of the
 * other's list, so neither keeps a pointer to a dead object.
 */
#include <QOR/qzutil/qzObserver.h>

#include <cstddef>
#include <vector>

namespace QORRti {

bool DtAbsNotifyObserver::notifyFromObserved(DtObservee*, DtObservee::DtWhyNotifyObserver const&) { return false; }

bool DtObserverNotifier::notifyFromObserved(DtObservee* observed, DtObservee::DtWhyNotifyObserver const& why) {
  // True means that an owner was there to be told; the owner's own answer is dropped.
  if (!myOwner) return false;
  myOwner->notifyFromYourObserved(observed, why);
  return true;
}

DtObservee::DtObservee() : myPendingDelete(false) {}

// Registrations belong to the object and not to its value, so a copy starts with no targets.
DtObservee::DtObservee(DtObservee const&) : myPendingDelete(false) {}

DtObservee& DtObservee::operator=(DtObservee const&) {
  myPendingDelete = false;
  return *this;
}

DtObservee::~DtObservee() {
  // After destroy() the observers have already been told. Otherwise they are told here, when any
  // derived part of the object is gone.
  if (!myPendingDelete) notifyAllObservers(DtWhyNotifyObserver(DtWhyNotifyObserver::DtDeleted));
  myTargets.removeAll();
}

bool DtObservee::registerObservedBy(DtAbsNotifyObserver* target) {
  // Duplicates are refused, so a target is called at most once per round.
  if (myTargets.itemLookup(target)) return false;
  myTargets.add(target);
  return true;
}

bool DtObservee::deRegisterObservedBy(DtAbsNotifyObserver* target) {
  DtListItem* item = myTargets.itemLookup(target);
  if (!item) return false;
  myTargets.remove(item);
  return true;
}

void DtObservee::notifyAllObservers(DtWhyNotifyObserver const& why) {
  // A target may stop observing from within its notification; the round goes over the targets registered at
  // its start and skips those that are gone by their turn.
  std::vector<DtAbsNotifyObserver*> round;
  round.reserve(static_cast<std::size_t>(myTargets.count()));
  for (DtListItem* item = myTargets.first(); item; item = item->next()) {
    round.push_back(static_cast<DtAbsNotifyObserver*>(item->data()));
  }
  for (DtAbsNotifyObserver* target : round) {
    if (myTargets.itemLookup(target)) target->notifyFromObserved(this, why);
  }
  myPendingDelete = why.reason() == DtWhyNotifyObserver::DtPendingDelete;
}

void DtObservee::destroy(DtObservee* observed) {
  if (!observed) return;
  // This round runs while the object is still whole, unlike the one in the destructor. The object
  // must come from new.
  observed->notifyAllObservers(DtWhyNotifyObserver(DtWhyNotifyObserver::DtPendingDelete));
  delete observed;
}

DtObserver::DtObserver() : myNotifier(this) {}

// The notifier is bound to the new object, and the assignment then registers it with everything
// the other one observes.
DtObserver::DtObserver(DtObserver const& other) : myNotifier(this) { *this = other; }

DtObserver& DtObserver::operator=(DtObserver const& other) {
  // Without this test the first loop would empty the very list that the second one reads.
  if (&other == this) return *this;
  for (DtListItem* item = myObserved.first(); item;) {
    // The next item is fetched first because stopObserving removes the current one.
    DtListItem* next = item->next();
    stopObserving(static_cast<DtObservee*>(item->data()));
    item = next;
  }
  for (DtListItem* item = other.myObserved.first(); item; item = item->next()) {
    startObserving(static_cast<DtObservee*>(item->data()));
  }
  return *this;
}

DtObserver::~DtObserver() {
  for (DtListItem* item = myObserved.first(); item; item = item->next()) {
    static_cast<DtObservee*>(item->data())->deRegisterObservedBy(&myNotifier);
  }
  myObserved.removeAll();
}

bool DtObserver::startObserving(DtObservee* observed) {
  if (!observed || myObserved.itemLookup(observed)) return false;
  // The own list is extended only after the observee accepted the notifier, so the two lists stay
  // in step.
  if (!observed->registerObservedBy(&myNotifier)) return false;
  myObserved.add(observed);
  return true;
}

bool DtObserver::stopObserving(DtObservee* observed) {
  DtListItem* item = myObserved.itemLookup(observed);
  if (!item) return false;
  if (!observed->deRegisterObservedBy(&myNotifier)) return false;
  myObserved.remove(item);
  return true;
}

bool DtObserver::isBeingObserved(DtObservee* observed) { return myObserved.itemLookup(observed) != nullptr; }

bool DtObserver::notifyFromYourObserved(DtObservee const* observed, DtObservee::DtWhyNotifyObserver const& why) {
  switch (why.reason()) {
    case DtObservee::DtWhyNotifyObserver::DtPendingDelete:
      return pendingDeleteOfYourObserved(observed);
    case DtObservee::DtWhyNotifyObserver::DtDeleted:
      return deleteOfYourObserved(observed);
    default:
      return false;
  }
}

bool DtObserver::pendingDeleteOfYourObserved(DtObservee const* observed) { return removeObservedReference(observed); }

bool DtObserver::deleteOfYourObserved(DtObservee const* observed) { return removeObservedReference(observed); }

// Only this side is updated, since the observee clears its targets in its destructor. The pointer
// serves just as a lookup key here.
bool DtObserver::removeObservedReference(DtObservee const* observed) {
  DtListItem* item = myObserved.itemLookup(observed);
  if (!item) return false;
  myObserved.remove(item);
  return true;
}

}  // namespace QORRti
