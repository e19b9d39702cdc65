/*
 * Runs one federate of a timed demo federation and collects what the RTI tells it. The
 * ambassador's callbacks send nothing: they store flags, counts and arrival records, and some
 * print a line. The member methods make an RTI request, then wait through await() until the
 * matching callback has changed that state, and compare what arrived with what was asked for. A
 * method that fails leaves its reason in myFailure, which step() prints. run() joins the
 * federation, looks up the handles and only then hands over to exchange(), so the other member
 * methods are usable only from there.
 */
#include "federationSupport.h"

#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace example {

// Needs a joined federate, since the RTI answers handle lookups only for a federation execution
// member. The class handles come first because attributes and parameters are looked up within
// their class. A name the FOM does not define makes the RTI throw, which ends the work in
// runJoined.
void FederationHandles::find(rti1516e::RTIambassador& rti) {
  vehicle = rti.getObjectClassHandle(L"HLAobjectRoot.Vehicle");
  position = rti.getAttributeHandle(vehicle, L"position");
  lane = rti.getAttributeHandle(vehicle, L"lane");
  driver = rti.getAttributeHandle(vehicle, L"driver");
  event = rti.getInteractionClassHandle(L"HLAinteractionRoot.Event");
  eventSerial = rti.getParameterHandle(event, L"serial");
  hello = rti.getInteractionClassHandle(L"HLAinteractionRoot.Hello");
  helloFederate = rti.getParameterHandle(hello, L"federate");
  laneDimension = rti.getDimensionHandle(L"Lane");
}

// Ranges are half open, so the upper bound is not part of them. [20, 40) and [40, 60) only touch:
// 40 < 40 is false, so they do not overlap. [35, 41) and [40, 60) share lane 40 and do.
bool overlap(LaneRange const& a, LaneRange const& b) { return a.lower < b.upper && b.lower < a.upper; }

std::string text(LaneRange const& range) {
  return "[" + std::to_string(range.lower) + ", " + std::to_string(range.upper) + ")";
}

// The route in leadRoute() is laid out around these bounds, so changing them changes which serials
// overlappingSerials() returns.
LaneRange followedLanes() { return {40, 60}; }

// In and out of the followed lanes, touching them at either end without overlapping once each.
std::vector<LaneRange> leadRoute() { return {{0, 10}, {45, 55}, {60, 75}, {20, 40}, {35, 41}, {59, 90}, {90, 100}}; }

// Each position of the route takes up this many consecutive serials.
int updatesPerPosition() { return 2; }

// Works out which serials fall inside the followed lanes. Positions 2, 5 and 6 of the route, [45,
// 55), [35, 41) and [59, 90), overlap [40, 60), so with two updates each the result is 3, 4, 9,
// 10, 11, 12.
std::vector<int> overlappingSerials() {
  std::vector<int> serials;
  int serial = 0;
  for (LaneRange const& position : leadRoute())
    for (int i = 0; i < updatesPerPosition(); ++i) {
      // Counts updates outside the followed lanes too, so that a serial identifies an update by
      // its place in the whole route. Numbering starts at 1.
      ++serial;
      if (overlap(position, followedLanes())) serials.push_back(serial);
    }
  return serials;
}

int timedSteps() { return 5; }

namespace {

// The step a tag "step N" names, or -1.
int stepOfTag(rti1516e::VariableLengthData const& tag) {
  std::string const text = decodeTag(tag);
  // A bare "step " must be refused here, because strtol would find no digits, return 0 and stop at
  // the end of the text, which would pass as step 0.
  if (text.compare(0, 5, "step ") != 0 || text.size() == 5) return -1;
  char* end = nullptr;
  long const n = std::strtol(text.c_str() + 5, &end, 10);
  // The whole rest of the tag must be the number: "step 12" gives 12, while "step 12x" and "step
  // -1" give -1. The upper limit also keeps the cast to int within range.
  return end && *end == '\0' && n >= 0 && n < 1000000 ? static_cast<int>(n) : -1;
}

}  // namespace

void FederationAmbassador::synchronizationPointRegistrationSucceeded(std::wstring const& label) {
  registered.insert(label);
}

void FederationAmbassador::synchronizationPointRegistrationFailed(std::wstring const& label,
                                                                  rti1516e::SynchronizationPointFailureReason) {
  // Kept apart from the successes so that meet() can stop waiting on either answer and then tell
  // them apart.
  registrationFailed.insert(label);
}

void FederationAmbassador::announceSynchronizationPoint(std::wstring const& label,
                                                        rti1516e::VariableLengthData const& tag) {
  announced.insert(label);
  announcedTags[label] = decodeTag(tag);
}

