// Merging another FOM module into this FOM: switches, spaces and dimensions, object and interaction classes,
// and placeholder classes for handles that other federates' modules brought in.

#include <QOR/qzutil/qzPrint.h>
#include "lrcGeneration.h"
#include <RTI/Exception.h>

#include "fomClassMgr.h"

#include <cstdint>
#include <limits>

using QORRti::DtString;

namespace {
// The form an HLA 1.3 routing-space dimension takes in the global space while the generations interoperate
// (see addDimension): it declares no bounds of its own, so it agrees with any declaration of its name.
bool isRoutingSpaceStandIn(DtDimInfo const& dimension) {
  // All four conditions must hold. A dimension that is excluded but has a maximum bound of 100, or
  // a default range other than 0 to 0, counts as a real declaration and is compared in
  // mergeDimensions.
  return dimension.excluded() && dimension.maxBound() == std::numeric_limits<std::uint64_t>::max() &&
         dimension.lowerBound() == 0 && dimension.upperBound() == 0;
}

// The 1516-2000 and HLA 1.3 reports name only the switches their files carry.
#if defined(QOR_LRC_1516E)
char const* resignActionText(QORRti::DtResignAction action) {
  // There is no default case, so a value outside the listed ones falls through to the text after
  // the switch. Each text ends its own line, because the caller adds nothing behind it.
  switch (action) {
    case QORRti::DtUnconditionallyDivestAttributes:
      return "UnconditionallyDivestAttributes\n";
    case QORRti::DtDeleteObjects:
      return "DeleteObjects\n";
    case QORRti::DtDeleteObjectsThanDivest:
      return "DeleteObjectsThenDivest\n";
    case QORRti::DtNoAction:
      return "NoAction\n";
    case QORRti::DtCancelPendingOwnershipAcquitions:
      return "CancelPendingOwnershipAcquisitions\n";
    case QORRti::DtCancelThenDeleteThenDivest:
      return "CancelThenDeleteThenDivest\n";
  }
  return "Unknown Switch\n";
}
#endif

// Pairs the text of a report line with the member function that reads the switch, so that one loop
// can query two targets alike. The label carries its own indent and the space before the value.
struct SwitchLine {
  char const* label;
  bool (QORRti::DtFedTarget::*get)() const;
};

// The rows give the order of the lines in a conflict report. The table only words the report;
// whether two modules conflict at all is decided by switchesSame in mergeSwitches.
SwitchLine const theSwitchLines[] = {
    {"   autoProvide ", &QORRti::DtFedTarget::autoProvide},
    {"   conveyRegionDesignatorSets ", &QORRti::DtFedTarget::conveyRegionDesignatorSets},
#if defined(QOR_LRC_1516E)
    {"   conveyProducingFederate ", &QORRti::DtFedTarget::conveyProducingFederate},
#endif
    {"   attributeScopeAdvisory ", &QORRti::DtFedTarget::attributeScopeAdvisory},
    {"   attributeRelevanceAdvisory ", &QORRti::DtFedTarget::attributeRelevanceAdvisory},
    {"   objectClassRelevanceAdvisory ", &QORRti::DtFedTarget::objectClassRelevanceAdvisory},
    {"   interactionRelevanceAdvisory ", &QORRti::DtFedTarget::interactionRelevanceAdvisory},
    {"   serviceReporting ", &QORRti::DtFedTarget::serviceReporting},
#if defined(QOR_LRC_1516E)
    {"   exceptionReporting ", &QORRti::DtFedTarget::exceptionReporting},
#endif
    {"   delaySubscriptionEvaluation ", &QORRti::DtFedTarget::delaySubscriptionEvaluation},
};

// The lines of the switches in which the two targets differ, with the values of the first.
void appendDifferingSwitches(DtString& text, QORRti::DtFedTarget const& mine, QORRti::DtFedTarget const& theirs) {
  // Only the first target's value is printed, so a full report takes two calls with the targets
  // swapped. If autoProvide is on here and off in the other module, the first call writes
  // "autoProvide Enabled" and the second "autoProvide Disabled".
  for (SwitchLine const& line : theSwitchLines) {
    bool value = (mine.*line.get)();
    if (value == (theirs.*line.get)()) continue;
    text += line.label;
    text += value ? "Enabled\n" : "Disabled\n";
  }
#if defined(QOR_LRC_1516E)
  // The resign action is an enumeration and not a flag, so it has no row in the table and is
  // compared on its own.
  if (mine.automaticResignAction() != theirs.automaticResignAction()) {
    text += "   resignAction ";
    text += resignActionText(mine.automaticResignAction());
  }
#endif
}
}  // namespace

