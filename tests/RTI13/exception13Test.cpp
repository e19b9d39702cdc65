// The HLA 1.3 exception family and the do-nothing federate ambassador, as a federate meets them: complete in
// the headers, no LRC linked.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <cstring>
#include <fedtime.hh>
#include <memory>
#include <sstream>
#include <string>

TEST(Exception13, KeepsItsOwnCopyOfTheReasonAndItsClassName) {
  char reason[] = "first";
  RTI::ObjectNotKnown e(7, reason);
  // "other" is as long as "first", so it fits the array exactly; an exception that kept only the
  // pointer would now read "other".
  std::strcpy(reason, "other");
  EXPECT_STREQ(e._reason, "first");
  EXPECT_EQ(e._serial, 7u);
  EXPECT_STREQ(e._name, "ObjectNotKnown");
  // EXPECT_EQ on two char pointers compares addresses: the name is the class's static text itself,
  // not a copy of it.
  EXPECT_EQ(e._name, RTI::ObjectNotKnown::_ex);
  // A null reason becomes the empty text instead of crashing the copy.
  RTI::RTIinternalError none(nullptr);
  EXPECT_STREQ(none._reason, "");
}

// Every class names itself; a handful of each kind of origin stand for the family.
TEST(Exception13, EachClassNamesItself) {
  // The exceptions are held as base pointers, so the name and the printed text are read through
  // RTI::Exception alone.
  struct Row {
    std::unique_ptr<RTI::Exception> e;
    char const* name;
  } rows[] = {
      {std::make_unique<RTI::RegionNotKnown>(""), "RegionNotKnown"},
      {std::make_unique<RTI::FederateInternalError>(""), "FederateInternalError"},
      {std::make_unique<RTI::ConcurrentAccessAttempted>(""), "ConcurrentAccessAttempted"},
      {std::make_unique<RTI::ValueCountExceeded>(""), "ValueCountExceeded"},
      {std::make_unique<RTI::ArrayIndexOutOfBounds>(""), "ArrayIndexOutOfBounds"},
      {std::make_unique<RTI::InvalidResignAction>(""), "InvalidResignAction"},
      {std::make_unique<RTI::SynchronizationPointLabelWasNotAnnounced>(""), "SynchronizationPointLabelWasNotAnnounced"},
  };
  for (auto& row : rows) {
    EXPECT_STREQ(row.e->_name, row.name);
    std::ostringstream out;
    out << *row.e;
    EXPECT_EQ(out.str(), std::string("RTI exception:") + row.name);
    std::ostringstream viaPointer;
    // Streaming the pointer must give the same text as the object; without an operator for
    // exception pointers the stream would print an address.
    viaPointer << row.e.get();
    EXPECT_EQ(viaPointer.str(), out.str());
  }
}

TEST(Exception13, CloneKeepsClassAndReasonButNotSerial) {
  RTI::ObjectNotKnown original(7, "lost");
  // The caller owns the clone, so it goes straight into a unique_ptr.
  std::unique_ptr<RTI::Exception> clone(original.cloneSelf());
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(dynamic_cast<RTI::ObjectNotKnown*>(clone.get()), nullptr);
  EXPECT_STREQ(clone->_reason, "lost");
  EXPECT_STREQ(clone->_name, "ObjectNotKnown");
  EXPECT_EQ(clone->_serial, 0u);
  // The addresses must differ: each object has its own reason text, and the clone can outlive the
  // original.
  EXPECT_NE(clone->_reason, original._reason);
}

TEST(Exception13, ThrowSelfRaisesTheRealClassFromABasePointer) {
  // A plain throw of *held would slice the object to RTI::Exception, the static type; throwSelf
  // has to raise the class that was really made.
  std::unique_ptr<RTI::Exception> held(new RTI::ObjectNotKnown(7, "lost"));
  try {
    held->throwSelf();
    FAIL() << "throwSelf returned";
  } catch (RTI::ObjectNotKnown& e) {
    EXPECT_EQ(e._serial, 7u);
    EXPECT_STREQ(e._reason, "lost");
    EXPECT_STREQ(e._name, "ObjectNotKnown");
  } catch (RTI::Exception&) {
    // The handler for the derived class stands first, so this one is reached only when the class
    // was lost.
    FAIL() << "caught only as the base";
  }
}

TEST(Exception13, AssignmentCopiesReasonSerialAndName) {
  RTI::RegionNotKnown target(1, "target");
  RTI::ObjectNotKnown source(2, "source");
  // The cast selects the base class's assignment. The target stays a RegionNotKnown object but now
  // carries the other's name, so it prints as "ObjectNotKnown"; the reason "source" is not part of
  // the printed text.
  static_cast<RTI::Exception&>(target) = source;
  EXPECT_STREQ(target._reason, "source");
  EXPECT_EQ(target._serial, 2u);
  std::ostringstream out;
  out << target;
  EXPECT_EQ(out.str(), "RTI exception:ObjectNotKnown");

  RTI::RegionNotKnown self(3, "mine");
  RTI::Exception& alias = self;
  // An assignment that released the old reason before copying the new one would lose "mine" here.
  self = static_cast<RTI::RegionNotKnown&>(alias);
  EXPECT_STREQ(self._reason, "mine");
}

namespace {

class CountingFederate : public NullFederateAmbassador {
 public:
  void timeAdvanceGrant(RTI::FedTime const&) override { ++grants; }
  void requestRetraction(RTI::EventRetractionHandle handle) override { retracted = handle; }
  int grants = 0;
  RTI::EventRetractionHandle retracted{0, 0};
};

}  // namespace

// A federate overrides what it needs; the rest of the callbacks do nothing, and the ambassador is deleted
// through the API class.
TEST(NullFederateAmbassador13, OverridesReachTheFederateAndTheRestDoNothing) {
  auto* federate = new CountingFederate;
  RTI::FederateAmbassador* ambassador = federate;
  ambassador->federationSaved();
  ambassador->announceSynchronizationPoint("ready", "");
  ambassador->attributeOwnedByRTI(1, 2);
  ambassador->requestRetraction(RTI::EventRetractionHandle{5, 9});
  RTIfedTime now(2.0);
  ambassador->timeAdvanceGrant(now);
  // Takes the same time as the grant but is not overridden, so the count stays at 1.
  ambassador->timeConstrainedEnabled(now);
  EXPECT_EQ(federate->grants, 1);
  EXPECT_EQ(federate->retracted.theSerialNumber, 5u);
  EXPECT_EQ(federate->retracted.sendingFederate, 9u);
  // Comes after the last read through federate, which points to the same object.
  delete ambassador;
}