void FederationAmbassador::federationSynchronized(std::wstring const& label,
                                                  rti1516e::FederateHandleSet const& failed) {
  // Stores how many federates failed, so 0 means success. The presence of the label, not the
  // number, shows that the callback came.
  synchronized[label] = failed.size();
}

// Gives -1 for a time that is not an HLAfloat64Time, so a federation using another time type shows
// up as a wrong time instead of a failed cast.
double FederationAmbassador::value(rti1516e::LogicalTime const& time) const {
  auto const* floating = dynamic_cast<rti1516e::HLAfloat64Time const*>(&time);
  return floating ? floating->getTime() : -1.0;
}

void FederationAmbassador::timeRegulationEnabled(rti1516e::LogicalTime const& time) {
  regulating = true;
  granted = value(time);
}

void FederationAmbassador::timeConstrainedEnabled(rti1516e::LogicalTime const& time) {
  constrained = true;
  granted = value(time);
}

// Clearing `advancing` is what ends the wait in advanceTo(), which then reads `granted`. The list
// of grants keeps the earlier ones, which `granted` overwrites.
void FederationAmbassador::timeAdvanceGrant(rti1516e::LogicalTime const& time) {
  granted = value(time);
  grants.push_back(granted);
  advancing = false;
}

void FederationAmbassador::discoverObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                  rti1516e::ObjectClassHandle theClass, std::wstring const& name) {
  // The object is recorded whatever its class; an unexpected class shows only in the printed line.
  discovered[object] = name;
  say(myRole, "discovered %s as %s", narrow(name).c_str(),
      theClass == myHandles.vehicle ? "Vehicle" : "an unexpected class");
}

void FederationAmbassador::discoverObjectInstance(rti1516e::ObjectInstanceHandle object,
                                                  rti1516e::ObjectClassHandle theClass, std::wstring const& name,
                                                  rti1516e::FederateHandle) {
  discoverObjectInstance(object, theClass, name);
}

// Common end of the three reflectAttributeValues overloads. `time` is null when the update came
// without a time stamp. One call may carry several attributes, and each is judged by itself.
void FederationAmbassador::reflected(rti1516e::AttributeHandleValueMap const& values,
                                     rti1516e::VariableLengthData const& tag, rti1516e::LogicalTime const* time,
                                     rti1516e::OrderType receivedOrder) {
  for (auto const& value : values) {
    if (value.first == myHandles.position) {
      Position position{0.0, 0.0};
      // The tag says which step the position belongs to, so the expected value can be recomputed
      // here: with "step 4" both coordinates must equal those of positionAtStep(4) exactly. A tag
      // that names no step makes the position unreadable, and positionAtStep is then not called.
      int const serial = stepOfTag(tag);
      bool const readable = decodePosition(value.second, position) && serial >= 0;
      bool const right = readable && position.x == positionAtStep(serial).x && position.y == positionAtStep(serial).y;
      if (!right) ++badValues;
      // Untimed positions are only counted. A wrong one adds to both counters, as badValues was
      // raised already.
      if (!time) {
        ++untimedPositions;
        continue;
      }
      // Besides the time stamp, the record holds the time state at arrival: last grant, requested
      // time and whether an advance was pending. That shows later whether the update came at a
      // legitimate moment. A wrong value is kept with serial -1, so the arrival itself is not
      // lost. `this->` is needed because the loop variable hides the method value().
      timed.push_back({'u', this->value(*time), right ? serial : -1, granted, requested, advancing,
                       receivedOrder == rti1516e::TIMESTAMP});
    } else if (value.first == myHandles.lane) {
      int serial = -1;
      if (!decodeInteger(value.second, serial)) ++badValues;
      // Appended even when decoding failed, so the list has one entry for each lane update that
      // arrived, in order of arrival.
      laneSerials.push_back(serial);
    } else if (value.first == myHandles.driver) {
      std::wstring driver;
      if (!decodeText(value.second, driver)) ++badValues;
      drivers.push_back(driver);
      say(myRole, "reflected driver \"%s\"", narrow(driver).c_str());
    }
  }
}

void FederationAmbassador::reflectAttributeValues(rti1516e::ObjectInstanceHandle,
                                                  rti1516e::AttributeHandleValueMap const& values,
                                                  rti1516e::VariableLengthData const& tag, rti1516e::OrderType,
                                                  rti1516e::TransportationType, rti1516e::SupplementalReflectInfo) {
  // No time stamp exists in this overload, so the null pointer marks the update as untimed.
  reflected(values, tag, nullptr, rti1516e::RECEIVE);
}

