#include "fedWrapChain13.h"

#include <QOR/qzutil/qzPrint.h>

#include "DtFedAmbWrapper13.h"

DtFedAmbWrapperChain13::~DtFedAmbWrapperChain13() {
  for (auto& entry : myWrappers) delete entry.second;
}

void DtFedAmbWrapperChain13::init(RTI::FederateAmbassador* federate) {
  myFederate = federate;
  link();
}

void DtFedAmbWrapperChain13::reset() {
  myFederate = nullptr;
  myEntry = nullptr;
  for (auto& entry : myWrappers) entry.second->setFedAmb(nullptr);
}

// Before the join nothing is linked: a callback has nowhere to go.
void DtFedAmbWrapperChain13::link() {
  if (!myFederate) {
    myEntry = nullptr;
    return;
  }
  RTI::FederateAmbassador* next = myFederate;
  for (auto it = myWrappers.rbegin(); it != myWrappers.rend(); ++it) {
    it->second->setFedAmb(next);
    next = it->second;
  }
  myEntry = next;
}

void DtFedAmbWrapperChain13::addWrapper(QORRti::DtString const& name, DtFedAmbWrapper13* wrapper) {
  if (!wrapper) return;
  for (auto it = myWrappers.begin(); it != myWrappers.end(); ++it) {
    if (it->first == name) {
      QORRti::DtWarn << "Replacing Federate Ambassador Wrapper " << name.c_str() << "\n";
      if (it->second != wrapper) delete it->second;
      myWrappers.erase(it);
      break;
    }
  }
  // Added after the join it becomes the new entry, forwarding to the old one.
  if (myFederate)
    myWrappers.emplace(myWrappers.begin(), name, wrapper);
  else
    myWrappers.emplace_back(name, wrapper);
  link();
}

DtFedAmbWrapper13* DtFedAmbWrapperChain13::removeWrapper(QORRti::DtString const& name) {
  for (auto it = myWrappers.begin(); it != myWrappers.end(); ++it) {
    if (it->first == name) {
      DtFedAmbWrapper13* wrapper = it->second;
      myWrappers.erase(it);
      wrapper->setFedAmb(nullptr);
      link();
      return wrapper;
    }
  }
  return nullptr;
}

DtFedAmbWrapper13* DtFedAmbWrapperChain13::find(QORRti::DtString const& name) const {
  for (auto const& entry : myWrappers)
    if (entry.first == name) return entry.second;
  return nullptr;
}
