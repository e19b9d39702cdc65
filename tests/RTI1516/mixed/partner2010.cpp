// The 1516-2010 member of the mixed federation tests of the 1516-2000 and HLA 1.3 programs: a federate written
// only to the 1516-2010 API (it links only the 1516-2010 LRC). It talks with the test through one-byte words: it
// reads them on standard input and writes them on descriptor 3; its findings go to standard error and its exit
// status is 0 only when every step held.
//
//   partner2010 SETTINGS FDD FEDERATION [time] [nul-tags] [integer]
//
// It creates the federation unless it exists, joins, publishes the car and the shot, registers "Car2010" once
// told 'j' (the other federate subscribed), updates it and shoots ('s'), then waits for the other's signal
// and its car's update, both byte for byte ('r'). With "time" it then regulates ('a', then 'e') and is
// constrained ('c', then 'k'), with lookahead 1, and advances in lock-step with the other ('t'): a time-stamped
// update at 1 before its first request, granted 1 and then 2 ('g'). Told 'd', it deletes its car with the tag
// "gone" ('x'). It resigns when told 'q', also in place of
// 'j' (the other federate could not join). With "nul-tags" the other federate's tags are texts that carry their
// terminating NUL (an HLA 1.3 federate's). With "integer" the federation it creates is on HLAinteger64Time.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAinteger64Interval.h>
#include <RTI/time/HLAinteger64Time.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string narrow(std::wstring const& text) { return std::string(text.begin(), text.end()); }
std::wstring widen(std::string const& text) { return std::wstring(text.begin(), text.end()); }
rti1516e::VariableLengthData data(std::string const& text) { return rti1516e::VariableLengthData(text.data(), text.size()); }
std::string text(rti1516e::VariableLengthData const& value) {
  return std::string(static_cast<char const*>(value.data()), value.size());
}

// Binary values with zero and high bytes, as the other federate expects them.
std::string const theSpeed("\x00\x02\xfe\xff fast", 9);
std::string const theTarget("\xff\x00tower\x80", 8);
std::string const theSignal("\x01\x00sig\xfe", 6);
std::string const theReply("\x00\xffreply", 7);

class Partner : public rti1516e::NullFederateAmbassador {
 public:
  void objectInstanceNameReservationSucceeded(std::wstring const&) override { add("reserved"); }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle,
                              std::wstring const& name) override {
    std::lock_guard<std::mutex> hold(myLock);
    if (name != L"Car2010") other = object;
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle theClass,
                              std::wstring const& name, rti1516e::FederateHandle) override {
    discoverObjectInstance(object, theClass, name);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    for (auto const& [handle, value] : values) add("reflect " + text(tag) + " " + text(value));
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType,
                              rti1516e::TransportationType, rti1516e::LogicalTime const& time, rti1516e::OrderType,
                              rti1516e::SupplementalReflectInfo) override {
    for (auto const& [handle, value] : values) add("reflect " + text(tag) + " " + text(value) + " @" + narrow(time.toString()));
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType,
                              rti1516e::TransportationType, rti1516e::LogicalTime const& time, rti1516e::OrderType,
                              rti1516e::MessageRetractionHandle, rti1516e::SupplementalReflectInfo) override {
    for (auto const& [handle, value] : values) add("reflect " + text(tag) + " " + text(value) + " @" + narrow(time.toString()));
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    for (auto const& [handle, value] : values) add("receive " + text(tag) + " " + text(value));
  }
  void timeRegulationEnabled(rti1516e::LogicalTime const& time) override {
    add("regulating at " + narrow(time.toString()));
  }
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override {
    add("constrained at " + narrow(time.toString()));
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override { add("granted " + narrow(time.toString())); }

  bool has(std::string const& line) const {
    std::lock_guard<std::mutex> hold(myLock);
    for (auto const& l : lines)
      if (l == line) return true;
    return false;
  }
  bool knowsOther() const {
    std::lock_guard<std::mutex> hold(myLock);
    return other.isValid();
  }
  std::string all() const {
    std::lock_guard<std::mutex> hold(myLock);
    std::string joined;
    for (auto const& l : lines) joined += "[" + l + "]";
    for (char& c : joined)
      if (c < 0x20 || c > 0x7e) c = '?';
    return joined;
  }

  std::vector<std::string> lines;
  rti1516e::ObjectInstanceHandle other;

 private:
  void add(std::string const& line) {
    std::lock_guard<std::mutex> hold(myLock);
    lines.push_back(line);
  }
  mutable std::mutex myLock;
};

