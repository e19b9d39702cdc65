#include "serResign.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

char const* const DtResignFederationExecutionInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAresignFederationExecution";

DtResignFederationExecutionInteraction::DtResignFederationExecutionInteraction()
    : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(4);
}

DtResignFederationExecutionInteraction::DtResignFederationExecutionInteraction(
    DtResignFederationExecutionInteraction const& other)
    : DtResignFederationExecutionInteraction() {
  *this = other;
}

DtResignFederationExecutionInteraction& DtResignFederationExecutionInteraction::operator=(
    DtResignFederationExecutionInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myResignAction = other.myResignAction;
  myResignActionReceived = other.myResignActionReceived;
  return *this;
}

DtResignFederationExecutionInteraction::~DtResignFederationExecutionInteraction() {}

DtMomInteraction* DtResignFederationExecutionInteraction::create() {
  return new DtResignFederationExecutionInteraction();
}

DT_MOM_CALLBACKS(DtResignFederationExecutionInteraction)

DtPhvps* DtResignFederationExecutionInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeResignAction(*this, set, DtMomForm::parameter(*this, myResignActionName));
  return set;
}

bool DtResignFederationExecutionInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myResignActionName)) {
      decodeResignAction(this, set, index);
    }
  }
  return federateHandle() != 0 && myResignActionReceived;
}

void DtResignFederationExecutionInteraction::setResignAction(QORApi::ResignAction action) {
  int const number = static_cast<int>(action);
#if defined(QOR_LRC_1516E)
  // The 1516-2010 MIM numbers the actions 1 to 6, one above the API's. Below 1 the stored action would be no
  // value of the enumeration (undefined): that number is refused.
  if (number < 1) return;
  myResignAction = static_cast<QORApi::ResignAction>(number - 1);
#elif defined(QOR_LRC_1516)
  // The 1516-2000 MOM numbers them as the API does; the decoder passes only 0 to 5.
  (void)number;
  myResignAction = action;
#else
  // The HLA 1.3 labels read as the RTI::ResignAction they name, 1 to 4, which the engine keeps as they are.
  if (number < 1 || number > 4) return;
  myResignAction = action;
#endif
  myResignActionReceived = true;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtResignFederationExecutionInteraction::encodeResignAction(DtMomInteraction const& source, DtPhvps* set,
                                                                unsigned long parameter) {
  DtMomForm::encodeValue(DtMomForm::self<DtResignFederationExecutionInteraction>(source), set, parameter,
                         &DtResignFederationExecutionInteraction::resignAction);
}

void DtResignFederationExecutionInteraction::decodeResignAction(DtMomInteraction* target, DtPhvps const& set,
                                                                int index) {
  DtResignFederationExecutionInteraction* to = DtMomForm::self<DtResignFederationExecutionInteraction>(target);
  if (!to) return;
  QORApi::ResignAction value = QORApi::NO_ACTION;
#if defined(QOR_LRC_1516)
  // The 1516-2000 action is set only when it is one of the API's, NO_ACTION the last.
  if (DtMomNetParameter(set, index, false).getValue(value) &&
      static_cast<int>(value) <= static_cast<int>(QORApi::NO_ACTION))
    to->setResignAction(value);
#elif defined(QOR_LRC_1516E)
  // The MIM's numbers end at 6, NO_ACTION.
  if (DtMomNetParameter(set, index, false).getValue(value) && static_cast<int>(value) <= 6) to->setResignAction(value);
#else
  // The setter takes the MOM's number of this generation and refuses any other.
  if (DtMomNetParameter(set, index, false).getValue(value)) to->setResignAction(value);
#endif
}