// Equal switches need no work. A conflict is reported only when both sides have switches, their
// values differ and strict checking is on; in the remaining cases the switches already here win,
// or the other's are taken over if there are none.
int DtFomClassMgr::mergeSwitches(QORRti::DtFedTarget const& other) {
  if (switchesSame(other)) return QORRti::DtFomMergeSuccess;
  if (numSwitches() == 0 || other.numSwitches() == 0 || !strictFomChecking()) {
    // Reached when a side has no switches or checking is not strict. With switches here and none
    // in the other module, or with lenient checking, the values here stay untouched and the merge
    // still counts as a success.
    if (numSwitches() != 0) return QORRti::DtFomMergeSuccess;
    // This FOM has no switches: the base copies the other's table and values.
    return QORRti::DtFedTarget::mergeSwitches(other);
  }
  // The text has two blocks, each headed by a model identification: first this FOM with its
  // values, then the other module with its own.
  myLastError = "Switches between Merging FOMs do not match:\n";
  myLastError += myModelIdentification;
  myLastError += "\n";
  appendDifferingSwitches(myLastError, *this, other);
  myLastError += other.modelIdentification();
  myLastError += "\n";
  appendDifferingSwitches(myLastError, other, *this);
  return QORRti::DtFomMergeSwitchConflict;
}

int DtFomClassMgr::mergeSpaces(QORRti::DtFedTarget const& other) {
  // The cast is to a reference, so a target that is not a DtFomClassMgr raises std::bad_cast
  // instead of giving null. The object and interaction class merges do the same.
  auto const& module = dynamic_cast<DtFomClassMgr const&>(other);
  for (DtSpaceInfo const& space : module.mySpaces) {
#if defined(QOR_LRC_13)
    // A predefined space this FOM was made without stays out; it is no routing space of the FED file.
    if (static_cast<std::uint64_t>(space.handle()) < module.numPredefinedSpaces && !spaceByName(space.name().c_str()))
      continue;
#endif
    DtSpaceInfo copy(space);
    int result = mergeDimensions(copy);
    // The first conflict ends the merge. Spaces and dimensions merged before it stay in this FOM,
    // as nothing here takes them back.
    if (result != QORRti::DtFomMergeSuccess) return result;
  }
  return QORRti::DtFomMergeSuccess;
}

