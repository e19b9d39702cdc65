// Update rates and multicast filtering that the RID attaches to the classes after the join.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/popupHelper.h>

#include "fomClassMgr.h"
#include "virERASupport.h"

using QORRti::DtString;

// Copies the update rates and multicast destinations held in the RID parameters onto the classes
// of the FOM. Rates are registered before the subscriptions are read, because each subscription
// names its rate and is looked up in that list; one with an unknown class or rate is logged and
// passed over, and a single popup sums up the problems. Destinations are given to the two root
// classes first, then to the classes the RID names, and the result is printed. Null parameters
// make either step a no-op.
void DtFomClassMgr::initUpdateRates(DtRIDParameters* params) {
  if (!params) return;
  for (auto const& rate : params->updateRates()) {
    auto* record = new QORRti::DtUpdateRateType;
    record->name = rate.first;
    record->rate = rate.second;
    addUpdateRate(record);
  }
  // The rates are registered by now even when reduction is switched off; only the subscriptions
  // depend on this switch.
  if (!params->enableUpdateRateReduction()) return;
  bool classProblem = false;
  bool rateProblem = false;
  for (DtUpdateRateSubscriptionStruct const& s : params->updateRateSubscriptions()) {
    DtObjectClassInfo* c = classByName(s.myClassName.c_str());
    if (!c) {
      QORRti::DtVerbose << "Invalid update rate subscription: object class " << s.myClassName.c_str()
                        << " not found in FOM.\n";
      classProblem = true;
    } else if (knownUpdateRate(s.myRateName)) {
      c->setSubscribedRate(updateRateByName(s.myRateName), s.myRateName, s.myInclusive);
    } else {
      QORRti::DtVerbose << "Invalid update rate subscription for object class " << s.myClassName.c_str()
                        << ": rate name " << s.myRateName.c_str() << " not found.\n";
      rateProblem = true;
    }
  }
  // The flags gather over the whole loop, so many bad subscriptions still give one popup with at
  // most two reasons. Which class or rate was at fault is told only in the verbose log.
  if (classProblem || rateProblem) {
    DtString text("Problem occurred initializing update rates.\n");
    if (classProblem) text += "Subscription class not found in FOM.\n";
    if (rateProblem) text += "Rate name used in subscription but not specified in RID.\n";
    DtFomPopup(text, QORRti::DtWarn);
  }
}

float DtFomClassMgr::updateRateByName(DtString const& name) const {
  for (auto const& r : myUpdateRates) {
    if (r->name == name) return r->rate;
  }
  return 0.0f;
}

// Positions count from 1 so that 0 can mean no match: with rates 5, 10 and 20 in the list, 10
// gives 2 and 7 gives 0. The comparison is exact, so the argument must be the stored float value
// itself; of equal rates the first one is found.
std::uint32_t DtFomClassMgr::positionOfRate(float rate) const {
  std::uint32_t position = 1;
  for (auto const& r : myUpdateRates) {
    if (r->rate == rate) return position;
    ++position;
  }
  return 0;
}

// Tells a missing name from a rate of zero, since updateRateByName answers 0.0f for both;
// initUpdateRates asks here before it hands a rate to a class.
bool DtFomClassMgr::knownUpdateRate(DtString const& name) const {
  for (auto const& r : myUpdateRates) {
    if (r->name == name) return true;
  }
  return false;
}

void DtFomClassMgr::initDMFilteringParameters(DtRIDParameters* params) {
  if (!params) return;
  QORRti::DtInetAddr defaultAddr(QORRti::DtInetUtils::DtInetAddrIPv4);
  QORRti::DtInetAddr dest = params->destAddr();
  // A destination that is not multicast is passed over, and the roots then get the address as it
  // was constructed above.
  if (dest.isMulticast()) defaultAddr = dest;
  QORRti::DtInetAddr device = params->udpNetworkInterfaceAddr();
  if (DtObjectClassInfo* root = objectRootClass()) {
    QORRti::DtInetAddr oldAddr = root->destinationAddress();
    QORRti::DtInetAddr oldDevice = root->destinationDevice();
    root->setDestination(defaultAddr, device, true, oldAddr, oldDevice);
  }
  if (DtInteractionClassInfo* root = interactionRootClass()) {
    root->setDestination(defaultAddr, device, true, root->destinationAddress(), root->destinationDevice());
  }
  // The roots have their destination by this point even with filtering off; only the definitions
  // for named classes hang on the switch.
  if (!params->useDMFiltering()) return;
  for (DtDMFilterStruct const& d : params->objectMulticastDefinitions()) {
    DtObjectClassInfo* c = classByName(d.myClassName.c_str());
    if (!c) {
      QORRti::DtWarn("%s Not Found in the fom!\n", d.myClassName.c_str());
      // One unknown name costs only its own definition; the remaining ones are still applied.
      continue;
    }
    QORRti::DtInetAddr oldAddr = c->destinationAddress();
    QORRti::DtInetAddr oldDevice = c->destinationDevice();
    c->setDestination(d.myMulticastAddr, d.myNetworkInterfaceAddr, d.myInclusive != 0, oldAddr, oldDevice);
  }
  for (DtDMFilterStruct const& d : params->interactionMulticastDefinitions()) {
    DtInteractionClassInfo* c = interactionByName(d.myClassName.c_str());
    if (!c) {
      QORRti::DtWarn("%s Not Found in the fom!\n", d.myClassName.c_str());
      continue;
    }
    c->setDestination(d.myMulticastAddr, d.myNetworkInterfaceAddr, d.myInclusive != 0, c->destinationAddress(),
                      c->destinationDevice());
  }
  printDMSubscriptions();
}

namespace {
// A template because object and interaction records are different types that offer the same name
// and destination calls.
template <class Record>
void printAssignments(char const* heading, std::vector<Record*> const& records) {
  QORRti::DtVerbose << heading;
  for (Record const* c : records) {
    if (!c) continue;
    if (c->destinationAddress().isAnyAddr()) {
      QORRti::DtVerbose("  %s is assigned to default\n", c->name().c_str());
    } else {
      QORRti::DtVerbose("  %s is assigned to %s\n", c->name().c_str(), c->destinationAddress().toDtString().c_str());
    }
  }
}
}  // namespace

void DtFomClassMgr::printDMSubscriptions() const {
  printAssignments("DM Object class multicast assignments:\n", myObjectClasses);
  printAssignments("DM Interaction class multicast assignments:\n", myInteractionClasses);
}
