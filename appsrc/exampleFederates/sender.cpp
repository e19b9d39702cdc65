// The example sender: waits for a receiver, registers a car under a reserved name, moves it a number of
// steps, sends alerts, tells the receiver it has finished and waits for its acknowledgement, then deletes
// the car and leaves. Exits non-zero when anything fails or the receiver did not get everything.

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "exampleSupport.h"

namespace {

char const* const theRole = "sender";

// Handles of the subclasses Car and Alert, filled by findHandles() after joining. The inherited
// part holds those for Ready, Finished and Acknowledge.
struct Handles : example::PacingHandles {
  rti1516e::ObjectClassHandle car;
  rti1516e::AttributeHandle name, position, step, speed;
  rti1516e::InteractionClassHandle alert;
  rti1516e::ParameterHandle alertText, alertNumber, alertLevel;
};

// Callbacks leave their results in the public fields, and Sender looks at them from the predicates
// it passes to evokeUntil. Nothing is sent from here.
class SenderAmbassador : public rti1516e::NullFederateAmbassador {
 public:
  explicit SenderAmbassador(Handles const& handles) : myHandles(handles) {}

  // The name is not compared, since only one reservation is made per run.
  void objectInstanceNameReservationSucceeded(std::wstring const&) override { reservation = 1; }
  void objectInstanceNameReservationFailed(std::wstring const&) override { reservation = -1; }

  void provideAttributeValueUpdate(rti1516e::ObjectInstanceHandle object,
                                   rti1516e::AttributeHandleSet const& attributes,
                                   rti1516e::VariableLengthData const&) override {
    // Answered after the callback returns, outside the RTI's callback delivery.
    provideRequests.emplace_back(object, attributes);
  }

  void receiveInteraction(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    // The receiver repeats Ready every quarter second until it hears something, so this can arrive
    // several times; only the first is printed.
    if (theClass == myHandles.ready) {
      auto const federate = values.find(myHandles.readyFederate);
      // Shown when the parameter is absent. The name is only for the log, so a Ready without one
      // still counts.
      std::wstring who = L"?";
      if (federate != values.end()) example::decodeText(federate->second, who);
      if (!readySeen) example::say(theRole, "receiver %s is ready", example::narrow(who).c_str());
      readySeen = true;
    } else if (theClass == myHandles.acknowledge) {
      auto const updates = values.find(myHandles.ackUpdates);
      auto const messages = values.find(myHandles.ackMessages);
      if (updates == values.end() || messages == values.end() || !example::decodeInteger(updates->second, ackUpdates) ||
          !example::decodeInteger(messages->second, ackMessages)) {
        example::say(theRole, "an acknowledgement without readable counts");
        // Both are reset because the first may already have been decoded: with updates 5 and
        // unreadable messages, ackUpdates would otherwise stay 5. -1 matches no count of zero or
        // more.
        ackUpdates = ackMessages = -1;
      }
      // Set for an unreadable acknowledgement as well, which ends the wait at once and leaves the
      // failure to the comparison of counts.
      ackSeen = true;
    }
  }

  // 0 means the RTI has not answered yet, which is what registerCar() waits on.
  int reservation = 0;  // 1 succeeded, -1 failed
  bool readySeen = false;
  bool ackSeen = false;
  int ackUpdates = -1;
  int ackMessages = -1;
  // Filled by the callback and emptied by answerProvideRequests(), which can find several requests
  // at once.
  std::vector<std::pair<rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet>> provideRequests;

 private:
  Handles const& myHandles;
};

// The option texts in main() repeat these defaults, so change both together.
struct SenderSettings {
  example::CommonSettings common;
  long updates = 5;
  long interactions = 3;
  double interval = 0.05;
  std::string objectName = "car-1";
};

class Sender {
 public:
  // The ambassador refers to this object's myHandles, not to a copy, and so sees the handles that
  // are looked up after joining.
  explicit Sender(SenderSettings const& settings) : mySettings(settings), myAmbassador(myHandles) {}

  int run() {
    return example::runJoined(myAmbassador, mySettings.common, L"sender", L"ExampleSender", theRole,
                              [&](rti1516e::RTIambassador& rti) {
                                myRti = &rti;
                                return exchange();
                              });
  }

