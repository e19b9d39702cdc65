// A federate pair written only to the installed HLA 1.3 API: "receive" waits for a greeting and answers it,
// "send" greets until it has the answer. Each prints what it received; the RID comes from RTI_RID_FILE.
//   greet13 send|receive FED FEDERATION
#include <RTI.hh>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

class Greeter : public NullFederateAmbassador {
 public:
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const& values,
                          char const*) override {
    for (RTI::ULong i = values.start(); values.valid(i); i = values.next(i)) {
      RTI::ULong length = 0;
      char const* value = values.getValuePointer(i, length);
      if (value) heard.assign(value, length);
    }
  }
  std::string heard;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[1], "send") != 0 && std::strcmp(argv[1], "receive") != 0)) {
    std::fprintf(stderr, "usage: %s send|receive FED FEDERATION\n", argv[0]);
    return 2;
  }
  bool const sending = std::strcmp(argv[1], "send") == 0;
  try {
    Greeter greeter;
    RTI::RTIambassador rti;
    try {
      rti.createFederationExecution(argv[3], argv[2]);
    } catch (RTI::FederationExecutionAlreadyExists const&) {
    }
    rti.joinFederationExecution(sending ? "sender" : "receiver", argv[3], &greeter);
    RTI::InteractionClassHandle const greeting = rti.getInteractionClassHandle("Greeting");
    RTI::InteractionClassHandle const answer = rti.getInteractionClassHandle("Answer");
    RTI::InteractionClassHandle const out = sending ? greeting : answer;
    rti.publishInteractionClass(out);
    rti.subscribeInteractionClass(sending ? answer : greeting);
    std::string const text = sending ? "hello from HLA 1.3" : "thanks from HLA 1.3";
    std::unique_ptr<RTI::ParameterHandleValuePairSet> values(RTI::ParameterSetFactory::create(1));
    values->add(rti.getParameterHandle("text", out), text.data(), static_cast<RTI::ULong>(text.size()));
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (greeter.heard.empty() && std::chrono::steady_clock::now() < end) {
      if (sending) rti.sendInteraction(out, *values, "");
      rti.tick(0.05, 0.2);
    }
    bool const heard = !greeter.heard.empty();
    // The answer goes out a few times, a while apart, so that it reaches a sender still greeting.
    for (int i = 0; heard && !sending && i < 5; ++i) {
      rti.sendInteraction(out, *values, "");
      rti.tick(0.05, 0.1);
    }
    std::printf("%s heard: %s\n", argv[1], heard ? greeter.heard.c_str() : "nothing");
    rti.resignFederationExecution(RTI::NO_ACTION);
    try {
      rti.destroyFederationExecution(argv[3]);
    } catch (RTI::FederatesCurrentlyJoined const&) {
    } catch (RTI::FederationExecutionDoesNotExist const&) {
    }
    return heard ? 0 : 1;
  } catch (RTI::Exception const& e) {
    std::fprintf(stderr, "%s: %s: %s\n", argv[1], e._name ? e._name : "RTI::Exception", e._reason ? e._reason : "");
    return 1;
  }
}
