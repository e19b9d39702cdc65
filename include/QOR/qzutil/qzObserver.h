#pragma once

#include <QOR/qzutil/qzList.h>

namespace QORRti {

class DtAbsNotifyObserver;
class DtObserver;

// An object that tells its registered targets of changes, in registration order, and of its deletion. It
// never owns its targets.
class DtObservee {
 public:
  // What a notification is about.
  class DtWhyNotifyObserver {
   public:
    enum { DtPendingDelete = 0, DtDeleted = 1 };
    explicit DtWhyNotifyObserver(int reason) : myReason(reason) {}
    int reason() const { return myReason; }

   private:
    int myReason;
  };

  DtObservee();
  // A copy starts with no targets.
  DtObservee(DtObservee const&);
  DtObservee& operator=(DtObservee const&);
  // Sends reason 1 unless the last notification was reason 0.
  virtual ~DtObservee();

  virtual bool registerObservedBy(DtAbsNotifyObserver* target);
  virtual bool deRegisterObservedBy(DtAbsNotifyObserver* target);
  // A target deregistered by an earlier target of the same round is not called.
  virtual void notifyAllObservers(DtWhyNotifyObserver const& why);

  // Notifies reason 0, then deletes the object.
  static void destroy(DtObservee* observed);

  int observerCount() const { return myTargets.count(); }

 private:
  DtList myTargets;
  bool myPendingDelete;
};

// A target of notifications from observed objects.
class DtAbsNotifyObserver {
 public:
  virtual ~DtAbsNotifyObserver() {}
  virtual bool notifyFromObserved(DtObservee* observed, DtObservee::DtWhyNotifyObserver const& why);
};

// The target an observer registers with the objects it observes; it forwards to its observer.
class DtObserverNotifier : public DtAbsNotifyObserver {
 public:
  explicit DtObserverNotifier(DtObserver* owner) : myOwner(owner) {}
  bool notifyFromObserved(DtObservee* observed, DtObservee::DtWhyNotifyObserver const& why) override;

 private:
  DtObserver* myOwner;
};

// Keeps the objects it observes and forgets each one when it is about to be deleted or destroyed, so that it
// never holds a dead object.
class DtObserver {
 public:
  DtObserver();
  DtObserver(DtObserver const& other);
  DtObserver& operator=(DtObserver const& other);
  virtual ~DtObserver();

  virtual bool startObserving(DtObservee* observed);
  virtual bool stopObserving(DtObservee* observed);
  virtual bool isBeingObserved(DtObservee* observed);
  // Reason 0 and 1 forget the object; others answer false, for subclasses to handle.
  virtual bool notifyFromYourObserved(DtObservee const* observed, DtObservee::DtWhyNotifyObserver const& why);
  virtual bool pendingDeleteOfYourObserved(DtObservee const* observed);
  virtual bool deleteOfYourObserved(DtObservee const* observed);
  virtual bool removeObservedReference(DtObservee const* observed);

  int observedCount() const { return myObserved.count(); }

 private:
  DtList myObserved;
  DtObserverNotifier myNotifier;
};

}  // namespace QORRti
