// A federate written to the 1516-2010 API, linked only with the 1516-2010 LRC and so without any implicit-DDM
// plug-in, in a federation whose other members use it. It reads one-byte words on standard input and writes
// them on descriptor 3; its findings go to standard error and its exit status is 0 only when every step held.
//
//   implicitddm_partner2010 SETTINGS FEDERATION [CLASS ATTRIBUTE INTERACTION FROM]
//
// It joins, subscribes to BaseEntity's WorldLocation and to MunitionDetonation (or to CLASS's ATTRIBUTE and to
// INTERACTION) without regions ('j'), says 'u' once it discovered an entity (the one named FROM when given) and
// reflected three of its updates and 'i' once an interaction came, and resigns when told 'q'.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace {

std::wstring widen(std::string const& text) { return std::wstring(text.begin(), text.end()); }

class Plain : public rti1516e::NullFederateAmbassador {
 public:
  explicit Plain(std::wstring from) : myFrom(std::move(from)) {}
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle,
                              std::wstring const& name) override {
    if (myFrom.empty() || name == myFrom) {
      myWanted = object;
      ++discovered;
    }
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle theClass,
                              std::wstring const& name, rti1516e::FederateHandle) override {
    discoverObjectInstance(object, theClass, name);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    if (myFrom.empty() || object == myWanted) ++reflected;
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    ++received;
  }
  std::atomic<int> discovered{0}, reflected{0}, received{0};

 private:
  std::wstring const myFrom;
  rti1516e::ObjectInstanceHandle myWanted;
};

char word(int millis) {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  char c = 0;
  if (::poll(&in, 1, millis) == 1 && ::read(STDIN_FILENO, &c, 1) == 1) return c;
  return 0;
}

void say(char c) { (void)!::write(3, &c, 1); }

bool evokeUntil(rti1516e::RTIambassador& rti, double seconds, bool (*done)(Plain const&), Plain const& federate) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done(federate)) return true;
    rti.evokeMultipleCallbacks(0.02, 0.05);
  }
  return done(federate);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 7) return 2;
  std::wstring const settings = widen(argv[1]), federation = widen(argv[2]);
  bool const named = argc == 7;
  std::wstring const className = named ? widen(argv[3]) : L"BaseEntity";
  std::wstring const attributeName = named ? widen(argv[4]) : L"WorldLocation";
  std::wstring const interactionName = named ? widen(argv[5]) : L"MunitionDetonation";
  Plain federate(named ? widen(argv[6]) : std::wstring());
  try {
    auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    for (int attempt = 0;; ++attempt) {
      try {
        rti->connect(federate, rti1516e::HLA_EVOKED, settings);
        break;
      } catch (rti1516e::ConnectionFailed const&) {
        if (attempt >= 20) throw;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
      }
    }
    rti->joinFederationExecution(L"Plain2010", L"Plain", federation);
    rti1516e::ObjectClassHandle const entity = rti->getObjectClassHandle(className);
    rti->subscribeObjectClassAttributes(entity, {rti->getAttributeHandle(entity, attributeName)});
    rti->subscribeInteractionClass(rti->getInteractionClassHandle(interactionName));
    say('j');
    int failures = 0;
    if (evokeUntil(*rti, 20, [](Plain const& f) { return f.discovered > 0 && f.reflected >= 3; }, federate)) {
      say('u');
    } else {
      std::fprintf(stderr, "partner2010: discovered %d, reflected %d\n", federate.discovered.load(),
                   federate.reflected.load());
      ++failures;
    }
    if (evokeUntil(*rti, 20, [](Plain const& f) { return f.received > 0; }, federate)) {
      say('i');
    } else {
      std::fprintf(stderr, "partner2010: no interaction\n");
      ++failures;
    }
    for (int i = 0; i < 1500 && word(0) != 'q'; ++i) rti->evokeMultipleCallbacks(0.01, 0.02);
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->disconnect();
    return failures == 0 ? 0 : 1;
  } catch (rti1516e::Exception const& e) {
    std::fprintf(stderr, "partner2010: %ls\n", e.what().c_str());
  }
  return 1;
}
