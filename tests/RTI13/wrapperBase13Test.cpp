// The bases the HLA 1.3 build hangs its extensions on: the callback wrapper that forwards every callback to the
// next federate ambassador (or drops it), and the service observers with their do-nothing hooks and their list.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <memory>
#include <string>
#include <vector>

#include "DtFedAmbWrapper13.h"
#include "ambObsList13.h"

namespace {

// Records each callback it receives, with what identifies its arguments.
class Recorder : public NullFederateAmbassador {
 public:
  explicit Recorder(std::vector<std::string>& lines) : myLines(lines) {}
  ~Recorder() override { myLines.push_back("deleted"); }
  void announceSynchronizationPoint(char const* label, char const* tag) override {
    myLines.push_back(std::string("announce ") + label + " " + tag);
  }
  void discoverObjectInstance(RTI::ObjectHandle object, RTI::ObjectClassHandle cls, char const* name) override {
    myLines.push_back("discover " + std::to_string(object) + " " + std::to_string(cls) + " " + name);
  }
  void requestRetraction(RTI::EventRetractionHandle handle) override {
    myLines.push_back("retract " + std::to_string(handle.theSerialNumber) + "/" +
                      std::to_string(handle.sendingFederate));
  }
  void informAttributeOwnership(RTI::ObjectHandle object, RTI::AttributeHandle attribute,
                                RTI::FederateHandle owner) override {
    myLines.push_back("owner " + std::to_string(object) + " " + std::to_string(attribute) + " " +
                      std::to_string(owner));
  }
  void federationSaved() override { myLines.push_back("saved"); }
  void initiateFederateSave(char const*) override { throw RTI::UnableToPerformSave("busy"); }

 private:
  std::vector<std::string>& myLines;
};

void deliverSome(RTI::FederateAmbassador& link) {
  link.announceSynchronizationPoint("ready", "tag");
  link.discoverObjectInstance(7, 3, "Car1");
  link.requestRetraction(RTI::EventRetractionHandle{11, 2});
  link.informAttributeOwnership(7, 4, 2);
  link.federationSaved();
}

}  // namespace

TEST(FedAmbWrapper13, ForwardsEveryCallbackUnchangedToTheNextAmbassador) {
  std::vector<std::string> lines;
  Recorder next(lines);
  QORHla13::DtFedAmbWrapper wrapper(&next);
  deliverSome(wrapper);
  std::vector<std::string> const expected{"announce ready tag", "discover 7 3 Car1", "retract 11/2", "owner 7 4 2",
                                          "saved"};
  EXPECT_EQ(lines, expected);
  // The callback's own exception reaches the caller of the link.
  EXPECT_THROW(wrapper.initiateFederateSave("s"), RTI::UnableToPerformSave);
}

TEST(FedAmbWrapper13, WithoutANextAmbassadorDropsEveryCallback) {
  QORHla13::DtFedAmbWrapper wrapper(nullptr);
  deliverSome(wrapper);
  wrapper.initiateFederateSave("s");
  EXPECT_EQ(wrapper.fedAmb(), nullptr);
}

TEST(FedAmbWrapper13, SetFedAmbRedirectsTheFollowingCallbacksAndTheWrapperOwnsNoneOfThem) {
  std::vector<std::string> first, second;
  auto* a = new Recorder(first);
  auto* b = new Recorder(second);
  auto wrapper = std::make_unique<QORHla13::DtFedAmbWrapper>(a);
  wrapper->federationSaved();
  wrapper->setFedAmb(b);
  EXPECT_EQ(wrapper->fedAmb(), b);
  wrapper->federationSaved();
  wrapper.reset();
  EXPECT_EQ(first, std::vector<std::string>{"saved"});
  EXPECT_EQ(second, std::vector<std::string>{"saved"});
  delete a;
  delete b;
  EXPECT_EQ(first.back(), "deleted");
}

namespace {

// An observer that overrides one hook; every other hook is the base's do-nothing one.
class CountingObserver : public QORHla13::DtRtiAmbassadorObserver {
 public:
  void getObjectClassHandle(char const*, RTI::ObjectClassHandle& result, RTI::Exception* exception) override {
    ++calls;
    if (exception == nullptr) result = 42;
  }
  int calls = 0;
};

}  // namespace

TEST(AmbassadorObserver13, UntouchedHooksDoNothingAndTheListWrapsAround) {
  QORHla13::DtRtiAmbObserverList list;
  auto* only = new CountingObserver;
  list.addObserver("one", only);
  EXPECT_EQ(only->wrapNext(), only);
  EXPECT_EQ(only->wrapPrev(), only);
  EXPECT_EQ(only->next(), nullptr);

  // The base's hooks accept any arguments and change nothing.
  QORHla13::DtRtiAmbassadorObserver& plain = *only;
  RTI::FederateHandle joined = 5;
  plain.joinFederationExecution("type", "federation", nullptr, joined, nullptr);
  plain.tick(RTI::RTI_TRUE, nullptr);
  plain.tick(0.0, 1.0, RTI::RTI_FALSE, nullptr);
  EXPECT_EQ(joined, 5u);

  // An observer may change a handle it receives by reference.
  RTI::ObjectClassHandle handle = 0;
  plain.getObjectClassHandle("Vehicle", handle, nullptr);
  EXPECT_EQ(handle, 42u);
  EXPECT_EQ(only->calls, 1);

  auto* second = new CountingObserver;
  list.addObserver("two", second);
  EXPECT_EQ(list.first(), only);
  EXPECT_EQ(only->next(), second);
  EXPECT_EQ(second->wrapNext(), only);
  EXPECT_EQ(only->wrapPrev(), second);
  delete list.removeObserver("two");
  EXPECT_EQ(only->wrapNext(), only);
}
