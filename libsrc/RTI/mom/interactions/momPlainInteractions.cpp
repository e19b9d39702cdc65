#include "momPlainInteractions.h"

#include "momInterForm.h"

DtMomPlainInteraction::DtMomPlainInteraction(char const* name, int interactionType) : DtMomInteraction(name, 1) {
  setInteractionType(interactionType);
}

DtPhvps* DtMomPlainInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  return set;
}

bool DtMomPlainInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  bool named = false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    if (set.getHandle(i) == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, static_cast<int>(i));
      named = true;
    }
  }
#if defined(QOR_LRC_13)
  // An HLA 1.3 request for federate 0 asks every federate.
  if (interactionType() == 2) return named;
#endif
  (void)named;
  return federateHandle() != 0;
}

DtMomFederationRequest::DtMomFederationRequest(char const* name) : DtMomInteraction(name, 1) { setInteractionType(2); }

DtPhvps* DtMomFederationRequest::phvps() { return emptiedPhvps(); }

bool DtMomFederationRequest::setFromPhvps(DtPhvps const&) { return true; }

#define DT_MOM_PLAIN_DEFINE(Class, name, type) DT_MOM_TABLE_DEFINE_WITH(Class, DtMomPlainInteraction, name, type)
DT_MOM_PLAIN_INTERACTIONS(DT_MOM_PLAIN_DEFINE)
#undef DT_MOM_PLAIN_DEFINE

#define DT_MOM_FEDERATION_DEFINE(Class, name) DT_MOM_TABLE_DEFINE(Class, DtMomFederationRequest, name)
DT_MOM_FEDERATION_REQUESTS(DT_MOM_FEDERATION_DEFINE)
#undef DT_MOM_FEDERATION_DEFINE
