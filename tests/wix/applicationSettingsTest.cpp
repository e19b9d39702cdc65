// Application settings: saving a settings file and its schema, loading XML and Lisp settings files, the
// precedence of command line and file, and the endings of the command line (help, version, bad input).

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/applicationSettings.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tclap/ArgException.h>

#include <string>
#include <vector>

#include "runInChild.h"
#include "tempDir.h"

using namespace QORRti;

namespace {

// The worked example: a double and a required vector.
struct Example {
  DtApplicationSettings app{"My App", "1.0", "settings"};
  DtConfigVariable<double> speed{&app, "speed", 2.5, "top speed"};
  DtConfigVariable<DtVector64> pos{&app, "pos", DtVector64(1, 2, 3), "", DtBaseConfigVariable::DtScopeBoth, true};
};

// Runs parseCommandLine in a child, so that its endings can end the process.
QorTest::ChildResult parseInChild(std::vector<std::string> args, bool pause,
                                  QorTest::Stdin input = QorTest::Stdin::Empty, std::string const& text = "",
                                  double timeout = 10) {
  return QorTest::runInChild(
      [&] {
        Example e;
        std::vector<char*> argv;
        args.insert(args.begin(), "prog");
        for (std::string& a : args) argv.push_back(&a[0]);
        DtNotifyLevel = 0;  // the reports must show all the same
        e.app.parseCommandLine(static_cast<int>(argv.size()), argv.data(), pause);
        std::printf("parsed speed=%g pos=%g\n", e.speed.value(), e.pos.value().x());
        return 0;
      },
      timeout, input, text);
}

TEST(ApplicationSettings, SavedFileAndSchemaOfTheWorkedExample) {
  initAppEnv();
  QorTest::TempDir dir;
  Example e;
  std::string file = dir.file("settings.xml");
  std::string schema = dir.file("settings.xsd");
  ASSERT_TRUE(e.app.saveConfigFile(file, schema, true));

  std::string xml = QorTest::readFile(file);
  // libxml2 writes the namespace declaration ahead of the other attribute.
  EXPECT_NE(xml.find("<My-App "), std::string::npos) << xml;
  EXPECT_NE(xml.find(" xsi:noNamespaceSchemaLocation=\"" + schema + "\""), std::string::npos) << xml;
  EXPECT_NE(xml.find(" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("<!--top speed-->"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<speed value=\"2.5\"/>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<z value=\"3\"/>"), std::string::npos) << xml;
  EXPECT_LT(xml.find("<settings>"), xml.find("<speed"));

  std::string xsd = QorTest::readFile(schema);
  std::vector<std::string> inOrder = {
      "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" elementFormDefault=\"qualified\">",
      "<xs:complexType name=\"settings\">",
      "<xs:all>",
      "<xs:element name=\"speed\" type=\"double\" minOccurs=\"0\"/>",
      "<xs:element name=\"pos\" type=\"DtVector\"/>",
      "</xs:all>",
      "<xs:attribute name=\"name\" type=\"xs:string\" use=\"optional\"/>",
      "<xs:complexType name=\"double\">",
      "<xs:attribute name=\"value\" type=\"xs:double\" use=\"required\"/>",
      "<xs:complexType name=\"DtVector\">",
      "<xs:sequence>",
      "<xs:element name=\"x\" type=\"double\"/>",
      "<xs:element name=\"My-App\">",
      "<xs:complexType>",
      "<xs:all>",
      "<xs:element name=\"settings\" type=\"settings\"/>",
  };
  std::size_t at = 0;
  for (std::string const& part : inOrder) {
    std::size_t found = xsd.find(part, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << part << "\n" << xsd;
    at = found + part.size();
  }

  // Read back through the settings file into fresh variables.
  Example again;
  again.speed.setValue(0);
  again.pos.setValue(DtVector64());
  ASSERT_TRUE(again.app.loadConfigFile(file));
  EXPECT_EQ(again.speed.value(), 2.5);
  EXPECT_EQ(again.pos.value().y(), 2);
}

TEST(ApplicationSettings, SavedFilesAreNotWorldWritable) {
  QorTest::TempDir dir;
  Example e;
  std::string file = dir.file("settings.xml");
  mode_t old = ::umask(0);
  bool saved = e.app.saveConfigFile(file, dir.file("s.xsd"), true);
  ::umask(old);
  ASSERT_TRUE(saved);
  struct stat st;
  for (std::string const& f : {file, dir.file("s.xsd")}) {
    ASSERT_EQ(::stat(f.c_str(), &st), 0) << f;
    EXPECT_EQ(st.st_mode & S_IWOTH, 0u) << f;
  }
  // An existing world-writable file loses that permission on the next save.
  ::chmod(file.c_str(), 0666);
  ASSERT_TRUE(e.app.saveConfigFile(file, "s.xsd", false));
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0664u);
  // The Lisp writer keeps to the same rule.
  DtEnvironment env("App");
  e.app.getEnvironmentValue(env);
  old = ::umask(0);
  DtEnvWIXWriter().writeFile(env, dir.file("settings.wix"));
  ::umask(old);
  ASSERT_EQ(::stat(dir.file("settings.wix").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & S_IWOTH, 0u);
  // A save that cannot be written leaves nothing behind.
  EXPECT_FALSE(e.app.saveConfigFile(dir.file("missing/dir/settings.xml"), "s.xsd", false));
}

TEST(ApplicationSettings, LoadsByExtensionOnly) {
  QorTest::TempDir dir;
  Example e;
  std::string xml = "<My-App><settings><speed value=\"7\"/></settings></My-App>";
  for (char const* name : {"settings.XML", "settings", "settings.txt"}) {
    EXPECT_FALSE(e.app.loadConfigFile(dir.file(name, xml))) << name;
    EXPECT_EQ(e.speed.value(), 2.5) << name;
  }
  EXPECT_FALSE(e.app.loadConfigFile(dir.file("absent.xml")));
  EXPECT_FALSE(e.app.loadConfigFile(dir.file("absent.wix")));
  EXPECT_TRUE(e.app.loadConfigFile(dir.file("good.xml", xml)));
  EXPECT_EQ(e.speed.value(), 7);

  // The Lisp form of the same settings.
  std::string wix =
      "(My-App (settings (speed (value \"8\")) (pos (x (value \"4\")) (y (value \"5\")) (z (value \"6\")))))";
  EXPECT_TRUE(e.app.loadConfigFile(dir.file("good.wix", wix)));
  EXPECT_EQ(e.speed.value(), 8);
  EXPECT_EQ(e.pos.value().x(), 4);

  // A vector without its axes is a DtInvalidInput: false, with what was read before kept.
  std::string partial = "<My-App><settings><speed value=\"9\"/><pos><x value=\"1\"/></pos></settings></My-App>";
  EXPECT_FALSE(e.app.loadConfigFile(dir.file("partial.xml", partial)));
  EXPECT_EQ(e.speed.value(), 9);
  // A missing group element and an unreadable axis are corrupt state and reach the caller.
  try {
    e.app.loadConfigFile(dir.file("nogroup.xml", "<My-App><other/></My-App>"));
    ADD_FAILURE() << "no exception";
  } catch (DtCorruptedState const& ex) {
    EXPECT_STREQ(ex.message(), "DtCorruptedState: Unable to find group:settings:settings");
  }
  std::string badAxis =
      "<My-App><settings><pos><x value=\"a\"/><y value=\"1\"/><z value=\"1\"/></pos></settings></My-App>";
  EXPECT_THROW(e.app.loadConfigFile(dir.file("badaxis.xml", badAxis)), DtCorruptedState);
}

TEST(ApplicationSettings, PrecedenceWithAndWithoutChangeOnce) {
  QorTest::TempDir dir;
  std::string file = dir.file("s.xml", "<My-App><settings><speed value=\"5\"/></settings></My-App>");
  for (bool once : {true, false}) {
    Example e;
    e.app.setChangeOnce(once);
    std::vector<std::string> args = {"prog", "--speed", "3", "--pos", "1,1,1"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    e.app.parseCommandLine(static_cast<int>(argv.size()), argv.data(), false);
    ASSERT_TRUE(e.app.loadConfigFile(file));
    EXPECT_EQ(e.speed.value(), once ? 3 : 5) << once;
  }
}

TEST(ApplicationSettings, CommandLineEndings) {
  struct Case {
    std::vector<std::string> args;
    int status;
    char const* shows;
  } const cases[] = {
      {{"--help"}, 0, "USAGE: "},
      {{"-h"}, 0, "Where: "},
      {{"-v"}, 0, "prog  version: 1.0"},
      {{"--version"}, 0, "  version: 1.0"},
      {{"--pos", "1,2,3", "--bogus"}, 1, "PARSE ERROR: "},
      {{"--pos", "1,2,3", "--speed", "fast"}, 1, "Brief USAGE: "},
      {{"--speed", "1"}, 1, "Required argument missing: pos"},
      {{"--pos", "1,2,3", "--pos", "1,2,3"}, 1, "For complete USAGE and HELP type: "},
      {{"--help"}, 0, "--ignore_rest"},
      // The double dash ends the labeled arguments: what follows it is neither parsed nor refused.
      {{"--pos", "1,2,3", "--", "--bogus", "--speed", "9"}, 0, "parsed speed=2.5 pos=1"},
      {{"--pos", "1,2,3", "--ignore_rest", "--speed", "9"}, 0, "parsed speed=2.5 pos=1"},
  };
  for (Case const& c : cases) {
    QorTest::ChildResult r = parseInChild(c.args, false);
    EXPECT_TRUE(r.exited) << c.args[0];
    EXPECT_EQ(r.exitCode, c.status) << c.args[0] << "\n" << r.output;
    EXPECT_NE(r.output.find(c.shows), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Press any key"), std::string::npos) << r.output;
  }
  QorTest::ChildResult ok = parseInChild({"--pos", "4,5,6", "--speed", "3"}, false);
  EXPECT_EQ(ok.exitCode, 0);
  EXPECT_NE(ok.output.find("parsed speed=3 pos=4"), std::string::npos) << ok.output;
}

TEST(ApplicationSettings, PauseOnExitWaitsForAKey) {
  // A key ends the wait; the status is the ending's own.
  QorTest::ChildResult key = parseInChild({"--bogus"}, true, QorTest::Stdin::Pipe, "k");
  EXPECT_EQ(key.exitCode, 1) << key.output;
  EXPECT_NE(key.output.find("Press any key to continue"), std::string::npos) << key.output;
  // The end of the input ends the wait at once, and a failure is still reported as one.
  QorTest::ChildResult eof = parseInChild({"--bogus"}, true, QorTest::Stdin::Empty);
  EXPECT_EQ(eof.exitCode, 1) << eof.output;
  QorTest::ChildResult help = parseInChild({"--help"}, true, QorTest::Stdin::Empty);
  EXPECT_EQ(help.exitCode, 0) << help.output;
  // Without a key the program keeps waiting.
  EXPECT_TRUE(parseInChild({"-v"}, true, QorTest::Stdin::Pipe, "", 1).timedOut);
}

TEST(ApplicationSettings, VersionFlagAndDoubleRegistrationClash) {
  Example e;
  DtConfigVariable<bool> verbose(&e.app, "&verbose", false, "");
  std::vector<std::string> args = {"prog"};
  std::vector<char*> argv{&args[0][0]};
  EXPECT_THROW(e.app.parseCommandLine(1, argv.data(), false), TCLAP::SpecificationException);

  // The command line's own switches hold the names help, version and ignore_rest.
  Example rest;
  DtConfigVariable<bool> ignoreRest(&rest.app, "ignore_rest", false, "");
  EXPECT_THROW(rest.app.parseCommandLine(1, argv.data(), false), TCLAP::SpecificationException);

  Example twice;
  DtConfigVariable<int> n(&twice.app, "n", 1, "");
  twice.app.addBaseVar(&n);
  EXPECT_THROW(twice.app.parseCommandLine(1, argv.data(), false), TCLAP::SpecificationException);
}

}  // namespace