 private:
  // Up to the registration a failure returns at once, since there is no car to delete yet. From
  // then on a failure is only remembered in ok, so that the car is still deleted.
  bool exchange() {
    findHandles();
    declare();
    example::say(theRole, "waiting up to %.0f s for a receiver", mySettings.common.timeout);
    // The receiver subscribes before it says it is ready. Waiting for that keeps the first updates
    // from being sent while nobody is subscribed to them.
    if (!example::evokeUntil(*myRti, mySettings.common.timeout, [&] { return myAmbassador.readySeen; })) {
      example::say(theRole, "no receiver became ready within %.0f s", mySettings.common.timeout);
      return false;
    }
    if (!registerCar()) return false;
    // Steps start at 1 and differ each time, which lets the receiver count distinct steps: 5
    // updates give steps 1 to 5. The tag "update" is what makes it count them.
    for (int step = 1; step <= mySettings.updates; ++step) {
      update(step, "update");
      example::say(theRole, "updated %s: step %d, position (%.2f, %.2f), speed %.2f", mySettings.objectName.c_str(),
                   step, example::positionAtStep(step).x, example::positionAtStep(step).y, example::speedAtStep(step));
      pause();
    }
    for (int number = 1; number <= mySettings.interactions; ++number) {
      sendAlert(number);
      pause();
    }
    rti1516e::ParameterHandleValueMap finished;
    finished[myHandles.finishedUpdates] = example::encodeInteger(static_cast<int>(mySettings.updates));
    finished[myHandles.finishedMessages] = example::encodeInteger(static_cast<int>(mySettings.interactions));
    myRti->sendInteraction(myHandles.finished, finished, example::encodeTag("finished"));
    example::say(theRole, "sent Finished: %ld updates, %ld messages", mySettings.updates, mySettings.interactions);
    // Requests are still answered here because the receiver does not consider its run complete
    // without a provided set of values. With no updates and no alerts to send, this is the first
    // place where an answer can go out.
    bool const acknowledged = example::evokeUntil(*myRti, mySettings.common.timeout, [&] {
      answerProvideRequests();
      return myAmbassador.ackSeen;
    });
    // Both counts must match exactly: 4 acknowledged out of 5 fails the run even though the
    // acknowledgement arrived.
    bool ok = acknowledged && myAmbassador.ackUpdates == mySettings.updates &&
              myAmbassador.ackMessages == mySettings.interactions;
    if (acknowledged)
      example::say(theRole, "receiver acknowledged %d of %ld updates and %d of %ld messages", myAmbassador.ackUpdates,
                   mySettings.updates, myAmbassador.ackMessages, mySettings.interactions);
    else
      example::say(theRole, "no acknowledgement within %.0f s", mySettings.common.timeout);
    // Done with or without an acknowledgement, because the receiver waits for this removal before
    // it leaves.
    myRti->deleteObjectInstance(myCar, example::encodeTag("done"));
    example::say(theRole, "deleted %s", mySettings.objectName.c_str());
    // Lets the deletion go out before the resignation closes the connection.
    example::evokeUntil(*myRti, 0.5, [] { return false; });
    return ok;
  }

  // name, position and step are looked up through Car although the receiver finds them on Vehicle:
  // a subclass inherits its parent's attributes. The same goes for the text and number of Alert.
  void findHandles() {
    myHandles.car = myRti->getObjectClassHandle(L"HLAobjectRoot.Vehicle.Car");
    myHandles.name = myRti->getAttributeHandle(myHandles.car, L"name");
    myHandles.position = myRti->getAttributeHandle(myHandles.car, L"position");
    myHandles.step = myRti->getAttributeHandle(myHandles.car, L"step");
    myHandles.speed = myRti->getAttributeHandle(myHandles.car, L"speed");
    myHandles.alert = myRti->getInteractionClassHandle(L"HLAinteractionRoot.Message.Alert");
    myHandles.alertText = myRti->getParameterHandle(myHandles.alert, L"text");
    myHandles.alertNumber = myRti->getParameterHandle(myHandles.alert, L"number");
    myHandles.alertLevel = myRti->getParameterHandle(myHandles.alert, L"level");
    myHandles.find(*myRti);
  }

  // Has to come before registerCar(), since the RTI registers objects only of a published class
  // and lets the federate update only attributes it owns, which are those published at
  // registration.
  void declare() {
    rti1516e::AttributeHandleSet attributes{myHandles.name, myHandles.position, myHandles.step, myHandles.speed};
    myRti->publishObjectClassAttributes(myHandles.car, attributes);
    myRti->publishInteractionClass(myHandles.alert);
    myRti->publishInteractionClass(myHandles.finished);
    myRti->subscribeInteractionClass(myHandles.ready);
    myRti->subscribeInteractionClass(myHandles.acknowledge);
    example::say(theRole,
                 "published Car (name, position, step, speed), Alert and Finished; subscribed Ready and "
                 "Acknowledge");
  }

  bool registerCar() {
    std::wstring const name = example::widen(mySettings.objectName);
    myRti->reserveObjectInstanceName(name);
    // The answer to the reservation comes as a callback, so callbacks must be evoked before the
    // name can be used. A timeout and a refusal both end here.
    if (!example::evokeUntil(*myRti, mySettings.common.timeout, [&] { return myAmbassador.reservation != 0; }) ||
        myAmbassador.reservation < 0) {
      example::say(theRole, "could not reserve the name %s", mySettings.objectName.c_str());
      return false;
    }
    // myCar is valid only from here on; updates, answers and the deletion all use it.
    myCar = myRti->registerObjectInstance(myHandles.car, name);
    example::say(theRole, "registered %s (class Car) under its reserved name", mySettings.objectName.c_str());
    return true;
  }

