// The printer of the HLA 1.3 callback chain: the attribute callbacks name the attribute through the known
// object's class, and an attribute that class does not define is printed by its handle while the callback still
// reaches the federate.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "callbackClients.h"
#include "callbackTable13.h"
#include "captureNotify.h"
#include "fedAmbPrinter13.h"
#include "objectClassInfo.h"
#include "valueSets13.h"

namespace {

using hla13test::Recorder;

// The federate manager as the printer sees it: one known object, "car" (handle 5), of a class with the attribute
// "speed".
class Owner : public DtCallbackOwner {
 public:
  Owner() : cls("ObjectRoot.Car", nullptr, 1, QORRti::DtSharingPublishSubscribe, "") {
    cls.setFomType(QORRti::DtFomType13);
    speed = cls.addAttr("speed", QORRti::DtReliable, QORRti::DtReceive, QORRti::DtSharingPublishSubscribe,
                        QORRti::DtFomUpdateNA, "", QORRti::DtOwnershipNoTransfer, "", true)
                ->handle();
  }
  unsigned long fedExHandle() const override { return 1; }
  DtConnectionMgr* connectMgr() const override { return nullptr; }
  DtFomClassMgr* fom() const override { return nullptr; }
  // The printer only asks whether there is one; the look-up goes through knownObject.
  DtObjectMgr* objMgr() const override { return joined ? reinterpret_cast<DtObjectMgr*>(&none) : nullptr; }
  DtObjectLookup knownObject(std::uint64_t object, char const*& name, DtObjectClassInfo*& actualClass) const override {
    if (!joined) return DtObjectLookup::noObjects;
    if (object != 5) return DtObjectLookup::unknown;
    name = "car";
    actualClass = const_cast<DtObjectClassInfo*>(&cls);
    return DtObjectLookup::known;
  }
  bool takeRemovalNotice() override { return false; }
  std::string const& forcedResignation() const override { return none; }
  void timeCallbackDelivered(DtTimeCallback) override {}

