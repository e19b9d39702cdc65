#pragma once

// What the alternative IEEE 1516 readers share: finding a document by name, the checks of an opened
// document's root, the table presence report, the transportation marks and the tag log.

#include <QOR/qzutil/qzFilename.h>
#include <libxml/tree.h>
#include <stdio.h>

#include <functional>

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
