// The example receiver: subscribes to vehicles and messages (the superclasses of what the sender
// publishes), says it is ready until something arrives, prints every discovery, reflection and interaction
// with its values decoded, asks once for the current values of the vehicles, acknowledges what it got when
// the sender has finished, waits for the car's removal and leaves. Exits non-zero when anything was
// missing or a value was not the one the sender gives at that step.

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "exampleSupport.h"

namespace {

char const* const theRole = "receiver";

// Filled by findHandles() once the federate has joined; until then the handles are
// default-constructed and match no real class. The base adds those of the Ready, Finished and
// Acknowledge exchange.
struct Handles : example::PacingHandles {
  rti1516e::ObjectClassHandle vehicle;
  rti1516e::AttributeHandle name, position, step;
  rti1516e::InteractionClassHandle message;
  rti1516e::ParameterHandle messageText, messageNumber;
};

// Anything other than RELIABLE is printed as best effort.
char const* transportName(rti1516e::TransportationType type) {
  return type == rti1516e::RELIABLE ? "reliable" : "best effort";
}

// The callbacks only decode, print and record; they call no RTI service. Receiver polls the public
// fields between deliveries and decides there what to send or whether to stop waiting.
class ReceiverAmbassador : public rti1516e::NullFederateAmbassador {
 public:
  explicit ReceiverAmbassador(Handles const& handles) : myHandles(handles) {}

  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle theClass,
                              std::wstring const& name) override {
    // Kept so that later reflections and the removal, which carry only the handle, can be printed
    // by name and the name attribute checked against it.
    objects[object] = name;
    newlyDiscovered.push_back(object);
    example::say(theRole, "discovered %s as %s", example::narrow(name).c_str(),
                 theClass == myHandles.vehicle ? "Vehicle" : "an unexpected class");
    if (!(theClass == myHandles.vehicle)) badValues = true;
  }
  // The RTI may deliver a discovery through either overload, so both end in the same bookkeeping.
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle theClass,
                              std::wstring const& name, rti1516e::FederateHandle) override {
    discoverObjectInstance(object, theClass, name);
  }

  // Turns each attribute into a piece of one printed line, then checks the update as a whole. An
  // update may carry any subset of the attributes, so a missing one is not an error; an
  // undecodable or unexpected one is.
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType,
                              rti1516e::TransportationType transport, rti1516e::SupplementalReflectInfo) override {
    auto const known = objects.find(object);
    std::string const objectName = known == objects.end() ? "an undiscovered object" : example::narrow(known->second);
    std::string text;
    int step = -1;
    bool haveStep = false, havePosition = false;
    example::Position position{0.0, 0.0};
    for (auto const& value : values) {
      // snprintf cuts a longer piece to fit. That affects only the printed line, because the
      // checks use the decoded values.
      char part[256];
      if (value.first == myHandles.step) {
        haveStep = example::decodeInteger(value.second, step);
        std::snprintf(part, sizeof part, haveStep ? "step %d" : "step <undecodable>", step);
        if (!haveStep) badValues = true;
      } else if (value.first == myHandles.name) {
        std::wstring name;
        bool const ok = example::decodeText(value.second, name);
        std::snprintf(part, sizeof part, ok ? "name \"%s\"" : "name <undecodable>", example::narrow(name).c_str());
        // The test against end() must come before known->second is read.
        if (!ok || known == objects.end() || name != known->second) badValues = true;
      } else if (value.first == myHandles.position) {
        havePosition = example::decodePosition(value.second, position);
        if (havePosition)
          std::snprintf(part, sizeof part, "position (%.2f, %.2f)", position.x, position.y);
        else
          std::snprintf(part, sizeof part, "position <undecodable>");
        if (!havePosition) badValues = true;
      } else {
        std::snprintf(part, sizeof part, "an attribute it did not subscribe to (%zu bytes)", value.second.size());
        badValues = true;
      }
      // Pieces follow the map's handle order, not the order of subscription. The first gets no
      // separator, so two of them read like "step 2, position (...)".
      text += (text.empty() ? "" : ", ") + std::string(part);
    }
    std::string const tagText = example::decodeTag(tag);
    example::say(theRole, "reflected %s (%s, tag \"%s\"): %s", objectName.c_str(), transportName(transport),
                 tagText.c_str(), text.c_str());
    if (known == objects.end()) badValues = true;
    // Position can only be judged against a step from the same update. The comparison is exact, so
    // both coordinates must come through encoding and decoding unchanged; rounding on either side
    // would make it fail.
    if (haveStep && havePosition) {
      example::Position const expected = example::positionAtStep(step);
      if (position.x != expected.x || position.y != expected.y) {
        example::say(theRole, "the position of step %d is not the one the sender gives", step);
        badValues = true;
      }
    }
    // Only regular updates count. An answer to the value request repeats the sender's latest step,
    // so counting it could hide a lost update: if update 2 were missing, an answer carrying step 2
    // would fill the gap.
    if (haveStep && tagText == "update") steps.insert(step);
    if (tagText == "provided") providedSeen = true;
  }

  // The sender sends Message.Alert, but a subscriber to Message receives it as Message, without
  // the parameters that only Alert defines. That is why exactly two parameters are expected
  // although the sender fills in three.
  void receiveInteraction(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType,
                          rti1516e::TransportationType transport, rti1516e::SupplementalReceiveInfo) override {
    if (theClass == myHandles.message) {
      std::wstring text;
      int number = -1;
      auto const textValue = values.find(myHandles.messageText);
      auto const numberValue = values.find(myHandles.messageNumber);
      // Evaluated left to right: both iterators are known to be valid before they are
      // dereferenced. If the text fails, number is not decoded and stays -1 in the output.
      bool const ok = textValue != values.end() && numberValue != values.end() &&
                      example::decodeText(textValue->second, text) &&
                      example::decodeInteger(numberValue->second, number);
      example::say(theRole, "received Message %d \"%s\" (%s, tag \"%s\", %zu parameters)", number,
                   example::narrow(text).c_str(), transportName(transport), example::decodeTag(tag).c_str(),
                   values.size());
      if (!ok || text != example::alertText(number) || values.size() != 2) {
        example::say(theRole, "message %d does not carry what the sender sends", number);
        badValues = true;
      } else {
        messages.insert(number);
      }
    } else if (theClass == myHandles.finished) {
      if (!example::decodeCounts(values, myHandles.finishedUpdates, myHandles.finishedMessages, expectedUpdates,
                                 expectedMessages)) {
        example::say(theRole, "a Finished interaction without readable counts");
        badValues = true;
      } else {
        example::say(theRole, "sender finished: %d updates, %d messages", expectedUpdates, expectedMessages);
      }
      // Set even when the counts were unreadable, so the wait ends at once; badValues then makes
      // the run fail.
      finished = true;
    }
  }

  // Every removal sets the flag, whether or not the object was known.
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType, rti1516e::SupplementalRemoveInfo) override {
    auto const known = objects.find(object);
    example::say(theRole, "removed %s (tag \"%s\")",
                 known == objects.end() ? "an undiscovered object" : example::narrow(known->second).c_str(),
                 example::decodeTag(tag).c_str());
    // Must follow the printing above, which still reads the name through this iterator.
    if (known != objects.end()) objects.erase(known);
    removed = true;
  }

  std::map<rti1516e::ObjectInstanceHandle, std::wstring> objects;
  std::vector<rti1516e::ObjectInstanceHandle> newlyDiscovered;
  // A set, so a step or message delivered twice counts once and the size is the number of distinct
  // ones.
  std::set<int> steps;
  std::set<int> messages;
  bool providedSeen = false;
  // Never reset: one bad value anywhere fails the whole run.
  bool badValues = false;
  bool finished = false;
  // -1 means no count has arrived. Zero would not do, because a sender told to send no updates
  // really announces 0.
  int expectedUpdates = -1;
  int expectedMessages = -1;
  bool removed = false;

 private:
  Handles const& myHandles;
};

