// The IEEE 1516-2010 reader: document handling, the top-level pass and the shared XML helpers.

#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/HLAstandardMIM.h>
#include <QOR/wix/fedReader1516e.h>
#include <libxml/xmlschemas.h>

#include <cstring>

#include "fedReaderLeadingTables.h"
#include "fedReaderSchema.h"
#include "fedReaderSwitches.h"
#include "fedReaderXml.h"

namespace QORRti {

using fedxml::text;

DtFedReader1516e::DtFedReader1516e()
    : mySchemaValidationEnabled(false), myReplacedObjectRoot(false), myReplacedInteractionRoot(false) {
  myExpectedFomType = DtFomType1516e;
  myTarget = nullptr;
  // Blank text is dropped per parse (XML_PARSE_NOBLANKS) rather than through the process-wide default: turned off
  // for the whole process, every other XML read in it (the settings files) would lose its blank-only texts.
  xmlCheckVersion(20907);
  fedxml::initialise();
}

// libxml2's global clean-up is left to process exit: other threads may still be parsing.
// No xmlCleanupParser here: it frees libxml2's process-wide state under every other user of the library in the
// process (another reader, the settings files, other threads), which libxml2 allows only at the program's end.
DtFedReader1516e::~DtFedReader1516e() = default;

void DtFedReader1516e::setSchemaValidationEnabled(bool enabled) { mySchemaValidationEnabled = enabled; }

unsigned int DtFedReader1516e::readFedFilePtr(FILE* file, DtFedTarget* target, DtFilename fileName,
                                              unsigned int strictness, bool, bool preferRidToFedSwitchTable) {
  bool const isMim = !file && std::strcmp(fileName.c_str(), "HLAstandardMIM.xml") == 0;
  if (!file && !isMim) return theNothingRead;
  myTarget = target;
  if (myTarget) myTarget->setFomType(DtFomType1516e);
  myStrictness = strictness;
  myPreferRidToFedSwitchTable = preferRidToFedSwitchTable;
  // Each module is read for its own target: neither an old message nor an old root replacement applies (a refusal
  // without a text of its own would be told with an earlier module's reason, and a flag left set would silently
  // skip this module's HLAmanager classes).
  myLastError = "";
  myFileName = fileName.c_str();
  myReplacedObjectRoot = false;
  myReplacedInteractionRoot = false;
  releaseFileBuffer();

  fedxml::DocPtr owner;
  DtString why;
  if (isMim) {
    owner = fedxml::parseMemory(reinterpret_cast<char const*>(HLAstandardMIM_xml), HLAstandardMIM_xml_len);
  } else {
    if (readFileIntoBuffer(file, &myFileBuffer, &myFileBufferSize, why)) {
      std::rewind(file);
      owner = fedxml::parseObjectModel(myFileBuffer, myFileBufferSize, why);
    } else {
      myFileBuffer = nullptr;
      myFileBufferSize = 0;
    }
  }
  xmlDoc* doc = owner.get();
  unsigned int result = theReadOk;
  try {
    xmlNode* root = fedxml::documentRoot(doc, myLastError);
    if (!root) result = theReadRefused;
    // The parser's reason, when it gave one, follows the text and the file (issue 54).
    if (!root) myLastError = reasonedMessage(myLastError, why);
    if (result == theReadOk) result = checkObjectModelRoot(root);
    if (result == theReadOk && mySchemaValidationEnabled)
      result = fedxml::checkAgainstSchema(*this, doc, root, myLastError);
    if (result == theReadOk) result = processFed(root);
  } catch (...) {
    myLastError = "Unexpected problem reading fed file.";
    result = theReadRefused;
  }
  return result;
}

bool DtFedReader1516e::schemaValidate(xmlDoc* doc, char const* schemaFile) {
  if (!doc || !schemaFile || fedxml::looksLikeUrl(schemaFile)) return false;
  xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(schemaFile);
  if (!parser) return false;
  xmlSchemaSetParserErrors(parser, fedxml::validationMessage, fedxml::validationMessage, nullptr);
  xmlSchemaPtr schema = xmlSchemaParse(parser);
  xmlSchemaFreeParserCtxt(parser);
  if (!schema) return false;
  bool valid = false;
  xmlSchemaValidCtxtPtr context = xmlSchemaNewValidCtxt(schema);
  if (context) {
    xmlSchemaSetValidErrors(context, fedxml::validationMessage, fedxml::validationMessage, nullptr);
    valid = xmlSchemaValidateDoc(context, doc) == 0;
    xmlSchemaFreeValidCtxt(context);
  }
  xmlSchemaFree(schema);
  return valid;
}

unsigned int DtFedReader1516e::processXmlDocPtr(xmlDoc* doc) {
  if (!doc) {
    myLastError = "Error reading FDD";
    return theReadRefused;
  }
  DtVerbose("Reading FDD : \n");
  unsigned int result = theReadOk;
  xmlNode* root = fedxml::documentRoot(doc, myLastError);
  if (!root) result = theReadRefused;
  if (result == theReadOk && mySchemaValidationEnabled)
    result = fedxml::checkAgainstSchema(*this, doc, root, myLastError);
  if (result == theReadOk && !fedxml::isObjectModelRoot(root, myLastError)) result = theReadRefused;
  // The caller keeps a document that passed; one that failed goes here.
  if (result != theReadOk) fedxml::DocPtr refused(doc);
  return result;
}

namespace {

// One bit per top-level table of a document, for the check that every required one was read.
enum DtTableBit : unsigned int {
  theObjectsTable = 0x001,
  theInteractionsTable = 0x002,
  theDimensionsTable = 0x004,
  theTransportationsTable = 0x008,
  theSwitchesTable = 0x010,
  theUpdateRatesTable = 0x020,
  theDataTypesTable = 0x040,
  theNotesTable = 0x080,
  theTimeTable = 0x100,
  theSynchronizationsTable = 0x200,
  theModelIdentificationTable = 0x400,
  theAllTables = 0x7ff,
  // Tables a document may leave out without a word.
  theOptionalTables =
      theUpdateRatesTable | theNotesTable | theTimeTable | theSynchronizationsTable | theModelIdentificationTable,
};

}  // namespace

unsigned int DtFedReader1516e::processFed(xmlNode* root) {
  if (!root) {
    myLastError = "Invalid node";
    return theReadRefused;
  }
  // Optional tables count as present from the start, so setting their bits again in the walk below changes
  // nothing: it only marks what was read. Loose checking also forgives a missing switches table.
  unsigned int present = theOptionalTables;
  if (!strictChecking(2)) present |= theSwitchesTable;
  unsigned int result = fedxml::readLeadingTables(*this, root, present, theDimensionsTable, theTransportationsTable);
  if (myPreferRidToFedSwitchTable && myTarget) fedxml::seedDefaultSwitches(*myTarget, true);

  for (xmlNode* child = root->children; child && result != theReadRefused; child = child->next) {
    char const* name = child->name ? text(child->name) : "";
    DtVerbose("\nTop-level Tag: %s\n", name);
    if (fedxml::isCommentOrBlank(child)) continue;
    if (std::strcmp(name, "modelIdentification") == 0) {
      present |= theModelIdentificationTable;
      result = processModelIdentification(child);
    } else if (std::strcmp(name, "objects") == 0) {
      present |= theObjectsTable;
      result = processObjects(child);
    } else if (std::strcmp(name, "interactions") == 0) {
      present |= theInteractionsTable;
      result = processInteractions(child);
    } else if (std::strcmp(name, "dimensions") == 0 || std::strcmp(name, "transportations") == 0) {
      // read before the walk
    } else if (std::strcmp(name, "time") == 0) {
      present |= theTimeTable;
      result = parseTimeTree(child);
    } else if (std::strcmp(name, "tags") == 0) {
      result = parseTagsTree(child);
    } else if (std::strcmp(name, "synchronizations") == 0) {
      present |= theSynchronizationsTable;
      result = parseSynchronizationsTree(child);
    } else if (std::strcmp(name, "switches") == 0) {
      present |= theSwitchesTable;
      result = parseSwitches(child);
    } else if (std::strcmp(name, "updateRates") == 0) {
      present |= theUpdateRatesTable;
      result = parseUpdateRates(child);
    } else if (std::strcmp(name, "dataTypes") == 0) {
      present |= theDataTypesTable;
      result = parseDataTypeTree(child);
    } else if (std::strcmp(name, "notes") == 0) {
      present |= theNotesTable;
      result = parseNotesTree(child);
    } else {
      myLastError = DtString("Unrecognized top-level tag: ") + name;
      if (strictChecking(1)) result = theReadRefused;
    }
  }

  if (result != theReadRefused && present != theAllTables) {
    struct Missing {
      unsigned int bit;
      char const* text;
    };
    static Missing const theTables[] = {{theObjectsTable, "Missing or invalid objects table"},
                                        {theInteractionsTable, "Missing or invalid interactions table"},
                                        {theDimensionsTable, "Missing or invalid dimensions table"},
                                        {theTransportationsTable, "Missing or invalid transportations table"}};
    for (Missing const& m : theTables) {
      if (!(present & m.bit)) {
        myLastError = m.text;
        if (strictChecking(2)) result = theReadRefused;
      }
    }
    if (!(present & theSwitchesTable)) {
      myLastError = "Missing or invalid switches table";
      result = theReadRefused;
    }
    if (!(present & theDataTypesTable)) myLastError = "Missing or invalid Data Types";
  }
  return result;
}

unsigned int DtFedReader1516e::processModelIdentification(xmlNode* node) {
  std::vector<DtString> dependencies;
  bool dependencyMark = false;
  for (xmlNode* child = node->children; child; child = child->next) {
    if (fedxml::isCommentOrBlank(child) || !child->name) continue;
    if (std::strcmp(text(child->name), "name") == 0) {
      if (myTarget) myTarget->addModelIdentification(getChildrenContent(child).c_str());
    } else if (std::strcmp(text(child->name), "reference") == 0) {
      for (xmlNode* part = child->children; part; part = part->next) {
        if (!part->name) continue;
        if (std::strcmp(text(part->name), "type") == 0) {
          if (getChildrenContent(part) == "Dependency") dependencyMark = true;
        } else if (std::strcmp(text(part->name), "identification") == 0 && dependencyMark) {
          dependencies.push_back(getChildrenContent(part));
          dependencyMark = false;
          break;
        }
      }
    }
  }
  if (!dependencies.empty() && myTarget) myTarget->setFomDependencies(dependencies);
  return theReadOk;
}

void DtFedReader1516e::appendNodeProperties(xmlNode* node, DtString& out) const {
  fedxml::appendNodeProperties(node, out);
}
void DtFedReader1516e::appendNodeContent(xmlNode* node, DtString& out) const { fedxml::appendNodeContent(node, out); }
bool DtFedReader1516e::isBlankText(xmlNode* node) const { return fedxml::isBlankText(node); }

char const* DtFedReader1516e::propertyByName(xmlNode* node, unsigned char const* name) {
  return fedxml::propertyByName(node, text(name));
}

bool DtFedReader1516e::getPropertyByName(xmlNode* node, unsigned char const* name, DtString& out) {
  return fedxml::takeText(propertyByName(node, name), out);
}

bool DtFedReader1516e::getChildContentByName(xmlNode* node, unsigned char const* name, DtString& out) {
  return fedxml::takeText(childContentByName(node, name), out);
}

xmlNode* DtFedReader1516e::getNodeByName(xmlNode* node, unsigned char const* name) {
  return fedxml::getNodeByName(node, text(name));
}

char const* DtFedReader1516e::childContentByName(xmlNode* node, unsigned char const* name) {
  return fedxml::childContentByName(node, text(name));
}

DtString DtFedReader1516e::getChildrenContent(xmlNode* node) const { return fedxml::childrenContent(node); }
bool DtFedReader1516e::getChildrenContent(xmlNode* node, DtString& out) const {
  return fedxml::childrenContent(node, out);
}

bool DtFedReader1516e::convertStringToULong(std::string s, unsigned long& value) {
  return fedxml::convertStringToULong(s, value);
}

bool DtFedReader1516e::isEvolvedFormat(void* fileHandle) {
  return fedxml::testDocumentRoot(static_cast<FILE*>(fileHandle),
                                  [](xmlNode* root) { return fedxml::showsEvolvedContent(root, false); });
}

}  // namespace QORRti
