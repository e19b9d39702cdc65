#pragma once

#include <QOR/qzutil/qzString.h>

#include <RTI.hh>
#include <utility>
#include <vector>

class DtFedAmbWrapper13;

// The HLA 1.3 links every callback passes behind the engine's chain, on the API's own values: the exception
// catcher, the printer and the statistics link, and those added after the join. The engine's chain ends in the
// value bridge, which hands each callback to this chain's entry. Links are linked in the order they were added,
// the last forwarding to the federate's ambassador; one added after the join becomes the new entry. The chain
// owns its links; the federate's ambassador is never owned.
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
  void addWrapper(QORRti::DtString const& name, DtFedAmbWrapper13* wrapper);
  // Ownership of the returned link (null when none has the name) passes back to the caller.
  DtFedAmbWrapper13* removeWrapper(QORRti::DtString const& name);
  DtFedAmbWrapper13* find(QORRti::DtString const& name) const;

 private:
  void link();

  RTI::FederateAmbassador* myFederate = nullptr;
  RTI::FederateAmbassador* myEntry = nullptr;
  std::vector<std::pair<QORRti::DtString, DtFedAmbWrapper13*>> myWrappers;
};
