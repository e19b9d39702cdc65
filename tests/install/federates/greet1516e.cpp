// A federate pair written only to the installed IEEE 1516-2010 API: "receive" waits for a greeting and answers
// it, "send" greets until it has the answer. Each prints what it received; the RID comes from RTI_RID_FILE.
//   greet1516e send|receive FOM FEDERATION
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// One wchar_t is made from each char without any decoding, which holds for ASCII names and paths.
// A null text is not allowed, since strlen reads it.
std::wstring widen(char const* text) { return std::wstring(text, text + std::strlen(text)); }

class Greeter : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    // With several parameters the last one in the map's order wins. The copy in heard outlives the
    // callback's data, and an empty value looks to main as if nothing had come.
    for (auto const& value : values) heard.assign(static_cast<char const*>(value.second.data()), value.second.size());
  }
  std::string heard;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[1], "send") != 0 && std::strcmp(argv[1], "receive") != 0)) {
    std::fprintf(stderr, "usage: %s send|receive FOM FEDERATION\n", argv[0]);
    return 2;
  }
  bool const sending = std::strcmp(argv[1], "send") == 0;
  std::wstring const federation = widen(argv[3]);
  try {
    Greeter greeter;
    std::unique_ptr<rti1516e::RTIambassador> rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    // This API wants the connection before any federation service. With HLA_EVOKED the callbacks
    // run only within the evoke calls below, so main reads heard without a lock.
    rti->connect(greeter, rti1516e::HLA_EVOKED);
    try {
      rti->createFederationExecution(federation, widen(argv[2]));
    } catch (rti1516e::FederationExecutionAlreadyExists const&) {
    }
    // The federate's name comes first, then its type. Names are unique within a federation, so a
    // second sender cannot join while the first is in it.
    rti->joinFederationExecution(sending ? L"sender" : L"receiver", L"greeter", federation);
    rti1516e::InteractionClassHandle const greeting = rti->getInteractionClassHandle(L"Greeting");
    rti1516e::InteractionClassHandle const answer = rti->getInteractionClassHandle(L"Answer");
    rti1516e::InteractionClassHandle const out = sending ? greeting : answer;
    rti->publishInteractionClass(out);
    rti->subscribeInteractionClass(sending ? answer : greeting);
    std::string const text = sending ? "hello from 1516-2010" : "thanks from 1516-2010";
    rti1516e::ParameterHandleValueMap values;
    // The parameter is looked up in the class that is sent, as Greeting and Answer each have a
    // "text" to be found by their own handle.
    values[rti->getParameterHandle(out, L"text")] = rti1516e::VariableLengthData(text.data(), text.size());
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The sender greets again on each round, since a receiver that has not yet subscribed misses
    // the earlier ones. A receiver only evokes callbacks here and sends nothing until it has heard
    // a greeting.
    while (greeter.heard.empty() && std::chrono::steady_clock::now() < end) {
      if (sending) rti->sendInteraction(out, values, rti1516e::VariableLengthData());
      rti->evokeMultipleCallbacks(0.05, 0.2);
    }
    bool const heard = !greeter.heard.empty();
    // The answer goes out a few times, a while apart, so that it reaches a sender still greeting.
    for (int i = 0; heard && !sending && i < 5; ++i) {
      rti->sendInteraction(out, values, rti1516e::VariableLengthData());
      rti->evokeMultipleCallbacks(0.05, 0.1);
    }
    std::printf("%s heard: %s\n", argv[1], heard ? greeter.heard.c_str() : "nothing");
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    // Whoever resigns last destroys the federation; the other finds a federate still joined, or
    // finds the federation gone, and ends normally.
    try {
      rti->destroyFederationExecution(federation);
    } catch (rti1516e::FederatesCurrentlyJoined const&) {
    } catch (rti1516e::FederationExecutionDoesNotExist const&) {
    }
    // Disconnecting comes after the resignation, because a federate that is still joined may not
    // disconnect.
    rti->disconnect();
    return heard ? 0 : 1;
  } catch (rti1516e::Exception const& e) {
    std::fprintf(stderr, "%s: %ls\n", argv[1], e.what().c_str());
    return 1;
  }
}
