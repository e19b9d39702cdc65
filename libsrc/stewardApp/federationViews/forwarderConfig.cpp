#include "forwarderConfig.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/envValue.h>


using QORRti::DtFilename;
using QORRti::DtString;

char const* const DtForwarderConfig::theHubrelayConsoleVisibleString = "hubrelayConsoleVisible";
bool const DtForwarderConfig::theDefaultHubrelayConsoleVisible = true;

namespace {
char const theDescription[] = "Whether the dockable Hubrelay console is visible in the forwarder GUI.";
}

DtForwarderConfig::DtForwarderConfig(DtFilename const& fileName) : DtBaseConfig(fileName) {
  if (!fileName.exists()) {
    QORRti::DtInfo << "Configuration file does yet not exist, using default values.\n";
    DtForwarderConfig::setDefaultConfig();
  }
}

DtForwarderConfig::~DtForwarderConfig() = default;

void DtForwarderConfig::setDefaultConfig() { setHubrelayConsoleVisible(theDefaultHubrelayConsoleVisible); }

bool DtForwarderConfig::hubrelayConsoleVisible() {
  if (!myConsoleVisible) myConsoleVisible = getParam(theHubrelayConsoleVisibleString);
  if (myConsoleVisible) return myConsoleVisible->value().toBoolean();
  setHubrelayConsoleVisible(theDefaultHubrelayConsoleVisible);
  return theDefaultHubrelayConsoleVisible;
}

void DtForwarderConfig::setHubrelayConsoleVisible(bool visible) {
  if (myConsoleVisible && myConsoleVisible->value().toBoolean() == visible) return;
  myConsoleVisible = setParam(theHubrelayConsoleVisibleString, DtString(visible ? 1 : 0), theDescription);
  myNeedsUpdate = true;
}
