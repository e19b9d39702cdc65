#include "ambObsList.h"

#include <QOR/qzutil/qzHashKey.h>

#include <memory>

DtRtiAmbassadorObserver::~DtRtiAmbassadorObserver() {}

DtRtiAmbassadorObserver* DtRtiAmbassadorObserver::next() const {
  return static_cast<DtRtiAmbassadorObserver*>(QORRti::DtListedObj::next());
}
DtRtiAmbassadorObserver* DtRtiAmbassadorObserver::prev() const {
  return static_cast<DtRtiAmbassadorObserver*>(QORRti::DtListedObj::prev());
}
DtRtiAmbassadorObserver* DtRtiAmbassadorObserver::wrapNext() const {
  return static_cast<DtRtiAmbassadorObserver*>(QORRti::DtListedObj::wrapNext());
}
DtRtiAmbassadorObserver* DtRtiAmbassadorObserver::wrapPrev() const {
  return static_cast<DtRtiAmbassadorObserver*>(QORRti::DtListedObj::wrapPrev());
}

DtRtiAmbObserverList::DtRtiAmbObserverList() : myIndex(&myOrder, QORRti::DtHashlist::theDfltNumBuckets) {}

DtRtiAmbObserverList::~DtRtiAmbObserverList() {
  // In the order they were added: each leaves the order and the index, then goes.
  while (QORRti::DtListItem* name = myIndex.keys().first()) {
    std::unique_ptr<QORRti::DtBaseHashKey> key(static_cast<QORRti::DtBaseHashKey const*>(name->data())->clone());
    delete static_cast<DtRtiAmbassadorObserver*>(static_cast<QORRti::DtListedObj*>(myIndex.remove(*key)));
  }
}

DtRtiAmbassadorObserver* DtRtiAmbObserverList::first() const {
  QORRti::DtListItem* item = myOrder.first();
  return item ? static_cast<DtRtiAmbassadorObserver*>(static_cast<QORRti::DtListedObj*>(item->data())) : nullptr;
}

void DtRtiAmbObserverList::addObserver(QORRti::DtString name, DtRtiAmbassadorObserver* observer) {
  // The list owns what it held under the name: a replaced observer would otherwise be lost.
  DtRtiAmbassadorObserver* replaced = removeObserver(name);
  if (replaced != observer) delete replaced;
  if (!observer) return;
  myIndex.add(QORRti::DtStringHashKey(name), static_cast<QORRti::DtListedObj*>(observer));
}

DtRtiAmbassadorObserver* DtRtiAmbObserverList::removeObserver(QORRti::DtString name) {
  // Taking the entry out of the index unlinks the observer from the order, its value list.
  return static_cast<DtRtiAmbassadorObserver*>(
      static_cast<QORRti::DtListedObj*>(myIndex.remove(QORRti::DtStringHashKey(name))));
}