void FederationAmbassador::reflectAttributeValues(rti1516e::ObjectInstanceHandle,
                                                  rti1516e::AttributeHandleValueMap const& values,
                                                  rti1516e::VariableLengthData const& tag, rti1516e::OrderType,
                                                  rti1516e::TransportationType, rti1516e::LogicalTime const& time,
                                                  rti1516e::OrderType receivedOrder,
                                                  rti1516e::SupplementalReflectInfo) {
  // Of the two order types, the one the message was received with is passed on, since a message
  // sent time-stamp ordered may still be delivered in receive order.
  reflected(values, tag, &time, receivedOrder);
}

void FederationAmbassador::reflectAttributeValues(rti1516e::ObjectInstanceHandle,
                                                  rti1516e::AttributeHandleValueMap const& values,
                                                  rti1516e::VariableLengthData const& tag, rti1516e::OrderType,
                                                  rti1516e::TransportationType, rti1516e::LogicalTime const& time,
                                                  rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle,
                                                  rti1516e::SupplementalReflectInfo) {
  reflected(values, tag, &time, receivedOrder);
}

void FederationAmbassador::received(rti1516e::InteractionClassHandle theClass,
                                    rti1516e::ParameterHandleValueMap const& values, rti1516e::LogicalTime const* time,
                                    rti1516e::OrderType receivedOrder) {
  // A Hello without a federate name still adds an entry, so the length of `hellos` is the number
  // received; the failure is counted in badValues.
  if (theClass == myHandles.hello) {
    auto const federate = values.find(myHandles.helloFederate);
    std::wstring who;
    if (federate == values.end() || !decodeText(federate->second, who)) ++badValues;
    hellos.push_back(who);
  } else if (theClass == myHandles.event) {
    // A missing serial stays -1, and the event is still recorded if it has a time. An event
    // lacking both serial and time counts as two bad values.
    auto const serialValue = values.find(myHandles.eventSerial);
    int serial = -1;
    if (serialValue == values.end() || !decodeInteger(serialValue->second, serial)) ++badValues;
    if (time)
      timed.push_back({'i', value(*time), serial, granted, requested, advancing, receivedOrder == rti1516e::TIMESTAMP});
    else
      ++badValues;  // every Event is sent time-stamped
  }
}

void FederationAmbassador::receiveInteraction(rti1516e::InteractionClassHandle theClass,
                                              rti1516e::ParameterHandleValueMap const& values,
                                              rti1516e::VariableLengthData const&, rti1516e::OrderType,
                                              rti1516e::TransportationType, rti1516e::SupplementalReceiveInfo) {
  received(theClass, values, nullptr, rti1516e::RECEIVE);
}

void FederationAmbassador::receiveInteraction(rti1516e::InteractionClassHandle theClass,
                                              rti1516e::ParameterHandleValueMap const& values,
                                              rti1516e::VariableLengthData const&, rti1516e::OrderType,
                                              rti1516e::TransportationType, rti1516e::LogicalTime const& time,
                                              rti1516e::OrderType receivedOrder, rti1516e::SupplementalReceiveInfo) {
  received(theClass, values, &time, receivedOrder);
}

void FederationAmbassador::receiveInteraction(rti1516e::InteractionClassHandle theClass,
                                              rti1516e::ParameterHandleValueMap const& values,
                                              rti1516e::VariableLengthData const&, rti1516e::OrderType,
                                              rti1516e::TransportationType, rti1516e::LogicalTime const& time,
                                              rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle,
                                              rti1516e::SupplementalReceiveInfo) {
  received(theClass, values, &time, receivedOrder);
}

void FederationAmbassador::requestAttributeOwnershipAssumption(rti1516e::ObjectInstanceHandle,
                                                               rti1516e::AttributeHandleSet const& offered,
                                                               rti1516e::VariableLengthData const& tag) {
  say(myRole, "offered %zu attribute(s) (tag \"%s\")", offered.size(), decodeTag(tag).c_str());
  // The ownership callbacks may name several attributes, but the flag follows `driver` alone; an
  // offer without it is only printed.
  if (offered.count(myHandles.driver)) assumptionRequested = true;
}

void FederationAmbassador::requestDivestitureConfirmation(rti1516e::ObjectInstanceHandle,
                                                          rti1516e::AttributeHandleSet const& released) {
  say(myRole, "asked to confirm the divestiture of %zu attribute(s)", released.size());
  if (released.count(myHandles.driver)) confirmationRequested = true;
}