int DtFomClassMgr::mergeDimensions(DtSpaceInfo const& space) {
  // Spaces are matched by name, since each manager hands out its own handles.
  DtSpaceInfo* target = spaceByName(space.name().c_str());
  if (!target) {
    addSpace(space.name().c_str());
    // addSpace returns nothing, so a second lookup both fetches the new record and shows whether
    // it was added. If it was not, the caller gets a dimension conflict.
    target = spaceByName(space.name().c_str());
    if (!target) return QORRti::DtFomMergeDimensionConflict;
  }
  for (std::uint64_t handle : space.dimensions()) {
    DtDimInfo const* incoming = space.dimByHandle(handle);
    if (!incoming) continue;
    // The handle is valid only within the incoming space; the name is what ties the two
    // declarations together.
    DtDimInfo const* existing = target->dimByName(incoming->name().c_str());
    if (existing) {
      // The upper bound the module declares and the end of its default range both shape the dimension's values.
      // While the generations interoperate, only an HLA 1.3 dimension's stand-in agrees with anything: two
      // modules that declare one dimension differently would have the regions of one of them read wrongly.
      bool const declaredBoth =
          !myExtend13and1516interop || (!isRoutingSpaceStandIn(*existing) && !isRoutingSpaceStandIn(*incoming));
      // With both declared, an existing upper bound of 50 against an incoming 60 is a conflict
      // even if the maximum bounds agree. The lower bound and the normalization are not compared;
      // where the declarations are accepted, the existing record stays as it is.
      if (declaredBoth &&
          (existing->excluded() != incoming->excluded() || existing->maxBound() != incoming->maxBound() ||
           existing->upperBound() != incoming->upperBound())) {
        myLastError = "Dimension " + incoming->name() + " exists but upper bound and/or excluded values do not match\n";
        return QORRti::DtFomMergeDimensionConflict;
      }
    } else {
      target->addDim(incoming->name().c_str(), myExtend13and1516interop, false, incoming->excluded(),
                     incoming->normalization(), incoming->maxBound(), incoming->lowerBound(), incoming->upperBound(),
                     true);
    }
  }
  return QORRti::DtFomMergeSuccess;
}

int DtFomClassMgr::mergeObjectClasses(QORRti::DtFedTarget const& other) {
  auto const& module = dynamic_cast<DtFomClassMgr const&>(other);
  int result = QORRti::DtFomMergeSuccess;
  // The loop runs only while the result is success, so the first conflict stops it and is
  // returned. Classes merged earlier remain.
  for (std::size_t i = 0; i < module.myObjectClasses.size() && result == QORRti::DtFomMergeSuccess; ++i) {
    DtObjectClassInfo const* incoming = module.myObjectClasses[i];
    if (!incoming) continue;
    result = mergeObjectInfo(incoming);
    // Attributes follow only when the class was just added or was a scaffolding class here. For a
    // class already present the incoming one is either scaffolding or equal, so it brings nothing
    // to merge.
    if (result == QORRti::DtFomMergeSuccess) mergeAttributes(incoming, module);
    // Already present is no failure. Left as it is, it would end the loop at the first class that
    // both modules share.
    if (result == QORRti::DtFomMergeAlreadyPresent) result = QORRti::DtFomMergeSuccess;
  }
  return result;
}

int DtFomClassMgr::mergeObjectInfo(DtObjectClassInfo const* incoming) {
  DtObjectClassInfo* existing = classByName(incoming->name().c_str());
  if (!existing) {
    // A class without a base is passed on with a null parent name.
    DtObjectClassInfo const* base = incoming->baseClass();
    addObjClass(incoming->name().c_str(), base ? base->name().c_str() : nullptr, incoming->sharing(),
                incoming->semantics());
    return QORRti::DtFomMergeSuccess;
  }
  // Ancestry is checked before scaffolding is considered, so even a class that only holds a place
  // in the tree must sit under the same ancestors in both modules.
  if (!incoming->sameAncestry(*existing)) {
    myLastError = "Ancestry of object classes " + incoming->name() + " do not match" + "\n";
    return QORRti::DtFomMergeScaffoldingFailed;
  }
  if (!incoming->isName(existing->name().c_str())) {
    myLastError =
        "Name of object class " + incoming->name() + " does not match name of object class " + existing->name() + "\n";
    return QORRti::DtFomMergeObjectClassConflict;
  }
  // The order of these tests matters. An incoming scaffolding class adds nothing; an existing one
  // answers success, so that mergeAttributes brings in the incoming attributes; only two full
  // definitions have to be equal.
  if (incoming->isScaffolding()) return QORRti::DtFomMergeAlreadyPresent;
  if (existing->isScaffolding()) return QORRti::DtFomMergeSuccess;
  if (*incoming == *existing) return QORRti::DtFomMergeAlreadyPresent;
  myLastError = "Object class's info for " + incoming->name() + " does not match other module\n";
  return QORRti::DtFomMergeObjectClassConflict;
}

