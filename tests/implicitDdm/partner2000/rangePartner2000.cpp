// A federate written to the 1516-2000 API with no DDM call, which loads the implicit-DDM plug-in named by the
// plugins.xml it is given, in a federation whose other members may be of another API generation. It reads
// one-byte words on standard input and writes them on descriptor 3; its findings go to standard error and its
// exit status is 0 only when every step held.
//
//   implicitddm_partner2000 SETTINGS FEDERATION PLUGINS_XML X Y Z
//
// It joins, publishes and subscribes BaseEntity's WorldLocation, registers its entity "Tank2000" 500 km along X
// from (X, Y, Z) and updates it every 50 ms ('j'); on 'n' the entity moves to 50 m from (X, Y, Z) ('n' back).
// It says 'u' once it discovered another entity and reflected three of its updates, and resigns when told 'q'.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "partner2000.h"
#include "pluginFixture.h"
#include "rtiPluginMgr.h"

namespace {

using namespace partner2000;

class Plain : public rti1516::NullFederateAmbassador {
 public:
  void objectInstanceNameReservationSucceeded(std::wstring const&) override {
    reserved = true;
  }
  void discoverObjectInstance(rti1516::ObjectInstanceHandle, rti1516::ObjectClassHandle,
                              std::wstring const&) override {
    ++discovered;
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleValueMap const&,
                              rti1516::VariableLengthData const&, rti1516::OrderType,
                              rti1516::TransportationType) override {
    ++reflected;
  }
  bool reserved = false;
  int discovered = 0, reflected = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) return 2;
  std::wstring const settings = widen(argv[1]), federation = widen(argv[2]);
  DtRtiPluginManager::setPluginFilePath(argv[3]);
  double const x = std::atof(argv[4]), y = std::atof(argv[5]), z = std::atof(argv[6]);
  std::string const near = ddmtest::worldLocation(x + 50.0, y, z), far = ddmtest::worldLocation(x + 500000.0, y, z);
  Plain federate;
  try {
    std::unique_ptr<rti1516::RTIambassador> rti = ambassador(settings);
    rti->joinFederationExecution(L"Partner2000", federation, federate);
    rti1516::ObjectClassHandle const entity = rti->getObjectClassHandle(L"BaseEntity");
    rti1516::AttributeHandle const location = rti->getAttributeHandle(entity, L"WorldLocation");
    rti1516::AttributeHandleSet const attributes{location};
    rti->publishObjectClassAttributes(entity, attributes);
    rti->subscribeObjectClassAttributes(entity, attributes);
    rti->reserveObjectInstanceName(L"Tank2000");
    for (int i = 0; i < 400 && !federate.reserved; ++i) rti->evokeMultipleCallbacks(0.01, 0.05);
    rti1516::ObjectInstanceHandle const tank = rti->registerObjectInstance(entity, L"Tank2000");
    std::string here = far;
    say('j');
    bool told = false;
    for (int round = 0; round < 3000; ++round) {
      rti1516::AttributeHandleValueMap values;
      values[location] = valueOf(here);
      rti->updateAttributeValues(tank, values, valueOf("partner"));
      char const w = word();
      if (w == 'q') break;
      if (w == 'n' || w == 'f') {
        here = w == 'n' ? near : far;
        say(w);
      }
      if (!told && federate.discovered > 0 && federate.reflected >= 3) {
        told = true;
        say('u');
      }
      rti->evokeMultipleCallbacks(0.05, 0.05);
    }
    if (!told)
      std::fprintf(stderr, "partner2000: discovered %d, reflected %d\n", federate.discovered, federate.reflected);
    rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
    return told ? 0 : 1;
  } catch (rti1516::Exception const& e) {
    std::fprintf(stderr, "partner2000: %ls\n", e.what().c_str());
  }
  return 1;
}
