// The settings designator given to connect is evaluated as a RID file is: a form that would end the process
// there fails the connect with the standard's exception, and the federate goes on. Each runs in a child process,
// since a form let through would end it.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runInChild.h"

namespace {

std::wstring const theLoopback =
    L"(setqb RTI_destAddrString \"127.0.0.1\") (setqb RTI_udpPort 9) (setqb RTI_useDorAzad 0) "
    L"(setqb RTI_configureConnectionWithRid 1) ";

// The child's answer when connect refused the designator with an exception of the standard.
constexpr int theRefused = 7;

TEST(ConnectDesignator, FormsThatWouldEndTheProcessAreRefusedAtConnect) {
  for (wchar_t const* form : {L"(exit)", L"(exit 3)", L"(abort)"}) {
    SCOPED_TRACE(std::string(form, form + std::wcslen(form)));
    QorTest::ChildResult const child = QorTest::runInChild(
        [&] {
          ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
          rti1516e::NullFederateAmbassador federate;
          auto ambassador = rti1516e::RTIambassadorFactory().createRTIambassador();
          try {
            ambassador->connect(federate, rti1516e::HLA_EVOKED, theLoopback + form);
          } catch (rti1516e::Exception const&) {
            return theRefused;
          }
          ambassador->disconnect();
          return 2;
        },
        120);
    ASSERT_FALSE(child.timedOut) << child.output;
    EXPECT_TRUE(child.exited) << "ended by a signal\n" << child.output;
    EXPECT_EQ(child.exitCode, theRefused) << child.output;
  }
}

}  // namespace
