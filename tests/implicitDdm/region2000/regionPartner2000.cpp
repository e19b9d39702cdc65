// A federate written to the 1516-2000 API that meets an HLA 1.3 federate through regions of the dimensions X and
// Y of the federation's object model (data/geoRegions13.fed, whose routing space Geo holds them). It reads
// one-byte words on standard input and writes them on descriptor 3; its findings go to standard error.
//
//   implicitddm_region2000 SETTINGS FEDERATION NAME [LOWER UPPER]
//
// Without bounds it subscribes Tank's Where and Shot and registers its tank NAME with no region; with bounds it
// makes one region of [LOWER, UPPER) in X and Y and uses it for both subscriptions, its tank's updates and its
// shots. It says 'j' once its tank exists, then updates it every 50 ms; it says 'u' once it discovered the tank
// "Tank13" and reflected three of its updates, 'i' once it received a shot of the HLA 1.3 federate; on 's' it
// fires a shot ('s' back) and on 'q' it resigns, its exit status 0. Its updates carry the tag "upd NAME", its
// shots "shot NAME".
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "partner2000.h"

namespace {

using namespace partner2000;

class Member : public rti1516::NullFederateAmbassador {
 public:
  void objectInstanceNameReservationSucceeded(std::wstring const&) override { reserved = true; }
  void discoverObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::ObjectClassHandle,
                              std::wstring const& name) override {
    if (name == L"Tank13") other = object;
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle object, rti1516::AttributeHandleValueMap const&,
                              rti1516::VariableLengthData const&, rti1516::OrderType,
                              rti1516::TransportationType) override {
    if (object == other) ++reflected;
  }
  void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const&,
                          rti1516::VariableLengthData const& tag, rti1516::OrderType,
                          rti1516::TransportationType) override {
    std::string const text(static_cast<char const*>(tag.data()), tag.size());
    if (text.compare(0, 6, "shot13") == 0) ++shots;
  }
  bool reserved = false;
  rti1516::ObjectInstanceHandle other;
  int reflected = 0, shots = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 6) return 2;
  std::wstring const settings = widen(argv[1]), federation = widen(argv[2]), name = widen(argv[3]);
  bool const withRegion = argc == 6;
  unsigned long const lower = withRegion ? std::strtoul(argv[4], nullptr, 10) : 0;
  unsigned long const upper = withRegion ? std::strtoul(argv[5], nullptr, 10) : 0;
  Member federate;
  try {
    std::unique_ptr<rti1516::RTIambassador> rti = ambassador(settings);
    rti->joinFederationExecution(L"Region2000", federation, federate);
    rti1516::ObjectClassHandle const tank = rti->getObjectClassHandle(L"Tank");
    rti1516::AttributeHandle const where = rti->getAttributeHandle(tank, L"Where");
    rti1516::InteractionClassHandle const shot = rti->getInteractionClassHandle(L"Shot");
    rti1516::ParameterHandle const shotWhere = rti->getParameterHandle(shot, L"Where");
    rti1516::AttributeHandleSet const attributes{where};
    rti1516::RegionHandleSet regions;
    if (withRegion) {
      rti1516::DimensionHandleSet const dimensions{rti->getDimensionHandle(L"X"), rti->getDimensionHandle(L"Y")};
      rti1516::RegionHandle const region = rti->createRegion(dimensions);
      for (rti1516::DimensionHandle const& d : dimensions)
        rti->setRangeBounds(region, d, rti1516::RangeBounds(lower, upper));
      regions.insert(region);
      rti->commitRegionModifications(regions);
    }
    rti1516::AttributeHandleSetRegionHandleSetPairVector const pairs{{attributes, regions}};
    rti->publishObjectClassAttributes(tank, attributes);
    rti->publishInteractionClass(shot);
    if (withRegion) {
      rti->subscribeObjectClassAttributesWithRegions(tank, pairs);
      rti->subscribeInteractionClassWithRegions(shot, regions);
    } else {
      rti->subscribeObjectClassAttributes(tank, attributes);
      rti->subscribeInteractionClass(shot);
    }
    rti->reserveObjectInstanceName(name);
    for (int i = 0; i < 400 && !federate.reserved; ++i) rti->evokeMultipleCallbacks(0.01, 0.05);
    rti1516::ObjectInstanceHandle const mine = withRegion ? rti->registerObjectInstanceWithRegions(tank, pairs, name)
                                                          : rti->registerObjectInstance(tank, name);
    say('j');
    // The tags name the tank, with their terminator for the HLA 1.3 federate's texts.
    std::string const narrow(name.begin(), name.end());
    std::string const updateTag = "upd " + narrow, shotTag = "shot " + narrow;
    rti1516::VariableLengthData const updateTagData(updateTag.c_str(), updateTag.size() + 1);
    rti1516::VariableLengthData const shotTagData(shotTag.c_str(), shotTag.size() + 1);
    bool updates = false, shots = false;
    for (int round = 0; round < 3000; ++round) {
      rti1516::AttributeHandleValueMap values;
      values[where] = valueOf("there");
      rti->updateAttributeValues(mine, values, updateTagData);
      char const w = word();
      if (w == 'q') break;
      if (w == 's') {
        rti1516::ParameterHandleValueMap parameters;
        parameters[shotWhere] = valueOf("there");
        if (withRegion)
          rti->sendInteractionWithRegions(shot, parameters, regions, shotTagData);
        else
          rti->sendInteraction(shot, parameters, shotTagData);
        say('s');
      }
      if (!updates && federate.reflected >= 3) {
        updates = true;
        say('u');
      }
      if (!shots && federate.shots > 0) {
        shots = true;
        say('i');
      }
      rti->evokeMultipleCallbacks(0.05, 0.05);
    }
    std::fprintf(stderr, "region2000 %ls: discovered %d, reflected %d, shots %d\n", name.c_str(),
                 federate.other.isValid() ? 1 : 0, federate.reflected, federate.shots);
    rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
    return 0;
  } catch (rti1516::Exception const& e) {
    std::fprintf(stderr, "region2000 %ls: %ls\n", name.c_str(), e.what().c_str());
  }
  return 1;
}
