// Federation names of every length a create accepts, through a real dorazad and the hubrelay it starts, by
// IEEE 1516-2000 federates in processes of their own inside a private network namespace: each is created,
// joined, refused a destroy while joined, resigned from and destroyed. A name of 255 characters is refused at
// the create, saying the limit; names that share their first 63 characters are told apart.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "dorazad1516.h"
#include "longFederationNames.h"
#include "privateNetns.h"
#include "runInChild.h"
#include "tempDir.h"

namespace {

using namespace longnames;

std::wstring wide(std::string const& text) { return std::wstring(text.begin(), text.end()); }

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
  } catch (rti1516::FederatesCurrentlyJoined const& e) {
    return "FederatesCurrentlyJoined" + std::string(naming(fed1516::narrow(e.what())));
  } catch (rti1516::FederationExecutionDoesNotExist const&) {
    return "FederationExecutionDoesNotExist";
  } catch (rti1516::FederationExecutionAlreadyExists const& e) {
    return "FederationExecutionAlreadyExists" + std::string(naming(fed1516::narrow(e.what())));
  } catch (rti1516::RTIinternalError const& e) {
    return fed1516::narrow(e.what());
  } catch (rti1516::Exception const& e) {
    return "other " + fed1516::narrow(e.what());
  }
}

// The life of one federation in a federate process of its own (only its create when so asked), as one line.
std::string lifeOf(daztest::Network const& net, std::string const& federation, bool distribute,
                   bool createOnly = false, std::string const& extra = std::string()) {
  return lifeLine(QorTest::runInChild(
      [&] {
        fed1516::Recorder federate;
        auto rti = fed1516::ambassador(daztest::federateSettings(distribute, extra, net), 20);
        std::wstring const name = wide(federation);
        std::string line =
            "create " + answerOf([&] { rti->createFederationExecution(name, fed1516::theVehicles); }, federation);
        if (line == "create ok" && !createOnly) {
          line += ", join " + answerOf([&] { rti->joinFederationExecution(L"Driver", name, federate); }, federation);
          line += ", destroy " + answerOf([&] { rti->destroyFederationExecution(name); }, federation);
          line += ", resign " + answerOf([&] { rti->resignFederationExecution(rti1516::NO_ACTION); }, federation);
          line += ", destroy " + answerOf([&] { rti->destroyFederationExecution(name); }, federation);
        }
        if (!createOnly) line += ", destroy " + answerOf([&] { rti->destroyFederationExecution(name); }, federation);
        std::printf("life: %s\n", line.c_str());
        return 0;
      },
      90));
}

TEST(LongFederationName2000, EveryNameTheCreateAcceptsIsDestroyedAndALongerOneIsRefusedSayingTheLimit) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("long-federation-name2000");
    daztest::Network const net;
    daztest::DorazadRun dorazad(dir, true, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    ASSERT_EQ("create ok", lifeOf(net, theShared, true, true));
    for (NameCase const& c : theAccepted) {
      SCOPED_TRACE(traceOf(c.length, c.distribute));
      std::string const federation = federationOf(c);
      EXPECT_EQ(theWholeLife, lifeOf(net, federation, c.distribute));
    }
    for (bool distribute : {true, false}) {
      SCOPED_TRACE(traceOf(255, distribute));
      std::string const federation = nameOf(theShared, 255);
      EXPECT_EQ(refusedLife(federation, "RTIinternalError  "), lifeOf(net, federation, distribute));
    }
    // The federation of the shared characters outlived the destroys of the longer names.
    EXPECT_EQ("create FederationExecutionAlreadyExists, destroy ok", lifeOf(net, theShared, true));
  });
}

// A federation without a name would be created and joined, and then no resign or destroy would find it: the
// create refuses it, through the dorazad and without it.
TEST(LongFederationName2000, AnEmptyNameIsRefusedAtTheCreateWithAndWithoutTheDorazad) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("empty-federation-name2000");
    daztest::Network const net;
    daztest::DorazadRun dorazad(dir, true, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    EXPECT_EQ(emptyNameLife("RTIinternalError  "), lifeOf(net, "", true)) << "through the dorazad";
    EXPECT_EQ(emptyNameLife("RTIinternalError  "), lifeOf(net, "", false, false, "(setqb RTI_useDorAzad 0)\n"))
        << "without the dorazad";
  });
}

}  // namespace
