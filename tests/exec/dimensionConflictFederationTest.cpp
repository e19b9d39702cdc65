// Two object model modules that declare one dimension with other bounds make no federation, with the settings'
// default interoperation of the generations on: the creator hears InconsistentFDD and the dorazad never lists
// the federation; modules that agree create it. The real dorazad and hubrelay and a standard-API federate in a
// process of its own, inside a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../common/privateNetns.h"
#include "../common/standardExceptionText.h"
#include "../common/tempDir.h"
#include "dorazadFederation.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

// A module that declares the dimension D with the upper bound given and one class of its own.
std::string dimensionModule(char const* name, char const* bound) {
  return std::string(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">\n"
             "<modelIdentification><name>") +
         name + "</name></modelIdentification>\n<dimensions><dimension><name>D</name><upperBound>" + bound +
         "</upperBound></dimension></dimensions>\n<objects><objectClass><name>HLAobjectRoot</name>"
         "<objectClass><name>" +
         name +
         "</name><sharing>PublishSubscribe</sharing></objectClass></objectClass></objects>\n</objectModel>\n";
}

}  // namespace

TEST(DimensionConflictFederation, ModulesThatDeclareADimensionDifferentlyCreateNothing) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("daz-dimensions");
    auto path = [&](char const* file, std::string const& text) {
      std::string const p = dir.file(file, text);
      return std::wstring(p.begin(), p.end());
    };
    std::wstring const one = path("one.xml", dimensionModule("One", "1"));
    std::wstring const two = path("two.xml", dimensionModule("Two", "2"));
    std::wstring const alike = path("alike.xml", dimensionModule("Alike", "1"));
    DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted() && dorazad.ready()) << "the dorazad did not answer within the bound";
    std::string const answers = dir.file("answers.txt", "");
    ChildFederate creator([&](ChildFederate&) {
      daztest::ListReports federate;
      // Several modules at creation need the distribution of object model files.
      auto rti = daztest::connected(federate, true);
      std::ofstream out(answers);
      auto const listed = [&] {
        federate.reports.clear();
        rti->listFederationExecutions();
        for (int i = 0; i < 100 && federate.reports.empty(); ++i) rti->evokeMultipleCallbacks(0.05, 0.1);
        return federate.reports.empty() ? -1L : static_cast<long>(federate.reports.front().size());
      };
      std::wstring const conflicting =
          QorTest::whatOf([&] { rti->createFederationExecution(L"Regions", std::vector<std::wstring>{one, two}); });
      out << "conflicting: " << std::string(conflicting.begin(), conflicting.end()) << "\n";
      out << "federations after it: " << listed() << "\n";
      std::wstring const agreeing =
          QorTest::whatOf([&] { rti->createFederationExecution(L"Regions", std::vector<std::wstring>{one, alike}); });
      out << "agreeing: " << std::string(agreeing.begin(), agreeing.end()) << "\n";
      out << "federations after it: " << listed() << "\n";
      try {
        rti->destroyFederationExecution(L"Regions");
      } catch (rti1516e::Exception const&) {
      }
      out.close();
      rti->disconnect();
      return 0;
    });
    ASSERT_EQ(0, creator.finish(90.0)) << QorTest::readFile(answers);
    std::string const said = QorTest::readFile(answers);
    EXPECT_NE(std::string::npos, said.find("conflicting: InconsistentFDD  ")) << said << dorazad.log();
    EXPECT_NE(std::string::npos, said.find("Dimension D exists but upper bound and/or excluded values do not match"))
        << said;
    EXPECT_NE(std::string::npos, said.find("federations after it: 0\nagreeing: no exception\nfederations after it: 1"))
        << said << dorazad.log();
  });
}
