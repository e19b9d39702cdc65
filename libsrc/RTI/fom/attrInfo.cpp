/*
 * Keeps the declaration state of one class attribute: its FOM properties, whether the local
 * federate publishes or subscribes to it, and which remote federates subscribe with or without
 * regions. Plain and region subscriptions live in separate containers, so changing one leaves the
 * other as it was. Name matching depends on two pieces of state, the handle and the FOM type,
 * because handle 0 is treated as the privilege to delete rather than as an ordinary named
 * attribute. Copying moves the definition and the plain subscriptions but leaves region state
 * behind.
 */
#include "attrInfo.h"

#include <QOR/qzutil/qzPrint.h>
#include <strings.h>

using QORRti::DtString;

DtString const DtAttrInfo::thePrivilegeToDelete("privilegeToDelete");
DtString const DtAttrInfo::thePrivilegeToDeleteObject("privilegeToDeleteObject");
DtString const DtAttrInfo::theHlaPrivilegeToDeleteObject("HLAprivilegeToDeleteObject");

// A default record has handle 0, so isName() answers for the privilege-to-delete names until
// setHandle() gives it another number.
DtAttrInfo::DtAttrInfo() : DtAttrInfo("", 0) {}

DtAttrInfo::DtAttrInfo(char const* name, int handle)
    : myName(name),
      myHandle(static_cast<std::uint64_t>(handle)),
      myFomType(QORRti::DtFomType13),
      myPublished(0),
      mySubscribed(0),
      myRelevant(false),
      myTransport(QORRti::DtBestEffort),
      myOrder(QORRti::DtReceive),
      myUpdateType(QORRti::DtFomUpdateNA),
      mySharing(QORRti::DtSharingPublishSubscribe),
      myOwnership(QORRti::DtOwnershipNoTransfer),
      mySpace(0),
      mySubRegionSet(nullptr),
      myPasRegionSet(nullptr),
      mySubscribedRate(0.0f) {}

// The region-set pointers start null and the region map empty, so a copy of a record that was
// subscribed through regions alone reports subscribed() as false. The rate value is copied while
// its name starts empty.
DtAttrInfo::DtAttrInfo(DtAttrInfo const& o)
    : myName(o.myName),
      myHandle(o.myHandle),
      myFomType(o.myFomType),
      myPublished(o.myPublished),
      mySubscribed(o.mySubscribed),
      myRelevant(o.myRelevant),
      myTransport(o.myTransport),
      myOrder(o.myOrder),
      myUpdateType(o.myUpdateType),
      myUpdateCondition(o.myUpdateCondition),
      mySharing(o.mySharing),
      myOwnership(o.myOwnership),
      mySemantics(o.mySemantics),
      myNotes(o.myNotes),
      mySpace(o.mySpace),
      myDimensions(o.myDimensions),
      mySubRegionSet(nullptr),
      myPasRegionSet(nullptr),
      myRemoteSubscribers(o.myRemoteSubscribers),
      mySubscribedRate(o.mySubscribedRate) {}

// Unlike the copy constructor, assignment leaves the target's own region-set pointers, remote
// region subscriptions and rate name in place. A target linked to a region set therefore stays
// subscribed() even when the source is not subscribed.
DtAttrInfo& DtAttrInfo::operator=(DtAttrInfo const& o) {
  if (this == &o) return *this;
  myName = o.myName;
  myHandle = o.myHandle;
  myFomType = o.myFomType;
  myPublished = o.myPublished;
  mySubscribed = o.mySubscribed;
  myRelevant = o.myRelevant;
  myTransport = o.myTransport;
  myOrder = o.myOrder;
  myUpdateType = o.myUpdateType;
  myUpdateCondition = o.myUpdateCondition;
  mySharing = o.mySharing;
  myOwnership = o.myOwnership;
  mySemantics = o.mySemantics;
  myNotes = o.myNotes;
  mySpace = o.mySpace;
  myDimensions = o.myDimensions;
  myRemoteSubscribers = o.myRemoteSubscribers;
  mySubscribedRate = o.mySubscribedRate;
  return *this;
}

DtAttrInfo::~DtAttrInfo() {}

bool DtAttrInfo::subscribed() const {
  return mySubscribed != 0 || mySubRegionSet != nullptr || myPasRegionSet != nullptr;
}