void DtFomClassMgr::mergeAttributes(DtObjectClassInfo const* incoming, DtFomClassMgr const& other) {
  // mergeObjectInfo hands back a result code and not the record, so the class is looked up again
  // by name.
  DtObjectClassInfo* target = classByName(incoming->name().c_str());
  if (!target) return;
  for (DtAttrInfo const& attr : incoming->attrs()) {
    // An attribute name that the target already finds is left alone, without comparing the two
    // definitions.
    if (target->attrByName(attr.name().c_str())) continue;
    try {
      // Space handles are translated through the name: a space with handle 3 in the module may
      // have handle 1 here, and the attribute must then be stored with 1. This is why the spaces
      // have to be merged before the object classes.
      unsigned long space = spaceHandle(other.spaceName(static_cast<unsigned long>(attr.space()), true), true);
      DtAttrInfo* added =
          target->addAttr(attr.name().c_str(), attr.transport(), attr.order(), static_cast<std::int64_t>(space),
                          attr.sharingType(), attr.updateType(), attr.updateCondition(), attr.ownershipType(),
                          attr.semantics(), !myBackwardsCompatibleOrder);
      if (added) {
        // The record may move when later attributes are inserted; it is used only here.
        for (unsigned long d : attr.dimensions()) {
          // Dimension handles need the same translation, read with the module's space handle and
          // looked up with this FOM's.
          char const* name = other.dimName(d, static_cast<unsigned long>(attr.space()), true);
          added->addDimension(dimHandle(name, space, false));
        }
      }
    } catch (QORApi::RTIinternalError const&) {
      // That attribute is skipped; the others are merged.
    }
  }
}

int DtFomClassMgr::mergeInteractionClasses(QORRti::DtFedTarget const& other) {
  auto const& module = dynamic_cast<DtFomClassMgr const&>(other);
  int result = QORRti::DtFomMergeSuccess;
  for (std::size_t i = 0; i < module.myInteractionClasses.size() && result == QORRti::DtFomMergeSuccess; ++i) {
    DtInteractionClassInfo const* incoming = module.myInteractionClasses[i];
    if (!incoming) continue;
    // Handle 0 is passed on as no space name at all. Other handles are turned into a name, because
    // the number means something only in the module.
    char const* space = incoming->spaceHandle() != 0
                            ? module.spaceName(static_cast<unsigned long>(incoming->spaceHandle()), false)
                            : nullptr;
    result = mergeInteractionInfo(incoming, space);
    if (result == QORRti::DtFomMergeSuccess) mergeParameters(incoming);
    if (result == QORRti::DtFomMergeAlreadyPresent) result = QORRti::DtFomMergeSuccess;
  }
  return result;
}

int DtFomClassMgr::mergeInteractionInfo(DtInteractionClassInfo const* incoming, char const* spaceName) {
  DtInteractionClassInfo* existing = interactionByName(incoming->name().c_str());
  if (!existing) {
    DtInteractionClassInfo const* base = incoming->baseClass();
    addInterClass(incoming->name().c_str(), base ? base->name().c_str() : nullptr, incoming->transport(),
                  incoming->order(), incoming->sharing(), incoming->semantics(), spaceName);
    if (!incoming->dimensions().empty()) {
      // The class is fetched again by name to receive its dimensions, which addInterClass has no
      // argument for.
      if (DtInteractionClassInfo* added = interactionByName(incoming->name().c_str())) {
        added->setDimensions(incoming->dimensions());
      }
    }
    return QORRti::DtFomMergeSuccess;
  }
  if (!incoming->sameAncestry(*existing)) {
    myLastError = "Ancestry of interactions " + incoming->name() + " do not match" + "\n";
    return QORRti::DtFomMergeScaffoldingFailed;
  }
  if (!incoming->isName(existing->name().c_str())) {
    myLastError =
        "Name of interactions " + incoming->name() + " does not match name of interaction " + existing->name() + "\n";
    return QORRti::DtFomMergeInteractionClassConflict;
  }
  // Unlike object classes, a match with scaffolding on either side can also settle an open
  // transport. If the class here is scaffolding with unknown transport and the incoming one is
  // complete, it takes that transport and success lets mergeParameters run. If the incoming one is
  // scaffolding, its parameters are not merged.
  if (incoming->isScaffolding() || existing->isScaffolding()) {
    if (existing->transport() == QORRti::DtTransportUnknown) existing->setTransport(incoming->transport());
    return incoming->isScaffolding() ? QORRti::DtFomMergeAlreadyPresent : QORRti::DtFomMergeSuccess;
  }
  if (*incoming == *existing) return QORRti::DtFomMergeAlreadyPresent;
  myLastError = "Interaction class's info for " + incoming->name() + " does not match other module\n";
  return QORRti::DtFomMergeInteractionClassConflict;
}

