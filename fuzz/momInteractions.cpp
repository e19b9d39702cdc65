// The request, adjust and service interactions a federate receives, decoded from a parameter set of another
// federate over the standard MIM. Decoding never fails loudly; an interaction that decodes complete encodes
// again into a set that decodes complete and encodes to the same bytes.
//   The input is a byte choosing one of the classes the factory maps, then a run of pairs: a byte choosing
//   the parameter (one of the MIM's parameter names of these classes, or one of no class), then a value
//   whose length is the next byte.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fomClassMgr.h"
#include "fuzzFinding.h"
#include "fuzzInput.h"
#include "mInteraction.h"
#include "momFactory.h"
#include "parsedFomCache.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "momInteractions";

char const* const theParameters[] = {"HLAfederate",
                                     "HLAreportPeriod",
                                     "HLAobjectInstance",
                                     "HLAattribute",
                                     "HLAattributeState",
                                     "HLAreportingState",
                                     "HLAconveyRegionDesignatorSets",
                                     "HLAconveyProducingFederate",
                                     "HLAFOMmoduleIndicator",
                                     "HLAresignAction",
                                     "HLAlabel",
                                     "HLAsuccessIndicator",
                                     "HLAobjectClass",
                                     "HLAattributeList",
                                     "HLAinteractionClass",
                                     "HLAactive",
                                     "HLAtag",
                                     "HLAtimeStamp",
                                     "HLAtransportation",
                                     "HLAlookahead",
                                     "HLAsendOrder",
                                     "HLAautoProvide"};
constexpr unsigned int theParameterCount = sizeof theParameters / sizeof theParameters[0];

struct Model {
  std::unique_ptr<DtFomClassMgr> fom;
  std::unique_ptr<DtMomInteractionFactory> factory;
  std::vector<unsigned long> classes;
};

Model readModel() {
  Model model;
  QORRti::DtNotifyLevel = 0;
  DtRIDParameters params;
  DtParsedFomCache cache(&params);
  cache.mergeFomModules({"HLAstandardMIM.xml"}, "HLAstandardMIM.xml");
  model.fom = cache.takeFom();
  if (!model.fom) return model;
  model.factory = std::make_unique<DtMomInteractionFactory>(model.fom.get());
  for (unsigned long h = 0; h < model.fom->numInteractions(); ++h) {
    std::unique_ptr<DtMomInteraction> made(model.factory->create(h));
    if (made) model.classes.push_back(h);
  }
  return model;
}

std::map<unsigned long, std::string> bytesOf(DtPhvps const& set) {
  std::map<unsigned long, std::string> out;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned int length = 0;
    char const* bytes = set.getValuePointer(i, length);
    out[set.getHandle(i)] = std::string(bytes ? bytes : "", bytes ? length : 0);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static Model const model = readModel();
  if (!model.fom || model.classes.empty()) finding(theTarget, "the standard MIM was not read");

  qorfuzz::FuzzInput in(data, size);
  unsigned long const cls = model.classes[in.choose(static_cast<unsigned int>(model.classes.size()))];
  DtPhvps::Map map;
  DtPhvps set(&map);
  while (!in.empty()) {
    unsigned int const choice = in.choose(theParameterCount + 1);
    std::vector<std::uint8_t> const value = in.shortBytes();
    unsigned long parameter = 4000;
    if (choice < theParameterCount) {
      try {
        parameter = model.fom->paramHandle(theParameters[choice], cls, true);
      } catch (rti1516e::Exception const&) {
        parameter = 4000;
      }
    }
    set.add(parameter, value.data(), static_cast<unsigned int>(value.size()));
  }

  std::unique_ptr<DtMomInteraction> received(model.factory->create(cls));
  if (!received) finding(theTarget, "a mapped class made no object");
  received->setHandleMapper(model.fom.get());
  bool const complete = received->setFromPhvps(set);
  received->parametersAreInvalid();
  std::map<unsigned long, std::string> const sent = bytesOf(*received->phvps());
  if (!complete) return 0;

  std::unique_ptr<DtMomInteraction> again(model.factory->create(cls));
  again->setHandleMapper(model.fom.get());
  if (!again->setFromPhvps(*received->phvps()))
    finding(theTarget, "a complete interaction's own encoding is incomplete");
  if (again->federateHandle() != received->federateHandle()) finding(theTarget, "the federate changed in a round trip");
  if (bytesOf(*again->phvps()) != sent) finding(theTarget, "the encoding changed in a round trip");
  return 0;
}