// With handle 0 the stored name is ignored and the static privilege check decides by FOM type. For
// other handles DtFomType13 compares through caseCompare, and the remaining types compare with ==.
bool DtAttrInfo::isName(char const* name) const {
  if (name == nullptr) return false;
  if (myHandle == 0) return nameIsPrivilegeToDelete(name, myFomType);
  if (myFomType == QORRti::DtFomType13) return myName.caseCompare(name);
  return myName == name;
}

void DtAttrInfo::addRemoteSubscription(unsigned long federate) { myRemoteSubscribers.insert(federate); }
void DtAttrInfo::deleteRemoteSubscription(unsigned long federate) { myRemoteSubscribers.erase(federate); }
void DtAttrInfo::emptyRemoteSubscription() { myRemoteSubscribers.clear(); }

// Because emplace does not overwrite, giving a federate a different region set requires deleting
// its entry first.
void DtAttrInfo::addRemoteSubscriptionWithRegion(unsigned long federate, unsigned long regionSet) {
  myRemoteRegionSubscriptions.emplace(federate, regionSet);
}

void DtAttrInfo::deleteRemoteSubscriptionWithRegion(unsigned long federate) {
  myRemoteRegionSubscriptions.erase(federate);
}

void DtAttrInfo::emptyRemoteSubscriptionWithRegion() { myRemoteRegionSubscriptions.clear(); }

// The result 0 means no entry, but a stored region set of 0 would look the same;
// remoteFederateIsSubscribedWithRegion() tells the two apart.
unsigned long DtAttrInfo::remoteRegionSubscription(unsigned long federate) const {
  auto it = myRemoteRegionSubscriptions.find(federate);
  return it == myRemoteRegionSubscriptions.end() ? 0 : it->second;
}

bool DtAttrInfo::remoteFederateIsSubscribed(unsigned long federate) const {
  return myRemoteSubscribers.count(federate) != 0;
}

bool DtAttrInfo::remoteFederateIsSubscribedWithRegion(unsigned long federate) const {
  return myRemoteRegionSubscriptions.count(federate) != 0;
}

void DtAttrInfo::setSubscribedRate(float rate, DtString const& name) {
  mySubscribedRate = rate;
  mySubscribedRateName = name;
}

// The test runs one way: {1, 2} against {1, 2, 3} is true, the reverse is false, and a record
// without dimensions matches any other. Call it from both sides to test for equality.
bool DtAttrInfo::sameDimensions(DtAttrInfo const& o) const {
  for (unsigned long d : myDimensions) {
    if (o.myDimensions.count(d) == 0) return false;
  }
  return true;
}

void DtAttrInfo::print() const {
  QORRti::DtInfo("-  (%03d)%s %s %s space: %d (", static_cast<int>(myHandle), myName.c_str(),
                 myTransport == QORRti::DtReliable ? "Reliable" : "BestEffort",
                 myOrder == QORRti::DtReceive ? "Receive" : "TimeStamp", static_cast<int>(mySpace));
  for (unsigned long d : myDimensions) QORRti::DtInfo("%d, ", static_cast<int>(d));
  QORRti::DtInfo(")\n");
}

// The two 1516 types accept one name, compared with ==. Other types accept either of two names
// through strcasecmp, so "PRIVILEGETODELETE" matches there.
bool DtAttrInfo::nameIsPrivilegeToDelete(char const* name, QORRti::DtFomType type) {
  if (name == nullptr) return false;
  if (type == QORRti::DtFomType1516 || type == QORRti::DtFomType1516e) return theHlaPrivilegeToDeleteObject == name;
  return strcasecmp(name, thePrivilegeToDelete.c_str()) == 0 ||
         strcasecmp(name, thePrivilegeToDeleteObject.c_str()) == 0;
}

// Where two names are accepted, the longer one is the one handed out. The reference is to a static
// string, so it does not depend on any record's lifetime.
DtString const& DtAttrInfo::privilegeToDeleteName(QORRti::DtFomType type) {
  if (type == QORRti::DtFomType1516 || type == QORRti::DtFomType1516e) return theHlaPrivilegeToDeleteObject;
  return thePrivilegeToDeleteObject;
}