bool evokeUntil(rti1516e::RTIambassador& rti, std::function<bool()> const& done, double seconds = 20) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    rti.evokeMultipleCallbacks(0.02, 0.05);
  }
  return true;
}

// The next word on standard input, evoking meanwhile; 0 when none came in time.
char heard(rti1516e::RTIambassador& rti, double seconds = 30) {
  char word = 0;
  evokeUntil(
      rti,
      [&] {
        pollfd in{0, POLLIN, 0};
        return ::poll(&in, 1, 0) == 1 && ::read(0, &word, 1) == 1;
      },
      seconds);
  return word;
}

// Its words go out on descriptor 3: standard output also carries the LRC's own lines.
void say(char word) { (void)!::write(3, &word, 1); }

// Regulating and constrained from 0 with lookahead 1, then in lock-step with the other federate: a time-stamped
// update at 1 before the first request, granted 1 and then 2, the other's update at 2 reflected before grant 2.
template <class Time, class Interval>
void lockStep(rti1516e::RTIambassador& rti, Partner& federate, rti1516e::ObjectInstanceHandle car,
              rti1516e::AttributeHandle speed, std::function<std::string(std::string const&)> const& tagOf,
              std::function<void(bool, std::string const&)> const& check) {
  // Both regulate before either is constrained, so that both start at 0.
  std::string const zero = narrow(Time(0).toString());
  if (heard(rti) != 'a') return check(false, "never told to regulate");
  rti.enableTimeRegulation(Interval(1));
  check(evokeUntil(rti, [&] { return federate.has("regulating at " + zero); }), "regulation not enabled at 0");
  say('e');
  if (heard(rti) != 'c') return check(false, "never told to be constrained");
  rti.enableTimeConstrained();
  check(evokeUntil(rti, [&] { return federate.has("constrained at " + zero); }), "constrained not enabled at 0");
  say('k');
  if (heard(rti) != 't') return check(false, "never told to advance");
  rti.updateAttributeValues(car, {{speed, data("at1")}}, data("timed"), Time(1));
  for (int step = 1; step <= 2; ++step) {
    rti.timeAdvanceRequest(Time(step));
    std::string const granted = "granted " + narrow(Time(step).toString());
    check(evokeUntil(rti, [&] { return federate.has(granted); }), "not " + granted);
  }
  check(federate.has("reflect " + tagOf("timed") + " at2000 @" + narrow(Time(2).toString())),
        "the other federate's time-stamped update not reflected before grant 2");
  say('g');
}

