// The IEEE 1516-2000 reader: document handling, the DTD check, the top-level pass and the switches.

#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/fedReader1516.h>
#include <libxml/parser.h>
#include <libxml/valid.h>

#include <cstring>

#include "fedReaderLeadingTables.h"
#include "fedReaderSwitches.h"
#include "fedReaderXml.h"

namespace QORRti {

using fedxml::named;
using fedxml::text;
using fedxml::xml;

namespace {

xmlDtd* firstDocumentType(xmlDoc* doc) {
  for (xmlNode* node = doc->children; node; node = node->next) {
    if (node->type == XML_DTD_NODE) return reinterpret_cast<xmlDtd*>(node);
  }
  return nullptr;
}

}  // namespace

DtFedReader1516::DtFedReader1516() : myReplacedObjectRoot(false), myReplacedInteractionRoot(false) {
  myExpectedFomType = DtFomType1516;
  // Blank text is dropped per parse (XML_PARSE_NOBLANKS) rather than through the process-wide default: turned off
  // for the whole process, every other XML read in it (the settings files) would lose its blank-only texts.
  xmlCheckVersion(20907);
  fedxml::initialise();
}

// libxml2's global clean-up is left to process exit: other threads may still be parsing.
// No xmlCleanupParser here: it frees libxml2's process-wide state under every other user of the library in the
// process (another reader, the settings files, other threads), which libxml2 allows only at the program's end.
DtFedReader1516::~DtFedReader1516() = default;

unsigned int DtFedReader1516::readFedFilePtr(FILE* file, DtFedTarget* target, DtFilename fileName,
                                             unsigned int strictness, bool validateDtd,
                                             bool preferRidToFedSwitchTable) {
  if (!file) return theNothingRead;
  myTarget = target;
  myStrictness = strictness;
  myPreferRidToFedSwitchTable = preferRidToFedSwitchTable;
  // Each file is read for its own target: neither an old message nor an old root replacement applies (a refusal
  // without a text of its own would be told with an earlier file's reason, and a flag left set would silently skip
  // this file's HLAmanager classes).
  myLastError = "";
  myFileName = fileName.c_str();
  myReplacedObjectRoot = false;
  myReplacedInteractionRoot = false;
  if (myTarget) myTarget->setFomType(DtFomType1516);
  releaseFileBuffer();
  fedxml::DocPtr owner;
  DtString why;
  if (readFileIntoBuffer(file, &myFileBuffer, &myFileBufferSize, why)) {
    owner = fedxml::parseObjectModel(myFileBuffer, myFileBufferSize, why);
  } else {
    myFileBuffer = nullptr;
    myFileBufferSize = 0;
  }
  xmlDoc* doc = owner.get();
  unsigned int result = theReadOk;
  try {
    xmlNode* root = fedxml::documentRoot(doc, myLastError);
    if (!root) result = theReadRefused;
    // The parser's reason, when it gave one, follows the text and the file (issue 54).
    if (!root) myLastError = reasonedMessage(myLastError, why);
    if (result == theReadOk) result = checkObjectModelRoot(root);
    if (result == theReadOk && validateDtd) {
      xmlDtd* dtd = firstDocumentType(doc);
      if (dtd && (!dtd->name || std::strcmp(text(dtd->name), "objectModel") != 0)) {
        myLastError =
            DtString("Document Type is not Object Model.\n\tDocument Type Name: ") + (dtd->name ? text(dtd->name) : "");
        result = theReadRefused;
      } else if (dtd) {
        DtFilename dtdName(dtd->SystemID ? text(dtd->SystemID) : "");
        // No external entity is read from outside the FDD file's directory: a DTD named elsewhere (a device, a
        // file of another user) is never opened (issue 54).
        std::string const named = dtdName.c_str();
        if (!dtdName.relative() || named.find("..") != std::string::npos) {
          myLastError =
              DtString("The document type names a DTD outside the FDD file's directory, not read: ") + dtdName;
          result = strictResult();
        } else {
          DtInfo("Checking path relative to FED file directory for %s\n", dtdName.c_str());
          DtFilename directory = DtFilename::stripFilename(fileName);
          dtdName = DtString(directory) + dtdName;
          if (!dtdValidate(doc, dtdName.c_str())) {
            myLastError = "FDD failed DTD validation.";
            result = strictResult();
          }
        }
      } else {
        myLastError = "FDD missing DTD.";
        result = strictResult();
      }
    }
    if (result == theReadOk) result = processFed(root);
  } catch (...) {
    myLastError = "Unexpected problem reading FDD.";
    result = theReadRefused;
  }
  return result;
}

bool DtFedReader1516::dtdValidate(xmlDoc* doc, char const* dtdFile) {
  // The DTD comes from a local file only; a URL would make libxml2 fetch it.
  if (!doc || !dtdFile || !*dtdFile || fedxml::looksLikeUrl(dtdFile)) return false;
  if (!DtFilename(dtdFile).exists()) return false;
  fedxml::DtdPtr dtd(xmlParseDTD(nullptr, xml(dtdFile)));
  if (!dtd) return false;
  // A zero-filled context with no handlers of the reader's own: libxml2 reports validity errors on its default
  // error output.
  auto* context = static_cast<xmlValidCtxt*>(xmlMalloc(sizeof(xmlValidCtxt)));
  bool valid = false;
  if (context) {
    std::memset(context, 0, sizeof(xmlValidCtxt));
    valid = xmlValidateDtd(context, doc, dtd.get()) != 0;
    xmlFreeValidCtxt(context);
  }
  return valid;
}

unsigned int DtFedReader1516::processXmlDocPtr(xmlDoc* doc) {
  if (!doc) {
    myLastError = "Error reading FDD";
    return theReadRefused;
  }
  DtVerbose("Reading FDD : \n");
  unsigned int result = theReadOk;
  xmlNode* root = fedxml::documentRoot(doc, myLastError);
  if (!root) result = theReadRefused;
  xmlDtd* dtd = nullptr;
  for (xmlNode* node = doc->children; node; node = node->next) {
    if (node->type == XML_COMMENT_NODE || fedxml::isBlankText(node)) {
      DtDebug("FDD Comment: %s\n", node->content ? text(node->content) : "");
    } else if (node->type == XML_DTD_NODE && !dtd) {
      dtd = reinterpret_cast<xmlDtd*>(node);
    }
  }
  if (result == theReadOk) {
    if (!dtd) {
      myLastError = "No DTD Node found.";
      result = strictResult();
    } else if (!dtd->name || std::strcmp(text(dtd->name), "objectModel") != 0) {
      myLastError =
          DtString("Document Type is not Object Model.\n\tDocument Type Name: ") + (dtd->name ? text(dtd->name) : "");
      result = theReadRefused;
    } else if (!dtdValidate(doc, dtd->SystemID ? text(dtd->SystemID) : "")) {
      myLastError = "FDD failed DTD validation.";
      result = strictResult();
    }
  }
  if (result == theReadOk && !fedxml::isObjectModelRoot(root, myLastError)) result = theReadRefused;
  // The caller keeps a document that passed; one that failed goes here.
  if (result != theReadOk) fedxml::DocPtr refused(doc);
  return result;
}

xmlNode* DtFedReader1516::getNodeByName(xmlNode* node, unsigned char const* name) {
  return fedxml::getNodeByName(node, text(name));
}

unsigned int DtFedReader1516::processFed(xmlNode* root) {
  if (!root) {
    myLastError = "Invalid node";
    return theReadRefused;
  }
  unsigned int present = 0x020;
  unsigned int result = fedxml::readLeadingTables(*this, root, present, 0x004, 0x008);
  if (myPreferRidToFedSwitchTable && myTarget) fedxml::seedDefaultSwitches(*myTarget, false);
  for (xmlNode* child = root->children; child && result != theReadRefused; child = child->next) {
    char const* name = child->name ? text(child->name) : "";
    DtVerbose("\nTop-level Tag: %s\n", name);
    if (fedxml::isCommentOrBlank(child)) continue;
    if (named(child, "objects")) {
      present |= 0x001;
      result = processObjects(child);
    } else if (named(child, "interactions")) {
      present |= 0x002;
      result = processInteractions(child);
    } else if (named(child, "switches")) {
      present |= 0x010;
      result = parseSwitches(child);
    } else if (named(child, "dimensions") || named(child, "transportations")) {
      // read before the walk
    } else if (named(child, "dataTypes")) {
      present |= 0x040;
      result = parseDataTypeTree(child);
    } else if (named(child, "notes")) {
      present |= 0x080;
      result = parseNotesTree(child);
    } else if (named(child, "tags")) {
      result = parseTagsTree(child);
    } else if (named(child, "time")) {
      present |= 0x100;
      result = parseTimeTree(child);
    } else if (named(child, "synchronizations")) {
      present |= 0x200;
      result = parseSynchronizationsTree(child);
    } else {
      myLastError = DtString("Unrecognized top-level tag: ") + name;
      result = strictResult();
    }
  }
  if (result != theReadRefused && present != 0x3ff) {
    struct Missing {
      unsigned int bit;
      char const* text;
    };
    static Missing const theTables[] = {{0x001, "Missing or invalid objects table"},
                                        {0x002, "Missing or invalid interactions table"},
                                        {0x004, "Missing or invalid dimensions table"},
                                        {0x008, "Missing or invalid transportations table"},
                                        {0x010, "Missing or invalid switches table"},
                                        {0x040, "Missing or invalid Data Types"},
                                        {0x080, "Missing or invalid Notes"},
                                        {0x100, "Missing or invalid Time"},
                                        {0x200, "Missing or invalid Sync Points"}};
    for (Missing const& m : theTables) {
      if (present & m.bit) continue;
      myLastError = m.text;
      if (m.bit == 0x001 && strictChecking(1)) result = theReadRefused;
    }
  }
  if (result != theReadRefused) warnUndefinedDatatypes(root);
  return result;
}

unsigned int DtFedReader1516::parseSwitches(xmlNode* node) {
  if (myPreferRidToFedSwitchTable || !myTarget) return theReadOk;
  unsigned int result = theReadOk;
  for (xmlAttr* attr = node->properties; attr; attr = attr->next) {
    char const* name = attr->name ? text(attr->name) : "";
    char const* value = attr->children && attr->children->content ? text(attr->children->content) : "";
    if (theValueEnabled == value || std::strcmp(value, "Disabled") == 0) {
      if (myTarget->knownSwitch(name)) {
        myLastError = DtString("Unexpected duplicate Switch Tag ( ") + name + " ) for FDD file.\n\tSwitch Tag = ";
        appendNodeContent(node, myLastError);
        appendErrorLine(node, myLastError);
      } else {
        myTarget->addSwitch(name, theValueEnabled == value);
      }
    } else {
      myLastError = DtString("Value not found for switch Type ") + name;
      appendErrorLine(node, myLastError);
      if (strictChecking(1)) result = theReadRefused;
    }
  }
  if (result == theReadOk) fedxml::applySwitchTable(*myTarget, false);
  return result;
}

void DtFedReader1516::appendNodeProperties(xmlNode* node, DtString& out) const {
  fedxml::appendNodeProperties(node, out);
}
void DtFedReader1516::appendNodeContent(xmlNode* node, DtString& out) const { fedxml::appendNodeContent(node, out); }
bool DtFedReader1516::isBlankText(xmlNode* node) const { return fedxml::isBlankText(node); }
char const* DtFedReader1516::propertyByName(xmlNode* node, unsigned char const* name) {
  return fedxml::propertyByName(node, text(name));
}
bool DtFedReader1516::getPropertyByName(xmlNode* node, unsigned char const* name, DtString& out) {
  return fedxml::takeText(propertyByName(node, name), out);
}
bool DtFedReader1516::convertStringToULong(std::string s, unsigned long& value) {
  return fedxml::convertStringToULong(s, value);
}

}  // namespace QORRti
