// A 1516-2000 create whose FDD cannot be opened, through either federate manager, inside a private network
// namespace: the federate gets CouldNotOpenFDD without a text, and the pop-up on the warning stream names the
// file. A file that is not there and a file whose name has no extension (no reader knows its type) are alike.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "captureNotify.h"
#include "dorazad1516.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed1516;

struct Unopened {
  char const* what;
  char const* file;
};

Unopened const theFiles[] = {{"a file that is not there", "absent.xml"},
                             {"a name without an extension", "noextension"}};

void expectRefusedWithoutText(rti1516::RTIambassador& rti) {
  for (Unopened const& u : theFiles) {
    SCOPED_TRACE(u.what);
    std::string const file = u.file;
    std::string failure, warnings;
    {
      CaptureNotify warn(QORRti::DtWarn);
      failure = QorTest::steps::failureOf(
          [&] { rti.createFederationExecution(L"Unopened", std::wstring(file.begin(), file.end())); });
      warnings = warn.text();
    }
    EXPECT_EQ("CouldNotOpenFDD  ", failure);
    EXPECT_NE(std::string::npos, warnings.find("Failed to open FDD file: " + file + "\n")) << warnings;
  }
}

TEST(CreateFdd2000, AnFddThatCannotBeOpenedIsRefusedWithoutTextAndNamedOnTheWarningStream) {
  for (bool const throughDorazad : {false, true}) {
    SCOPED_TRACE(throughDorazad ? "through the dorazad" : "without the dorazad");
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir dir;
      // The file without an extension is there: it is its name that no reader takes.
      dir.file("noextension", "<?xml version=\"1.0\"?>\n<objectModel/>\n");
      ASSERT_EQ(0, ::chdir(dir.path().c_str()));
      if (!throughDorazad) {
        auto rti = ambassador(QorTest::steps::withoutDorazad(L"239.17.0.51", 27451));
        expectRefusedWithoutText(*rti);
        return;
      }
      daztest::Network const net;
      daztest::DorazadRun dorazad(dir, false, net);
      ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
      ASSERT_TRUE(dorazad.ready()) << dorazad.log();
      auto rti = ambassador(daztest::federateSettings(false, std::string(), net), 20);
      expectRefusedWithoutText(*rti);
    });
  }
}

}  // namespace
