// Values longer than the 16-bit value form carries (65535 bytes), sent by a 1516-2000 federate: refused with a
// clear error and nothing sent, never silently dropped from the message; with the 32-bit form they go, through
// the dorazad's hubrelay.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "dorazad1516.h"
#include "dorazadFederation.h"
#include "federation1516.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed1516;
using QorTest::steps::data;

// One case of the test below. The cases are brace-initialised by position, so a new or moved field
// has to be matched in each entry of the list at the end.
struct Sending {
  // Becomes the suffix of the test's name, so it has to be unique among the cases and hold only
  // characters gtest accepts there.
  char const* name;
  // True adds RTI_use32BitsForValueSize 1 to the federate's settings; false leaves that parameter
  // unset.
  bool bigForm;
  std::size_t length;
  // Written by hand for each case, not worked out from the length and the form.
  bool refused;
};

// Found by gtest through the argument's type; without it a failing case would be shown as the raw
// bytes of the struct.
void PrintTo(Sending const& sending, std::ostream* out) { *out << sending.name; }

class LargeValues1516 : public testing::TestWithParam<Sending> {};

// One federate sends the same value twice, as a parameter and then as an attribute, so both
// services are held to the same limit.
TEST_P(LargeValues1516, AValueTooLongForTheFormIsRefusedWithItsReason) {
  Sending const sending = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    daztest::Network const net;
    daztest::DorazadRun executive(dir, false, net);
    ASSERT_TRUE(executive.forwarderStarted()) << executive.log();
    ASSERT_TRUE(executive.ready()) << executive.log();
    // Reliable, through the hubrelay: a best-effort datagram has a smaller bound of its own.
    std::wstring const settings = daztest::federateSettings(false, std::string(), net) +
                                  L" (setqb RTI_fomDataTransportTypeControl 2)" +
                                  (sending.bigForm ? L" (setqb RTI_use32BitsForValueSize 1)" : L"");
    Recorder federate;
    auto rti = ambassador(settings, 20);
    std::wstring const federation = L"Large2000";
    createIfMissing(*rti, federation);
    rti->joinFederationExecution(L"Sender2000", federation, federate);
    rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
    rti1516::AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
    rti1516::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"Fire");
    rti1516::ParameterHandle const target = rti->getParameterHandle(fire, L"target");
    rti->publishObjectClassAttributes(vehicle, {speed});
    rti->publishInteractionClass(fire);
    rti1516::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
    std::string const value(sending.length, '\x5a');

    std::vector<std::pair<char const*, std::function<void()>>> const sends{
        {"sendInteraction",
         [&] {
           // Only the value grows with the case; the tag stays a few bytes, so a refusal can come
           // from the value alone.
           rti->sendInteraction(fire, {{target, data(value)}}, data("big"));
         }},
        {"updateAttributeValues",
         [&] {
           rti->updateAttributeValues(car, {{speed, data(value)}}, data("big"));
         }},
    };
    for (auto const& [service, send] : sends) {
      // Here success means that the call returns without an exception.
      if (!sending.refused) {
        try {
          send();
        } catch (rti1516::Exception const& e) {
          // Caught here so that the failure names the service and the other service is still
          // tried.
          ADD_FAILURE() << service << ": " << narrow(e.what());
        }
        continue;
      }
      // Only RTIinternalError counts as the refusal; an exception of another type leaves the loop
      // and fails the test.
      try {
        send();
        ADD_FAILURE() << service << " took a value of " << sending.length << " bytes";
      } catch (rti1516::RTIinternalError const& e) {
        std::string const text = narrow(e.what());
        EXPECT_NE(std::string::npos, text.find("does not fit the 16-bit value form")) << service << ": " << text;
        // The text must also give the size in decimal, such as 65536.
        EXPECT_NE(std::string::npos, text.find(std::to_string(sending.length))) << service << ": " << text;
      }
      // The federate goes on: a value the form carries is sent after the refusal.
      EXPECT_NO_THROW(rti->sendInteraction(fire, {{target, data("small")}}, data("small"))) << service;
    }
    rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
    destroyOnceResigned(*rti, federation);
  });
}

// The cases sit on both sides of the limit: 65535 is the largest 16-bit length and 65536 needs a
// 17th bit. The last case repeats 65536 with the wider form, which shows that the form decides and
// not the size itself.
INSTANTIATE_TEST_SUITE_P(Forms, LargeValues1516,
                         testing::Values(Sending{"LargestOf16BitForm", false, 65535, false},
                                         Sending{"OneBeyond16BitForm", false, 65536, true},
                                         Sending{"OneBeyondIn32BitForm", true, 65536, false}),
                         [](testing::TestParamInfo<Sending> const& info) { return std::string(info.param.name); });

}  // namespace
