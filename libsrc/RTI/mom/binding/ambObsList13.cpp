#include "ambObsList13.h"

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

DtRtiAmbObserverList13::DtRtiAmbObserverList13() {}

DtRtiAmbObserverList13::~DtRtiAmbObserverList13() {
  while (DtRtiAmbassadorObserver13* observer = first()) {
    myOrder.remove(observer->listItem());
    delete observer;
  }
  myIndex.clear();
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
  myOrder.add(static_cast<QORRti::DtListedObj*>(observer));
  myIndex[name] = observer;
}

DtRtiAmbassadorObserver13* DtRtiAmbObserverList13::removeObserver(QORRti::DtString name) {
  auto it = myIndex.find(name);
  if (it == myIndex.end()) return nullptr;
  DtRtiAmbassadorObserver13* observer = it->second;
  myIndex.erase(it);
  if (observer->listItem()) myOrder.remove(observer->listItem());
  return observer;
}