class Receiver {
 public:
  // The ambassador keeps a reference to myHandles, which is still empty here; the callbacks see
  // the handles once findHandles() has filled them in.
  explicit Receiver(example::CommonSettings const& settings) : mySettings(settings), myAmbassador(myHandles) {}

  int run() {
    return example::runJoined(myAmbassador, mySettings, L"receiver", L"ExampleReceiver", theRole,
                              [&](rti1516e::RTIambassador& rti) {
                                // Every other method works through myRti, so it has to be set
                                // before exchange() starts.
                                myRti = &rti;
                                return exchange();
                              });
  }

 private:
  // The order matters: handles are needed to subscribe, and subscriptions must stand before the
  // first Ready, because the sender starts on hearing it.
  bool exchange() {
    findHandles();
    declare();
    example::say(theRole, "waiting up to %.0f s for the sender", mySettings.timeout);
    if (!waitForSender()) {
      example::say(theRole, "the sender did not finish within %.0f s", mySettings.timeout);
      return false;
    }
    // What was sent before Finished may still be on its way; give it a moment.
    example::evokeUntil(*myRti, 3.0, [&] {
      // The car may be discovered only in this last stretch, so the request for its values is
      // still made here.
      requestValuesOfNewObjects();
      return complete();
    });
    rti1516e::ParameterHandleValueMap answer;
    // Sent even when something is missing, with what really arrived. If 4 of 5 updates came, the
    // sender reads 4 and fails its own run too.
    answer[myHandles.ackUpdates] = example::encodeInteger(static_cast<int>(myAmbassador.steps.size()));
    answer[myHandles.ackMessages] = example::encodeInteger(static_cast<int>(myAmbassador.messages.size()));
    myRti->sendInteraction(myHandles.acknowledge, answer, example::encodeTag("acknowledge"));
    example::say(theRole, "acknowledged %zu of %d updates and %zu of %d messages", myAmbassador.steps.size(),
                 myAmbassador.expectedUpdates, myAmbassador.messages.size(), myAmbassador.expectedMessages);
    // Waiting for the removal makes sense only after the acknowledgement, since the sender holds
    // the car until it gets one or gives up.
    if (!example::evokeUntil(*myRti, mySettings.timeout, [&] { return myAmbassador.removed; }))
      example::say(theRole, "the car was not removed within %.0f s", mySettings.timeout);
    if (!myAmbassador.providedSeen) example::say(theRole, "the sender never provided the values asked for");
    if (myAmbassador.badValues) example::say(theRole, "some values were not what the sender sends");
    return complete() && myAmbassador.removed;
  }