void DtFomClassMgr::mergeParameters(DtInteractionClassInfo const* incoming) {
  DtInteractionClassInfo* target = interactionByName(incoming->name().c_str());
  if (!target) return;
  for (DtParamInfo const& p : incoming->params()) {
    // As with attributes, the parameter that is already here wins.
    if (target->paramByName(p.name().c_str())) continue;
    // The try block is inside the loop so that one refused parameter does not cost the rest.
    try {
      target->addParam(p.name().c_str(), p.semantics(), !myBackwardsCompatibleOrder);
    } catch (QORApi::RTIinternalError const&) {
      // That parameter is skipped; the others are merged.
    }
  }
}

void DtFomClassMgr::addClassHdlForUnknownClass(unsigned long handle, unsigned long knownHandle) {
  // A handle that already has a class is left alone, so a repeated call for it changes nothing.
  if (classByHandle(handle)) return;
  DtObjectClassInfo* known = classByHandle(knownHandle);
  if (!known) {
    QORRti::DtWarn << "Object class " << handle << ", added to FOM via FOM module merging, has no known base class "
                   << knownHandle << "\n";
    return;
  }
  // The name is built from the handle, so handle 57 gives "57unknown" and placeholders for
  // different handles get different names.
  DtString name(handle);
  name += "unknown";
  // Checked before adding, because class handles must fit the 16-bit message fields.
  if (!roomForClass(name.c_str(), myObjectClasses.size(), "object")) return;
  // The placeholder is appended and not sorted in, since a sorted insertion would renumber the
  // records behind it and change handles already in use. It takes its parent and sharing from the
  // known class.
  DtObjectClassInfo* added =
      addObjClassUnsorted(name.c_str(), known->name().c_str(), known->sharing(), DtString(), known);
  // The flag tells the placeholder from classes that a module declared, and the known handle is
  // kept with it.
  added->setIsUnknown(true);
  added->setDiscoveredHandle(knownHandle);
}

void DtFomClassMgr::addInteractionHdlForUnknownClass(unsigned long handle, unsigned long knownHandle) {
  // Works as addClassHdlForUnknownClass does, on the interaction tree: an existing handle is kept,
  // and a missing known class leads to a warning and no exception.
  if (interactionByHandle(handle)) return;
  DtInteractionClassInfo* known = interactionByHandle(knownHandle);
  if (!known) {
    QORRti::DtWarn << "Interaction class " << handle
                   << ", added to FOM via FOM module merging, has no known base class " << knownHandle << "\n";
    return;
  }
  DtString name(handle);
  name += "unknown";
  if (!roomForClass(name.c_str(), myInteractionClasses.size(), "interaction")) return;
  // Transport, order and sharing are copied from the known class, while the space handle is 0 and
  // the semantics are left empty.
  DtInteractionClassInfo* added = addInterClassUnsorted(name.c_str(), known->name().c_str(), known->transport(),
                                                        known->order(), 0, known, known->sharing(), DtString());
  added->setIsUnknown(true);
  added->setDiscoveredHandle(knownHandle);
}
