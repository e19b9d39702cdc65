// A federate pair written only to the installed IEEE 1516-2000 API: "receive" waits for a greeting and answers
// it, "send" greets until it has the answer. Each prints what it received; the RID comes from RTI_RID_FILE.
//   greet1516 send|receive FOM FEDERATION
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Widens by copying: each char becomes one wchar_t with no decoding, so the arguments have to be
// plain ASCII. The text must not be null, as strlen reads it.
std::wstring widen(char const* text) { return std::wstring(text, text + std::strlen(text)); }

class Greeter : public rti1516::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const& values,
                          rti1516::VariableLengthData const&, rti1516::OrderType,
                          rti1516::TransportationType) override {
    // Each value replaces the one before, so the last parameter in the map's order stays. The
    // bytes are copied by length and need no terminator. An empty value leaves heard empty, and
    // main goes on waiting.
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
    std::vector<std::wstring> arguments;
    std::unique_ptr<rti1516::RTIambassador> rti = rti1516::RTIambassadorFactory().createRTIambassador(arguments);
    // Either program of the pair may start first: the one that comes second finds the federation
    // there and just joins it.
    try {
      rti->createFederationExecution(federation, widen(argv[2]));
    } catch (rti1516::FederationExecutionAlreadyExists const&) {
    }
    rti->joinFederationExecution(sending ? L"sender" : L"receiver", federation, greeter);
    rti1516::InteractionClassHandle const greeting = rti->getInteractionClassHandle(L"Greeting");
    rti1516::InteractionClassHandle const answer = rti->getInteractionClassHandle(L"Answer");
    rti1516::InteractionClassHandle const out = sending ? greeting : answer;
    // Each side publishes the class it sends and subscribes to the other one, so that a receiver
    // takes no answer for a greeting.
    rti->publishInteractionClass(out);
    rti->subscribeInteractionClass(sending ? answer : greeting);
    std::string const text = sending ? "hello from 1516-2000" : "thanks from 1516-2000";
    rti1516::ParameterHandleValueMap values;
    values[rti->getParameterHandle(out, L"text")] = rti1516::VariableLengthData(text.data(), text.size());
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The greeting is repeated because one sent before the receiver has subscribed does not reach
    // it. Callbacks run inside evokeMultipleCallbacks, which is where heard gets filled; after 20
    // seconds without a text the loop gives up.
    while (greeter.heard.empty() && std::chrono::steady_clock::now() < end) {
      if (sending) rti->sendInteraction(out, values, rti1516::VariableLengthData());
      rti->evokeMultipleCallbacks(0.05, 0.2);
    }
    bool const heard = !greeter.heard.empty();
    // The answer goes out a few times, a while apart, so that it reaches a sender still greeting.
    for (int i = 0; heard && !sending && i < 5; ++i) {
      rti->sendInteraction(out, values, rti1516::VariableLengthData());
      rti->evokeMultipleCallbacks(0.05, 0.1);
    }
    std::printf("%s heard: %s\n", argv[1], heard ? greeter.heard.c_str() : "nothing");
    rti->resignFederationExecution(rti1516::NO_ACTION);
    // The first of the two to resign may find the other still joined and leaves the federation to
    // it. The last may find it already destroyed. Neither counts as a failure.
    try {
      rti->destroyFederationExecution(federation);
    } catch (rti1516::FederatesCurrentlyJoined const&) {
    } catch (rti1516::FederationExecutionDoesNotExist const&) {
    }
    // The exit status is 0 only when a text came in, 1 after the time ran out or an RTI exception,
    // and 2 for wrong arguments.
    return heard ? 0 : 1;
  } catch (rti1516::Exception const& e) {
    std::fprintf(stderr, "%s: %ls\n", argv[1], e.what().c_str());
    return 1;
  }
}
