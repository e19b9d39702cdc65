/*
 * Keeps the order of the links in a vector plus an optional front link, and derives the forward
 * pointers from them. link() does this for init, both adds and removal, so a change only edits the
 * stored order and then relinks. Until init supplies the federate's ambassador the links are
 * merely stored, and reset returns to that state.
 */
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
  // link() without a federate clears only the entry, so the links are cut here; otherwise they
  // would keep pointing at the forgotten ambassador.
  for (auto& entry : myWrappers) entry.second->setFedAmb(nullptr);
  if (myFront) myFront->setFedAmb(nullptr);
}

// Before the join nothing is linked: a callback has nowhere to go.
void DtFedAmbWrapperChain13::link() {
  if (!myFederate) {
    myEntry = nullptr;
    return;
  }
  // Built from the far end, so each target is known before it is needed: with links 1 and 2 and a
  // front link, 2 gets the federate, 1 gets 2, the front gets 1 and becomes the entry.
  RTI::FederateAmbassador* next = myFederate;
  for (auto it = myWrappers.rbegin(); it != myWrappers.rend(); ++it) {
    it->second->setFedAmb(next);
    next = it->second;
  }
  if (myFront) {
    myFront->setFedAmb(next);
    next = myFront;
  }
  myEntry = next;
}

void DtFedAmbWrapperChain13::addWrapper(QORRti::DtString const& name, QORHla13::DtFedAmbWrapper* wrapper) {
  if (!wrapper) return;
  for (auto it = myWrappers.begin(); it != myWrappers.end(); ++it) {
    if (it->first == name) {
      QORRti::DtWarn << "Replacing Federate Ambassador Wrapper " << name.c_str() << "\n";
      // The same object added again under its name must survive, as it is inserted anew below.
      if (it->second != wrapper) delete it->second;
      myWrappers.erase(it);
      // The erase invalidates the iterator, so the search must end here.
      break;
    }
  }
  // Added after the join it goes first, forwarding to the old first: the new entry, or right behind the front link.
  if (myFederate)
    myWrappers.emplace(myWrappers.begin(), name, wrapper);
  else
    myWrappers.emplace_back(name, wrapper);
  link();
}

bool DtFedAmbWrapperChain13::addWrapperAtFront(QORRti::DtString const& name, QORHla13::DtFedAmbWrapper* wrapper) {
  if (!wrapper || myFront) return false;
  myFrontName = name;
  myFront = wrapper;
  link();
  return true;
}

QORHla13::DtFedAmbWrapper* DtFedAmbWrapperChain13::removeWrapper(QORRti::DtString const& name) {
  if (myFront && myFrontName == name) {
    QORHla13::DtFedAmbWrapper* front = myFront;
    myFront = nullptr;
    front->setFedAmb(nullptr);
    link();
    return front;
  }
  for (auto it = myWrappers.begin(); it != myWrappers.end(); ++it) {
    if (it->first == name) {
      QORHla13::DtFedAmbWrapper* wrapper = it->second;
      myWrappers.erase(it);
      wrapper->setFedAmb(nullptr);
      link();
      return wrapper;
    }
  }
  return nullptr;
}

QORHla13::DtFedAmbWrapper* DtFedAmbWrapperChain13::find(QORRti::DtString const& name) const {
  // The front link is looked at first, as in removeWrapper, so it hides a listed link of the same
  // name.
  if (myFront && myFrontName == name) return myFront;
  for (auto const& entry : myWrappers)
    if (entry.first == name) return entry.second;
  return nullptr;
}
