#include "ambObsList13.h"

#include <QOR/qzutil/qzHashKey.h>

#include <memory>

DtRtiAmbassadorObserver13::~DtRtiAmbassadorObserver13() {}

DtRtiAmbassadorObserver13* DtRtiAmbassadorObserver13::next() const {
  return static_cast<DtRtiAmbassadorObserver13*>(QORRti::DtListedObj::next());
}
DtRtiAmbassadorObserver13* DtRtiAmbassadorObserver13::prev() const {
  return static_cast<DtRtiAmbassadorObserver13*>(QORRti::DtListedObj::prev());
}
DtRtiAmbassadorObserver13* DtRtiAmbassadorObserver13::wrapNext() const {
  return static_cast<DtRtiAmbassadorObserver13*>(QORRti::DtListedObj::wrapNext());
}
DtRtiAmbassadorObserver13* DtRtiAmbassadorObserver13::wrapPrev() const {
  return static_cast<DtRtiAmbassadorObserver13*>(QORRti::DtListedObj::wrapPrev());
}

DtRtiAmbObserverList13::DtRtiAmbObserverList13() : myIndex(&myOrder, QORRti::DtHashlist::theDfltNumBuckets) {}

DtRtiAmbObserverList13::~DtRtiAmbObserverList13() {
  // In the order they were added: each leaves the order and the index, then goes.
  while (QORRti::DtListItem* name = myIndex.keys().first()) {
    std::unique_ptr<QORRti::DtBaseHashKey> key(static_cast<QORRti::DtBaseHashKey const*>(name->data())->clone());
    delete static_cast<DtRtiAmbassadorObserver13*>(static_cast<QORRti::DtListedObj*>(myIndex.remove(*key)));
  }
}

DtRtiAmbassadorObserver13* DtRtiAmbObserverList13::first() const {
  QORRti::DtListItem* item = myOrder.first();
  return item ? static_cast<DtRtiAmbassadorObserver13*>(static_cast<QORRti::DtListedObj*>(item->data())) : nullptr;
}

void DtRtiAmbObserverList13::addObserver(QORRti::DtString name, DtRtiAmbassadorObserver13* observer) {
  // The list owns what it held under the name: a replaced observer would otherwise be lost.
  DtRtiAmbassadorObserver13* replaced = removeObserver(name);
  if (replaced != observer) delete replaced;
  if (!observer) return;
  myIndex.add(QORRti::DtStringHashKey(name), static_cast<QORRti::DtListedObj*>(observer));
}

DtRtiAmbassadorObserver13* DtRtiAmbObserverList13::removeObserver(QORRti::DtString name) {
  // Taking the entry out of the index unlinks the observer from the order, its value list.
  return static_cast<DtRtiAmbassadorObserver13*>(
      static_cast<QORRti::DtListedObj*>(myIndex.remove(QORRti::DtStringHashKey(name))));
}