void FederationAmbassador::attributeOwnershipAcquisitionNotification(rti1516e::ObjectInstanceHandle,
                                                                     rti1516e::AttributeHandleSet const& secured,
                                                                     rti1516e::VariableLengthData const& tag) {
  say(myRole, "acquired %zu attribute(s) (tag \"%s\")", secured.size(), decodeTag(tag).c_str());
  if (secured.count(myHandles.driver)) acquired = true;
}

void FederationAmbassador::attributeOwnershipUnavailable(rti1516e::ObjectInstanceHandle,
                                                         rti1516e::AttributeHandleSet const&) {
  // Set whichever attributes the answer names, unlike the neighbouring callbacks, which look for
  // `driver`.
  unavailable = true;
}

void FederationAmbassador::informAttributeOwnership(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandle attribute,
                                                    rti1516e::FederateHandle owner) {
  if (!(attribute == myHandles.driver)) return;
  driverOwner = owner;
  // The answers to an ownership query are 1 for a federate, 2 for nobody and 3 for the RTI.
  // driverOwner is written only with answer 1, so read it only then.
  driverOwnerAnswer = 1;
}

void FederationAmbassador::attributeIsNotOwned(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandle attribute) {
  if (attribute == myHandles.driver) driverOwnerAnswer = 2;
}

void FederationAmbassador::attributeIsOwnedByRTI(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandle attribute) {
  if (attribute == myHandles.driver) driverOwnerAnswer = 3;
}

void FederationAmbassador::initiateFederateSave(std::wstring const& label) {
  saveLabel = label;
  saveInitiated = true;
}

// A save scheduled for a logical time is treated like an immediate one; the time is not kept.
void FederationAmbassador::initiateFederateSave(std::wstring const& label, rti1516e::LogicalTime const&) {
  saveLabel = label;
  saveInitiated = true;
}

// `saved` has three states: 0 while no result has come, 1 for success and -1 for failure. save()
// waits for it to leave 0.
void FederationAmbassador::federationSaved() { saved = 1; }

void FederationAmbassador::federationNotSaved(rti1516e::SaveFailureReason reason) {
  saved = -1;
  notSavedReason = static_cast<int>(reason);
}

// Replaces three defaults; the rest, such as the 30 s timeout, stay as CommonSettings sets them.
// Command-line options may still override these values afterwards.
CommonSettings federationDefaults() {
  CommonSettings settings;
  settings.federation = "DemoTimedFederation";
  settings.fomFile = "exampleFederationFom.xml";
  settings.ridFile = "exampleDorazadRid.wix";
  return settings;
}

// The waiting step behind the other member methods. Callbacks are delivered while evokeUntil runs,
// so `done` should test state that a callback changes. On a timeout myFailure becomes, for
// example, "the time advance grant did not come within 30 s".
bool FederationMember::await(char const* what, std::function<bool()> const& done) {
  if (evokeUntil(*myRti, mySettings.timeout, done)) return true;
  char line[512];
  std::snprintf(line, sizeof line, "%s did not come within %.0f s", what, mySettings.timeout);
  myFailure = line;
  return false;
}

// Takes this member through one synchronization point. The registrant also waits for its
// registration to be confirmed; then every caller, registrant or not, waits for the announcement.
// The label stays recorded afterwards, so each meeting needs a label of its own, or the waits
// would end at once on the old entries.
bool FederationMember::meet(std::wstring const& label, bool registrant, std::string const& tag) {
  std::string const name = narrow(label);
  if (registrant) {
    myRti->registerFederationSynchronizationPoint(label, encodeTag(tag));
    if (!await("the registration of the synchronization point",
               [&] { return myAmbassador.registered.count(label) || myAmbassador.registrationFailed.count(label); }))
      return false;
    if (myAmbassador.registrationFailed.count(label)) {
      myFailure = "the registration of " + name + " failed";
      return false;
    }
  }
  if (!await("the announcement of the synchronization point", [&] { return myAmbassador.announced.count(label); }))
    return false;
  // The RTI accepts this only for a label already announced to this federate, hence the wait
  // before it.
  myRti->synchronizationPointAchieved(label);
  if (!await("the synchronization of the federation", [&] { return myAmbassador.synchronized.count(label); }))
    return false;
  // The federation can count as synchronized although some federates reported failure, so the
  // number must be checked as well.
  if (myAmbassador.synchronized[label] != 0) {
    myFailure = std::to_string(myAmbassador.synchronized[label]) + " federate(s) failed to synchronize at " + name;
    return false;
  }
  return true;
}

