// Federation names of every length a create accepts, through a real dorazad and the hubrelay it starts, by
// HLA 1.3 federates in processes of their own inside a private network namespace: each is created, joined,
// refused a destroy while joined, resigned from and destroyed. A name of 255 characters is refused at the
// create, saying the limit; names that share their first 63 characters are told apart.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "dorazadProcess.h"
#include "federation13.h"
#include "longFederationNames.h"
#include "privateNetns.h"
#include "runInChild.h"
#include "tempDir.h"

namespace {

using namespace longnames;

// What a service answered: "ok", or the exception's class (with the reason of an RTIinternalError).
template <class F>
std::string answerOf(F const& call, std::string const& federation) {
  // The refusals of a federation that exists or has federates joined name it.
  auto const naming = [&](std::string const& text) {
    return text.find(federation) == std::string::npos ? " (its text names no federation)" : "";
  };
  try {
    call();
    return "ok";
  } catch (RTI::FederatesCurrentlyJoined const& e) {
    return "FederatesCurrentlyJoined" + std::string(naming(std::string(e._reason ? e._reason : "")));
  } catch (RTI::FederationExecutionDoesNotExist const&) {
    return "FederationExecutionDoesNotExist";
  } catch (RTI::FederationExecutionAlreadyExists const& e) {
    return "FederationExecutionAlreadyExists" + std::string(naming(std::string(e._reason ? e._reason : "")));
  } catch (RTI::RTIinternalError const& e) {
    return "RTIinternalError " + std::string(e._reason ? e._reason : "");
  } catch (RTI::Exception const& e) {
    return "other " + fed13::exceptionText(e);
  }
}

// The life of one federation in a federate process of its own (only its create when so asked), as one line. The
// settings file named by RTI_RID_FILE says whether the dorazad hands the FED file out.
std::string lifeOf(std::string const& settings, std::string const& federation, bool createOnly = false) {
  return lifeLine(QorTest::runInChild(
      [&] {
        ::setenv("RTI_RID_FILE", settings.c_str(), 1);
        fed13::Recorder federate;
        auto rti = fed13::madeAmbassador();
        char const* name = federation.c_str();
        std::string line =
            "create " + answerOf([&] { rti->createFederationExecution(name, fed13::theVehicles.c_str()); }, federation);
        if (line == "create ok" && !createOnly) {
          line += ", join " + answerOf([&] { rti->joinFederationExecution("Holder", name, &federate); }, federation);
          line += ", destroy " + answerOf([&] { rti->destroyFederationExecution(name); }, federation);
          line +=
              ", resign " +
              answerOf([&] { rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES); }, federation);
          line += ", destroy " + answerOf([&] { rti->destroyFederationExecution(name); }, federation);
        }
        if (!createOnly) line += ", destroy " + answerOf([&] { rti->destroyFederationExecution(name); }, federation);
        std::printf("life: %s\n", line.c_str());
        return 0;
      },
      90));
}

TEST(LongFederationName13, EveryNameTheCreateAcceptsIsDestroyedAndALongerOneIsRefusedSayingTheLimit) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("long-federation-name13");
    daztest::Network net;
    net.port = 27561;
    net.group = "239.17.0.161";
    daztest::DorazadRun dorazad(dir, true, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    std::string settings[2];
    for (bool distribute : {false, true}) {
      std::wstring const text = daztest::federateSettings(
          distribute, "(setqb RTI_momServiceAvailable 0)\n(setqb RTI_enableNameReservation 0)\n", net);
      settings[distribute] =
          dir.file(distribute ? "distributing.rid" : "local.rid", std::string(text.begin(), text.end()));
    }
    // The first create is answered only once the dorazad has joined its hubrelay.
    ASSERT_TRUE(fed13::dorazadAnswers(settings[true])) << dorazad.log();
    ASSERT_EQ("create ok", lifeOf(settings[true], theShared, true));
    for (NameCase const& c : theAccepted) {
      SCOPED_TRACE(traceOf(c.length, c.distribute));
      std::string const federation = federationOf(c);
      EXPECT_EQ(theWholeLife, lifeOf(settings[c.distribute], federation));
    }
    for (bool distribute : {true, false}) {
      SCOPED_TRACE(traceOf(255, distribute));
      std::string const federation = nameOf(theShared, 255);
      EXPECT_EQ(refusedLife(federation, "RTIinternalError "), lifeOf(settings[distribute], federation));
    }
    // The federation of the shared characters outlived the destroys of the longer names.
    EXPECT_EQ("create FederationExecutionAlreadyExists, destroy ok", lifeOf(settings[true], theShared));
  });
}

// A federation without a name would be created and joined, and then no resign or destroy would find it: the
// create refuses it, through the dorazad and without it.
TEST(LongFederationName13, AnEmptyNameIsRefusedAtTheCreateWithAndWithoutTheDorazad) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("empty-federation-name13");
    daztest::Network net;
    net.port = 27563;
    net.group = "239.17.0.163";
    daztest::DorazadRun dorazad(dir, true, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    for (bool through : {true, false}) {
      std::wstring const text = daztest::federateSettings(
          true,
          "(setqb RTI_momServiceAvailable 0)\n(setqb RTI_enableNameReservation 0)\n" +
              std::string(through ? "" : "(setqb RTI_useDorAzad 0)\n"),
          net);
      std::string const settings =
          dir.file(through ? "through.rid" : "without.rid", std::string(text.begin(), text.end()));
      if (through) {
        ASSERT_TRUE(fed13::dorazadAnswers(settings)) << dorazad.log();
      }
      EXPECT_EQ(emptyNameLife("RTIinternalError "), lifeOf(settings, "")) << (through ? "through" : "without")
                                                                         << " the dorazad";
    }
  });
}

}  // namespace
