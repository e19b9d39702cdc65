#pragma once

// The schema check of the IEEE 1516-2010 readers.

#include <QOR/qzutil/qzFilename.h>
#include <QOR/wix/fedReader.h>

#include <string>

#include "fedReaderXml.h"

namespace QORRti {
namespace fedxml {

// Validates the document against the last file its root's schemaLocation names, when it names one. The
// schema is read from a local file only, never fetched.
template <class Reader>
unsigned int checkAgainstSchema(Reader& reader, xmlDoc* doc, xmlNode* root, DtString& lastError) {
  DtString location;
  if (!reader.getPropertyByName(root, fedxml::xml("schemaLocation"), location)) return DtFedReader::theReadOk;
  std::string name(location.c_str());
  std::size_t blank = name.find_last_of(' ');
  if (blank != std::string::npos) name.erase(0, blank + 1);
  if (fedxml::looksLikeUrl(name.c_str()) || !DtFilename(name.c_str()).exists()) {
    lastError = DtString("Could not open schema file ") + name.c_str();
    return DtFedReader::theReadRefused;
  }
  if (!reader.schemaValidate(doc, name.c_str())) {
    lastError = DtString("FDD file did not pass validation against schema ") + name.c_str();
    return DtFedReader::theReadRefused;
  }
  return DtFedReader::theReadOk;
}

}  // namespace fedxml
}  // namespace QORRti
