// The assistant application's preferences file steward.xml on any contents: the store sets a bad file aside and
// starts from the defaults, every key is read and set, and the file is written and read again. Also the node-icon
// file the image cache reads.

#include <QOR/qzutil/qzExceptions.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "assistantConfig.h"
#include "iconAndTextureManager.h"
#include "quietXml.h"
#include "scratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::silenceXmlErrors();
  if (size > (1u << 20)) return 0;
  qorfuzz::ScratchFile file("stewardPreferences", data, size);
  if (!file.made()) return 0;
  std::string const path = file.path();
  {
    DtNodeIconXmlReader icons(path.c_str());
    for (auto const& entry : icons.getNodeIconFiles()) (void)entry.identifier.length();
    // The tree written back with one binding changed and one added, and read again.
    std::vector<DtNodeIconFile> entries(
        icons.getNodeIconFiles().begin(),
        icons.getNodeIconFiles().begin() + std::min<std::size_t>(icons.getNodeIconFiles().size(), 4));
    if (!entries.empty()) entries.front().iconFile = QORRti::DtFilename("/changed.svg");
    DtNodeIconFile added;
    added.identifier = "added";
    added.idType = DtProcessNameId;
    entries.push_back(added);
    std::string const saved = path + ".icons";
    icons.setTarget(QORRti::DtFilename(saved.c_str()));
    if (icons.setNodeIconFiles(entries)) {
      DtNodeIconXmlReader again(saved.c_str());
      again.parse();
    }
    std::remove(saved.c_str());
  }
  try {
    DtAssistantConfig config{QORRti::DtFilename(path.c_str())};
    config.setKeepAlive(!config.keepAlive());
    config.setLogUpdateInterval(config.logUpdateInterval() + 1);
    config.setWarningTickInterval(config.warningTickInterval() * 2);
    config.setDefunctFederateRemovalTimeSec(config.defunctFederateRemovalTimeSec());
    (void)config.federateIdentifier();
    (void)config.displayFederationColors();
    config.writeToFile();
    DtAssistantConfig again{QORRti::DtFilename(path.c_str())};
    (void)again.keepAlive();
  } catch (QORRti::DtException const&) {
  }
  // What a bad file left aside.
  std::remove((path + ".bad").c_str());
  return 0;
}
