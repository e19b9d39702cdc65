// A federate that names an object model module beyond the bounds, or one the reader must refuse, hears why at
// once, from its own LRC: the file, the line and the reason, before anything reaches the dorazad; its warning
// stream tells each refusal once. The real
// dorazad and hubrelay and a standard-API federate in a process of its own, inside a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "../common/captureNotify.h"
#include "../common/privateNetns.h"
#include "../common/standardExceptionText.h"
#include "../common/tempDir.h"
#include "dorazadFederation.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

std::string const theHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">\n<objects>\n"
    "<objectClass><name>HLAobjectRoot</name>\n";
// Closes the root class that theHead leaves open, so a module's own text sits between the two as a
// child of HLAobjectRoot.
std::string const theTail = "</objectClass>\n</objects>\n</objectModel>\n";

struct Module {
  char const* file;
  std::string text;
  // Looked for as a substring of the exception text, so it must match the line number and wording
  // exactly.
  std::string reason;
};

}  // namespace

// The child federate leaves its results in two files, the exception texts in one and the captured
// warnings in the other, and the test reads both once the child has finished.
TEST(ModuleBoundsFederation, TheCreatorHearsTheFileTheLineAndTheReasonAndNothingIsCreated) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("daz-bounds");
    std::vector<Module> const modules = {
        {"longName.xml", theHead + "<objectClass>\n<name>" + std::string(5000, 'N') + "</name></objectClass>\n" + theTail,
         "line 6: a name of 5000 characters, longer than the bound of 1024"},
        {"utf8.xml", theHead + "<objectClass><name>A\xC3\x28</name></objectClass>\n" + theTail,
         "line 5: Input is not proper UTF-8"},
        {"entity.xml",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE objectModel [\n<!ENTITY secret SYSTEM \"/etc/passwd\">\n]>\n"
         "<objectModel><objects><objectClass><name>&secret;</name></objectClass></objects></objectModel>\n",
         "line 3: the document declares entities"},
    };
    for (Module const& m : modules) dir.file(m.file, m.text);
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::string const answers = dir.file("answers.txt", "");
    std::string const printed = dir.file("printed.txt", "");
    ChildFederate creator([&](ChildFederate&) {
      // Declared before rti, so it is destroyed after the ambassador that reports to it.
      daztest::ListReports federate;
      auto rti = daztest::connected(federate);
      std::ofstream out(answers);
      {
        // The capture covers the refused creations only; its text must be written out before this
        // scope ends.
        CaptureNotify warnings(QORRti::DtWarn);
        // One connection serves all the modules, so a refused creation must leave it usable for
        // the next.
        for (Module const& m : modules) {
          // Widens char by char, which suits ASCII paths only.
          std::wstring const path = std::wstring(dir.path().begin(), dir.path().end()) + L"/" +
                                    std::wstring(m.file, m.file + std::strlen(m.file));
          std::wstring const text =
              QorTest::whatOf([&] { rti->createFederationExecution(L"Bounded", std::vector<std::wstring>{path}); });
          out << std::string(text.begin(), text.end()) << "\n";
        }
        std::ofstream(printed) << warnings.text();
      }
      // The dorazad never heard of the federation.
      rti->listFederationExecutions();
      // The list arrives as a callback, so this polls up to 100 times and stops at the first
      // report.
      for (int i = 0; i < 100 && federate.reports.empty(); ++i) rti->evokeMultipleCallbacks(0.05, 0.1);
      // -1 means no report came, so a missing answer cannot pass for an empty list; the cast keeps
      // the -1 signed.
      out << "federations: " << (federate.reports.empty() ? -1 : static_cast<long>(federate.reports.front().size()))
          << "\n";
      out.close();
      rti->disconnect();
      return 0;
    });
    ASSERT_EQ(0, creator.finish(60.0)) << QorTest::readFile(answers);
    std::string const said = QorTest::readFile(answers);
    std::string const warned = QorTest::readFile(printed);
    for (Module const& m : modules) {
      std::string const expected = std::string("ErrorReadingFDD  Invalid FDD file: ") + dir.path() + "/" + m.file;
      EXPECT_NE(std::string::npos, said.find(expected)) << m.file << "\n" << said;
      EXPECT_NE(std::string::npos, said.find(m.reason)) << m.file << "\n" << said;
      std::string const line = std::string("Invalid FDD file: ") + dir.path() + "/" + m.file + ".";
      std::size_t const at = warned.find(line);
      EXPECT_NE(std::string::npos, at) << m.file << "\n" << warned;
      // If the line was not found at all, at + 1 wraps to 0 and the search again finds nothing, so
      // only the check above fails.
      EXPECT_EQ(std::string::npos, warned.find(line, at + 1)) << m.file << " told once\n" << warned;
    }
    EXPECT_EQ(std::string::npos, said.find("root:")) << "nothing of /etc/passwd is read\n" << said;
    EXPECT_NE(std::string::npos, said.find("federations: 0")) << said << dorazad.log();
  });
}