int run(std::string const& settings, std::string const& fdd, std::string const& federation, bool timed,
        bool nulTags, bool integer) {
  // The other federate's tag as it arrives.
  auto const tagOf = [nulTags](std::string const& tag) { return nulTags ? tag + std::string(1, '\0') : tag; };
  std::string failures;
  auto const check = [&](bool ok, std::string const& what) {
    if (!ok) failures += what + "; ";
  };
  Partner federate;
  std::unique_ptr<rti1516e::RTIambassador> rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  for (int attempt = 0;; ++attempt) {
    try {
      rti->connect(federate, rti1516e::HLA_EVOKED, widen(settings));
      break;
    } catch (rti1516e::ConnectionFailed const&) {
      if (attempt >= 20) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
  std::fprintf(stderr, "partner2010: connected\n");
  try {
    rti->createFederationExecution(widen(federation), widen(fdd), integer ? L"HLAinteger64Time" : L"HLAfloat64Time");
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  std::fprintf(stderr, "partner2010: created or found the federation\n");
  rti->joinFederationExecution(L"Partner2010", L"Partner", widen(federation));
  std::fprintf(stderr, "partner2010: joined\n");
  rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
  rti1516e::AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
  rti1516e::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"HLAinteractionRoot.Fire");
  rti1516e::ParameterHandle const target = rti->getParameterHandle(fire, L"target");
  rti1516e::InteractionClassHandle const signal = rti->getInteractionClassHandle(L"HLAinteractionRoot.Signal");
  rti->publishObjectClassAttributes(vehicle, {speed});
  rti->subscribeObjectClassAttributes(vehicle, {speed});
  rti->publishInteractionClass(fire);
  rti->subscribeInteractionClass(signal);
  say('p');
  char const first = heard(*rti);
  if (first == 'q') {
    rti->resignFederationExecution(rti1516e::DELETE_OBJECTS_THEN_DIVEST);
    rti->disconnect();
    return 0;
  }
  if (first != 'j') {
    std::fprintf(stderr, "partner2010: the other federate never subscribed\n");
    return 1;
  }
  rti->reserveObjectInstanceName(L"Car2010");
  check(evokeUntil(*rti, [&] { return federate.has("reserved"); }), "name not reserved");
  rti1516e::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle, L"Car2010");
  evokeUntil(*rti, [] { return false; }, 0.3);
  rti->updateAttributeValues(car, {{speed, data(theSpeed)}}, data("speed"));
  rti->sendInteraction(fire, {{target, data(theTarget)}}, data("shot"));
  evokeUntil(*rti, [] { return false; }, 0.2);
  say('s');
  check(evokeUntil(*rti, [&] { return federate.has("receive " + tagOf("signal") + " " + theSignal); }),
        "no signal from the other federate");
  check(evokeUntil(*rti,
                   [&] { return federate.knowsOther() && federate.has("reflect " + tagOf("reply") + " " + theReply); }),
        "the other federate's car not reflected");
  say('r');
  if (timed) try {
    if (integer)
      lockStep<rti1516e::HLAinteger64Time, rti1516e::HLAinteger64Interval>(*rti, federate, car, speed, tagOf, check);
    else
      lockStep<rti1516e::HLAfloat64Time, rti1516e::HLAfloat64Interval>(*rti, federate, car, speed, tagOf, check);
  } catch (rti1516e::Exception const& e) {
    failures += "time: " + narrow(e.what()) + "; ";
  }
  char word = heard(*rti);
  if (word == 'd') {
    // The car goes with a tag of the 1516 kind, with no NUL behind its text ('x').
    try {
      rti->deleteObjectInstance(car, data("gone"));
    } catch (rti1516e::Exception const& e) {
      failures += "delete: " + narrow(e.what()) + "; ";
    }
    say('x');
    word = heard(*rti);
  }
  if (word != 'q') failures += "never told to quit; ";
  rti->resignFederationExecution(rti1516e::DELETE_OBJECTS_THEN_DIVEST);
  rti->disconnect();
  if (!failures.empty()) std::fprintf(stderr, "partner2010: %s callbacks %s\n", failures.c_str(), federate.all().c_str());
  return failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s SETTINGS FDD FEDERATION [time] [nul-tags] [integer]\n", argv[0]);
    return 2;
  }
  try {
    bool timed = false, nulTags = false, integer = false;
    for (int i = 4; i < argc; ++i) {
      timed = timed || std::strcmp(argv[i], "time") == 0;
      nulTags = nulTags || std::strcmp(argv[i], "nul-tags") == 0;
      integer = integer || std::strcmp(argv[i], "integer") == 0;
    }
    return run(argv[1], argv[2], argv[3], timed, nulTags, integer);
  } catch (rti1516e::Exception const& e) {
    std::fprintf(stderr, "partner2010: %s\n", narrow(e.what()).c_str());
    return 1;
  }
}
