/*
 * Ties the attributes of the federation's MOM object to elements and encodes each one when asked.
 * The constructor binds the table for the HLA generation being built; encodeAttribute later turns
 * a handle back into its element and picks the encoder, which adds one value to the caller's set.
 * Most values are read through localService at that moment. The current FDD text and the list of
 * modules to build it from are kept in the record instead, and DtMomFederationPublisher renews
 * them.
 */
#include "federationSR.h"

#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include "DtToWString.h"
#include "ahvps.h"
#include "fomClassMgr.h"
#include "momInspector.h"
#include "momNetParam.h"

namespace {
using Binding = DtMomSR::Binding;

// In the MOM's order: a FOM that lacks one binds those before it only.
#if defined(QOR_LRC_13)
// The HLA 1.3 federation object: no MIM, modules, FDD, time implementation or auto-provide switch.
Binding const theBindings[] = {
    {"FederationName", DtMomFederationNameElement, DtMomStatic},
    {"FederatesInFederation", DtMomFederatesInFederationElement, DtMomConditional},
    {"RTIversion", DtMomRtiVersionElement, DtMomStatic},
    {"FEDid", DtMomFedIdElement, DtMomStatic},
    {"LastSaveName", DtMomLastSaveNameElement, DtMomConditional},
    {"LastSaveTime", DtMomLastSaveTimeElement, DtMomConditional},
    {"NextSaveName", DtMomNextSaveNameElement, DtMomConditional},
    {"NextSaveTime", DtMomNextSaveTimeElement, DtMomConditional},
};
#elif defined(QOR_LRC_1516)
// The 1516-2000 federation object: the FDD in place of the MIM, the modules and the time implementation.
Binding const theBindings[] = {
    {"HLAfederationName", DtMomFederationNameElement, DtMomStatic},
    {"HLAfederatesInFederation", DtMomFederatesInFederationElement, DtMomConditional},
    {"HLARTIversion", DtMomRtiVersionElement, DtMomStatic},
    {"HLAFDDID", DtMomFedIdElement, DtMomStatic},
    {"HLAlastSaveName", DtMomLastSaveNameElement, DtMomConditional},
    {"HLAlastSaveTime", DtMomLastSaveTimeElement, DtMomConditional},
    {"HLAnextSaveName", DtMomNextSaveNameElement, DtMomConditional},
    {"HLAnextSaveTime", DtMomNextSaveTimeElement, DtMomConditional},
    {"HLAautoProvide", DtMomAutoProvideElement, DtMomConditional},
};
#else
// Each row pairs the FOM's name with the element that encodeAttribute switches on. The order
// matters: a FOM lacking HLAcurrentFDD binds the five rows before it and leaves HLAautoProvide
// unbound, even if it has that attribute.
Binding const theBindings[] = {
    {"HLAfederationName", DtMomFederationNameElement, DtMomStatic},
    {"HLAfederatesInFederation", DtMomFederatesInFederationElement, DtMomConditional},
    {"HLARTIversion", DtMomRtiVersionElement, DtMomStatic},
    {"HLAMIMdesignator", DtMomMimDesignatorElement, DtMomStatic},
    {"HLAFOMmoduleDesignatorList", DtMomFomModuleDesignatorListElement, DtMomConditional},
    {"HLAcurrentFDD", DtMomCurrentFddElement, DtMomConditional},
    {"HLAtimeImplementationName", DtMomTimeImplementationNameElement, DtMomStatic},
    {"HLAlastSaveName", DtMomLastSaveNameElement, DtMomConditional},
    {"HLAlastSaveTime", DtMomLastSaveTimeElement, DtMomConditional},
    {"HLAnextSaveName", DtMomNextSaveNameElement, DtMomConditional},
    {"HLAnextSaveTime", DtMomNextSaveTimeElement, DtMomConditional},
    {"HLAautoProvide", DtMomAutoProvideElement, DtMomConditional},
};
#endif

#if defined(QOR_LRC_13)
char const* const theMissingFederationAttributes = "Not all Manager.Federation attributes found in fom\n";
#else
// The established text, its spelling included.
char const* const theMissingFederationAttributes = "Not all HLmanager.HLAfederation attributes found in fom\n";
#endif
}  // namespace

DtMomFederationSR::DtMomFederationSR(DtFomClassMgr* fom, DtMomInspector* inspector, DtRtiObject* object)
    : DtMomSR(fom, inspector, object) {
  // The starting list for the FDD rebuild, and the length that
  // DtMomFederationPublisher::setFomsInFederation measures against: with two files here, only a
  // list of three or more replaces them. Without a FOM manager it is not filled.
  if (fomClassMgr) myFomModulesInFederation = fomClassMgr->fedFiles();
  populate();
}

DtMomFederationSR::~DtMomFederationSR() = default;

void DtMomFederationSR::populate() { bindAll(theBindings, theMissingFederationAttributes); }

