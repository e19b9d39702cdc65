#include <QOR/omtReader/xml1516FileReader.h>
#include <QOR/omtReader/xmlEvolvedFileReader.h>
#include <QOR/omtReader/xmlFileReader.h>
#include <QOR/qzutil/qzPrint.h>

#include <sys/stat.h>

#include <cassert>
#include <cstdlib>
#include <memory>
#include <string>

#include "omtXmlUtil.h"

namespace QORRti {

namespace {

constexpr int theParseOptions = XML_PARSE_NONET;
// The largest object model file read: far above any real one.
constexpr long long theMaxFileSize = 16ll << 20;

// The document of a file that exists: nothing, with the file, the line and the reason in error, when it is
// larger than the bound, not well formed or declares entities (never expanded nor fetched, whatever they name).
xmlDoc* parseExisting(char const* name, DtString& error) {
  omtxml::initialise();
  struct stat status {};
  if (::stat(name, &status) == 0 && status.st_size > theMaxFileSize) {
    error = DtString("Invalid FED file ") + name + ": the file is larger than the bound of " +
            std::to_string(theMaxFileSize).c_str() + " bytes for an object model file";
    return nullptr;
  }
  std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxt*)> context(xmlNewParserCtxt(), xmlFreeParserCtxt);
  if (!context) return nullptr;
  xmlDoc* doc =
      xmlCtxtReadFile(context.get(), name, nullptr, theParseOptions | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc || !context->wellFormed) {
    if (doc) xmlFreeDoc(doc);
    xmlError const* failure = xmlCtxtGetLastError(context.get());
    std::string reason = failure && failure->message ? failure->message : "the file is not well-formed XML";
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
    error = DtString("Invalid FED file ") + name + ": line " +
            std::to_string(failure ? failure->line : 0).c_str() + ": " + reason.c_str();
    return nullptr;
  }
  if ((doc->intSubset && (doc->intSubset->entities || doc->intSubset->pentities)) ||
      (doc->extSubset && (doc->extSubset->entities || doc->extSubset->pentities))) {
    xmlFreeDoc(doc);
    error = DtString("Invalid FED file ") + name + ": the document declares entities, which an object model file may not";
    return nullptr;
  }
  return doc;
}

bool fileExists(char const* name) {
  struct stat status {};
  return ::stat(name, &status) == 0;
}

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
  if (!newXmlDocTree || *newXmlDocTree || !fedFileName) return DtFedReadBadFile;
  std::string usedName = fedFileName;
  xmlDoc* doc = fileExists(fedFileName) ? parseExisting(fedFileName, error) : nullptr;
  // A file that is there but broken is refused with its line and reason, not reported as missing.
  if (!doc && fileExists(fedFileName)) return DtFedReadBadFile;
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
    if (!fileExists(usedName.c_str())) {
      error = DtString("No such FED file: ") + fedFileName;
      return DtFedReadNoFile;
    }
    doc = parseExisting(usedName.c_str(), error);
    if (!doc) return DtFedReadBadFile;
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
      merged->merge(module.get());
      myModuleTrees.push_back(module.release());
    } catch (...) {
      myLastError = "Unexpected problem reading fed file\n";
    }
  }
  return merged.release();
}

}  // namespace QORRti
