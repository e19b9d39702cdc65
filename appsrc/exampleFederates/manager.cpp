// The example manager: a managing federate of the federation of the example lead and follower, written only to
// the IEEE 1516-2010 API and its management object model. It subscribes HLAmanager.HLAfederate, discovers the
// object the RTI keeps for every joined federate, asks the lead for its publications (HLArequestPublications) and
// checks the answer (HLAreportObjectClassPublication, HLAreportInteractionPublication). Meanwhile it takes part
// in the federation as every member must: it achieves each synchronization point announced to it and saves
// with the federation. It leaves once the lead has resigned. Its one step ends with one line saying whether it
// succeeded; the exit code is then 0, else 1.

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/encoding/BasicDataElements.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "exampleSupport.h"
#include "federationSupport.h"

namespace {

// Callbacks are recorded by ManagerAmbassador and acted on by Manager, which shares that object
// with the RTI. Manager gets its handles, subscribes, waits until it knows the lead and the
// follower by name and handle, sends one request and checks the reports that name the lead. Its
// waits go through serveUntil, which also answers synchronization points and saves, so the other
// federates are not held up while it waits. The handles of the name and handle attributes must be
// set before the first reflection, because the ambassador picks values out by them.
char const* const theRole = "manager";

// What the manager hears.
class ManagerAmbassador : public rti1516e::NullFederateAmbassador {
 public:
  void announceSynchronizationPoint(std::wstring const& label, rti1516e::VariableLengthData const&) override {
    // Only noted here, since the ambassador has no RTIambassador to answer with; serveUntil
    // achieves the point.
    pendingPoints.push_back(label);
  }
  void initiateFederateSave(std::wstring const&) override { saveRequested = true; }
  void initiateFederateSave(std::wstring const& label, rti1516e::LogicalTime const&) override {
    // A save with a time stamp is treated like one without; the time is not used.
    initiateFederateSave(label);
  }
  void federationSaved() override { ++saves; }
  void federationNotSaved(rti1516e::SaveFailureReason) override { ++saves; }

  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle,
                              std::wstring const&) override {
    // Indexing creates an entry with empty name and handle, and leaves an existing entry as it is.
    // The values come later by reflection.
    federates[object];
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle theClass,
                              std::wstring const& name, rti1516e::FederateHandle) override {
    discoverObjectInstance(object, theClass, name);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    Federate& f = federates[object];
    // A reflection may carry just one of the two attributes, so one that is absent keeps the value
    // it had.
    auto const name = values.find(nameAttribute);
    if (name != values.end()) example::decodeText(name->second, f.name);
    auto const handle = values.find(handleAttribute);
    if (handle != values.end()) f.handle = handle->second;
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const&,
                            rti1516e::OrderType, rti1516e::SupplementalRemoveInfo) override {
    // The entry in federates stays, so a federate can still be found by name after its object has
    // gone.
    removed.insert(object);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    // Both kinds of report go into one list, so the class is kept with the values to tell them
    // apart.
    reports.push_back({theClass, values});
  }

  struct Federate {
    std::wstring name;
    rti1516e::VariableLengthData handle;  // HLAfederateHandle as the RTI encodes it
  };
  rti1516e::AttributeHandle nameAttribute, handleAttribute;
  std::map<rti1516e::ObjectInstanceHandle, Federate> federates;
  std::set<rti1516e::ObjectInstanceHandle> removed;
  std::vector<std::pair<rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap>> reports;
  std::vector<std::wstring> pendingPoints;
  bool saveRequested = false;
  int saves = 0;
};

