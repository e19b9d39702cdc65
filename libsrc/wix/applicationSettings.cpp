/*
 * Fills a tree of configuration variables from the command line or from an XML or WIX file, and
 * writes the tree back as XML with an optional schema. For the command line, the variables first
 * add their arguments to a TCLAP parser, then TCLAP parses, then the variables copy what was set.
 * Files pass through a DtEnvironment, in which the variables look themselves up. Help, version and
 * parse errors end the process, while a file that cannot be read comes back as false.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzStringUtil.h>
#include <QOR/wix/applicationSettings.h>
#include <QOR/wix/commandLineTexts.h>
#include <libxml/parser.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "tclapTraits.h"

namespace QORRti {

namespace {

char const theSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";
char const theSchema[] = "http://www.w3.org/2001/XMLSchema";

// TCLAP's texts, sent to the notify streams instead of the console.
class NotifyOutput : public DtCommandLineTexts {
 public:
  void usage(TCLAP::CmdLineInterface& cmd) override { DtNotifyAtLeast(DtInfo, 2, usageText(cmd)); }
  void version(TCLAP::CmdLineInterface& cmd) override {
    DtNotifyAtLeast(DtInfo, 2, "\n" + cmd.getProgramName() + "  version: " + cmd.getVersion() + "\n\n");
  }
  // Throws rather than exits, so that parseCommandLine can still pause before it ends the process
  // with status 1.
  void failure(TCLAP::CmdLineInterface& cmd, TCLAP::ArgException& e) override {
    DtNotifyAtLeast(DtWarn, 1, failureText(cmd, e));
    throw TCLAP::ExitException(1);
  }
};

// Puts a terminal into single-key mode for the scope; other inputs are left alone.
class SingleKeyInput {
 public:
  SingleKeyInput() {
    if (::isatty(0) != 1 || ::tcgetattr(0, &mySaved) != 0) return;
    termios raw = mySaved;
    // Without ICANON a read returns before Enter is pressed; VMIN 1 and VTIME 0 make it wait for
    // one byte with no time limit.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    myChanged = ::tcsetattr(0, TCSANOW, &raw) == 0;
  }
  ~SingleKeyInput() {
    if (myChanged) ::tcsetattr(0, TCSANOW, &mySaved);
  }

 private:
  termios mySaved{};
  bool myChanged = false;
};

// Waits for one character, looking every 0.1 s; the end of the input (or an unusable input) ends the wait.
void waitForKey() {
  DtNotifyAtLeast(DtInfo, 2, "Press any key to continue\n");
  SingleKeyInput keys;
  for (;;) {
    pollfd in{0, POLLIN, 0};
    int ready = ::poll(&in, 1, 100);
    if (ready < 0 && errno == EINTR) continue;
    // A closed descriptor shows up as POLLNVAL in revents with a positive result from poll(), not
    // as an error.
    if (ready < 0 || (in.revents & POLLNVAL)) return;
    if (ready == 0) continue;
    char c;
    ssize_t n = ::read(0, &c, 1);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return;
  }
}

}  // namespace

DtApplicationSettings::DtApplicationSettings(DtString const& applicationName, DtString const& applicationVersion,
                                             DtString const& settingsGroupName)
    : DtVariableGroup(nullptr, settingsGroupName, settingsGroupName, ""),
      myApplicationName(applicationName),
      myApplicationVersion(applicationVersion) {}

DtApplicationSettings::~DtApplicationSettings() = default;

// An XML element name cannot hold spaces: "My App" becomes "My-App".
DtString DtApplicationSettings::rootElementName() const { return DtReplaceAllSubstrings(myApplicationName, " ", "-"); }

void DtApplicationSettings::parseCommandLine(int argc, char** argv, bool pauseOnExit) {
  NotifyOutput output;
  TCLAP::CmdLine cmd(myApplicationName.stdString(), ' ', myApplicationVersion.stdString(), false);
  cmd.setOutput(&output);
  // With handling off, parse() lets TCLAP's exceptions out instead of exiting itself, which would
  // skip the pause below.
  cmd.setExceptionHandling(false);
  // Our own help and version switches: TCLAP's version switch has no short flag.
  TCLAP::CmdLineOutput* out = &output;
  // The visitors keep the address of `out` and use it when their switch is met, so it must outlive
  // parse().
  TCLAP::HelpVisitor helpVisitor(&cmd, &out);
  TCLAP::VersionVisitor versionVisitor(&cmd, &out);
  TCLAP::SwitchArg help("h", "help", "Displays usage information and exits.", false, &helpVisitor);
  TCLAP::SwitchArg version("v", "version", "Displays version information and exits.", false, &versionVisitor);
  cmd.add(help);
  cmd.add(version);

  getCommandLineArg(cmd);

  // Stays -1 when parsing succeeds; help and version leave 0, a failure 1.
  int status = -1;
  try {
    // failure() throws from inside the inner handler, where a sibling handler of the same try
    // could not catch it; hence the outer try.
    try {
      cmd.parse(argc, argv);
    } catch (TCLAP::ArgException& e) {
      output.failure(cmd, e);
    }
  } catch (TCLAP::ExitException& e) {
    status = e.getExitStatus();
  }
  if (status >= 0) {
    // A failure stays a failure even when the input ends during the wait.
    if (pauseOnExit) waitForKey();
    std::exit(status);
  }
  updateFromCommandLineArg();
}

// The extension picks the reader, and any other one gives false. A DtInvalidInput raised while
// values are applied also gives false, but variables updated before it keep their new values.
bool DtApplicationSettings::loadConfigFile(DtString const& file) {
  DtString extension = DtFilename(file).extension();
  try {
    if (extension == "xml") return loadXmlFile(file);
    if (extension == "wix") return loadWixFile(file);
  } catch (DtInvalidInput const&) {
  }
  return false;
}

bool DtApplicationSettings::loadXmlFile(DtString const& file) {
  DtEnvXMLReader reader(false);
  return readFileIntoEnvironment(file, reader);
}

bool DtApplicationSettings::loadWixFile(DtString const& file) {
  DtEnvWIXReader reader;
  return readFileIntoEnvironment(file, reader);
}

bool DtApplicationSettings::readFileIntoEnvironment(DtString const& file, DtEnvReader& reader) {
  bool ok = false;
  DtEnvironment env;
  try {
    env = reader.readFile(file, ok);
  } catch (DtInvalidInput const&) {
    return false;
  }
  if (!ok) return false;
  updateFromEnvironment(DtEnvironment(env.root()));
  return true;
}

bool DtApplicationSettings::saveConfigFile(DtString const& file, DtString const& schemaFile, bool generateSchema) {
  // A schema that cannot be written does not change the result, which speaks for the configuration
  // file alone.
  if (generateSchema) generateConfigFileSchema(schemaFile);
  DtString rootName = rootElementName();
  DtEnvironment env(rootName);
  env.addAttribute("xsi:noNamespaceSchemaLocation", schemaFile);
  env.addAttribute("xmlns:xsi", theSchemaInstance);
  getEnvironmentValue(env);
  try {
    DtEnvXMLWriter writer("");
    writer.setIndentation("   ");
    return writer.writeFile(env, file);
  } catch (DtException const&) {
    return false;
  }
}

void DtApplicationSettings::generateConfigFileSchema(DtString const& schemaFile) const {
  DtEnvironment env("xs:schema");
  env.addAttribute("xmlns:xs", theSchema);
  env.addAttribute("elementFormDefault", "qualified");
  // Names the types already declared, so that a type shared by several variables is declared once.
  std::set<DtString> done;
  getEnvironmentSchemaType(env, done);
  generateElements(env);
  try {
    DtEnvXMLWriter writer("");
    writer.writeFile(env, schemaFile);
  } catch (DtException const&) {
  }
}

void DtApplicationSettings::generateElements(DtEnvironment env) const {
  DtEnvValueSP element = env.addObject(rootElementName(), "xs:element");
  DtEnvValueSP complex = env.addObject("xs:complexType", "xs:complexType", element);
  DtEnvValueSP all = env.addObject("xs:all", "xs:all", complex);
  // createSchemaDeclaration adds below the root, so the root moves first and the group's element
  // lands inside the application's element, as saveConfigFile nests them.
  env.setRoot(all);
  createSchemaDeclaration(env, name(), type());
}

}  // namespace QORRti

// libxml2 wants its parser set up by one thread before several threads use it.
void initAppEnv() { xmlInitParser(); }
