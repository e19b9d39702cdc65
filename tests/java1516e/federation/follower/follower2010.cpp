// The follower of the Java federation tests written to the 1516-2010 C++ API: it joins, subscribes, registers
// the ready point and follows the leader through the save and the restore, printing every callback it gets as
// a line "cb name arguments", the same lines as the Java follower.
//
// Arguments: HLA_EVOKED|HLA_IMMEDIATE, the settings file, the FDD, the federation name, dorazad|nodorazad.

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <locale>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::wstring const theReady = L"ready-\u00fc";
std::wstring const theSave = L"save-\u00e9";

// UTF-8 of a wide text, so that the lines compare with those of the Java federates.
std::string utf8(std::wstring const& text) {
  std::string out;
  for (wchar_t w : text) {
    auto c = static_cast<unsigned long>(w);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

class Follower : public rti1516e::NullFederateAmbassador {
 public:
  void event(std::string const& line) {
    std::lock_guard<std::mutex> const adding(myLock);
    myEvents.push_back(line);
    std::printf("cb %s\n", line.c_str());
    std::fflush(stdout);
  }
  bool seen(std::string const& line, bool prefix = false) {
    std::lock_guard<std::mutex> const reading(myLock);
    for (auto const& e : myEvents)
      if (prefix ? e.compare(0, line.size(), line) == 0 : e == line) return true;
    return false;
  }

  void synchronizationPointRegistrationSucceeded(std::wstring const& label) override {
    event("synchronizationPointRegistrationSucceeded " + utf8(label));
  }
  void announceSynchronizationPoint(std::wstring const& label, rti1516e::VariableLengthData const& tag) override {
    event("announceSynchronizationPoint " + utf8(label) + " " +
          std::string(static_cast<char const*>(tag.data()), tag.size()));
  }
  void federationSynchronized(std::wstring const& label, rti1516e::FederateHandleSet const& failed) override {
    event("federationSynchronized " + utf8(label) + " " + std::to_string(failed.size()));
  }
  void initiateFederateSave(std::wstring const& label) override { event("initiateFederateSave " + utf8(label)); }
  void federationSaved() override { event("federationSaved"); }
  void federationRestoreBegun() override { event("federationRestoreBegun"); }
  void initiateFederateRestore(std::wstring const& label, std::wstring const& name,
                               rti1516e::FederateHandle handle) override {
    event("initiateFederateRestore " + utf8(label) + " " + utf8(name) + " " + (handle.isValid() ? "true" : "false"));
  }
  void federationRestored() override { event("federationRestored"); }
  void turnInteractionsOn(rti1516e::InteractionClassHandle theHandle) override {
    event("turnInteractionsOn " + utf8(rti->getInteractionClassName(theHandle)));
  }

  rti1516e::RTIambassador* rti = nullptr;

 private:
  std::mutex myLock;
  std::vector<std::string> myEvents;
};

int run(bool evoked, std::wstring const& settings, std::wstring const& fdd, std::wstring const& federation,
        bool dorazad) {
  Follower federate;
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  auto await = [&](std::string const& line, bool prefix) {
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!federate.seen(line, prefix)) {
      if (std::chrono::steady_clock::now() > end) throw std::runtime_error("timed out waiting for " + line);
      if (evoked)
        rti->evokeMultipleCallbacks(0.02, 0.05);
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };
  auto achieve = [&](std::wstring const& label) {
    await("announceSynchronizationPoint " + utf8(label) + " ", true);
    rti->synchronizationPointAchieved(label);
    await("federationSynchronized " + utf8(label) + " 0", false);
  };
  federate.rti = rti.get();
  rti->connect(federate, evoked ? rti1516e::HLA_EVOKED : rti1516e::HLA_IMMEDIATE, settings);
  // Without a dorazad every member makes the federation it joins; through one, the create finds it.
  try {
    rti->createFederationExecution(federation, fdd);
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  rti->joinFederationExecution(L"CppFollower", L"cpp", federation);
  std::printf("joined CppFollower true\n");
  std::fflush(stdout);
  rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  rti1516e::AttributeHandleSet attributes{rti->getAttributeHandle(vehicle, L"speed")};
  rti1516e::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"Fire");
  rti->publishInteractionClass(fire);
  rti->subscribeObjectClassAttributes(vehicle, attributes);
  await("turnInteractionsOn HLAinteractionRoot.Fire", false);
  if (dorazad) {
    std::string const tag = "from-follower";
    rti->registerFederationSynchronizationPoint(theReady, rti1516e::VariableLengthData(tag.data(), tag.size()));
    await("synchronizationPointRegistrationSucceeded " + utf8(theReady), false);
    achieve(theReady);
    await("initiateFederateSave " + utf8(theSave), false);
    rti->federateSaveBegun();
    rti->federateSaveComplete();
    await("federationSaved", false);
    await("federationRestoreBegun", false);
    await("initiateFederateRestore " + utf8(theSave) + " CppFollower true", false);
    rti->federateRestoreComplete();
    await("federationRestored", false);
    achieve(L"done");
  }
  rti->resignFederationExecution(rti1516e::DELETE_OBJECTS_THEN_DIVEST);
  rti->disconnect();
  std::printf("end CppFollower\n");
  return 0;
}

std::wstring widened(std::string const& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s HLA_EVOKED|HLA_IMMEDIATE settings fdd federation dorazad|nodorazad\n", argv[0]);
    return 2;
  }
  std::ifstream file(argv[2]);
  std::stringstream settings;
  settings << file.rdbuf();
  try {
    return run(std::string(argv[1]) == "HLA_EVOKED", widened(settings.str()), widened(argv[3]), widened(argv[4]),
               std::string(argv[5]) == "dorazad");
  } catch (rti1516e::Exception const& failed) {
    std::printf("FAILED %ls\n", failed.what().c_str());
  } catch (std::exception const& failed) {
    std::printf("FAILED %s\n", failed.what());
  }
  return 1;
}
