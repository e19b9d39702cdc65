// The follower of the Java federation tests written to the 1516-2010 C++ API: it joins, subscribes, registers
// the ready point and follows the leader through the save and the restore, printing every callback it gets as
// a line "cb name arguments", the same lines as the Java follower.
//
// Arguments: HLA_EVOKED|HLA_IMMEDIATE, the settings file, the FDD, the federation name, dorazad|nodorazad.
//
// With "timed" first it is the C++ peer of the Java timed federate instead: regulating and constrained, it
// updates a vehicle and sends an interaction at each of the times 1 to 3 in lock-step with its peer, printing
// the same lines. Arguments then: timed, the callback model, the settings file, the FDD, the federation name,
// HLAfloat64Time|HLAinteger64Time, the federate name.
//
// With "scoped" first it is the C++ publisher of the scoped federation (region-scoped and requested updates).
// Arguments then: scoped, the callback model, the settings file, the FDD, the federation name, publisher, the
// federate name.

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/HLAfixedRecord.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAinteger64Interval.h>
#include <RTI/time/HLAinteger64Time.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <locale>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The escapes keep the label independent of the encoding of the source. It is printed through
// utf8, where U+00FC becomes the octets C3 BC.
std::wstring const theReady = L"ready-\u00fc";
// This federate does not ask for the save; it waits for one under exactly this label, so the
// federate that requests it has to use the same text.
std::wstring const theSave = L"save-\u00e9";

