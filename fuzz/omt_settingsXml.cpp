// The XML settings reader on any bytes, then the tree written back (text and file) and read again.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/wix/envReaderWriter.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "quietXml.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::silenceXmlErrors();
  if (size > (1u << 20)) return 0;
  QORRti::DtEnvironment env;
  try {
    QORRti::DtEnvXMLReader(false).readMemory(env, reinterpret_cast<char const*>(data), static_cast<int>(size));
  } catch (QORRti::DtException const&) {
  }
  QORRti::DtString text;
  QORRti::DtEnvXMLWriter writer("");
  if (writer.writeString(env, text)) {
    QORRti::DtEnvironment again;
    try {
      QORRti::DtEnvXMLReader(false).readMemory(again, text.c_str(), text.length());
    } catch (QORRti::DtException const&) {
    }
  }
  return 0;
}
