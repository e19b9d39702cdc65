#pragma once

#include <QOR/qzutil/qzString.h>

#include <RTI.hh>
#include <utility>
#include <vector>

namespace QORHla13 {
class DtFedAmbWrapper;
}

// The HLA 1.3 links every callback passes behind the engine's chain, on the API's own values: the callback queue
// of processing model 2 in front, the exception catcher, the printer and the statistics link, and those added
// after the join. The engine's chain ends in the value bridge, which hands each callback to this chain's entry.
// Links are linked in the order they were added, the last forwarding to the federate's ambassador; one added after
// the join becomes the new entry, or, once a front link stands, goes right behind it. The chain owns its links but
// not the front link (the connection manager owns its queue); the federate's ambassador is never owned.
class DtFedAmbWrapperChain13 {
 public:
  DtFedAmbWrapperChain13() = default;
  DtFedAmbWrapperChain13(DtFedAmbWrapperChain13 const&) = delete;
  DtFedAmbWrapperChain13& operator=(DtFedAmbWrapperChain13 const&) = delete;
  ~DtFedAmbWrapperChain13();

  // Records the federate's ambassador and links every link in the order of addition onto it.
  void init(RTI::FederateAmbassador* federate);
  // Forgets the federate's ambassador; the links stay.
  void reset();
  // Where the bridge delivers: the first link, the federate's ambassador, or null before the join.
  RTI::FederateAmbassador* first() const { return myEntry; }
  // Takes ownership. A link already held under the name is replaced (with a warning) and deleted.
  void addWrapper(QORRti::DtString const& name, QORHla13::DtFedAmbWrapper* wrapper);
  // Ownership of the returned link (null when none has the name) passes back to the caller.
  // The front link stays the entry whatever is added later; false (nothing added) when one stands already.
  bool addWrapperAtFront(QORRti::DtString const& name, QORHla13::DtFedAmbWrapper* wrapper);
  QORHla13::DtFedAmbWrapper* removeWrapper(QORRti::DtString const& name);
  QORHla13::DtFedAmbWrapper* find(QORRti::DtString const& name) const;

 private:
  void link();

  RTI::FederateAmbassador* myFederate = nullptr;
  RTI::FederateAmbassador* myEntry = nullptr;
  std::vector<std::pair<QORRti::DtString, QORHla13::DtFedAmbWrapper*>> myWrappers;
  QORRti::DtString myFrontName;
  QORHla13::DtFedAmbWrapper* myFront = nullptr;
};

// Who holds the HLA 1.3 chain (the HLA 1.3 implementor): links come and go through it, so that the bridge always
// hands the callbacks to the chain's entry of the moment.
class DtFedAmbChainHost13 {
 public:
  // The chain owns what is added, and the caller what it removes.
  virtual void addFedAmbWrapper13(QORRti::DtString const& name, QORHla13::DtFedAmbWrapper* wrapper) = 0;
  virtual QORHla13::DtFedAmbWrapper* removeFedAmbWrapper13(QORRti::DtString const& name) = 0;
  // The callback queue of processing model 2, which the chain does not own; false when a front link stands.
  virtual bool addFedAmbWrapperAtFront13(QORRti::DtString const& name, QORHla13::DtFedAmbWrapper* wrapper) = 0;
  virtual DtFedAmbWrapperChain13& fedAmbChain13() const = 0;

 protected:
  ~DtFedAmbChainHost13() = default;
};
