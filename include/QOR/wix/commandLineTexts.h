#pragma once
// The command-line parser's texts as every program gives them: the failure, the usage and the version line. Each
// program's output class sends them to its own stream at its own level.

#include <QOR/qzutil/qzPrint.h>
#include <tclap/CmdLine.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace QORRti {

// Writes to a notify stream with the level raised so that the text shows whatever the threshold.
inline void DtNotifyAtLeast(DtOutputStream& stream, int level, std::string const& text) {
  int const saved = DtNotifyLevel;
  DtNotifyLevel = std::max(saved, level);
  stream << text;
  stream.flush();
  DtNotifyLevel = saved;
}

class DtCommandLineTexts : public TCLAP::StdOutput {
 protected:
  std::string failureText(TCLAP::CmdLineInterface& c, TCLAP::ArgException& e) {
    std::ostringstream o;
    o << "PARSE ERROR: " << e.argId() << "\n             " << e.error() << "\n\nBrief USAGE: \n";
    _shortUsage(c, o);
    o << "\nFor complete USAGE and HELP type: \n   " << c.getProgramName() << " --help\n\n";
    return o.str();
  }
  std::string usageText(TCLAP::CmdLineInterface& c) {
    std::ostringstream o;
    o << "\nUSAGE: \n\n";
    _shortUsage(c, o);
    o << "\n\nWhere: \n\n";
    _longUsage(c, o);
    o << "\n";
    return o.str();
  }
  // The program's name without its folder, "  version: " and the version, with no blank line around.
  static std::string versionLine(TCLAP::CmdLineInterface& c) {
    std::string const name = c.getProgramName();
    return name.substr(name.rfind('/') + 1) + "  version: " + c.getVersion() + "\n";
  }
};

}  // namespace QORRti
