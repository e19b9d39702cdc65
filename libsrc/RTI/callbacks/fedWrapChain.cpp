#include "fedWrapChain.h"

#include <QOR/qzutil/qzPrint.h>

#include <algorithm>
#include <memory>

char const* const theFedAmbCatchName = "FedAmbCatch";
char const* const thePrinterName = "RtiPrinter";
char const* const theTsoEventFedAmbName = "TsoEventFedAmb";
char const* const theMomWrapperName = "MOM Wrapper";
char const* const theTestMgrFedAmbWrapperName = "testMgrFedAmbWrapper";

std::unique_ptr<DtCallbackChain> DtMakeCallbackChain() { return std::make_unique<DtFedAmbWrapperChain>(); }

DtFedAmbWrapperChain::DtFedAmbWrapperChain() : myFederateAmbassador(nullptr), myFront(nullptr), myFrontAdded(false) {}

DtFedAmbWrapperChain::~DtFedAmbWrapperChain() {
  while (!myWrappers.empty()) {
    DtFedAmbWrapper* wrapper = myWrappers.front().second;
    myWrappers.erase(myWrappers.begin());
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
  for (auto it = myWrappers.rbegin(); it != myWrappers.rend(); ++it) {
    if (it->second == front) continue;
    it->second->setFedAmb(next);
    next = it->second;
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
  auto same = std::find_if(myWrappers.begin(), myWrappers.end(), [&](auto const& e) { return e.first == name; });
  if (same != myWrappers.end()) {
    // The replaced wrapper is unlinked by relinking the chain without it, then freed: left linked it would be
    // called after its owner let it go, left unfreed it would leak.
    QORRti::DtWarn << "Replacing Federate Ambassador Wrapper " << name << "\n";
    std::unique_ptr<DtFedAmbWrapper> replaced(same->second);
    bool wasFront = myFrontAdded && replaced.get() == myEntry;
    myWrappers.erase(same);
    if (wasFront) {
      myFrontAdded = false;
      myFront = nullptr;
    }
    myWrappers.emplace_back(name, wrapper);
    init(myFederateAmbassador);
    return;
  }
  myWrappers.emplace_back(name, wrapper);

  // The front flag can outlive the front wrapper; the entry is then possibly the federate's own
  // ambassador, which must never be treated as a wrapper.
  auto* front = myFrontAdded ? dynamic_cast<DtFedAmbWrapper*>(myEntry) : nullptr;
  bool entryIsWrapper =
      front && front != wrapper &&
      std::any_of(myWrappers.begin(), myWrappers.end(), [&](auto const& e) { return e.second == front; });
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
  DtFedAmbWrapper* removed = nullptr;
  auto it = std::find_if(myWrappers.begin(), myWrappers.end(), [&](auto const& e) { return e.first == name; });
  if (it != myWrappers.end()) {
    removed = it->second;
    myWrappers.erase(it);
  }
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