  DtObjectClassInfo cls;
  unsigned long speed = 0;
  mutable std::string none;
  bool joined = true;
};

TEST(FedAmbPrinter13, AttributeCallbacksNameTheAttributeOrPrintItsHandleAndAlwaysDeliver) {
  Owner owner;
  unsigned int const speed = static_cast<unsigned int>(owner.speed);
  unsigned int const undefined = speed + 7;
  std::string const s = std::to_string(speed), u = std::to_string(undefined);
  struct Case {
    char const* what;
    std::function<void(RTI::FederateAmbassador&)> call;
    std::string call_seen;
    std::string line;
  };
  std::vector<Case> const cases = {
      {"owner of a defined attribute", [&](auto& a) { a.informAttributeOwnership(5, speed, 3); },
       "informAttributeOwnership(5, " + s + ", 3)", "FedAmb=>informAttributeOwnership: car (5) speed (" + s + ") 3\n"},
      {"owner of an undefined attribute", [&](auto& a) { a.informAttributeOwnership(5, undefined, 3); },
       "informAttributeOwnership(5, " + u + ", 3)",
       "FedAmb=>informAttributeOwnership: car (5) " + u + " (" + u + ") 3\n"},
      {"not owned, defined", [&](auto& a) { a.attributeIsNotOwned(5, speed); }, "attributeIsNotOwned(5, " + s + ")",
       "FedAmb=>attributeIsNotOwned: car (5) speed (" + s + ")\n"},
      {"not owned, undefined", [&](auto& a) { a.attributeIsNotOwned(5, undefined); },
       "attributeIsNotOwned(5, " + u + ")", "FedAmb=>attributeIsNotOwned: car (5) " + u + " (" + u + ")\n"},
      {"owned by the RTI, defined", [&](auto& a) { a.attributeOwnedByRTI(5, speed); },
       "attributeOwnedByRTI(5, " + s + ")", "FedAmb=>attributeOwnedByRTI: car (5) speed (" + s + ")\n"},
      {"owned by the RTI, undefined", [&](auto& a) { a.attributeOwnedByRTI(5, undefined); },
       "attributeOwnedByRTI(5, " + u + ")", "FedAmb=>attributeOwnedByRTI: car (5) " + u + " (" + u + ")\n"},
      {"unknown object", [&](auto& a) { a.attributeOwnedByRTI(6, undefined); }, "attributeOwnedByRTI(6, " + u + ")",
       "FedAmb=>attributeOwnedByRTI: obj: 6 attr: " + u + "\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder federate;
    QORHla13::DtFedAmbPrinter printer(&owner);
    printer.setFedAmb(&federate);
    CaptureNotify verbose({&QORRti::DtVerbose, &QORRti::DtWarn}, 3);
    EXPECT_NO_THROW(c.call(printer));
    EXPECT_EQ(federate.calls, std::vector<std::string>{c.call_seen});
    EXPECT_EQ(verbose.all(), c.line);
  }
}

// A reflection is printed with its values dumped above level 2; a value the known object's class does not define
// leaves the dump unfinished, with no word of its own, and the reflection still reaches the federate. At level 2
// neither the line nor the dump appears.
TEST(FedAmbPrinter13, AReflectionIsDumpedAboveLevelTwoAndDeliveredWhateverItsValues) {
  Owner owner;
  unsigned int const speed = static_cast<unsigned int>(owner.speed);
  struct Case {
    char const* what;
    unsigned int attribute;
    int level;
    bool printed;
  };
  std::vector<Case> const cases = {
      {"defined attribute at level 3", speed, 3, true},
      {"undefined attribute at level 3", speed + 7, 3, true},
      {"defined attribute at level 2", speed, 2, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    DtAhvps13 values(1, DtAhvps13::theDefaultChannel);
    values.add(c.attribute, "fast", 4);
    Recorder federate;
    QORHla13::DtFedAmbPrinter printer(&owner);
    printer.setFedAmb(&federate);
    std::string printed, warned;
    {
      CaptureNotify warnings(QORRti::DtWarn, c.level);
      CaptureNotify verbose(QORRti::DtVerbose);
      EXPECT_NO_THROW(printer.reflectAttributeValues(5, values, "tag"));
      printed = verbose.all();
      warned = warnings.all();
    }
    ASSERT_EQ(federate.calls.size(), 1u);
    EXPECT_EQ(federate.calls[0].rfind("reflectAttributeValues(5, ", 0), 0u) << federate.calls[0];
    EXPECT_EQ(warned, "");
    std::string const line = "FedAmb=>reflectAttributeValues: car (5) tag\n";
    if (c.printed) {
      EXPECT_EQ(printed.rfind(line, 0), 0u) << printed;
      if (c.attribute == speed) EXPECT_NE(printed.find("speed", line.size()), std::string::npos) << printed;
    } else {
      EXPECT_EQ(printed, "");
    }
  }
}

// Before the join there is no object manager: the object and ownership callbacks are neither printed nor passed
// on, while those that need only the next ambassador are.
TEST(FedAmbPrinter13, WithoutTheObjectManagerTheObjectCallbacksAreNeitherPrintedNorDelivered) {
  Owner owner;
  owner.joined = false;
  DtAhvps13 values(1, DtAhvps13::theDefaultChannel);
  values.add(static_cast<unsigned int>(owner.speed), "fast", 4);
  struct Case {
    char const* what;
    std::function<void(RTI::FederateAmbassador&)> call;
    bool delivered;
  };
  std::vector<Case> const cases = {
      {"reflection", [&](auto& a) { a.reflectAttributeValues(5, values, "tag"); }, false},
      {"removal", [&](auto& a) { a.removeObjectInstance(5, "tag"); }, false},
      {"ownership", [&](auto& a) { a.attributeIsNotOwned(5, 1); }, false},
      {"federation management", [&](auto& a) { a.federationSaved(); }, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder federate;
    QORHla13::DtFedAmbPrinter printer(&owner);
    printer.setFedAmb(&federate);
    CaptureNotify verbose({&QORRti::DtVerbose, &QORRti::DtWarn}, 3);
    EXPECT_NO_THROW(c.call(printer));
    EXPECT_EQ(federate.calls.size(), c.delivered ? 1u : 0u);
    EXPECT_EQ(verbose.all(), c.delivered ? "FedAmb=>federationSaved\n" : "");
  }
}

}  // namespace
