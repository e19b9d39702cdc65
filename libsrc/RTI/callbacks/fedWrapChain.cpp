#include "fedWrapChain.h"

#include <QOR/qzutil/qzPrint.h>

#include <memory>

char const* const theFedAmbCatchName = "FedAmbCatch";
char const* const thePrinterName = "RtiPrinter";
char const* const theTsoEventFedAmbName = "TsoEventFedAmb";
char const* const theMomWrapperName = "MOM Wrapper";
char const* const theTestMgrFedAmbWrapperName = "testMgrFedAmbWrapper";

std::unique_ptr<DtCallbackChain> DtMakeCallbackChain() { return std::make_unique<DtFedAmbWrapperChain>(); }

DtFedAmbWrapperChain::DtFedAmbWrapperChain() : myFederateAmbassador(nullptr), myFront(nullptr), myFrontAdded(false) {}

namespace {

DtFedAmbWrapper* wrapperOf(QORRti::DtListItem const* item) { return static_cast<DtFedAmbWrapper*>(item->data()); }

}  // namespace

DtFedAmbWrapperChain::~DtFedAmbWrapperChain() {
  while (QORRti::DtListItem* item = myWrappers.list()->first()) {
    DtFedAmbWrapper* wrapper = wrapperOf(item);
    std::unique_ptr<QORRti::DtBaseHashKey> key(
        static_cast<QORRti::DtBaseHashKey const*>(myWrappers.keys().first()->data())->clone());
    myWrappers.remove(*key);
    delete wrapper;
  }
}

void DtFedAmbWrapperChain::init(QORApi::FederateAmbassador* federateAmbassador) {
  myFederateAmbassador = federateAmbassador;
  // The front wrapper (the callback queue of processing model 2) stays ahead of every other one, also when it
  // was registered after them: behind another wrapper, that one would run on the receive thread and again when
  // the queue replays the callback.
  DtFedAmbWrapper* front = myFrontAdded ? myFront : nullptr;
  QORApi::FederateAmbassador* next = federateAmbassador;
  for (QORRti::DtListItem* item = myWrappers.list()->last(); item; item = item->prev()) {
    DtFedAmbWrapper* wrapper = wrapperOf(item);
    if (wrapper == front) continue;
    wrapper->setFedAmb(next);
    next = wrapper;
  }
  if (front) {
    front->setFedAmb(next);
    next = front;
  }
  myEntry = next;
}

void DtFedAmbWrapperChain::reset() {
  myFederateAmbassador = nullptr;
  myEntry = nullptr;
  myFront = nullptr;
  myFrontAdded = false;
}

void DtFedAmbWrapperChain::addWrapper(QORRti::DtString const& name, DtFedAmbWrapper* wrapper) {
  QORRti::DtStringHashKey const key(name);
  if (myWrappers.lookup(key)) QORRti::DtWarn << "Replacing Federate Ambassador Wrapper " << name << "\n";
  // An older wrapper of the name leaves the list for its owner, neither deleted nor unlinked: the owner may still
  // hold it, and it stays linked until the next relinking.
  void* previous = nullptr;
  myWrappers.add(key, wrapper, &previous);
  if (previous && previous == myFront) myFront = nullptr;

  // The front flag can outlive the front wrapper; the entry is then possibly the federate's own
  // ambassador, which must never be treated as a wrapper.
  auto* front = myFrontAdded ? dynamic_cast<DtFedAmbWrapper*>(myEntry) : nullptr;
  bool const entryIsWrapper = front && front != wrapper && myWrappers.list()->itemLookup(front);
  if (!myEntry) {
    myEntry = wrapper;
  } else if (myFrontAdded && entryIsWrapper) {
    wrapper->setFedAmb(front->fedAmb());
    front->setFedAmb(wrapper);
  } else {
    wrapper->setFedAmb(myEntry);
    myEntry = wrapper;
  }
}

DtFedAmbWrapper* DtFedAmbWrapperChain::removeWrapper(QORRti::DtString const& name) {
  auto* removed = static_cast<DtFedAmbWrapper*>(myWrappers.remove(QORRti::DtStringHashKey(name)));
  if (myFrontAdded && removed && removed == myEntry) myFrontAdded = false;
  if (removed && removed == myFront) myFront = nullptr;
  init(myFederateAmbassador);
  return removed;
}

bool DtFedAmbWrapperChain::addWrapperAtFront(QORRti::DtString const& name, DtFedAmbWrapper* wrapper) {
  if (myFrontAdded) return false;
  addWrapper(name, wrapper);
  myFront = wrapper;
  myFrontAdded = true;
  return true;
}
