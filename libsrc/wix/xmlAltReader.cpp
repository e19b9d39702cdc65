/*
 * Finds, parses and checks FDD documents for the readers that share these helpers. A document
 * opened by name passes from the search through the parser to the root checks and then belongs to
 * the caller, whereas one read from an open file is processed and freed within a single call.
 * Failures come back as nonzero results with the reason in lastError, which a later failure may
 * overwrite.
 */
#include "xmlAltReader.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/fedReader.h>
#include <libxml/parser.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "fedReaderXml.h"

namespace QORRti {
namespace altxml {

// The name is tried as given first, so a file found that way wins over one of the same name under
// RTI_CONFIG. On failure, file still holds the last path tried.
unsigned int findFddFile(char const* name, DtFilename& file, DtString& lastError) {
  file = DtFilename(name);
  if (file.exists()) return 0;
  char const* config = std::getenv("RTI_CONFIG");
  if (!config) {
    lastError = DtString("No such FDD file: ") + name + ". RTI_CONFIG environment variable unbound.";
    return 1;
  }
  file = DtFilename(config);
  file.append(DtFilename(name));
  if (file.exists()) return 0;
  lastError = DtString("No such FDD file: ") + name;
  return 1;
}

xmlDoc* parseFddFile(DtFilename const& file, DtString& lastError) {
  // Never from the network: a DTD or entity named by a URL is not fetched.
  xmlDoc* doc = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
  if (!doc) {
    lastError = DtString("Error parsing FDD file: ") + file.c_str();
    return nullptr;
  }
  DtVerbose("Reading FDD file: %s\n", file.c_str());
  return doc;
}

unsigned int openFddDocument(char const* name, xmlDoc** out, DtString& lastError,
                             std::function<unsigned int(xmlDoc*, xmlNode*, DtFilename const&)> const& check) {
  DtFilename file;
  if (findFddFile(name, file, lastError) != 0) return 1;
  xmlDoc* doc = parseFddFile(file, lastError);
  if (!doc) return 2;
  unsigned int result = 0;
  xmlNode* root = xmlDocGetRootElement(doc);
  if (!root) {
    lastError = "Bad FDD File. Could not find Document Root in FDD File.";
    result = 2;
  }
  // Runs with a null root too, so the callback must test for it. Its result counts only if a root
  // was found: a missing root stays 2 even if check answers 1.
  unsigned int checked = check(doc, root, file);
  if (result == 0) result = checked;
  // Reads root without a test, which holds because a null root has already made result 2.
  if (result == 0) result = checkOpenedRoot(root, lastError);
  if (result != 0) {
    // The document is freed here and *out stays untouched, so the caller has nothing to release
    // after a failure.
    xmlFreeDoc(doc);
    return result;
  }
  *out = doc;
  return 0;
}

unsigned int checkOpenedRoot(xmlNode* root, DtString& lastError) {
  if (!root->name || std::strcmp(fedxml::text(root->name), "objectModel") != 0) {
    lastError =
        DtString("Root node is not Object Model. Root Node Name: ") + (root->name ? fedxml::text(root->name) : "");
    return 2;
  }
  // Any child node will do: <objectModel/> is refused, while one holding just a comment passes.
  if (!root->children) {
    lastError = "Bad FDD File. Object Model is empty.";
    return 2;
  }
  return 0;
}

void reportMissingTables(unsigned int present, DtString& lastError) {
  struct Missing {
    unsigned int bit;
    char const* text;
  };
  static Missing const theTables[] = {{Objects, "Missing or invalid objects table"},
                                      {Interactions, "Missing or invalid interactions table"},
                                      {Dimensions, "Missing or invalid dimensions table"},
                                      {Transportations, "Missing or invalid transportations table"},
                                      {Switches, "Missing or invalid switches table"}};
  // Runs through the whole table without stopping, so with present 0x13 the dimensions text is set
  // first and the transportations text then replaces it.
  for (Missing const& m : theTables) {
    if (!(present & m.bit)) lastError = m.text;
  }
}

// Leaves lastError alone when both were seen; with only bestEffort true, the text names
// HLAreliable.
bool missingTransport(bool bestEffort, bool reliable, DtString& lastError) {
  if (bestEffort && reliable) return false;
  lastError = DtString("Missing transport type in transports list for FDD file.\n") +
              "\tmissing: " + (bestEffort ? "" : "HLAbestEffort") + " " + (reliable ? "" : "HLAreliable");
  return true;
}

unsigned int readWholeDocument(FILE* file, bool rewindAfter, DtString& lastError,
                               std::function<unsigned int(xmlDoc*, xmlNode*)> const& check,
                               std::function<unsigned int(xmlNode*)> const& process) {
  char* bytes = nullptr;
  unsigned int size = 0;
  // A failed read counts as no text at all: the null pointer leads to an empty document and so to
  // the missing-root error below.
  if (!DtFedReader::readFileIntoBuffer(file, &bytes, &size)) bytes = nullptr;
  // Done after a failed read as well, so the caller's file position does not depend on the
  // outcome.
  if (rewindAfter) std::rewind(file);
  // The text lives only for this read.
  std::unique_ptr<char[]> buffer(bytes);
  fedxml::DocPtr owned = buffer ? fedxml::parseMemory(buffer.get(), size) : fedxml::DocPtr();
  // The owner stands outside the try block and frees the document on return, so check and process
  // must not keep nodes from it.
  xmlDoc* doc = owned.get();
  unsigned int result = 0;
  try {
    xmlNode* root = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!root) {
      lastError = "Bad FDD File. Could not find Document Root in FDD File.";
      result = 2;
    }
    // Unlike in openFddDocument, check is skipped when there is no root.
    if (result == 0) result = check(doc, root);
    if (result == 0) result = process(root);
  } catch (...) {
    lastError = "Unexpected problem reading fed file.";
    result = 2;
  }
  return result;
}

// Needs a node, not null; an element without children logs nothing.
void logTags(xmlNode* tags) {
  for (xmlNode* child = tags->children; child; child = child->next) {
    if (fedxml::isCommentOrBlank(child)) continue;
    DtString content;
    fedxml::appendNodeContent(child, content);
    DtVerbose("\t Tag = %s \n\n", content.c_str());
  }
}

}  // namespace altxml
}  // namespace QORRti
