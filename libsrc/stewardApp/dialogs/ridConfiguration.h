#pragma once

// One entry of the RTI settings lists as the settings manager hands it to the connection widgets: the preconfigured
// sets come first, then the user's own sets.

#include <QOR/qzutil/qzString.h>

#include <vector>

struct DtRidConfigurationStruct {
  bool isPreconfigured = false;
  QORRti::DtString fileName;
  QORRti::DtString name;
};

using DtRidConfigurationList = std::vector<DtRidConfigurationStruct>;
