// A federate written only to the IEEE 1516-2010 API for the statistics views' tests: it waits for a partner's
// vehicle, then updates its own vehicle and sends Event interactions at a steady pace, reports what it sent and
// received, and stays joined (delivering callbacks, so that its LRC keeps reporting statistics) until the hold file
// appears or its time is up. It can create the federation from further FOM modules beside its own, and change its
// publication and subscription once a file appears, and Event's transport and order once another does, for the FOM
// views. It can stop delivering callbacks for a while (its LRC is then not ticked), for the tick warnings.

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <sys/stat.h>

#include <RTI/RTIambassadorFactory.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "exampleSupport.h"
#include "federationSupport.h"

namespace {

char const* const theRole = "stats-federate";

class Counting : public rti1516e::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle,
                              std::wstring const&) override {
    ++discovered;
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle theClass,
                              std::wstring const& name, rti1516e::FederateHandle) override {
    discoverObjectInstance(object, theClass, name);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    ++reflections;
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    ++interactions;
  }
  void objectInstanceNameReservationSucceeded(std::wstring const&) override { reservation = 1; }
  void objectInstanceNameReservationFailed(std::wstring const&) override { reservation = -1; }
  int discovered = 0, reflections = 0, interactions = 0, reservation = 0;
};

bool exists(std::string const& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// Creates the federation from the federate's own module and the further ones, so that it joins a FOM of them all;
// a federation that exists already is joined as it is.
bool createFromModules(example::CommonSettings const& settings, std::string const& modules) {
  std::vector<std::wstring> fom = {example::widen(settings.fom)};
  std::stringstream list(modules);
  for (std::string module; std::getline(list, module, ',');)
    if (!module.empty()) fom.push_back(example::widen(module));
  rti1516e::NullFederateAmbassador quiet;
  try {
    std::unique_ptr<rti1516e::RTIambassador> rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    std::wstring const local = settings.rid.empty() ? std::wstring() : L"RTI_RID_FILE " + example::widen(settings.rid);
    // The dorazad may still be starting, as for the federate's own connection.
    for (int attempt = 1;; ++attempt) {
      try {
        rti->connect(quiet, rti1516e::HLA_EVOKED, local);
        break;
      } catch (rti1516e::ConnectionFailed const&) {
        if (attempt >= 40) throw;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
      }
    }
    // A dorazad still starting, or slow under load, may not answer the first request.
    for (int attempt = 1;; ++attempt) {
      try {
        rti->createFederationExecution(example::widen(settings.federation), fom);
        break;
      } catch (rti1516e::FederationExecutionAlreadyExists const&) {
        break;
      } catch (rti1516e::RTIinternalError const&) {
        if (attempt >= 5) throw;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
      }
    }
    rti->disconnect();
    return true;
  } catch (rti1516e::Exception const& e) {
    example::say(theRole, "the federation was not created from its modules: %s", example::narrow(e.what()).c_str());
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  example::CommonSettings settings = example::federationDefaults();
  std::string name = "Stats", hold, modules, change, retransport, stall, resume;
  long updates = 20, interactions = 10;
  double period = 0.1;
  std::vector<example::Option> options;
  example::addCommonOptions(options, settings);
  options.push_back(example::textOption("name", "federate name and type", name));
  options.push_back(example::countOption("updates", "attribute updates to send", updates));
  options.push_back(example::countOption("interactions", "Event interactions to send", interactions));
  options.push_back(example::secondsOption("period", "seconds between two sends", period));
  options.push_back(example::textOption("hold", "stay joined until this file exists", hold));
  options.push_back(example::textOption("modules", "further FOM modules, separated by commas", modules));
  options.push_back(example::textOption(
      "change", "once this file exists, unsubscribe the vehicle's attributes and unpublish Event", change));
  options.push_back(example::textOption(
      "retransport", "once this file exists, send Event best effort and in receive order", retransport));
  options.push_back(example::textOption(
      "stall", "once this file exists, deliver no callbacks until the resume file exists", stall));
  options.push_back(example::textOption("resume", "the file that ends the stall", resume));
  int const stop = example::readCommandLine(argc, argv, "stats-federate", options, settings);
  if (stop >= 0) return stop;

  if (!modules.empty() && !createFromModules(settings, modules)) return 1;
  Counting ambassador;
  return example::runJoined(
      ambassador, settings, example::widen(name), example::widen(name), theRole, [&](rti1516e::RTIambassador& rti) {
        auto const vehicle = rti.getObjectClassHandle(L"HLAobjectRoot.Vehicle");
        auto const lane = rti.getAttributeHandle(vehicle, L"lane");
        auto const event = rti.getInteractionClassHandle(L"HLAinteractionRoot.Event");
        auto const serial = rti.getParameterHandle(event, L"serial");
        rti1516e::AttributeHandleSet attributes;
        attributes.insert(lane);
        rti.publishObjectClassAttributes(vehicle, attributes);
        rti.subscribeObjectClassAttributes(vehicle, attributes);
        rti.publishInteractionClass(event);
        rti.subscribeInteractionClass(event);
        // Its vehicle carries the federate's name, so that the views can show it.
        std::wstring const vehicleName = example::widen(name + "-vehicle");
        rti.reserveObjectInstanceName(vehicleName);
        if (!example::evokeUntil(rti, settings.timeout, [&] { return ambassador.reservation != 0; }) ||
            ambassador.reservation < 0) {
          example::say(theRole, "the vehicle's name was not reserved");
          return false;
        }
        auto const mine = rti.registerObjectInstance(vehicle, vehicleName);
        // The hold file also ends the wait, for a federate watched alone.
        if (!example::evokeUntil(rti, settings.timeout, [&] { return ambassador.discovered > 0 || exists(hold); })) {
          example::say(theRole, "no partner came");
          return false;
        }
        if (ambassador.discovered == 0) {
          std::printf("%s: held alone\n", name.c_str());
          return true;
        }
        std::printf("%s: partner discovered\n", name.c_str());
        std::fflush(stdout);
        long const steps = std::max(updates, interactions);
        for (long i = 0; i < steps; ++i) {
          if (i < updates) {
            rti1516e::AttributeHandleValueMap values;
            values[lane] = example::encodeInteger(static_cast<int>(i));
            rti.updateAttributeValues(mine, values, example::encodeTag("u"));
          }
          if (i < interactions) {
            rti1516e::ParameterHandleValueMap values;
            values[serial] = example::encodeInteger(static_cast<int>(i));
            rti.sendInteraction(event, values, example::encodeTag("i"));
          }
          auto const next = std::chrono::steady_clock::now() + std::chrono::duration<double>(period);
          while (std::chrono::steady_clock::now() < next) rti.evokeMultipleCallbacks(0.01, 0.02);
        }
        std::printf("%s: sent %ld updates and %ld interactions\n", name.c_str(), updates, interactions);
        std::fflush(stdout);
        bool changed = false, retransported = false, stalled = false;
        auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(settings.timeout);
        example::evokeUntil(rti, settings.timeout, [&] {
          if (!stalled && exists(stall)) {
            stalled = true;
            std::printf("%s: stopped delivering callbacks\n", name.c_str());
            std::fflush(stdout);
            // Alive and joined, but the LRC is not ticked.
            while (!exists(resume) && !exists(hold) && std::chrono::steady_clock::now() < end)
              std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::printf("%s: delivering callbacks again\n", name.c_str());
            std::fflush(stdout);
          }
          if (!retransported && exists(retransport)) {
            rti.requestInteractionTransportationTypeChange(event, rti1516e::BEST_EFFORT);
            rti.changeInteractionOrderType(event, rti1516e::RECEIVE);
            retransported = true;
            std::printf("%s: changed Event's transport and order\n", name.c_str());
            std::fflush(stdout);
          }
          if (!changed && exists(change)) {
            rti.unsubscribeObjectClassAttributes(vehicle, attributes);
            rti.unpublishInteractionClass(event);
            changed = true;
            std::printf("%s: changed its publication\n", name.c_str());
            std::fflush(stdout);
          }
          return exists(hold);
        });
        std::printf("%s: received %d reflections and %d interactions\n", name.c_str(), ambassador.reflections,
                    ambassador.interactions);
        std::fflush(stdout);
        return true;
      });
}
