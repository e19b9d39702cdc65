/*
 * Carries the order to a federate to delete an object instance, with a tag and an optional time
 * stamp. phvps turns the object into a parameter set through the encode methods, and setFromPhvps
 * fills the object from a received set through the matching decode methods. Received flags record
 * which parameters came, and setFromPhvps bases its answer on them and on the federate handle. A
 * decoded tag borrows the set's memory, while assignment gives the copy its own bytes.
 */
#include "serDelObj.h"

#include <RTI/LogicalTime.h>

#include "momInterForm.h"
#include "momTableInteraction.h"

char const* const DtDeleteObjectInstanceInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAdeleteObjectInstance";

// The four parameters are the federate, the object instance, the tag and the time stamp, the same
// four that phvps encodes.
DtDeleteObjectInstanceInteraction::DtDeleteObjectInstanceInteraction() : DtMomInteraction(theInteractionName, 4) {
  setInteractionType(4);
}

DtDeleteObjectInstanceInteraction::DtDeleteObjectInstanceInteraction(DtDeleteObjectInstanceInteraction const& other)
    : DtDeleteObjectInstanceInteraction() {
  *this = other;
}

DtDeleteObjectInstanceInteraction& DtDeleteObjectInstanceInteraction::operator=(
    DtDeleteObjectInstanceInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myInstance = other.myInstance;
  // setData copies the bytes, so the copy keeps its tag after the received set is gone, even when
  // the other object only views that set.
  myTag.setData(other.myTag.data(), other.myTag.size());
  myHeldTime = other.myHeldTime;
  myInstanceReceived = other.myInstanceReceived;
  myTagReceived = other.myTagReceived;
  myTimeReceived = other.myTimeReceived;
  return *this;
}

DtDeleteObjectInstanceInteraction::~DtDeleteObjectInstanceInteraction() {}

DtMomInteraction* DtDeleteObjectInstanceInteraction::create() { return new DtDeleteObjectInstanceInteraction(); }

DT_MOM_CALLBACKS(DtDeleteObjectInstanceInteraction)

DtPhvps* DtDeleteObjectInstanceInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  // Parameter names become handles through the mapper; without one nothing can be encoded and the
  // emptied set is returned as it is.
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeInstance(*this, set, DtMomForm::parameter(*this, myInstanceName));
  encodeTag(*this, set, DtMomForm::parameter(*this, myTagName));
  encodeFedtime(*this, set, DtMomForm::parameter(*this, myTimeName));
  return set;
}

// Each handle in the set is compared with the four parameter names, so the parameters may come in
// any order and a handle that matches none is passed over. No received flag is cleared first: on
// an object already filled, flags from earlier values still count towards the result.
bool DtDeleteObjectInstanceInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myInstanceName)) {
      decodeInstance(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myTagName)) {
      decodeTag(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myTimeName)) {
      decodeFedtime(this, set, index);
    }
  }
  // The time stamp is optional; one that does not decode makes the performer delete in receive order.
  return federateHandle() != 0 && myInstanceReceived && myTagReceived;
}

bool DtDeleteObjectInstanceInteraction::getFedtime(QORApi::LogicalTime& value) const { return myHeldTime.get(value); }

void DtDeleteObjectInstanceInteraction::setFedtime(QORApi::LogicalTime const& value) {
  myHeldTime.set(value);
  // Raised here as in decodeFedtime, so fedTimeReceived answers true for a time set locally as
  // well as for one that arrived.
  myTimeReceived = true;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtDeleteObjectInstanceInteraction::encodeInstance(DtMomInteraction const& source, DtPhvps* set,
                                                       unsigned long parameter) {
  DtMomForm::encodeHandle(DtMomForm::self<DtDeleteObjectInstanceInteraction>(source), set, parameter,
                          &DtDeleteObjectInstanceInteraction::instance);
}

void DtDeleteObjectInstanceInteraction::decodeInstance(DtMomInteraction* target, DtPhvps const& set, int index) {
#if defined(QOR_LRC_13)
  // HLA 1.3 builds also keep the parameter as text on the target, which is dereferenced here and
  // so needs its own null test.
  if (target) target->setObjectInstanceText(DtMomNetParameter(set, index, false).text());
#endif
  DtMomForm::decodeHandle(DtMomForm::self<DtDeleteObjectInstanceInteraction>(target), set, index,
                          &DtDeleteObjectInstanceInteraction::setInstance);
}

void DtDeleteObjectInstanceInteraction::encodeTag(DtMomInteraction const& source, DtPhvps* set,
                                                  unsigned long parameter) {
  if (DtDeleteObjectInstanceInteraction const* from = DtMomForm::self<DtDeleteObjectInstanceInteraction>(source))
    DtMomForm::addBytes(set, parameter, from->tag().data(), from->tag().size());
}

void DtDeleteObjectInstanceInteraction::decodeTag(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtDeleteObjectInstanceInteraction* to = DtMomForm::self<DtDeleteObjectInstanceInteraction>(target);
  if (!to) return;
  unsigned int length = 0;
  char const* bytes = set.getValuePointer(static_cast<unsigned int>(index), length);
  // A view of the received bytes, valid while the set is: the MOM manager keeps it until the dispatch returns.
  to->tag().setDataPointer(const_cast<char*>(bytes), bytes ? length : 0);
  // Writing through tag() bypasses setTag, so the flag has to be raised by hand; otherwise
  // setFromPhvps would report the tag as missing. An empty tag, stored with length 0, counts as
  // received too.
  to->myTagReceived = true;
}

void DtDeleteObjectInstanceInteraction::encodeFedtime(DtMomInteraction const& source, DtPhvps* set,
                                                      unsigned long parameter) {
  DtDeleteObjectInstanceInteraction const* from = DtMomForm::self<DtDeleteObjectInstanceInteraction>(source);
  if (from) from->myHeldTime.encode(set, parameter);
}

void DtDeleteObjectInstanceInteraction::decodeFedtime(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtDeleteObjectInstanceInteraction* to = DtMomForm::self<DtDeleteObjectInstanceInteraction>(target);
  if (!to) return;
  to->myHeldTime.decode(set, index);
  // Raised whatever decode makes of the bytes, so fedTimeReceived can be true while getFedtime
  // returns false.
  to->myTimeReceived = true;
}