// Switches on regulation, then constraint, each confirmed by its callback before going on. Both
// callbacks also set `granted` to the federate's current logical time.
bool FederationMember::enableTime(double lookahead) {
  myRti->enableTimeRegulation(rti1516e::HLAfloat64Interval(lookahead));
  if (!await("timeRegulationEnabled", [&] { return myAmbassador.regulating; })) return false;
  myRti->enableTimeConstrained();
  return await("timeConstrainedEnabled", [&] { return myAmbassador.constrained; });
}

bool FederationMember::advanceTo(double time) {
  // Both fields must be set before the request: timed arrivals record them, and setting
  // `advancing` later could overwrite the effect of a grant and leave the wait below to time out.
  myAmbassador.advancing = true;
  myAmbassador.requested = time;
  myRti->timeAdvanceRequest(rti1516e::HLAfloat64Time(time));
  if (!await("the time advance grant", [&] { return !myAmbassador.advancing; })) return false;
  // timeAdvanceRequest is granted at exactly the requested time, so an exact comparison is right
  // here; -1 appears if the grant had another time type.
  if (myAmbassador.granted != time) {
    char line[128];
    std::snprintf(line, sizeof line, "asked for %g, granted %g", time, myAmbassador.granted);
    myFailure = line;
    return false;
  }
  return true;
}

void FederationMember::disableTime() {
  myRti->disableTimeRegulation();
  myRti->disableTimeConstrained();
  // The RTI sends no callback for disabling, so the flags are cleared by hand. Otherwise a later
  // enableTime() would see the old values and not wait.
  myAmbassador.regulating = myAmbassador.constrained = false;
}

// One federate requests the save, but all of them, the requester included, take part once
// initiateFederateSave arrives. The flags are not reset here, so another save needs them cleared
// first.
bool FederationMember::save(std::wstring const& label, bool requester) {
  if (requester) myRti->requestFederationSave(label);
  if (!await("initiateFederateSave", [&] { return myAmbassador.saveInitiated; })) return false;
  if (myAmbassador.saveLabel != label) {
    myFailure = "asked to save \"" + narrow(myAmbassador.saveLabel) + "\", not \"" + narrow(label) + "\"";
    return false;
  }
  // The RTI requires begun before complete. Nothing is written in between, so the federate reports
  // its part done at once.
  myRti->federateSaveBegun();
  myRti->federateSaveComplete();
  if (!await("federationSaved", [&] { return myAmbassador.saved != 0; })) return false;
  if (myAmbassador.saved < 0) {
    myFailure = "federationNotSaved, reason " + std::to_string(myAmbassador.notSavedReason);
    return false;
  }
  return true;
}

// Prints `details` on success and myFailure otherwise, so a caller that finds a fault itself must
// fill myFailure first. Returning `ok` lets the caller stop at the first failed step.
bool FederationMember::step(int number, char const* name, bool ok, std::string const& details) {
  sayStep(myRole, number, name, ok, ok ? details : myFailure);
  return ok;
}

// myHandles holds no looked-up handles yet; run() fills it after joining.
FederationMember::FederationMember(CommonSettings const& settings, char const* role, std::wstring const& federateName,
                                   std::wstring const& federateType)
    : mySettings(settings),
      myRole(role),
      myAmbassador(myHandles, role),
      myFederateName(federateName),
      myFederateType(federateType) {}

int FederationMember::run() {
  return runJoined(myAmbassador, mySettings, myFederateName, myFederateType, myRole, [&](rti1516e::RTIambassador& rti) {
    // Valid only while runJoined is doing this work, since the RTI ambassador belongs to it. The
    // handles must be found before exchange(), because the callbacks compare against them.
    myRti = &rti;
    myHandles.find(rti);
    return exchange();
  });
}

void sayStep(char const* role, int step, char const* name, bool ok, std::string const& details) {
  say(role, "step %d %s: %s: %s", step, name, ok ? "ok" : "FAILED", details.c_str());
}

// {3, 4, 9} becomes "3,4,9". An empty list becomes "none", so a report line never ends in a blank.
std::string joined(std::vector<int> const& numbers) {
  std::string out;
  for (int n : numbers) out += (out.empty() ? "" : ",") + std::to_string(n);
  return out.empty() ? "none" : out;
}

std::string joined(std::vector<double> const& numbers) {
  std::string out;
  for (double n : numbers) {
    char one[32];
    // %g drops trailing zeros and keeps six significant digits: 2.0 prints as 2 and 1.5 as 1.5.
    // Its longest output fits well within the buffer.
    std::snprintf(one, sizeof one, "%g", n);
    out += (out.empty() ? "" : ",") + std::string(one);
  }
  return out.empty() ? "none" : out;
}

}  // namespace example
