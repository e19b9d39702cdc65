// Names are 8-bit text in the 1516-2010 LRC: a wide name is looked up by the low 8 bits of each character and ends
// at its first zero character, whichever service narrows it. A federate joined through a real dorazad inside a
// private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace daztest;

// One altered spelling and the handle value it must resolve to. Handles of different types are
// reduced to unsigned long so that one table holds them all. The lookup is stored as a function
// and not run while the table is built, so an exception surfaces inside the loop, where it can be
// tied to its case.
struct Case {
  char const* what;
  std::function<unsigned long()> lookUp;
  unsigned long expected;
};

// The plain names are resolved first and their handle values become the expected ones; each
// altered spelling must then give the same value. For the order type, U+0174 keeps only its low
// byte 0x74, which is 't', so the name looked up is "timestamp" in lower case and must still yield
// TIMESTAMP.
TEST(NarrowNames2010, AWideNameIsLookedUpByTheLowByteOfEachCharacterUpToItsFirstZero) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("narrow-names");
    Network const net;
    DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    rti1516e::NullFederateAmbassador federate;
    auto rti = connectedWith(federate, federateSettings(false, std::string(), net));
    rti->createFederationExecution(L"Narrow", theVehicles);
    rti->joinFederationExecution(L"Narrower", L"Narrowing", L"Narrow");
    rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
    rti1516e::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
    rti1516e::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"Fire");
    rti1516e::ParameterHandle const target = rti->getParameterHandle(fire, L"target");
    unsigned long const vehicleValue = rti1516e::makeObjectClassHandleImpl(vehicle);
    unsigned long const fireValue = rti1516e::makeInteractionClassHandleImpl(fire);

    // U+0156, U+016E and U+0146 end in the bytes of 'V', 'n' and 'F'.
    for (Case const& c : std::vector<Case>{
             {"object class, high bits",
              [&] { return rti1516e::makeObjectClassHandleImpl(rti->getObjectClassHandle(L"\u0156ehicle")); },
              vehicleValue},
             {"object class, text after a zero",
              [&] {
                // The length is given because a wstring built from the bare pointer would stop at
                // the zero and leave nothing to test. 7 characters of "Vehicle", the zero and 5 of
                // "Truck" make 13.
                return rti1516e::makeObjectClassHandleImpl(
                    rti->getObjectClassHandle(std::wstring(L"Vehicle\0Truck", 13)));
              },
              vehicleValue},
             {"attribute, high bits",
              [&] { return rti1516e::makeAttributeHandleImpl(rti->getAttributeHandle(vehicle, L"positio\u016E")); },
              rti1516e::makeAttributeHandleImpl(position)},
             {"interaction class, high bits",
              [&] { return rti1516e::makeInteractionClassHandleImpl(rti->getInteractionClassHandle(L"\u0146ire")); },
              fireValue},
             {"parameter, text after a zero",
              [&] {
                // Again an explicit length: 6 characters of "target", the zero and the 'x' make 8.
                // The escape is the octal \0, and the 'x' after it is an ordinary character.
                return rti1516e::makeParameterHandleImpl(rti->getParameterHandle(fire, std::wstring(L"target\0x", 8)));
              },
              rti1516e::makeParameterHandleImpl(target)},
             {"order type, high bits", [&] { return static_cast<unsigned long>(rti->getOrderType(L"\u0174imestamp")); },
              static_cast<unsigned long>(rti1516e::TIMESTAMP)},
         }) {
      unsigned long found = 0;
      try {
        found = c.lookUp();
      } catch (rti1516e::Exception const& e) {
        // A named copy, so that begin() and end() below belong to the same string.
        std::wstring const text = e.what();
        ADD_FAILURE() << c.what << ": " << std::string(text.begin(), text.end());
        // Without this the initial 0 would be compared too and report a second, misleading
        // failure; the remaining cases still run.
        continue;
      }
      EXPECT_EQ(c.expected, found) << c.what;
    }
    // The name the engine hands back is the FOM's.
    EXPECT_EQ(L"HLAobjectRoot.Vehicle", rti->getObjectClassName(vehicle));

    rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
    destroyOnceResigned(*rti, L"Narrow");
    rti->disconnect();
  });
}

}  // namespace
