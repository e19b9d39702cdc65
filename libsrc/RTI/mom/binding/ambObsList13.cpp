#include "ambObsList13.h"

#include <QOR/qzutil/qzHashKey.h>

#include <memory>

QORHla13::DtRtiAmbassadorObserver::~DtRtiAmbassadorObserver() {}

QORHla13::DtRtiAmbassadorObserver* QORHla13::DtRtiAmbassadorObserver::next() const {
  return static_cast<QORHla13::DtRtiAmbassadorObserver*>(QORRti::DtListedObj::next());
}
QORHla13::DtRtiAmbassadorObserver* QORHla13::DtRtiAmbassadorObserver::prev() const {
  return static_cast<QORHla13::DtRtiAmbassadorObserver*>(QORRti::DtListedObj::prev());
}
QORHla13::DtRtiAmbassadorObserver* QORHla13::DtRtiAmbassadorObserver::wrapNext() const {
  return static_cast<QORHla13::DtRtiAmbassadorObserver*>(QORRti::DtListedObj::wrapNext());
}
QORHla13::DtRtiAmbassadorObserver* QORHla13::DtRtiAmbassadorObserver::wrapPrev() const {
  return static_cast<QORHla13::DtRtiAmbassadorObserver*>(QORRti::DtListedObj::wrapPrev());
}

QORHla13::DtRtiAmbObserverList::DtRtiAmbObserverList() : myIndex(&myOrder, QORRti::DtHashlist::theDfltNumBuckets) {}

QORHla13::DtRtiAmbObserverList::~DtRtiAmbObserverList() {
  // In the order they were added: each leaves the order and the index, then goes.
  while (QORRti::DtListItem* name = myIndex.keys().first()) {
    std::unique_ptr<QORRti::DtBaseHashKey> key(static_cast<QORRti::DtBaseHashKey const*>(name->data())->clone());
    delete static_cast<QORHla13::DtRtiAmbassadorObserver*>(static_cast<QORRti::DtListedObj*>(myIndex.remove(*key)));
  }
}

QORHla13::DtRtiAmbassadorObserver* QORHla13::DtRtiAmbObserverList::first() const {
  QORRti::DtListItem* item = myOrder.first();
  return item ? static_cast<QORHla13::DtRtiAmbassadorObserver*>(static_cast<QORRti::DtListedObj*>(item->data()))
              : nullptr;
}

void QORHla13::DtRtiAmbObserverList::addObserver(QORRti::DtString name, QORHla13::DtRtiAmbassadorObserver* observer) {
  // The list owns what it held under the name: a replaced observer would otherwise be lost.
  QORHla13::DtRtiAmbassadorObserver* replaced = removeObserver(name);
  if (replaced != observer) delete replaced;
  if (!observer) return;
  myIndex.add(QORRti::DtStringHashKey(name), static_cast<QORRti::DtListedObj*>(observer));
}

QORHla13::DtRtiAmbassadorObserver* QORHla13::DtRtiAmbObserverList::removeObserver(QORRti::DtString name) {
  // Taking the entry out of the index unlinks the observer from the order, its value list.
  return static_cast<QORHla13::DtRtiAmbassadorObserver*>(
      static_cast<QORRti::DtListedObj*>(myIndex.remove(QORRti::DtStringHashKey(name))));
}