void DtMomFederationSR::encodeAttribute(DtAhvps* set, unsigned long h) {
  // One switch serves all three tables; a case whose element the built table lacks is not reached.
  // A handle that maps to no element listed here leaves the set as it was.
  switch (element(h)) {
    case DtMomFederationNameElement:
      return encodeFederationName(set, h);
    case DtMomFederatesInFederationElement:
      return encodeFederatesInFederation(set, h);
    case DtMomRtiVersionElement:
      return encodeRTIversion(set, h);
    // Bound in the HLA 1.3 and 1516-2000 tables only; the third table has the MIM designator and
    // module list instead.
    case DtMomFedIdElement:
      return encodeFEDid(set, h);
    case DtMomMimDesignatorElement:
      return encodeMIMDesignator(set, h);
    case DtMomFomModuleDesignatorListElement:
      return encodeFOMModuleDesignatorList(set, h);
    case DtMomCurrentFddElement:
      return encodeCurrentFDD(set, h);
    case DtMomTimeImplementationNameElement:
      return encodeTimeImplementationName(set, h);
    case DtMomLastSaveNameElement:
      return encodeLastSaveName(set, h);
    case DtMomLastSaveTimeElement:
      return encodeLastSaveTime(set, h);
    case DtMomNextSaveNameElement:
      return encodeNextSaveName(set, h);
    case DtMomNextSaveTimeElement:
      return encodeNextSaveTime(set, h);
    case DtMomAutoProvideElement:
      return encodeAutoProvide(set, h);
    default:
      return;
  }
}

// The getters from here on cache nothing: each call asks the service again, so an update carries
// the value of the moment it is encoded.
QORRti::DtString const& DtMomFederationSR::getFederationName() { return localService()->getFederationName(); }
DtMomHandleList DtMomFederationSR::getFederatesInFederation() const {
  return localService()->getFederatesInFederation();
}
QORRti::DtString const& DtMomFederationSR::getRTIversion() { return localService()->getRTIversion(); }
QORRti::DtString const& DtMomFederationSR::getFEDid() { return localService()->getFEDid(); }
QORRti::DtString const& DtMomFederationSR::getMIMDesignator() { return localService()->getMIMDesignator(); }
// Not the list kept in the record: this one is what the module list attribute reports, while the
// record's own list decides what goes into the current FDD.
std::vector<std::wstring> const& DtMomFederationSR::getFOMmoduleDesignatorList() {
  return localService()->getFederationFOMmoduleDesignatorList();
}
QORRti::DtString const& DtMomFederationSR::getTimeImplementationName() {
  return localService()->getTimeImplementationName();
}
QORRti::DtString const& DtMomFederationSR::getLastSaveName() { return localService()->getLastSaveName(); }
QORRti::DtString const& DtMomFederationSR::getNextSaveName() { return localService()->getNextSaveName(); }
bool DtMomFederationSR::getAutoProvide() { return localService()->getAutoProvide(); }
// The result says whether a save time is defined; the encoder uses t only when it is true.
bool DtMomFederationSR::getLastSaveTime(QORApi::LogicalTime& t) { return localService()->getLastSaveTime(t); }
bool DtMomFederationSR::getNextSaveTime(QORApi::LogicalTime& t) { return localService()->getNextSaveTime(t); }

void DtMomFederationSR::encodeFederationName(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(getFederationName().c_str()));
}
void DtMomFederationSR::encodeFederatesInFederation(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(getFederatesInFederation()));
}
void DtMomFederationSR::encodeRTIversion(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(getRTIversion().c_str()));
}
void DtMomFederationSR::encodeFEDid(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(getFEDid().c_str()));
}
void DtMomFederationSR::encodeMIMDesignator(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(getMIMDesignator().c_str()));
}
void DtMomFederationSR::encodeFOMModuleDesignatorList(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(getFOMmoduleDesignatorList()));
}
// Sends the text last stored through setCurrentFdd and never builds it. That is why the publisher
// holds updates back until a due rebuild has ended.
void DtMomFederationSR::encodeCurrentFDD(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(currentFdd.c_str()));
}
void DtMomFederationSR::encodeTimeImplementationName(DtAhvps* set, unsigned long h) {
  add(set, h, DtMomNetParameter(getTimeImplementationName().c_str()));
}
void DtMomFederationSR::encodeLastSaveName(DtAhvps* set, unsigned long h) {
  QORRti::DtString const& name = getLastSaveName();
  // Without a save the attribute still goes into the set, in the same form as an undefined save
  // time rather than as a string. The suffix of 0ul matters, since a plain 0 would convert to a
  // char pointer as well.
  add(set, h, name.isEmpty() ? DtMomNetParameter(0ul) : DtMomNetParameter(name.c_str()));
}
void DtMomFederationSR::encodeNextSaveName(DtAhvps* set, unsigned long h) {
  QORRti::DtString const& name = getNextSaveName();
  add(set, h, name.isEmpty() ? DtMomNetParameter(0ul) : DtMomNetParameter(name.c_str()));
}
// Needs scratchTime to be present and already filled by the query whose result is passed as
// defined; when that is false, the content of scratchTime is ignored.
void DtMomFederationSR::encodeSaveTime(DtAhvps* set, unsigned long h, bool defined) {
  add(set, h, defined ? DtMomNetParameter(*scratchTime) : DtMomNetParameter(0ul));
}
void DtMomFederationSR::encodeLastSaveTime(DtAhvps* set, unsigned long h) {
  // With no time object to fill, the attribute is left out altogether, whereas a time that is
  // merely undefined is still added, as 0ul.
  if (!scratchTime) return;
  encodeSaveTime(set, h, getLastSaveTime(*scratchTime));
}
void DtMomFederationSR::encodeNextSaveTime(DtAhvps* set, unsigned long h) {
  if (!scratchTime) return;
  // The query runs while the arguments are evaluated, so scratchTime holds the next save time
  // before encodeSaveTime reads it. Both save time encoders share that object, so each must encode
  // its value before another query overwrites it.
  encodeSaveTime(set, h, getNextSaveTime(*scratchTime));
}
void DtMomFederationSR::encodeAutoProvide(DtAhvps* set, unsigned long h) {
  // Reads the switch afresh; the publisher's lastAutoProvide only decides whether an update is
  // due, not which value it carries.
  add(set, h, DtMomNetParameter(getAutoProvide()));
}