// UTF-8 of a wide text, so that the lines compare with those of the Java federates.
std::string utf8(std::wstring const& text) {
  std::string out;
  for (wchar_t w : text) {
    // Takes each wchar_t as one whole code point, which holds where wchar_t has 32 bits.
    auto c = static_cast<unsigned long>(w);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // For U+00FC: 0xFC >> 6 is 3, giving C3, and the low six bits 0x3C give BC.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // For U+20AC the three octets are E2, 82 and AC.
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

// Turns callbacks into text lines and keeps them, so that the main thread can wait for a line.
// Under the immediate model the callbacks come on a thread of the RTI, under the evoked one inside
// await; event and seen share the list under myLock and work for both.
class Follower : public rti1516e::NullFederateAmbassador {
 public:
  // Holds the lock while printing too, so the list and the output have the same order. The flush
  // lets a reader at the other end of a pipe see the line at once.
  void event(std::string const& line) {
    std::lock_guard<std::mutex> const adding(myLock);
    myEvents.push_back(line);
    std::printf("cb %s\n", line.c_str());
    std::fflush(stdout);
  }
  // Searches everything since the start, so a callback that came before the wait began still
  // counts. Lines are not removed, so waiting for the same text twice succeeds at once the second
  // time.
  bool seen(std::string const& line, bool prefix = false) {
    std::lock_guard<std::mutex> const reading(myLock);
    for (auto const& e : myEvents)
      if (prefix ? e.compare(0, line.size(), line) == 0 : e == line) return true;
    return false;
  }

  void synchronizationPointRegistrationSucceeded(std::wstring const& label) override {
    event("synchronizationPointRegistrationSucceeded " + utf8(label));
  }
  // The tag is plain octets with no closing zero, so its size has to be passed along.
  void announceSynchronizationPoint(std::wstring const& label, rti1516e::VariableLengthData const& tag) override {
    event("announceSynchronizationPoint " + utf8(label) + " " +
          std::string(static_cast<char const*>(tag.data()), tag.size()));
  }
  // Prints how many federates failed to reach the point, not which; achieve accepts only 0.
  void federationSynchronized(std::wstring const& label, rti1516e::FederateHandleSet const& failed) override {
    event("federationSynchronized " + utf8(label) + " " + std::to_string(failed.size()));
  }
  void initiateFederateSave(std::wstring const& label) override { event("initiateFederateSave " + utf8(label)); }
  void federationSaved() override { event("federationSaved"); }
  void federationRestoreBegun() override { event("federationRestoreBegun"); }
  // Prints whether the handle is valid instead of its value, so the line can be compared as fixed
  // text.
  void initiateFederateRestore(std::wstring const& label, std::wstring const& name,
                               rti1516e::FederateHandle handle) override {
    event("initiateFederateRestore " + utf8(label) + " " + utf8(name) + " " + (handle.isValid() ? "true" : "false"));
  }
  void federationRestored() override { event("federationRestored"); }
  // Calls back into the RTI for the full class name, so rti must be set before callbacks can
  // arrive.
  void turnInteractionsOn(rti1516e::InteractionClassHandle theHandle) override {
    event("turnInteractionsOn " + utf8(rti->getInteractionClassName(theHandle)));
  }

  // Waits, evoking under the evoked model, until the line (or a line it starts) was printed; throws after 30 s.
  void await(std::string const& line, bool prefix, bool evoked) {
    // The steady clock does not jump when the system time is changed. Each wait has its own 30
    // seconds, and running out ends in main as a FAILED line.
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!seen(line, prefix)) {
      if (std::chrono::steady_clock::now() > end) throw std::runtime_error("timed out waiting for " + line);
      // Under the evoked model callbacks run inside this call, on this thread. seen has released
      // myLock by then, which matters because event takes the same lock.
      if (evoked)
        rti->evokeMultipleCallbacks(0.02, 0.05);
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // Not owned: the run functions hold the ambassador and set this before they connect.
  rti1516e::RTIambassador* rti = nullptr;

 private:
  std::mutex myLock;
  std::vector<std::string> myEvents;
};

// The follower's script. Each await holds the next call back until the RTI has reported the state
// that call needs, so the order of the lines below is the protocol with the leader.
int run(bool evoked, std::wstring const& settings, std::wstring const& fdd, std::wstring const& federation,
        bool dorazad) {
  // Declared before rti and so destroyed after it: the RTI must not outlive the object it delivers
  // callbacks to.
  Follower federate;
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  auto await = [&](std::string const& line, bool prefix) { federate.await(line, prefix, evoked); };
  // The announcement is matched as a prefix because its tag follows; the blank after the label
  // keeps a longer label from matching. Achieving the point before it is announced would be an
  // error.
  auto achieve = [&](std::wstring const& label) {
    await("announceSynchronizationPoint " + utf8(label) + " ", true);
    rti->synchronizationPointAchieved(label);
    await("federationSynchronized " + utf8(label) + " 0", false);
  };
  federate.rti = rti.get();
  rti->connect(federate, evoked ? rti1516e::HLA_EVOKED : rti1516e::HLA_IMMEDIATE, settings);
  // Without a dorazad every member makes the federation it joins; through one, the create finds it.
  try {
    // Whoever comes first creates the federation; for the others "already exists" is the normal
    // case, while other errors go up to main.
    rti->createFederationExecution(federation, fdd);
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  // The name returns in the restore: the line awaited further down contains "CppFollower".
  rti->joinFederationExecution(L"CppFollower", L"cpp", federation);
  std::printf("joined CppFollower true\n");
  std::fflush(stdout);
  rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  rti1516e::AttributeHandleSet attributes{rti->getAttributeHandle(vehicle, L"speed")};
  rti1516e::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"Fire");
  // turnInteractionsOn is sent to publishers of a class, so without this the wait below would time
  // out.
  rti->publishInteractionClass(fire);
  rti->subscribeObjectClassAttributes(vehicle, attributes);
  // Comes when another federate has subscribed to Fire, which tells this one that its peer is
  // ready.
  await("turnInteractionsOn HLAinteractionRoot.Fire", false);
  if (dorazad) {
    std::string const tag = "from-follower";
    rti->registerFederationSynchronizationPoint(theReady, rti1516e::VariableLengthData(tag.data(), tag.size()));
    // Waits for the registration to be confirmed before waiting for the announcement of the same
    // point.
    await("synchronizationPointRegistrationSucceeded " + utf8(theReady), false);
    achieve(theReady);
    await("initiateFederateSave " + utf8(theSave), false);
    // The RTI expects begun before complete. Nothing is written between them, as this federate
    // keeps no state of its own to save.
    rti->federateSaveBegun();
    rti->federateSaveComplete();
    await("federationSaved", false);
    await("federationRestoreBegun", false);
    // An exact match, so the label, the federate's name and a valid handle all have to be right
    // for the restore to go on.
    await("initiateFederateRestore " + utf8(theSave) + " CppFollower true", false);
    rti->federateRestoreComplete();
    await("federationRestored", false);
    // This point is registered elsewhere. Waiting for it keeps this federate joined until the
    // whole federation has come through the restore.
    achieve(L"done");
  }
  // A federate has to resign before it disconnects; the RTI refuses to disconnect one that is
  // still joined.
  rti->resignFederationExecution(rti1516e::DELETE_OBJECTS_THEN_DIVEST);
  rti->disconnect();
  std::printf("end CppFollower\n");
  return 0;
}

// Two lower-case digits for each octet. Reading through unsigned char keeps the shift from going
// negative; no octets give an empty text.
std::string hex(rti1516e::VariableLengthData const& data) {
  static char const digits[] = "0123456789abcdef";
  std::string out;
  auto const* bytes = static_cast<unsigned char const*>(data.data());
  for (std::size_t i = 0; i < data.size(); ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 0xF];
  }
  return out;
}

// Cuts a float time to its whole part, so 2.0 and the integer 2 both print as "2" and the same
// awaited lines serve both time types. A time of another type prints as "?".
std::string timeText(rti1516e::LogicalTime const& time) {
  if (auto const* f = dynamic_cast<rti1516e::HLAfloat64Time const*>(&time))
    return std::to_string(static_cast<long long>(f->getTime()));
  if (auto const* i = dynamic_cast<rti1516e::HLAinteger64Time const*>(&time)) return std::to_string(i->getTime());
  return "?";
}

char const* orderText(rti1516e::OrderType order) { return order == rti1516e::TIMESTAMP ? "TIMESTAMP" : "RECEIVE"; }

// A record of k and k/4: position(2) holds 2 and 0.5, encoded as 00000002, four padding octets and
// 3fe0000000000000. position(0) also serves as the shape to decode into.
rti1516e::HLAfixedRecord position(int k) {
  rti1516e::HLAfixedRecord record;
  record.appendElement(rti1516e::HLAinteger32BE(k));
  record.appendElement(rti1516e::HLAfloat64BE(0.25 * k));
  return record;
}

// The timed peer: what it receives, printed as the Java timed federate prints it.
class Timed : public Follower {
 public:
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle,
                              std::wstring const& name) override {
    event("discover " + utf8(name));
  }
  // Passes on to the shorter form, so that discovery prints the same line whichever one the RTI
  // calls.
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle objectClass,
                              std::wstring const& name, rti1516e::FederateHandle) override {
    discoverObjectInstance(object, objectClass, name);
  }
  // One line for each attribute reflected, as the Java timed federate prints them.
  void reflected(rti1516e::AttributeHandleValueMap const& values, rti1516e::VariableLengthData const& tag,
                 rti1516e::OrderType order, rti1516e::LogicalTime const* time) {
    for (auto const& entry : values) {
      // What is not the speed is decoded as the position; this holds because runTimed subscribes
      // to just these two attributes.
      bool const isSpeed = entry.first == speed;
      std::string decoded;
      try {
        if (isSpeed) {
          rti1516e::HLAfloat64BE value;
          value.decode(entry.second);
          // Four times the value is a whole number for the speeds sent: 1.5 for k = 1 prints as 6,
          // and 4.5 for k = 3 as 18. This avoids differences in how floats are printed.
          decoded = std::to_string(static_cast<long long>(value.get() * 4));
        } else {
          // A record can decode only into fields it already has, so it starts from one with the
          // right two types.
          rti1516e::HLAfixedRecord record = position(0);
          record.decode(entry.second);
          // The cast to a reference throws std::bad_cast if a field has another type, which the
          // second handler below turns into text. For k = 3 this prints "3/3", as 0.75 times 4 is
          // 3.
          decoded = std::to_string(dynamic_cast<rti1516e::HLAinteger32BE const&>(record.get(0)).get()) + "/" +
                    std::to_string(
                        static_cast<long long>(dynamic_cast<rti1516e::HLAfloat64BE const&>(record.get(1)).get() * 4));
        }
      } catch (rti1516e::Exception const&) {
        // The RTI's exceptions do not derive from std::exception, so each kind needs a handler.
        // Both print a "?" so that a failed decoding leaves the callback normally and still gives
        // a line.
        decoded = "?";
      } catch (std::exception const& failed) {
        decoded = std::string("?") + failed.what();
      }
      event("reflect time=" + (time ? timeText(*time) : std::string("none")) + " order=" + orderText(order) +
            (isSpeed ? " speed=" : " position=") + hex(entry.second) + " decoded=" + decoded +
            " tag=" + std::string(static_cast<char const*>(tag.data()), tag.size()));
    }
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sent,
                              rti1516e::TransportationType, rti1516e::SupplementalReflectInfo) override {
    // This form has no time and so a single order; the two with a time pass the order in which the
    // message was received.
    reflected(values, tag, sent, nullptr);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType,
                              rti1516e::TransportationType, rti1516e::LogicalTime const& time,
                              rti1516e::OrderType received, rti1516e::SupplementalReflectInfo) override {
    reflected(values, tag, received, &time);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType,
                              rti1516e::TransportationType, rti1516e::LogicalTime const& time,
                              rti1516e::OrderType received, rti1516e::MessageRetractionHandle,
                              rti1516e::SupplementalReflectInfo) override {
    reflected(values, tag, received, &time);
  }
  void received(rti1516e::ParameterHandleValueMap const& values, rti1516e::OrderType order,
                rti1516e::LogicalTime const* time) {
    std::string decoded;
    // "none" stands for a missing target parameter and differs from an empty text, which is what
    // hex gives for a value without octets.
    std::string bytes = "none";
    auto const found = values.find(target);
    if (found != values.end()) {
      bytes = hex(found->second);
      try {
        rti1516e::HLAunicodeString text;
        text.decode(found->second);
        decoded = utf8(text.get());
      } catch (rti1516e::Exception const&) {
        decoded = "?";
      }
    }
    event("receive time=" + (time ? timeText(*time) : std::string("none")) + " order=" + orderText(order) +
          " target=" + bytes + " decoded=" + decoded);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType sent, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    received(values, sent, nullptr);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType order,
                          rti1516e::SupplementalReceiveInfo) override {
    received(values, order, &time);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType order,
                          rti1516e::MessageRetractionHandle, rti1516e::SupplementalReceiveInfo) override {
    received(values, order, &time);
  }
  void timeRegulationEnabled(rti1516e::LogicalTime const& time) override {
    event("timeRegulationEnabled " + timeText(time));
  }
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override {
    event("timeConstrainedEnabled " + timeText(time));
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override { event("grant " + timeText(time)); }

  // The handles are set after joining and before subscribing, because the callbacks compare with
  // them, possibly on another thread.
  rti1516e::AttributeHandle speed;
  rti1516e::AttributeHandle positionAttribute;
  rti1516e::ParameterHandle target;
};

// Runs the same steps as its peer. Both are regulating and constrained, so the RTI's time
// management keeps them in step, and the awaited lines hold each call back until it is allowed.
int runTimed(bool evoked, std::wstring const& settings, std::wstring const& fdd, std::wstring const& federation,
             std::wstring const& timeName, std::wstring const& name) {
  int const steps = 3;
  Timed federate;
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  auto await = [&](std::string const& line, bool prefix) { federate.await(line, prefix, evoked); };
  federate.rti = rti.get();
  rti->connect(federate, evoked ? rti1516e::HLA_EVOKED : rti1516e::HLA_IMMEDIATE, settings);
  try {
    // The time type belongs to the federation and is fixed by whoever creates it, so both peers
    // must be started with the same name.
    rti->createFederationExecution(federation, fdd, timeName);
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  rti->joinFederationExecution(name, L"cpp", federation);
  std::printf("joined %s\n", utf8(name).c_str());
  std::fflush(stdout);
  rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  federate.speed = rti->getAttributeHandle(vehicle, L"speed");
  federate.positionAttribute = rti->getAttributeHandle(vehicle, L"position");
  rti1516e::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"Fire");
  federate.target = rti->getParameterHandle(fire, L"target");
  rti1516e::AttributeHandleSet const attributes{federate.speed, federate.positionAttribute};
  rti->publishObjectClassAttributes(vehicle, attributes);
  rti->subscribeObjectClassAttributes(vehicle, attributes);
  rti->publishInteractionClass(fire);
  rti->subscribeInteractionClass(fire);
  bool const floating = timeName == L"HLAfloat64Time";
  // A lookahead of 1 lets a federate at time k-1 send with the time k, since k is not below
  // (k-1)+1. The interval must be of the federation's time type.
  if (floating)
    rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
  else
    rti->enableTimeRegulation(rti1516e::HLAinteger64Interval(1));
  // The exact 0 requires regulation to begin at the start of time; an attempt to send with a time
  // before that would fail.
  await("timeRegulationEnabled 0", false);
  rti->enableTimeConstrained();
  await("timeConstrainedEnabled 0", false);
  rti1516e::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
  // Makes updates of this one vehicle travel in time stamp order whatever the FDD says; for
  // interactions the next line does so for the whole class.
  rti->changeAttributeOrderType(car, attributes, rti1516e::TIMESTAMP);
  rti->changeInteractionOrderType(fire, rti1516e::TIMESTAMP);
  // A federate does not discover its own objects, so this is the peer's vehicle. The peer
  // registers it after switching on both time modes, so from here on it takes part in time
  // management.
  await("discover ", true);
  // Runs 1 to 4 but sends only up to 3. A grant to 4 needs the peer to have asked for 4 too, which
  // it does after its grant to 3; so neither resigns, and deletes its vehicle, before both have
  // received everything.
  for (int k = 1; k <= steps + 1; ++k) {
    // Held through the base class, so the calls below are the same for both time types.
    std::unique_ptr<rti1516e::LogicalTime> at;
    if (floating)
      at = std::make_unique<rti1516e::HLAfloat64Time>(k);
    else
      at = std::make_unique<rti1516e::HLAinteger64Time>(k);
    if (k <= steps) {
      rti1516e::AttributeHandleValueMap values;
      values[federate.speed] = rti1516e::HLAfloat64BE(1.5 * k).encode();
      values[federate.positionAttribute] = position(k).encode();
      std::string const tag = "u" + std::to_string(k);
      rti->updateAttributeValues(car, values, rti1516e::VariableLengthData(tag.data(), tag.size()), *at);
      rti1516e::ParameterHandleValueMap parameters;
      // The sender's name and the step make each text unique, so a receiver can tell whose message
      // it printed.
      parameters[federate.target] = rti1516e::HLAunicodeString(name + L"-" + std::to_wstring(k)).encode();
      rti->sendInteraction(fire, parameters, rti1516e::VariableLengthData(), *at);
      std::printf("sent %d speed=%s position=%s target=%s\n", k, hex(values[federate.speed]).c_str(),
                  hex(values[federate.positionAttribute]).c_str(), hex(parameters[federate.target]).c_str());
      std::fflush(stdout);
    }
    // Comes after the sends: once k is requested, the lookahead of 1 makes k+1 the earliest time
    // that may still be sent.
    rti->timeAdvanceRequest(*at);
    // The peer at k-1 could still send at k, so the grant is held back until it asks for k as
    // well. Messages for k therefore arrive before this line.
    await("grant " + std::to_string(k), false);
  }
  rti->resignFederationExecution(rti1516e::DELETE_OBJECTS_THEN_DIVEST);
  // Both peers try. The one that resigns first may find the other still joined, and the later one
  // may find the federation gone; both outcomes are normal and print the same line.
  try {
    rti->destroyFederationExecution(federation);
    std::printf("destroyed\n");
  } catch (rti1516e::FederatesCurrentlyJoined const&) {
    std::printf("not destroyed\n");
  } catch (rti1516e::FederationExecutionDoesNotExist const&) {
    std::printf("not destroyed\n");
  }
  rti->disconnect();
  std::printf("end %s\n", utf8(name).c_str());
  return 0;
}

// The C++ publisher of the scoped federation: its vehicle's position updated outside the subscriber's region
// and then inside it, and provided again when asked, as the Java publisher does it.
class Scoped : public Follower {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    auto const found = values.find(target);
    // An interaction without the target carries no text to act on and leaves no line.
    if (found == values.end()) return;
    rti1516e::HLAunicodeString text;
    text.decode(found->second);
    event("fire " + utf8(text.get()));
  }
  void provideAttributeValueUpdate(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleSet const& which,
                                   rti1516e::VariableLengthData const& tag) override {
    // Prints whether the position was asked for and whether the object is this federate's car,
    // then the tag. The answer is sent by runScopedPublisher, not from within the callback.
    event(std::string("provide ") + (which.count(position) != 0 ? "true" : "false") + " " +
          (object == car ? "true" : "false") + " " + std::string(static_cast<char const*>(tag.data()), tag.size()));
  }

  rti1516e::ParameterHandle target;
  rti1516e::AttributeHandle position;
  rti1516e::ObjectInstanceHandle car;
};

