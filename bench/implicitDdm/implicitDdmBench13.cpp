// The implicit-DDM benchmark of the HLA 1.3 plug-in: the roles of bench-implicit-ddm written to the HLA 1.3 API
// with no DDM call, each role a process of its own through the dorazad. The RID file comes through RTI_RID_FILE.
//   bench-implicit-ddm13 --role sensor|sender --fed FILE [--plugins PLUGINS_XML] [--seconds S]
// The sender registers 1000 entities on a 1 km grid and updates every one of them at 10 Hz; the sensor registers
// one entity in the middle and counts the updates it reflects. With --plugins both load the implicit-DDM plug-in
// that the plugins.xml names. Each role ends with a line "FIGURES name=value ...".
#include <NullFederateAmbassador.hh>
#include <RTI.hh>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "benchGrid.h"
#include "rtiPluginMgr.h"

namespace {

using namespace benchgrid;

char const* const theFederation = "ImplicitDdmBench13";

class Counter : public NullFederateAmbassador {
 public:
  void discoverObjectInstance(RTI::ObjectHandle, RTI::ObjectClassHandle, char const*) override { ++discovered; }
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const&, RTI::FedTime const&,
                              char const*, RTI::EventRetractionHandle) override {
    ++reflected;
  }
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const&, char const*) override {
    ++reflected;
  }
  long discovered = 0, reflected = 0;
};

std::unique_ptr<RTI::AttributeHandleValuePairSet> valueSet(RTI::AttributeHandle where, std::string const& bytes) {
  std::unique_ptr<RTI::AttributeHandleValuePairSet> set(RTI::AttributeSetFactory::create(1));
  set->add(where, bytes.data(), static_cast<RTI::ULong>(bytes.size()));
  return set;
}

void tickFor(RTI::RTIambassador& rti, double seconds) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) rti.tick(0.005, 0.01);
}

}  // namespace

int main(int argc, char** argv) {
  std::string role, fed, plugins;
  double seconds = 5.0;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string const option = argv[i], value = argv[i + 1];
    if (option == "--role") role = value;
    if (option == "--fed") fed = value;
    if (option == "--plugins") plugins = value;
    if (option == "--seconds") seconds = std::stod(value);
  }
  if (role.empty() || fed.empty()) {
    std::cerr << "usage: bench-implicit-ddm13 --role sensor|sender --fed FILE [--plugins XML]\n";
    return 2;
  }
  if (!plugins.empty()) DtRtiPluginManager::setPluginFilePath(plugins);
  try {
    Counter federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    for (int attempt = 0; !rti; ++attempt) {
      try {
        rti = std::make_unique<RTI::RTIambassador>();
      } catch (RTI::RTIinternalError const&) {
        if (attempt >= 40) throw;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
      }
    }
    if (role == "sensor") {
      try {
        rti->createFederationExecution(theFederation, fed.c_str());
      } catch (RTI::FederationExecutionAlreadyExists const&) {
      }
    }
    for (int attempt = 0;; ++attempt) {
      try {
        rti->joinFederationExecution(role.c_str(), theFederation, &federate);
        break;
      } catch (RTI::FederationExecutionDoesNotExist const&) {
        if (attempt >= 100) throw;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
    std::cout << "joined" << std::endl;
    RTI::ObjectClassHandle const entity = rti->getObjectClassHandle("BaseEntity");
    RTI::AttributeHandle const where = rti->getAttributeHandle("WorldLocation", entity);
    std::unique_ptr<RTI::AttributeHandleSet> attributes(RTI::AttributeHandleSetFactory::create(1));
    attributes->add(where);
    rti->publishObjectClass(entity, *attributes);
    if (role == "sensor") {
      rti->subscribeObjectClassAttributes(entity, *attributes);
      RTI::ObjectHandle const self = rti->registerObjectInstance(entity, "Sensor");
      rti->updateAttributeValues(self, *valueSet(where, location(theSensorX, theSensorY, theZ0)), "");
      // Until the sender has come and gone (its updates stop), or the bound.
      auto const start = std::chrono::steady_clock::now();
      long last = -1;
      int quiet = 0;
      while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds + 60.0)) {
        tickFor(*rti, 1.0);
        long const now = federate.reflected;
        quiet = now == last && now > 0 ? quiet + 1 : 0;
        last = now;
        if (quiet >= 3) break;
      }
      std::cout << "FIGURES role=sensor discovered=" << federate.discovered << " reflected=" << federate.reflected
                << " entities_in_box=" << entitiesInBox() << std::endl;
    } else {
      std::vector<RTI::ObjectHandle> entities;
      // The values are made once: the timed loop costs the updates alone.
      std::vector<std::unique_ptr<RTI::AttributeHandleValuePairSet>> values;
      for (int r = 0; r < theRows; ++r)
        for (int c = 0; c < theColumns; ++c) {
          entities.push_back(rti->registerObjectInstance(entity, ("E" + std::to_string(r * theColumns + c)).c_str()));
          values.push_back(valueSet(where, entityLocation(r, c)));
        }
      tickFor(*rti, 2.0);
      long sent = 0;
      int const rounds = static_cast<int>(seconds * 10);
      double const cpu0 = cpuSeconds();
      auto const start = std::chrono::steady_clock::now();
      for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < entities.size(); ++i) {
          rti->updateAttributeValues(entities[i], *values[i], "");
          ++sent;
        }
        auto const next = start + std::chrono::milliseconds(100 * (round + 1));
        while (std::chrono::steady_clock::now() < next) rti->tick(0.002, 0.005);
      }
      double const cpu = cpuSeconds() - cpu0;
      std::cout << "FIGURES role=sender sent=" << sent << " cpu_us_per_update=" << 1e6 * cpu / double(sent) << std::endl;
      tickFor(*rti, 1.0);
    }
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    if (role == "sensor") {
      for (int i = 0; i < 50; ++i) {
        try {
          rti->destroyFederationExecution(theFederation);
          break;
        } catch (RTI::FederatesCurrentlyJoined const&) {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
      }
    }
  } catch (RTI::Exception const& e) {
    std::cerr << "bench-implicit-ddm13: " << (e._name ? e._name : "") << " " << (e._reason ? e._reason : "")
              << std::endl;
    return 1;
  }
  return 0;
}
