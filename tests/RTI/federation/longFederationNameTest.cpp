// Federation names of every length a create accepts, through a real dorazad and the hubrelay it starts, by
// IEEE 1516-2010 federates in processes of their own inside a private network namespace: each is created,
// joined, refused a destroy while joined, resigned from and destroyed, and is gone afterwards. A name of 255
// characters is refused at the create, saying the limit. Names that share their first 63 characters are told
// apart: destroying one leaves the others.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "dorazadFederation.h"
#include "longFederationNames.h"
#include "privateNetns.h"
#include "runInChild.h"
#include "tempDir.h"

namespace {

using namespace longnames;

std::wstring wide(std::string const& text) { return std::wstring(text.begin(), text.end()); }
std::string narrow(std::wstring const& text) { return std::string(text.begin(), text.end()); }

// What a service answered: "ok", the exception's class, or an RTIinternalError as the API shows it.
template <class F>
std::string answerOf(F const& call, std::string const& federation) {
  // The refusals of a federation that exists or has federates joined name it.
  auto const naming = [&](std::string const& text) {
    return text.find(federation) == std::string::npos ? " (its text names no federation)" : "";
  };
  try {
    call();
    return "ok";
  } catch (rti1516e::FederatesCurrentlyJoined const& e) {
    return "FederatesCurrentlyJoined" + std::string(naming(narrow(e.what())));
  } catch (rti1516e::FederationExecutionDoesNotExist const&) {
    return "FederationExecutionDoesNotExist";
  } catch (rti1516e::FederationExecutionAlreadyExists const& e) {
    return "FederationExecutionAlreadyExists" + std::string(naming(narrow(e.what())));
  } catch (rti1516e::RTIinternalError const& e) {
    return narrow(e.what());
  } catch (rti1516e::Exception const& e) {
    return "other " + narrow(e.what());
  }
}

// The life of one federation in a federate process of its own (only its create when so asked), as one line.
std::string lifeOf(std::string const& federation, bool distribute, bool createOnly = false,
                   std::string const& extra = std::string()) {
  return lifeLine(QorTest::runInChild(
      [&] {
        rti1516e::NullFederateAmbassador federate;
        auto rti = daztest::connected(federate, distribute, extra);
        std::wstring const name = wide(federation);
        std::string line =
            "create " + answerOf([&] { rti->createFederationExecution(name, daztest::theVehicles); }, federation);
        if (line == "create ok" && !createOnly) {
          line += ", join " + answerOf([&] { rti->joinFederationExecution(L"Holder", L"Driver", name); }, federation);
          line += ", destroy " + answerOf([&] { rti->destroyFederationExecution(name); }, federation);
          line += ", resign " + answerOf([&] { rti->resignFederationExecution(rti1516e::NO_ACTION); }, federation);
          line += ", destroy " + answerOf([&] { rti->destroyFederationExecution(name); }, federation);
        }
        if (!createOnly) line += ", destroy " + answerOf([&] { rti->destroyFederationExecution(name); }, federation);
        rti->disconnect();
        std::printf("life: %s\n", line.c_str());
        return 0;
      },
      90));
}

TEST(LongFederationName, EveryNameTheCreateAcceptsIsDestroyedAndALongerOneIsRefusedSayingTheLimit) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("long-federation-name");
    daztest::DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ASSERT_EQ("create ok", lifeOf(theShared, true, true));
    for (NameCase const& c : theAccepted) {
      SCOPED_TRACE(traceOf(c.length, c.distribute));
      std::string const federation = federationOf(c);
      EXPECT_EQ(theWholeLife, lifeOf(federation, c.distribute));
    }
    for (bool distribute : {true, false}) {
      SCOPED_TRACE(traceOf(255, distribute));
      std::string const federation = nameOf(theShared, 255);
      EXPECT_EQ(refusedLife(federation, "RTIinternalError  "), lifeOf(federation, distribute));
    }
    // The federation of the shared characters outlived the destroys of the longer names.
    EXPECT_EQ("create FederationExecutionAlreadyExists, destroy ok", lifeOf(theShared, true));
  });
}

// A federation without a name would be created and joined, and then no resign or destroy would find it: the
// create refuses it, through the dorazad and without it.
TEST(LongFederationName, AnEmptyNameIsRefusedAtTheCreateWithAndWithoutTheDorazad) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("empty-federation-name");
    daztest::DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    EXPECT_EQ(emptyNameLife("RTIinternalError  "), lifeOf("", true)) << "through the dorazad";
    EXPECT_EQ(emptyNameLife("RTIinternalError  "), lifeOf("", false, false, "(setqb RTI_useDorAzad 0)\n"))
        << "without the dorazad";
  });
}

}  // namespace