// The subscriber leads through the texts of its Fire interactions: "subscribed" starts the
// updates, and "done" ends the run. In between, its request for an update brings the third one.
int runScopedPublisher(bool evoked, std::wstring const& settings, std::wstring const& fdd,
                       std::wstring const& federation, std::wstring const& name) {
  Scoped federate;
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  auto await = [&](std::string const& line, bool prefix) { federate.await(line, prefix, evoked); };
  federate.rti = rti.get();
  rti->connect(federate, evoked ? rti1516e::HLA_EVOKED : rti1516e::HLA_IMMEDIATE, settings);
  try {
    rti->createFederationExecution(federation, fdd);
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  rti->joinFederationExecution(name, L"scoped", federation);
  std::printf("joined %s\n", utf8(name).c_str());
  std::fflush(stdout);
  rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  federate.position = rti->getAttributeHandle(vehicle, L"position");
  rti1516e::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"Fire");
  federate.target = rti->getParameterHandle(fire, L"target");
  // Follows the lookup of target, because receiveInteraction needs that handle as soon as an
  // interaction arrives.
  rti->subscribeInteractionClass(fire);
  rti1516e::AttributeHandleSet const attributes{federate.position};
  rti->publishObjectClassAttributes(vehicle, attributes);
  rti1516e::DimensionHandle const range = rti->getDimensionHandle(L"Range");
  rti1516e::RegionHandle const region = rti->createRegion({range});
  // New bounds have no effect until they are committed, so the two calls belong together.
  auto const bound = [&](unsigned long lower, unsigned long upper) {
    rti->setRangeBounds(region, range, rti1516e::RangeBounds(lower, upper));
    rti->commitRegionModifications({region});
  };
  // The upper bound is exclusive, so 8 to 9 covers just the point 8. The bounds are set before the
  // region is used to register the vehicle.
  bound(8, 9);
  rti1516e::AttributeHandleSetRegionHandleSetPairVector const pairs{{attributes, {region}}};
  // Registers the vehicle with its region from the start, so its position is tied to the region
  // before the first update.
  federate.car = rti->registerObjectInstanceWithRegions(vehicle, pairs);
  // Here the position is one 32-bit integer, not the record of the timed peer: the value 1 is sent
  // and printed as "00000001".
  auto const update = [&](int value, std::string const& tag) {
    rti1516e::AttributeHandleValueMap values;
    values[federate.position] = rti1516e::HLAinteger32BE(value).encode();
    rti->updateAttributeValues(federate.car, values, rti1516e::VariableLengthData(tag.data(), tag.size()));
    std::printf("sent position=%s tag=%s\n", hex(values[federate.position]).c_str(), tag.c_str());
    std::fflush(stdout);
  };
  // The first update must not leave before the subscriber is ready; otherwise its absence there
  // could be due to timing and not to the region.
  await("fire subscribed", false);
  update(1, "outside");
  // Moves the same region to the point 3; the update after it goes out with the new bounds.
  bound(3, 4);
  update(2, "inside");
  // A prefix, because the flags and the tag that follow are for the reader of the output to judge.
  await("provide ", true);
  update(3, "provided");
  // Staying joined until this text keeps the vehicle in existence while the subscriber finishes,
  // since resigning deletes it.
  await("fire done", false);
  rti->resignFederationExecution(rti1516e::DELETE_OBJECTS_THEN_DIVEST);
  rti->disconnect();
  std::printf("end %s\n", utf8(name).c_str());
  return 0;
}