  // Everything follows from the step number, so no past values are stored: calling this again with
  // the same step rebuilds what the regular update carried.
  rti1516e::AttributeHandleValueMap valuesAt(int step) const {
    rti1516e::AttributeHandleValueMap values;
    values[myHandles.name] = example::encodeText(example::widen(mySettings.objectName));
    values[myHandles.position] = example::encodePosition(example::positionAtStep(step));
    values[myHandles.step] = example::encodeInteger(step);
    values[myHandles.speed] = example::encodeFloat(example::speedAtStep(step));
    return values;
  }

  void update(int step, char const* tag) {
    myRti->updateAttributeValues(myCar, valuesAt(step), example::encodeTag(tag));
    // Remembered so that a later request is answered with the values of the last update sent.
    myLastStep = step;
  }

  void sendAlert(int number) {
    rti1516e::ParameterHandleValueMap values;
    values[myHandles.alertText] = example::encodeText(example::alertText(number));
    values[myHandles.alertNumber] = example::encodeInteger(number);
    // The level cycles with the number: alerts 1, 2 and 3 get levels 1, 2 and 0. The receiver does
    // not see it, as it subscribes to Message.
    values[myHandles.alertLevel] = example::encodeInteger(number % 3);
    myRti->sendInteraction(myHandles.alert, values, example::encodeTag("alert"));
    example::say(theRole, "sent Alert %d \"%s\" level %d", number, example::narrow(example::alertText(number)).c_str(),
                 number % 3);
  }

  // Gives the current values of what the receiver asked for.
  void answerProvideRequests() {
    // Swapping empties the shared queue first, so each request is handled once and one that
    // arrives during the loop goes into the queue, not into the vector being walked.
    std::vector<std::pair<rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet>> requests;
    requests.swap(myAmbassador.provideRequests);
    for (auto const& request : requests) {
      // Requests for any other object are skipped.
      if (!(request.first == myCar)) continue;
      rti1516e::AttributeHandleValueMap const all = valuesAt(myLastStep);
      rti1516e::AttributeHandleValueMap asked;
      // Sends only what was asked for and exists. The receiver asks for name, position and step,
      // so the answer has three attributes and leaves speed out.
      for (rti1516e::AttributeHandle const& attribute : request.second) {
        auto const value = all.find(attribute);
        if (value != all.end()) asked.insert(*value);
      }
      // Avoids an update without any attributes, which would carry nothing.
      if (asked.empty()) continue;
      // The tag tells the receiver that this is an answer and not one more step to count.
      myRti->updateAttributeValues(myCar, asked, example::encodeTag("provided"));
      example::say(theRole, "provided the values of step %d of %s (%zu attributes) on request", myLastStep,
                   mySettings.objectName.c_str(), asked.size());
    }
  }

  // Waits the interval between two sends, answering requests meanwhile.
  void pause() {
    // The predicate never returns true, so the full interval passes; it is there for answering
    // requests between sends.
    example::evokeUntil(*myRti, mySettings.interval, [&] {
      answerProvideRequests();
      return false;
    });
  }

  SenderSettings mySettings;
  Handles myHandles;
  SenderAmbassador myAmbassador;
  rti1516e::RTIambassador* myRti = nullptr;
  rti1516e::ObjectInstanceHandle myCar;
  // Stays 0 until the first update. With updates set to 0 a request is therefore answered with the
  // values of step 0, which the receiver does not count as an update.
  int myLastStep = 0;
};

}  // namespace

int main(int argc, char** argv) {
  SenderSettings settings;
  std::vector<example::Option> options;
  example::addCommonOptions(options, settings.common);
  // These options belong to the sender alone; they are added to the common ones before the command
  // line is read, so both kinds are accepted.
  options.insert(options.end(),
                 {example::countOption("updates", "attribute updates to send (default 5)", settings.updates),
                  example::countOption("interactions", "Alert interactions to send (default 3)", settings.interactions),
                  example::secondsOption("interval", "pause between two sends (default 0.05)", settings.interval),
                  example::textOption("object", "name of the registered car (default car-1)", settings.objectName)});
  // Zero or more is an exit code and ends the program here; a negative value lets it go on. Sender
  // takes its own copy of the settings, so they must be final by then.
  int const stop = example::readCommandLine(argc, argv, "example-sender", options, settings.common);
  if (stop >= 0) return stop;
  return Sender(settings).run();
}
