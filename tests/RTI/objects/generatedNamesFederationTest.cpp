// The names the RTI makes for unnamed registrations against names that federates reserve and register: two
// federate processes without the dorazad, driven only through the standard API. A federate may reserve the very
// name one of its later handles makes, or another federate may register it; an unnamed registration still
// succeeds, with a name nobody holds.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "childReport.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "runInChild.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;
using QorTest::readReport;

std::wstring const theCars = L"" QOR_TEST_DATA_DIR "/cars.xml";

class Namer : public NullFederateAmbassador {
 public:
  void discoverObjectInstance(ObjectInstanceHandle o, ObjectClassHandle, std::wstring const& n) override {
    discovered.emplace_back(o, n);
  }
  void discoverObjectInstance(ObjectInstanceHandle o, ObjectClassHandle, std::wstring const& n,
                              FederateHandle) override {
    discovered.emplace_back(o, n);
  }
  void objectInstanceNameReservationSucceeded(std::wstring const& name) override { reserved.insert(name); }
  void objectInstanceNameReservationFailed(std::wstring const& name) override { refused.insert(name); }
  std::vector<std::pair<ObjectInstanceHandle, std::wstring>> discovered;
  std::set<std::wstring> reserved, refused;
};

std::unique_ptr<RTIambassador> joined(FederateAmbassador& federate, std::wstring const& name) {
  std::unique_ptr<RTIambassador> rti = RTIambassadorFactory().createRTIambassador();
  rti->connect(federate, HLA_EVOKED, withoutDorazad(L"239.17.0.11", 27391));
  rti->createFederationExecution(L"Names", theCars);
  rti->joinFederationExecution(name, L"Names");
  return rti;
}

// A short text over the pipe: its length in one byte, then the bytes.
void sayText(int fd, std::string const& text) {
  char const n = static_cast<char>(text.size());
  (void)!::write(fd, &n, 1);
  (void)!::write(fd, text.data(), text.size());
}

std::string hearText(int fd, int millis) {
  char n = 0;
  pollfd wait{fd, POLLIN, 0};
  if (::poll(&wait, 1, millis) != 1 || ::read(fd, &n, 1) != 1) return "";
  std::string text(static_cast<unsigned char>(n), '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    ssize_t const r = ::read(fd, &text[got], text.size() - got);
    if (r <= 0) return "";
    got += static_cast<std::size_t>(r);
  }
  return text;
}

std::wstring wide(std::string const& s) { return std::wstring(s.begin(), s.end()); }
std::string narrow(std::wstring const& s) { return std::string(s.begin(), s.end()); }

// The other federate: reserves and registers the name it is told, then serves until told to end.
std::string runClaimer(int toParent, int fromParent) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Namer federate;
  std::unique_ptr<RTIambassador> rti = joined(federate, L"Claimer");
  ObjectClassHandle const car = rti->getObjectClassHandle(L"Vehicle.Car");
  AttributeHandle const speed = rti->getAttributeHandle(car, L"speed");
  rti->publishObjectClassAttributes(car, {speed});
  say(toParent, 'j');
  std::wstring const name = wide(hearText(fromParent, 15000));
  if (name.empty()) return "no name to claim";
  rti->reserveObjectInstanceName(name);
  check(evokeUntil(*rti, [&] { return federate.reserved.count(name) || federate.refused.count(name); }) &&
            federate.reserved.count(name),
        "the claimed name was not reserved");
  ObjectInstanceHandle const object = rti->registerObjectInstance(car, name);
  rti->updateAttributeValues(object, {{speed, data("claimed")}}, data(""));
  say(toParent, 'r');
  awaitEnd(*rti, fromParent, true);
  rti->resignFederationExecution(DELETE_OBJECTS);
  rti->disconnect();
  return failures;
}

TEST(GeneratedNames, AnUnnamedRegistrationPassesOverNamesThatFederatesReservedAndRegistered) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::ForkedFederate claimer;
    ASSERT_TRUE(QorTest::startForked(claimer, 60, runClaimer));
    QorTest::ForkedFederate idle;
    QorTest::ForkedReaper reaper{claimer, idle};
    Namer federate;
    std::unique_ptr<RTIambassador> rti = joined(federate, L"Namer");
    ObjectClassHandle const car = rti->getObjectClassHandle(L"Vehicle.Car");
    AttributeHandle const speed = rti->getAttributeHandle(car, L"speed");
    rti->publishObjectClassAttributes(car, {speed});
    rti->subscribeObjectClassAttributes(car, {speed});
    ASSERT_TRUE(hear(claimer.up[0], 'j', 20000)) << readReport(claimer.result[0], "claimer");

    // The names this federate's next handles make: the first generated name is its first handle in decimal.
    ObjectInstanceHandle const first = rti->registerObjectInstance(car);
    std::string const firstName = narrow(rti->getObjectInstanceName(first));
    ASSERT_FALSE(firstName.empty());
    ASSERT_EQ(std::string::npos, firstName.find_first_not_of("0123456789")) << firstName;
    unsigned long long const n = std::stoull(firstName);
    std::wstring const ownNext = std::to_wstring(n + 1);
    std::wstring const othersNext = std::to_wstring(n + 2);

    // This federate takes its own next name; the other federate takes the one after.
    rti->reserveObjectInstanceName(ownNext);
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.reserved.count(ownNext) != 0; }));
    rti->registerObjectInstance(car, ownNext);
    sayText(claimer.down[1], narrow(othersNext));
    ASSERT_EQ('r', evokeUntilWord(*rti, claimer.up[0], 20.0)) << readReport(claimer.result[0], "claimer");
    ASSERT_TRUE(evokeUntil(*rti, [&] {
      for (auto const& d : federate.discovered)
        if (d.second == othersNext) return true;
      return false;
    })) << "the other federate's object was not discovered";

    std::set<std::wstring> names{wide(firstName), ownNext, othersNext};
    for (int i = 0; i < 3; ++i) {
      ObjectInstanceHandle object;
      EXPECT_EQ("none", failureOf([&] { object = rti->registerObjectInstance(car); })) << "unnamed registration " << i;
      if (!object.isValid()) continue;
      std::wstring const name = rti->getObjectInstanceName(object);
      EXPECT_TRUE(names.insert(name).second) << "generated name " << narrow(name) << " is already held";
      EXPECT_EQ(object, rti->getObjectInstanceHandle(name));
    }
    // The other federate's object keeps its name.
    for (auto const& d : federate.discovered)
      if (d.second == othersNext) {
        EXPECT_EQ(othersNext, rti->getObjectInstanceName(d.first));
      }

    say(claimer.down[1], 'e');
    EXPECT_EQ("", readReport(claimer.result[0], "claimer", 20000));
    rti->resignFederationExecution(DELETE_OBJECTS);
    rti->destroyFederationExecution(L"Names");
    rti->disconnect();
  });
}

}  // namespace