// Widens char by char, which keeps ASCII text unchanged.
std::wstring widened(std::string const& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

int main(int argc, char** argv) {
  // Eight counts the program's name and seven arguments. The plain follower has five and so six,
  // which means the modes cannot be confused by their counts.
  bool const timed = argc == 8 && std::string(argv[1]) == "timed";
  bool const scoped = argc == 8 && std::string(argv[1]) == "scoped";
  if (!timed && !scoped && argc != 6) {
    std::fprintf(stderr, "usage: %s HLA_EVOKED|HLA_IMMEDIATE settings fdd federation dorazad|nodorazad\n", argv[0]);
    return 2;
  }
  // The mode word in front shifts the settings file from place 2 to place 3.
  std::ifstream file(argv[timed || scoped ? 3 : 2]);
  std::stringstream settings;
  settings << file.rdbuf();
  // Failures of the run functions end here as a FAILED line on standard output, among the lines
  // the test reads, and with exit code 1; wrong usage gives 2.
  try {
    if (scoped)
      return runScopedPublisher(std::string(argv[2]) == "HLA_EVOKED", widened(settings.str()), widened(argv[4]),
                                widened(argv[5]), widened(argv[7]));
    if (timed)
      return runTimed(std::string(argv[2]) == "HLA_EVOKED", widened(settings.str()), widened(argv[4]), widened(argv[5]),
                      widened(argv[6]), widened(argv[7]));
    return run(std::string(argv[1]) == "HLA_EVOKED", widened(settings.str()), widened(argv[3]), widened(argv[4]),
               std::string(argv[5]) == "dorazad");
  } catch (rti1516e::Exception const& failed) {
    std::printf("FAILED %ls\n", failed.what().c_str());
  } catch (std::exception const& failed) {
    std::printf("FAILED %s\n", failed.what());
  }
  return 1;
}
