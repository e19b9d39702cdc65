// The implicit-DDM benchmark: one program in two roles, written to the 1516-2000 API with no DDM call, each role a
// process of its own through the dorazad.
//   bench-implicit-ddm --role sensor|sender --rid FILE --fdd FILE [--plugins PLUGINS_XML] [--seconds S]
// The sender registers 1000 entities on a 1 km grid (40 x 25 over 39 km by 24 km) and updates every one of them at
// 10 Hz; the sensor registers one entity in the middle and counts the updates it reflects. With --plugins both load
// the implicit-DDM plug-in that the plugins.xml names; without, every update reaches the sensor. Each role ends
// with a line "FIGURES name=value ...".
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>

#include <atomic>
#include <cmath>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "benchGrid.h"
#include "rtiPluginMgr.h"

namespace {

std::wstring const theFederation = L"ImplicitDdmBench";
using namespace benchgrid;

std::wstring widen(std::string const& text) { return std::wstring(text.begin(), text.end()); }

rti1516::VariableLengthData value(std::string const& bytes) {
  return rti1516::VariableLengthData(bytes.data(), bytes.size());
}

class Counter : public rti1516::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516::ObjectInstanceHandle, rti1516::ObjectClassHandle, std::wstring const&) override {
    ++discovered;
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleValueMap const&,
                              rti1516::VariableLengthData const&, rti1516::OrderType,
                              rti1516::TransportationType) override {
    ++reflected;
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleValueMap const&,
                              rti1516::VariableLengthData const&, rti1516::OrderType, rti1516::TransportationType,
                              rti1516::RegionHandleSet const&) override {
    ++reflected;
  }
  std::atomic<long> discovered{0}, reflected{0};
};

std::unique_ptr<rti1516::RTIambassador> connect(std::wstring const& settings) {
  for (int attempt = 0;; ++attempt) {
    try {
      std::vector<std::wstring> arguments{settings};
      return rti1516::RTIambassadorFactory().createRTIambassador(arguments);
    } catch (rti1516::RTIinternalError const&) {
      if (attempt >= 40) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
}

void evokeFor(rti1516::RTIambassador& rti, double seconds) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) rti.evokeMultipleCallbacks(0.005, 0.01);
}

}  // namespace

int main(int argc, char** argv) {
  std::string role, rid, fdd, plugins;
  double seconds = 5.0;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string const option = argv[i], value = argv[i + 1];
    if (option == "--role") role = value;
    if (option == "--rid") rid = value;
    if (option == "--fdd") fdd = value;
    if (option == "--plugins") plugins = value;
    if (option == "--seconds") seconds = std::stod(value);
  }
  std::ifstream in(rid);
  std::stringstream text;
  text << in.rdbuf();
  if (role.empty() || !in || fdd.empty()) {
    std::cerr << "usage: bench-implicit-ddm --role sensor|sender --rid FILE --fdd FILE [--plugins XML]\n";
    return 2;
  }
  if (!plugins.empty()) DtRtiPluginManager::setPluginFilePath(plugins);
  try {
    Counter federate;
    auto rti = connect(widen(text.str()));
    if (role == "sensor") {
      try {
        rti->createFederationExecution(theFederation, widen(fdd), L"HLAfloat64Time");
      } catch (rti1516::FederationExecutionAlreadyExists const&) {
      }
    }
    for (int attempt = 0;; ++attempt) {
      try {
        rti->joinFederationExecution(widen(role), theFederation, federate);
        break;
      } catch (rti1516::FederationExecutionDoesNotExist const&) {
        if (attempt >= 100) throw;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
    std::cout << "joined" << std::endl;
    rti1516::ObjectClassHandle const entity = rti->getObjectClassHandle(L"BaseEntity");
    rti1516::AttributeHandle const where = rti->getAttributeHandle(entity, L"WorldLocation");
    rti->publishObjectClassAttributes(entity, {where});
    if (role == "sensor") {
      rti->subscribeObjectClassAttributes(entity, {where});
      rti1516::ObjectInstanceHandle const self = rti->registerObjectInstance(entity);
      rti->updateAttributeValues(self, {{where, value(location(theSensorX, theSensorY, theZ0))}}, {});
      // Until the sender has come and gone (its updates stop), or the bound.
      auto const start = std::chrono::steady_clock::now();
      long last = -1;
      int quiet = 0;
      while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds + 60.0)) {
        evokeFor(*rti, 1.0);
        long const now = federate.reflected;
        quiet = now == last && now > 0 ? quiet + 1 : 0;
        last = now;
        if (quiet >= 3) break;
      }
      long const inBox = entitiesInBox();
      std::cout << "FIGURES role=sensor discovered=" << federate.discovered << " reflected=" << federate.reflected
                << " entities_in_box=" << inBox << std::endl;
    } else {
      std::vector<rti1516::ObjectInstanceHandle> entities;
      // The values are made once: the timed loop costs the updates alone.
      std::vector<rti1516::AttributeHandleValueMap> values;
      for (int r = 0; r < theRows; ++r)
        for (int c = 0; c < theColumns; ++c) {
          entities.push_back(rti->registerObjectInstance(entity));
          values.push_back({{where, value(entityLocation(r, c))}});
        }
      evokeFor(*rti, 2.0);
      long sent = 0;
      int const rounds = static_cast<int>(seconds * 10);
      double const cpu0 = cpuSeconds();
      auto const start = std::chrono::steady_clock::now();
      for (int round = 0; round < rounds; ++round) {
        for (int r = 0; r < theRows; ++r)
          for (int c = 0; c < theColumns; ++c) {
            rti->updateAttributeValues(entities[r * theColumns + c], values[r * theColumns + c], {});
            ++sent;
          }
        auto const next = start + std::chrono::milliseconds(100 * (round + 1));
        while (std::chrono::steady_clock::now() < next) rti->evokeMultipleCallbacks(0.002, 0.005);
      }
      double const cpu = cpuSeconds() - cpu0;
      std::cout << "FIGURES role=sender sent=" << sent << " cpu_us_per_update=" << 1e6 * cpu / double(sent) << std::endl;
      evokeFor(*rti, 1.0);
    }
    rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
    if (role == "sensor") {
      for (int i = 0; i < 50; ++i) {
        try {
          rti->destroyFederationExecution(theFederation);
          break;
        } catch (rti1516::FederatesCurrentlyJoined const&) {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
      }
    }
  } catch (rti1516::Exception const& e) {
    std::wcerr << L"bench-implicit-ddm: " << e.what() << std::endl;
    return 1;
  }
  return 0;
}
