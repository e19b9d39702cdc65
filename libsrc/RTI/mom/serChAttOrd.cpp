/*
 * Encodes and decodes the request to change the order type of an instance's attributes. phvps()
 * writes the federate, instance, attribute list and order into an emptied set, one encode step
 * each. setFromPhvps() walks a set, sends each entry to the decode step whose parameter handle
 * matches, and accepts the request only when all four values have arrived. Both need the handle
 * mapper to be set first, because names are matched through handles.
 */
#include "serChAttOrd.h"

#include "momInterForm.h"

namespace {

// The cast is made on a pointer, so an interaction of another type gives null; a cast to a
// reference would throw std::bad_cast instead.
DtChangeAttributeOrderTypeInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtChangeAttributeOrderTypeInteraction const*>(&interaction);
}
// A null argument is allowed and comes back as null.
DtChangeAttributeOrderTypeInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtChangeAttributeOrderTypeInteraction*>(interaction);
}

}  // namespace

// Initialised from a literal before any dynamic initialisation, so an interaction built during
// program start already finds its name.
char const* const DtChangeAttributeOrderTypeInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAchangeAttributeOrderType";

DtChangeAttributeOrderTypeInteraction::DtChangeAttributeOrderTypeInteraction()
    : DtMomInteraction(theInteractionName, 4) {
  setInteractionType(4);
}

DtChangeAttributeOrderTypeInteraction::DtChangeAttributeOrderTypeInteraction(
    DtChangeAttributeOrderTypeInteraction const& other)
    : DtChangeAttributeOrderTypeInteraction() {
  *this = other;
}

DtChangeAttributeOrderTypeInteraction& DtChangeAttributeOrderTypeInteraction::operator=(
    DtChangeAttributeOrderTypeInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myInstance = other.myInstance;
  myAttributeList = other.myAttributeList;
  myOrder = other.myOrder;
  // The received flags travel with the values, so a copy counts as complete exactly when its
  // source does.
  myInstanceReceived = other.myInstanceReceived;
  myAttributeListReceived = other.myAttributeListReceived;
  myOrderReceived = other.myOrderReceived;
  return *this;
}

DtChangeAttributeOrderTypeInteraction::~DtChangeAttributeOrderTypeInteraction() {}

DtMomInteraction* DtChangeAttributeOrderTypeInteraction::create() {
  return new DtChangeAttributeOrderTypeInteraction();
}

void DtChangeAttributeOrderTypeInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtChangeAttributeOrderTypeInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtChangeAttributeOrderTypeInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  // Without a mapper the caller still gets a set, but one with no values, and no exception is
  // raised here.
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeInstance(*this, set, DtMomForm::parameter(*this, myInstanceName));
  encodeAttributeList(*this, set, DtMomForm::parameter(*this, myAttributeListName));
  encodeOrderType(*this, set, DtMomForm::parameter(*this, myOrderName));
  return set;
}

// Entries may come in any order, and those with an unknown handle are skipped. If a parameter
// occurs twice, both entries are decoded in the order of the walk. A false result does not undo
// the values already taken.
bool DtChangeAttributeOrderTypeInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myInstanceName)) {
      decodeInstance(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myAttributeListName)) {
      decodeAttributeList(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myOrderName)) {
      decodeOrderType(this, set, index);
    }
  }
  // The federate counts as missing when its handle is 0. The other three are judged by their
  // flags, because a default can also be a real value: an order of 0 equals the initial DtReceive.
  return federateHandle() != 0 && myAttributeListReceived && myOrderReceived && myInstanceReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtChangeAttributeOrderTypeInteraction::encodeInstance(DtMomInteraction const& source, DtPhvps* set,
                                                           unsigned long parameter) {
  DtMomForm::encodeHandle(self(source), set, parameter, &DtChangeAttributeOrderTypeInteraction::instance);
}

void DtChangeAttributeOrderTypeInteraction::decodeInstance(DtMomInteraction* target, DtPhvps const& set, int index) {
#if defined(QOR_LRC_13)
  // The text is stored for any non-null target, before the type check and whatever the handle
  // decoding below yields.
  if (target) target->setObjectInstanceText(DtMomNetParameter(set, index, false).text());
#endif
  DtMomForm::decodeHandle(self(target), set, index, &DtChangeAttributeOrderTypeInteraction::setInstance);
}

void DtChangeAttributeOrderTypeInteraction::encodeAttributeList(DtMomInteraction const& source, DtPhvps* set,
                                                                unsigned long parameter) {
  DtMomForm::encodeAttributeList(self(source), set, parameter);
}

void DtChangeAttributeOrderTypeInteraction::decodeAttributeList(DtMomInteraction* target, DtPhvps const& set,
                                                                int index) {
  // The other decode steps raise their flag through a setter. Here a pointer to the flag is passed
  // instead; the flag is private, so the pointer has to be formed inside the class.
  DtMomForm::decodeAttributeList(self(target), set, index,
                                 &DtChangeAttributeOrderTypeInteraction::myAttributeListReceived);
}

void DtChangeAttributeOrderTypeInteraction::encodeOrderType(DtMomInteraction const& source, DtPhvps* set,
                                                            unsigned long parameter) {
  DtMomForm::encodeValue(self(source), set, parameter, &DtChangeAttributeOrderTypeInteraction::order);
}

void DtChangeAttributeOrderTypeInteraction::decodeOrderType(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtChangeAttributeOrderTypeInteraction* to = self(target);
  if (!to) return;
  QORRti::DtOrderType value = QORRti::DtReceive;
  if (!DtMomNetParameter(set, index, false).getValue(value)) return;
  // Other numbers are dropped without an error. If value is 2, setOrder() is not called, myOrder
  // keeps its old value, and on a new object myOrderReceived stays false, so setFromPhvps()
  // returns false.
  if (value == QORRti::DtReceive || value == QORRti::DtTimeStamp) to->setOrder(value);
}
