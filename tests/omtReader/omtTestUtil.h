#pragma once

// Shared helpers of the object model library tests: fixture paths and reading a document from text.

#include <QOR/omtReader/xml1516FileReader.h>
#include <QOR/omtReader/xmlEvolvedFileReader.h>
#include <QOR/omtReader/xmlFileReader.h>
#include <libxml/tree.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace omttest {

inline std::string dataFile(char const* name) { return std::string(QOR_TEST_DATA_DIR) + "/" + name; }
// The fixtures of the engine's object model readers.
inline std::string wixDataFile(char const* name) { return std::string(QOR_TEST_DATA_DIR) + "/../../wix/data/" + name; }

inline std::string readText(std::string const& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct DocDeleter {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

inline DocPtr parse(std::string const& text) {
  xmlDoc* doc = nullptr;
  QORRti::DtString error;
  QORRti::DtXMLFileReader::openStream(text.data(), static_cast<int>(text.size()), &doc, error);
  return DocPtr(doc);
}

// Reads an IEEE 1516-2010 document given as text; null when it does not parse.
inline std::unique_ptr<QORRti::DtOMTTree> read2010(std::string const& text) {
  DocPtr doc = parse(text);
  if (!doc) return nullptr;
  xmlNode* root = xmlDocGetRootElement(doc.get());
  return std::unique_ptr<QORRti::DtOMTTree>(QORRti::DtXMLEvolvedFileReader(nullptr).processObjectModel(root));
}

inline std::unique_ptr<QORRti::DtOMTTree> read2000(std::string const& text) {
  DocPtr doc = parse(text);
  if (!doc) return nullptr;
  xmlNode* root = xmlDocGetRootElement(doc.get());
  return std::unique_ptr<QORRti::DtOMTTree>(QORRti::DtXML1516FileReader(nullptr).processObjectModel(root));
}

inline std::unique_ptr<QORRti::DtOMTTree> readFixture(char const* name) {
  QORRti::DtXMLFileReader reader;
  return std::unique_ptr<QORRti::DtOMTTree>(reader.readFile(QORRti::DtFilename(dataFile(name).c_str()), nullptr));
}

inline std::string s(QORRti::DtString const& text) { return text.stdString(); }

}  // namespace omttest