  void findHandles() {
    myHandles.vehicle = myRti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
    myHandles.name = myRti->getAttributeHandle(myHandles.vehicle, L"name");
    myHandles.position = myRti->getAttributeHandle(myHandles.vehicle, L"position");
    myHandles.step = myRti->getAttributeHandle(myHandles.vehicle, L"step");
    myHandles.message = myRti->getInteractionClassHandle(L"HLAinteractionRoot.Message");
    myHandles.messageText = myRti->getParameterHandle(myHandles.message, L"text");
    myHandles.messageNumber = myRti->getParameterHandle(myHandles.message, L"number");
    myHandles.find(*myRti);
  }

  // Subscribing at Vehicle level makes the sender's Car appear as a Vehicle, and its speed is not
  // delivered. Ready and Acknowledge must be published before they can be sent.
  void declare() {
    myRti->subscribeObjectClassAttributes(myHandles.vehicle, {myHandles.name, myHandles.position, myHandles.step});
    myRti->subscribeInteractionClass(myHandles.message);
    myRti->subscribeInteractionClass(myHandles.finished);
    myRti->publishInteractionClass(myHandles.ready);
    myRti->publishInteractionClass(myHandles.acknowledge);
    example::say(theRole,
                 "subscribed Vehicle (name, position, step), Message and Finished; published Ready and "
                 "Acknowledge");
  }

  // Says it is ready, again every quarter second until the sender shows that it heard, then waits for the
  // sender to finish.
  bool waitForSender() {
    // Time is counted in nominal slices of 0.25 s: a timeout of 10 allows at most 40 rounds, and a
    // timeout of 0 allows none.
    double waited = 0.0;
    while (waited < mySettings.timeout && !myAmbassador.finished) {
      // removed is included because a removal erases the object; without it a car that came and
      // went would look like silence and Ready would be sent again.
      bool const heard = !myAmbassador.objects.empty() || !myAmbassador.messages.empty() || myAmbassador.removed;
      if (!heard) {
        rti1516e::ParameterHandleValueMap ready;
        ready[myHandles.readyFederate] = example::encodeText(L"receiver");
        myRti->sendInteraction(myHandles.ready, ready, example::encodeTag("ready"));
      }
      example::evokeUntil(*myRti, 0.25, [&] {
        requestValuesOfNewObjects();
        return myAmbassador.finished;
      });
      waited += 0.25;
    }
    return myAmbassador.finished;
  }

  // Once per newly discovered object: a class-wide request for the current values, which the owner answers.
  void requestValuesOfNewObjects() {
    // Runs inside the waiting predicates, as the discovery callback only queues. The request
    // covers the whole class and goes out once per run; later discoveries are just dropped from
    // the queue.
    if (myAmbassador.newlyDiscovered.empty()) return;
    myAmbassador.newlyDiscovered.clear();
    if (myRequested) return;
    myRequested = true;
    myRti->requestAttributeValueUpdate(myHandles.vehicle, {myHandles.name, myHandles.position, myHandles.step},
                                       example::encodeTag("request"));
    example::say(theRole, "asked for the current values of every Vehicle");
  }

  // With 5 updates and 3 messages announced, this needs 5 distinct steps, 3 distinct messages, at
  // least one "provided" reflection and no bad value. Before readable counts arrive it is false.
  bool complete() const {
    return myAmbassador.expectedUpdates >= 0 &&
           static_cast<int>(myAmbassador.steps.size()) == myAmbassador.expectedUpdates &&
           static_cast<int>(myAmbassador.messages.size()) == myAmbassador.expectedMessages &&
           myAmbassador.providedSeen && !myAmbassador.badValues;
  }

  example::CommonSettings mySettings;
  Handles myHandles;
  ReceiverAmbassador myAmbassador;
  rti1516e::RTIambassador* myRti = nullptr;
  bool myRequested = false;
};

}  // namespace

int main(int argc, char** argv) {
  example::CommonSettings settings;
  std::vector<example::Option> options;
  example::addCommonOptions(options, settings);
  // A result of zero or more is the exit code to stop with; a negative one means carry on.
  // Receiver copies the settings, so it must be built after this.
  int const stop = example::readCommandLine(argc, argv, "example-receiver", options, settings);
  if (stop >= 0) return stop;
  return Receiver(settings).run();
}
