#include <QOR/omtReader/xml1516FileReader.h>
#include <QOR/omtReader/xmlEvolvedFileReader.h>
#include <QOR/omtReader/xmlFileReader.h>
#include <QOR/qzutil/qzPrint.h>

#include <cassert>
#include <cstdlib>
#include <memory>
#include <string>

#include "omtXmlUtil.h"

namespace QORRti {

namespace {

// The defaults of xmlParseFile and xmlParseMemory, which cannot be told not to fetch, less the network. Without
// entity substitution libxml2 reads no external entity, and it refuses entity expansions that run away by itself.
constexpr int theParseOptions = XML_PARSE_NONET;

// Frees a parsed document when it goes out of scope.
struct DocGuard {
  xmlDoc* doc = nullptr;
  ~DocGuard() {
    if (doc) xmlFreeDoc(doc);
  }
};

}  // namespace

DtFedReadStatus DtXMLFileReader::openFile(char const* fedFileName, xmlDoc** newXmlDocTree, DtString& error) {
  assert(nullptr == *newXmlDocTree && "NULL == *newXmlDocTree");
  assert(nullptr != fedFileName && "NULL != fedFileName");
  // Without assertions (a release build) a null would crash below.
  if (!newXmlDocTree || *newXmlDocTree || !fedFileName) return DtFedReadBadFile;
  std::string usedName = fedFileName;
  omtxml::initialise();
  xmlDoc* doc = xmlReadFile(fedFileName, nullptr, theParseOptions);
  if (!doc) {
    char const* config = std::getenv("RTI_CONFIG");
    if (!config) {
      error = DtString("RTI_CONFIG environment variable unbound\n") + "No such FED file: " + fedFileName;
      return DtFedReadNoFile;
    }
    std::string dir = config;
    if (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    if (dir.empty()) {
      error = DtString("No such FED file: ") + fedFileName;
      return DtFedReadNoFile;
    }
    usedName = dir + "/" + fedFileName;
    doc = xmlReadFile(usedName.c_str(), nullptr, theParseOptions);
    if (!doc) {
      error = DtString("No such FED file: ") + fedFileName;
      return DtFedReadNoFile;
    }
  }
  DtVerbose("Reading FED file: %s\n", usedName.c_str());
  if (!xmlDocGetRootElement(doc)) {
    error = "DtXmlFedReader:: Bad FED File.\n\tCould not find Document Root in FED File.\n";
    xmlFreeDoc(doc);
    return DtFedReadBadFile;
  }
  *newXmlDocTree = doc;
  return DtFedReadOk;
}

DtFedReadStatus DtXMLFileReader::openStream(char const* buffer, int length, xmlDoc** newXmlDocTree, DtString& error) {
  assert(nullptr == *newXmlDocTree && "NULL == *newXmlDocTree");
  assert(nullptr != buffer && "NULL != buffer");
  if (!newXmlDocTree || *newXmlDocTree || !buffer || length < 0) return DtFedReadBadFile;
  omtxml::initialise();
  xmlDoc* doc = xmlReadMemory(buffer, length, nullptr, nullptr, theParseOptions);
  if (!doc) return DtFedReadBadFile;
  if (!xmlDocGetRootElement(doc)) {
    error = "DtXmlFedReader:: Bad FED File buffer.\n\tCould not find Document Root in FED File.\n";
    xmlFreeDoc(doc);
    return DtFedReadBadFile;
  }
  *newXmlDocTree = doc;
  return DtFedReadOk;
}

xmlNode* DtXMLFileReader::getNodeByName(xmlNode* parent, xmlChar const* name) {
  if (!parent || !name) return nullptr;
  for (xmlNode* child = parent->children; child; child = child->next) {
    if (child->name && xmlStrEqual(child->name, name)) return child;
  }
  return nullptr;
}

xmlChar const* DtXMLFileReader::childContentByName(xmlNode* parent, xmlChar const* name) {
  if (!parent || !name) return nullptr;
  for (xmlNode* child = parent->children; child; child = child->next) {
    if (!child->name || !xmlStrEqual(child->name, name) || !child->children) continue;
    if (child->children->type == XML_TEXT_NODE) return child->children->content;
  }
  return nullptr;
}

bool DtXMLFileReader::isEvolvedFormat(xmlNode*& root) {
  try {
    if (!root) return false;
    auto name = [](char const* text) { return reinterpret_cast<xmlChar const*>(text); };
    if (root->nsDef && root->nsDef->href && xmlStrEqual(root->nsDef->href, name(DtOMT2010Namespace))) return true;
    if (xmlNode* transportations = getNodeByName(root, name("transportations"))) {
      if (xmlNode* transportation = getNodeByName(transportations, name("transportation"))) {
        return childContentByName(transportation, name("reliable")) != nullptr;
      }
    }
    if (getNodeByName(root, name("updateRates"))) return true;
    // The first class of a section tells: only IEEE 1516-2010 roots carry the HLA prefix.
    auto firstClassIs = [&](char const* section, char const* element, char const* rootName) {
      xmlNode* first = getNodeByName(getNodeByName(root, name(section)), name(element));
      xmlChar const* text = childContentByName(first, name("name"));
      return text && xmlStrEqual(text, name(rootName));
    };
    if (getNodeByName(root, name("objects"))) return firstClassIs("objects", "objectClass", "HLAobjectRoot");
    if (getNodeByName(root, name("interactions"))) {
      return firstClassIs("interactions", "interactionClass", "HLAinteractionRoot");
    }
    return false;
  } catch (...) {
    return false;
  }
}

DtXMLFileReader::~DtXMLFileReader() {
  for (DtOMTTree* tree : myModuleTrees) delete tree;
}

DtOMTTree* DtXMLFileReader::readFile(DtFilename const& file, DtExerciseConn* connection) {
  myConnection = connection;
  if (!file.exists()) return nullptr;
  DocGuard guard;
  if (openFile(file.c_str(), &guard.doc, myLastError) != DtFedReadOk) return nullptr;
  try {
    xmlNode* root = xmlDocGetRootElement(guard.doc);
    if (!isEvolvedFormat(root)) return DtXML1516FileReader(connection).processObjectModel(root);
    DtFilename base = DtFilename::stripPath(file);
    if (myIncludeMIM && base.findString("HLAstandardMIM.xml") < 0) {
      xmlFreeDoc(guard.doc);
      guard.doc = nullptr;
      return readFiles({file, DtFilename("HLAstandardMIM.xml")}, connection);
    }
    return DtXMLEvolvedFileReader(connection).processObjectModel(root);
  } catch (...) {
    myLastError = "Unexpected problem reading fed file\n";
    return nullptr;
  }
}

DtOMTTree* DtXMLFileReader::readFiles(std::vector<DtFilename> const& files, DtExerciseConn* connection) {
  myConnection = connection;
  std::unique_ptr<DtOMTTree> merged(new DtOMTTree);
  merged->setHlaVersion(DtHlaVersion1516e);
  DtXMLEvolvedFileReader reader(connection);
  for (DtFilename const& file : files) {
    DocGuard guard;
    DtFedReadStatus status = file == "HLAstandardMIM.xml"
                                 ? openStream(reinterpret_cast<char const*>(HLAstandardMIM_xml),
                                              static_cast<int>(HLAstandardMIM_xml_len), &guard.doc, myLastError)
                                 : openFile(file.c_str(), &guard.doc, myLastError);
    if (status != DtFedReadOk) return nullptr;
    try {
      xmlNode* root = xmlDocGetRootElement(guard.doc);
      if (!isEvolvedFormat(root)) return nullptr;
      std::unique_ptr<DtOMTTree> module(reader.processObjectModel(root));
      myModuleTrees.push_back(module.get());
      merged->merge(module.release());
    } catch (...) {
      myLastError = "Unexpected problem reading fed file\n";
    }
  }
  return merged.release();
}

}  // namespace QORRti
