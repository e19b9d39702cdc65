/*
 * Drives both switch operations from one table that ties each switch name to its default, its
 * setter and whether the 2000 format has it. Seeding enters the defaults in the target under those
 * names; applying looks the values up by the same names and passes them to the setters. A row
 * added to the table takes part in both.
 */
#include "fedReaderSwitches.h"

#include <QOR/qzutil/qzFedTarget.h>

#include <cstddef>

namespace QORRti {
namespace fedxml {

namespace {

struct Switch {
  char const* name;
  bool in2000;
  // A function instead of a value, because the last row reads its default from the target at run
  // time.
  bool (*defaultValue)(DtFedTarget const&);
  void (DtFedTarget::*set)(bool);
};

// In the order both formats list them.
Switch const theSwitches[] = {
    {"autoProvide", true, [](DtFedTarget const&) { return DtFedTarget::defaultAutoProvide(); },
     &DtFedTarget::setAutoProvide},
    {"conveyProducingFederate", false, [](DtFedTarget const&) { return DtFedTarget::defaultConveyProducingFederate(); },
     &DtFedTarget::setConveyProducingFederate},
    {"conveyRegionDesignatorSets", true,
     [](DtFedTarget const&) { return DtFedTarget::defaultConveyRegionDesignatorSets(); },
     &DtFedTarget::setConveyRegionDesignatorSets},
    {"attributeScopeAdvisory", true, [](DtFedTarget const&) { return DtFedTarget::defaultAttributeScopeAdvisory(); },
     &DtFedTarget::setAttributeScopeAdvisory},
    {"attributeRelevanceAdvisory", true,
     [](DtFedTarget const&) { return DtFedTarget::defaultAttributeRelevanceAdvisory(); },
     &DtFedTarget::setAttributeRelevanceAdvisory},
    {"objectClassRelevanceAdvisory", true,
     [](DtFedTarget const&) { return DtFedTarget::defaultObjectClassRelevanceAdvisory(); },
     &DtFedTarget::setObjectClassRelevanceAdvisory},
    {"interactionRelevanceAdvisory", true,
     [](DtFedTarget const&) { return DtFedTarget::defaultInteractionRelevanceAdvisory(); },
     &DtFedTarget::setInteractionRelevanceAdvisory},
    {"serviceReporting", true, [](DtFedTarget const&) { return DtFedTarget::defaultServiceReporting(); },
     &DtFedTarget::setServiceReporting},
    {"exceptionReporting", false, [](DtFedTarget const&) { return DtFedTarget::defaultExceptionReporting(); },
     &DtFedTarget::setExceptionReporting},
    // No fixed default: the target keeps what it was given.
    {"delaySubscriptionEvaluation", false, [](DtFedTarget const& t) { return t.delaySubscriptionEvaluation(); },
     &DtFedTarget::setDelaySubscriptionEvaluation},
};

// A compile-time constant, as it also sizes the array of defaults below.
std::size_t const theSwitchCount = sizeof(theSwitches) / sizeof(theSwitches[0]);

}  // namespace

void seedDefaultSwitches(DtFedTarget& target, bool evolved) {
  // Every default is taken before the first switch is entered.
  bool defaults[theSwitchCount];
  // Two passes, since a default may be read from the target that the second pass changes.
  for (std::size_t i = 0; i < theSwitchCount; ++i) defaults[i] = theSwitches[i].defaultValue(target);
  for (std::size_t i = 0; i < theSwitchCount; ++i) {
    if (evolved || theSwitches[i].in2000) target.addSwitch(theSwitches[i].name, defaults[i]);
  }
}

void applySwitchTable(DtFedTarget& target, bool evolved) {
  for (Switch const& s : theSwitches) {
    // For autoProvide this is target.setAutoProvide(target.switchValue("autoProvide")). A switch
    // that the format lacks is skipped, so the target's own setting for it stays as it was.
    if (evolved || s.in2000) (target.*s.set)(target.switchValue(s.name));
  }
}

}  // namespace fedxml
}  // namespace QORRti
