#include "execFileTable.h"

#include <QOR/qzutil/qzFilename.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/wix/HLAstandardMIM.h>

#include <algorithm>
#include <cstdio>

#include "virERASupport.h"

namespace {
char const* const theMimName = "HLAstandardMIM.xml";
}  // namespace

QORRti::DtString DtExecModuleKey(QORRti::DtString const& name) {
  QORRti::DtString key = QORRti::DtFilename::stripPath(QORRti::DtFilename(name));
  if (key.length() == 0 || key == "." || key == "..") return QORRti::DtString();
  return key;
}

bool DtReadLocalModule(QORRti::DtString const& key, std::vector<char>& contents) {
  bool mim = key == theMimName;
  // Only the base name is looked up: a name from a federate never walks the dorazad's file system.
  QORRti::DtFilename path = mim ? DtVirERASupport::getStandardMimPath() : QORRti::DtFilename(key);
  FILE* stream = DtVirERASupport::openFedFile(path.c_str(), false, nullptr, nullptr);
  if (!stream) {
    if (!mim) return false;
    // An installed tree keeps the MIM with its data, not beside the programs, and a federate's library reads its
    // own copy, so it has no MIM file to send either: answering that the MIM is missing would have every creation
    // that names it wait for a file nobody can send, and fail.
    char const* text = reinterpret_cast<char const*>(HLAstandardMIM_xml);
    contents.assign(text, text + HLAstandardMIM_xml_len);
    return true;
  }
  char* buffer = nullptr;
  unsigned int length = 0;
  bool read = DtReadFile(stream, &buffer, &length);
  std::fclose(stream);
  std::unique_ptr<char[]> owned(buffer);
  if (!read) return false;
  contents.assign(buffer, buffer + length);
  return true;
}

DtExecFileRecord DtMakeExecFileRecord(QORRti::DtString const& name, std::vector<char> const& contents,
                                      unsigned int blocks) {
  unsigned int const size = static_cast<unsigned int>(contents.size());
  // One closing zero that the size does not count: readers may take the contents as text.
  char* data = new char[contents.size() + 1];
  std::copy(contents.begin(), contents.end(), data);
  data[contents.size()] = '\0';
  return std::make_shared<DtFileInformation>(name, blocks, nullptr, data, true, size, true);
}