bool sameBytes(rti1516e::VariableLengthData const& a, rti1516e::VariableLengthData const& b) {
  // The size test comes first so that memcmp never reads past the shorter value, and two empty
  // values are equal without their data pointers being used.
  return a.size() == b.size() && (a.size() == 0 || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

class Manager {
 public:
  Manager(rti1516e::RTIambassador& rti, ManagerAmbassador& heard, double timeout)
      : myRti(rti), myHeard(heard), myTimeout(timeout) {}

  bool run() {
    bool const ok = watch();
    // It stays a member until the lead has left, taking part in what the federation does.
    rti1516e::ObjectInstanceHandle const lead = objectNamed(L"lead");
    // The RTI removes a federate's object when that federate resigns, so the removal is the sign
    // that the lead has left. If it was removed during watch, the wait ends at once. Running into
    // the time-out here does not change the result, which is that of watch alone.
    if (lead.isValid()) serveUntil(myTimeout, [&] { return myHeard.removed.count(lead) != 0; });
    return ok;
  }

 private:
  bool watch() {
    rti1516e::ObjectClassHandle const federate = myRti.getObjectClassHandle(L"HLAmanager.HLAfederate");
    myHeard.nameAttribute = myRti.getAttributeHandle(federate, L"HLAfederateName");
    myHeard.handleAttribute = myRti.getAttributeHandle(federate, L"HLAfederateHandle");
    rti1516e::AttributeHandleSet const attributes = {myHeard.nameAttribute, myHeard.handleAttribute};
    myRti.subscribeObjectClassAttributes(federate, attributes);
    rti1516e::InteractionClassHandle const request =
        myRti.getInteractionClassHandle(L"HLAmanager.HLAfederate.HLArequest.HLArequestPublications");
    rti1516e::InteractionClassHandle const objects =
        myRti.getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAreport.HLAreportObjectClassPublication");
    rti1516e::InteractionClassHandle const interactions =
        myRti.getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAreport.HLAreportInteractionPublication");
    rti1516e::ParameterHandle const objectsFederate = myRti.getParameterHandle(objects, L"HLAfederate");
    rti1516e::ParameterHandle const classCount = myRti.getParameterHandle(objects, L"HLAnumberOfClasses");
    rti1516e::ParameterHandle const interactionsFederate = myRti.getParameterHandle(interactions, L"HLAfederate");
    // The report subscriptions come before the request is sent, since an interaction reaches only
    // federates subscribed to it by then.
    myRti.subscribeInteractionClass(objects);
    myRti.subscribeInteractionClass(interactions);
    myRti.publishInteractionClass(request);
    example::say(theRole, "subscribed HLAmanager.HLAfederate and the publication reports; published %s",
                 "HLArequestPublications");

    // The lead's and the follower's federate objects, with their names and handles; asked again now and then,
    // since a federate that joins later registers its object later.
    auto lastAsk = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    // lastAsk starts one second back, past the 500 ms interval, so the first check asks
    // immediately and later ones at most twice a second.
    bool const found = serveUntil(myTimeout, [&] {
      if (std::chrono::steady_clock::now() - lastAsk >= std::chrono::milliseconds(500)) {
        myRti.requestAttributeValueUpdate(federate, attributes, example::encodeTag("who"));
        lastAsk = std::chrono::steady_clock::now();
      }
      return known(L"lead") && known(L"follower");
    });
    if (!found)
      return step(false, "the HLAmanager.HLAfederate objects of the lead and the follower were not discovered");
    std::string names;
    // Objects whose name has not been reflected yet are left out; the others are listed in handle
    // order, as in "lead, follower".
    for (auto const& entry : myHeard.federates)
      if (!entry.second.name.empty()) names += (names.empty() ? "" : ", ") + example::narrow(entry.second.name);

    // The lead's publications, asked of the lead's RTI.
    rti1516e::VariableLengthData const lead = myHeard.federates[objectNamed(L"lead")].handle;
    rti1516e::ParameterHandleValueMap asked;
    asked[myRti.getParameterHandle(request, L"HLAfederate")] = lead;
    myRti.sendInteraction(request, asked, example::encodeTag("publications"));
    // Counts the reports of class c whose parameter p holds the lead's handle; a report without
    // that parameter does not count. With two object class reports and one interaction report from
    // the lead, it gives 2 for objects and 1 for interactions.
    auto const from = [&](rti1516e::InteractionClassHandle c, rti1516e::ParameterHandle p, std::size_t* count) {
      std::size_t n = 0;
      for (auto const& report : myHeard.reports) {
        if (report.first != c) continue;
        auto const federateValue = report.second.find(p);
        if (federateValue != report.second.end() && sameBytes(federateValue->second, lead)) ++n;
      }
      if (count) *count = n;
      return n;
    };
    // The interaction report ends the wait. Object class reports are then counted without waiting
    // further, so they must have arrived by that time.
    bool const answered = serveUntil(myTimeout, [&] { return from(interactions, interactionsFederate, nullptr) > 0; });
    if (!answered) return step(false, "no HLAreportInteractionPublication came from the lead");
    std::size_t objectReports = 0;
    from(objects, objectsFederate, &objectReports);
    // Starts at -1 so that having no class count at all fails the test below, just as a count of 0
    // does. With several reports, the last count decoded stands.
    int classes = -1;
    for (auto const& report : myHeard.reports) {
      auto const count = report.second.find(classCount);
      if (report.first == objects && count != report.second.end()) example::decodeInteger(count->second, classes);
    }
    if (objectReports == 0 || classes < 1)
      return step(false, "the lead's HLAreportObjectClassPublication did not name the class it publishes");
    return step(true, "discovered the federate objects of " + names +
                          "; HLArequestPublications to the lead answered by " + std::to_string(objectReports) +
                          " HLAreportObjectClassPublication (" + std::to_string(classes) +
                          " object class) and HLAreportInteractionPublication");
  }

  bool known(std::wstring const& name) {
    rti1516e::ObjectInstanceHandle const o = objectNamed(name);
    // Name and handle may arrive separately, and the request needs the handle, so a name alone is
    // not enough. Indexing adds nothing here, because o was just found in the map.
    return o.isValid() && myHeard.federates[o].handle.size() != 0;
  }

  rti1516e::ObjectInstanceHandle objectNamed(std::wstring const& name) const {
    for (auto const& entry : myHeard.federates)
      if (entry.second.name == name) return entry.first;
    // A default-constructed handle is invalid, which callers test with isValid to learn that no
    // federate of that name has been reflected.
    return rti1516e::ObjectInstanceHandle();
  }

  // Delivers callbacks, achieving each announced point and saving when asked, until `done` holds or the seconds
  // have passed; returns `done()`.
  bool serveUntil(double seconds, std::function<bool()> const& done) {
    // The answers are given inside the condition, so they go out between callbacks for as long as
    // any wait lasts, before done is evaluated.
    return example::evokeUntil(myRti, seconds, [&] {
      for (std::wstring const& label : myHeard.pendingPoints) myRti.synchronizationPointAchieved(label);
      // Emptied once achieved, so that no point is achieved a second time on the next pass.
      myHeard.pendingPoints.clear();
      if (myHeard.saveRequested) {
        // Reset so that one request leads to one save.
        myHeard.saveRequested = false;
        // The RTI requires begun before complete. Nothing is written between the two, as this
        // federate keeps no state to restore.
        myRti.federateSaveBegun();
        myRti.federateSaveComplete();
        example::say(theRole, "saved with the federation");
      }
      return done();
    });
  }

  bool step(bool ok, std::string const& details) {
    example::say(theRole, "step 1 management object model: %s%s", ok ? "ok: " : "FAILED: ", details.c_str());
    // Handing ok back lets watch report and return in one statement.
    return ok;
  }

  // Neither object is owned; both must outlive the Manager, which lives just for the one call in
  // main.
  rti1516e::RTIambassador& myRti;
  ManagerAmbassador& myHeard;
  double myTimeout;
};

}  // namespace

int main(int argc, char** argv) {
  example::CommonSettings settings = example::federationDefaults();
  std::vector<example::Option> options;
  example::addCommonOptions(options, settings);
  int const stop = example::readCommandLine(argc, argv, "example-manager", options, settings);
  // A value of 0 or more is the exit code to end with; a negative one means go on and join.
  if (stop >= 0) return stop;
  // Declared outside the joined call because the RTI delivers callbacks to it while the Manager
  // reads what it recorded.
  ManagerAmbassador heard;
  return example::runJoined(heard, settings, L"manager", L"ExampleManager", theRole,
                            [&](rti1516e::RTIambassador& rti) { return Manager(rti, heard, settings.timeout).run(); });
}
