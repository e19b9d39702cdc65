#pragma once

// What the alternative IEEE 1516 readers share: finding a document by name, the checks of an opened
// document's root, the table presence report, the transportation marks and the tag log.

#include <QOR/qzutil/qzFilename.h>
#include <libxml/tree.h>
#include <stdio.h>

#include <functional>

#include "fedReaderLeadingTables.h"
#include "fedReaderXml.h"

namespace QORRti {
namespace altxml {

// The presence bits of the tables both readers require.
enum : unsigned int { Objects = 0x01, Interactions = 0x02, Dimensions = 0x04, Transportations = 0x08, Switches = 0x10 };
constexpr unsigned int theAllTables = 0x1f;

// The file of a name, or of the name under RTI_CONFIG: 0 found, 1 not found (with the message).
unsigned int findFddFile(char const* name, DtFilename& file, DtString& lastError);
// Parses the file without network access; null with the message when it does not parse.
xmlDoc* parseFddFile(DtFilename const& file, DtString& lastError);
// Opens a document by name for a caller that keeps it in *out: found (1 when not), parsed, with a root,
// passed by check(doc, root, file) (which also runs, to have its say in the message, when the root is
// missing) and by checkOpenedRoot. A document that fails is freed; the first failing result is given.
unsigned int openFddDocument(char const* name, xmlDoc** out, DtString& lastError,
                             std::function<unsigned int(xmlDoc*, xmlNode*, DtFilename const&)> const& check);
// An opened document's root must be "objectModel" with children: 0, else 2 with the message.
unsigned int checkOpenedRoot(xmlNode* root, DtString& lastError);
// The message of every missing table, the last one named staying.
void reportMissingTables(unsigned int present, DtString& lastError);
// The message when one of the two standard transportations was not seen; false when both were.
bool missingTransport(bool bestEffort, bool reliable, DtString& lastError);
// Walks a transportations list for the two standard transportations, both counted as seen when read
// loosely. Each entry goes to entry(child, bestEffort, reliable), which marks what it names and gives its
// result (the strict result, 0 or 2, for a fault); another tag is told. A missing one is told last.
template <class Reader, class Entry>
unsigned int readStandardTransports(Reader& reader, xmlNode* node, DtString& lastError, Entry entry) {
  bool const lenient = !reader.strictChecking(1);
  unsigned int const strictResult = lenient ? 0 : 2;
  bool bestEffort = lenient, reliable = lenient;
  unsigned int result = 0;
  for (xmlNode* child = node->children; child && result == 0; child = child->next) {
    if (fedxml::isCommentOrBlank(child)) continue;
    if (!fedxml::named(child, "transportation")) {
      lastError = "Unexpected tag in transports list for FDD file.\n\tTransport Tag = ";
      reader.appendNodeContent(child, lastError);
      result = strictResult;
      continue;
    }
    result = entry(child, bestEffort, reliable);
  }
  if (result == 2 || !missingTransport(bestEffort, reliable, lastError)) return result;
  return strictResult;
}
// Walks a document's top-level tables: the leading ones first, then objects, interactions, switches and tags
// go to the reader. extra(child, result) may take a tag only one format knows, setting result and answering
// true. The tables read before the walk and those this reader leaves are passed over; any other tag is told.
// A missing required table is told last, refusing the document when read strictly.
template <class Reader, class Extra>
unsigned int readTopLevelTables(Reader& reader, xmlNode* root, DtString& lastError, Extra extra) {
  if (!root) {
    lastError = "Could not process FDD file. No root node.";
    return 2;
  }
  unsigned int const strictResult = reader.strictChecking(1) ? 2 : 0;
  unsigned int present = 0;
  unsigned int result = fedxml::readLeadingTables(reader, root, present, Dimensions, Transportations);
  for (xmlNode* child = root->children; child && result != 2; child = child->next) {
    char const* name = child->name ? fedxml::text(child->name) : "";
    DtVerbose("\nTop-level Tag: %s\n", name);
    if (fedxml::isCommentOrBlank(child)) continue;
    if (extra(child, result)) {
      // taken by the format's own reader
    } else if (fedxml::named(child, "objects")) {
      present |= Objects;
      result = reader.processObjects(child);
    } else if (fedxml::named(child, "interactions")) {
      present |= Interactions;
      result = reader.processInteractions(child);
    } else if (fedxml::named(child, "switches")) {
      present |= Switches;
      result = reader.parseSwitches(child);
    } else if (fedxml::named(child, "tags")) {
      result = reader.parseTagsTree(child);
    } else if (fedxml::named(child, "dimensions") || fedxml::named(child, "transportations") ||
               fedxml::named(child, "dataTypes") || fedxml::named(child, "notes") || fedxml::named(child, "time") ||
               fedxml::named(child, "synchronizations")) {
      // read before the walk, or not read by this reader
    } else {
      lastError = DtString("Unrecognized top-level tag: ") + name;
      result = strictResult;
    }
  }
  if (result != 2 && present != theAllTables) {
    if (reader.strictChecking(1)) result = 2;
    reportMissingTables(present, lastError);
  }
  return result;
}
// The 2000 format keeps a table's values in attributes, the 2010 format in child elements: the walks below log
// what the format has.
enum class LoggedValues { Attributes, Content };
// Logs a node's values as the format keeps them.
template <class Reader>
void logNodeValues(Reader const& reader, xmlNode* node, LoggedValues logged) {
  DtString values;
  if (logged == LoggedValues::Attributes)
    reader.appendNodeProperties(node, values);
  else
    reader.appendNodeContent(node, values);
  DtVerbose("%s \n\n", values.c_str());
}
// Walks a transportations table, logging each entry; a tag other than "transportation" is told.
template <class Reader>
unsigned int walkTransportationTree(Reader& reader, xmlNode* node, DtString& lastError, LoggedValues logged) {
  unsigned int const strictResult = reader.strictChecking(1) ? 2 : 0;
  if (logged == LoggedValues::Attributes) logNodeValues(reader, node, logged);
  unsigned int result = 0;
  for (xmlNode* child = node->children; child && result == 0; child = child->next) {
    DtVerbose("Transportation Tree Tag: %s\n", child->name ? fedxml::text(child->name) : "");
    if (fedxml::isCommentOrBlank(child)) continue;
    if (!fedxml::named(child, "transportation")) {
      lastError = "Unexpected tag in transportations tree for FDD file.\n\tTransportation Tag = ";
      reader.appendNodeContent(child, lastError);
      result = strictResult;
      continue;
    }
    logNodeValues(reader, child, logged);
  }
  return result;
}
// Walks a dataTypes table, handing each kind of datatype list to the reader's parser of it; another tag is
// told.
template <class Reader>
unsigned int walkDataTypeTree(Reader& reader, xmlNode* node, DtString& lastError, LoggedValues logged) {
  struct Table {
    char const* name;
    unsigned int (Reader::*parse)(xmlNode*);
  };
  static Table const theTables[] = {{"basicDataRepresentations", &Reader::parseBasicDataTypesTree},
                                    {"simpleDataTypes", &Reader::parseSimpleDataTypesTree},
                                    {"arrayDataTypes", &Reader::parseArrayDataTypesTree},
                                    {"enumeratedDataTypes", &Reader::parseEnumeratedDataTypesTree},
                                    {"fixedRecordDataTypes", &Reader::parseFixedRecordDataTypesTree},
                                    {"variantRecordDataTypes", &Reader::parseVariantRecordDataTypesTree}};
  unsigned int const strictResult = reader.strictChecking(1) ? 2 : 0;
  bool const logAttributes = logged == LoggedValues::Attributes;
  if (logAttributes) logNodeValues(reader, node, logged);
  unsigned int result = 0;
  for (xmlNode* child = node->children; child && result == 0; child = child->next) {
    DtVerbose("DataType Tree Tag: %s\n", child->name ? fedxml::text(child->name) : "");
    if (logAttributes) logNodeValues(reader, child, logged);
    if (fedxml::isCommentOrBlank(child)) continue;
    bool known = false;
    for (Table const& t : theTables) {
      if (!fedxml::named(child, t.name)) continue;
      known = true;
      result = (reader.*t.parse)(child->children);
    }
    if (!known) {
      lastError = "Unexpected tag in dataTypes tree for FDD file.\n\tDataType Tag = ";
      reader.appendNodeContent(child, lastError);
      result = strictResult;
    }
  }
  return result;
}
// Reads the whole open file into a buffer of its own (rewinding the file afterwards when asked), parses it,
// runs check on the document and its root and then process on the root, and frees both: the result of the
// first that fails, with "Unexpected problem reading fed file." for an exception.
unsigned int readWholeDocument(FILE* file, bool rewindAfter, DtString& lastError,
                               std::function<unsigned int(xmlDoc*, xmlNode*)> const& check,
                               std::function<unsigned int(xmlNode*)> const& process);
// Logs every child of "tags" on the verbose stream.
void logTags(xmlNode* tags);

}  // namespace altxml
}  // namespace QORRti
