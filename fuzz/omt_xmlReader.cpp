// The object model library's XML readers on any bytes: format test, the IEEE 1516-2010 reader, the
// IEEE 1516-2000 reader, the merge of the result into a 2010 tree and the FDD writer over it.

#include <QOR/omtReader/xml1516FileReader.h>
#include <QOR/omtReader/xmlEvolvedFileReader.h>
#include <QOR/omtReader/xmlEvolvedFileWriter.h>
#include <QOR/omtReader/xmlFileReader.h>
#include <QOR/qzutil/qzPrint.h>
#include <libxml/parser.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "quietXml.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static bool quiet = [] {
    QORRti::DtNotifyLevel = 0;
    qorfuzz::silenceXmlErrors();
    return true;
  }();
  (void)quiet;
  if (size > (1u << 20)) return 0;
  xmlDoc* doc = nullptr;
  QORRti::DtString error;
  if (QORRti::DtXMLFileReader::openStream(reinterpret_cast<char const*>(data), static_cast<int>(size), &doc, error) !=
      QORRti::DtFedReadOk) {
    return 0;
  }
  xmlNode* root = xmlDocGetRootElement(doc);
  QORRti::DtXMLFileReader::isEvolvedFormat(root);
  std::unique_ptr<QORRti::DtOMTTree> modern(QORRti::DtXMLEvolvedFileReader(nullptr).processObjectModel(root));
  std::unique_ptr<QORRti::DtOMTTree> old(QORRti::DtXML1516FileReader(nullptr).processObjectModel(root));
  xmlFreeDoc(doc);
  QORRti::DtOMTTree merged;
  merged.setHlaVersion(QORRti::DtHlaVersion1516e);
  merged.merge(modern.get());
  merged.merge(old.get());
  modern.reset();
  old.reset();
  QORRti::DtXMLEvolvedFileWriter(&merged).writeString();
  return 0;
}
