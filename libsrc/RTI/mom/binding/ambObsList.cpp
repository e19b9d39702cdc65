#include "ambObsList.h"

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

DtRtiAmbObserverList::DtRtiAmbObserverList() {}

DtRtiAmbObserverList::~DtRtiAmbObserverList() {
  while (DtRtiAmbassadorObserver* observer = first()) {
    myOrder.remove(observer->listItem());
    delete observer;
  }
  myIndex.clear();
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
  myOrder.add(static_cast<QORRti::DtListedObj*>(observer));
  myIndex[name] = observer;
}

DtRtiAmbassadorObserver* DtRtiAmbObserverList::removeObserver(QORRti::DtString name) {
  auto it = myIndex.find(name);
  if (it == myIndex.end()) return nullptr;
  DtRtiAmbassadorObserver* observer = it->second;
  myIndex.erase(it);
  if (observer->listItem()) myOrder.remove(observer->listItem());
  return observer;
}
