#pragma once

// What both XML readers share of a "dataTypes" element: its six tables with the names in their entries that refer
// to another datatype, and the walk that hands each table to the reader's own table parser.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/wix/fedReader.h>

#include <iterator>

#include "fedReaderXml.h"

namespace QORRti {
namespace fedxml {

// A datatype table and where its entries name other datatypes: the entry's own reference (an attribute in the
// 2000 format, a child element in the 2010 one) and the parts of the entry with a "dataType" of their own. The
// texts say what each reference is of the entry, for the messages that name it.
struct DatatypeKind {
  char const* table;
  char const* entry;
  char const* reference;  // the entry's own reference, or null
  char const* what;       // what that reference is of the entry
  char const* part;       // a part of the entry with a reference of its own, or null
  char const* partWhat;
};
inline constexpr DatatypeKind theDatatypeKinds[] = {
    {"basicDataRepresentations", "basicData", nullptr, nullptr, nullptr, nullptr},
    {"simpleDataTypes", "simpleData", "representation", "representation of simple datatype ", nullptr, nullptr},
    {"arrayDataTypes", "arrayData", "dataType", "element type of array datatype ", nullptr, nullptr},
    {"enumeratedDataTypes", "enumeratedData", "representation", "representation of enumerated datatype ", nullptr,
     nullptr},
    {"fixedRecordDataTypes", "fixedRecordData", nullptr, nullptr, "field", " of fixed record datatype "},
    {"variantRecordDataTypes", "variantRecordData", "dataType", "discriminant type of variant record datatype ",
     "alternative", " of variant record datatype "},
};

// strictFailure is the reader's result for an unexpected tag; withProperties traces each tag's XML attributes.
template <class Reader>
unsigned int readDataTypeTables(Reader& reader, xmlNode* node, DtString& lastError, unsigned int strictFailure,
                                bool withProperties) {
  typedef unsigned int (Reader::*TableParser)(xmlNode*);
  // In the order of theDatatypeKinds.
  static TableParser const theParsers[] = {
      &Reader::parseBasicDataTypesTree,       &Reader::parseSimpleDataTypesTree,
      &Reader::parseArrayDataTypesTree,       &Reader::parseEnumeratedDataTypesTree,
      &Reader::parseFixedRecordDataTypesTree, &Reader::parseVariantRecordDataTypesTree};
  static_assert(std::size(theParsers) == std::size(theDatatypeKinds), "a parser for each datatype table");
  unsigned int result = DtFedReader::theReadOk;
  for (xmlNode* child = node->children; child && result == DtFedReader::theReadOk; child = child->next) {
    DtVerbose("DataType Tree Tag: %s\n", child->name ? text(child->name) : "");
    if (withProperties) {
      DtString properties;
      reader.appendNodeProperties(child, properties);
      DtVerbose("%s \n\n", properties.c_str());
    }
    if (isCommentOrBlank(child)) continue;
    TableParser parse = nullptr;
    for (std::size_t kind = 0; kind < std::size(theDatatypeKinds); ++kind) {
      if (named(child, theDatatypeKinds[kind].table)) {
        parse = theParsers[kind];
        break;
      }
    }
    if (parse) {
      result = (reader.*parse)(child->children);
    } else {
      lastError = "Unexpected tag in dataTypes tree for FDD file.\n\tDataType Tag = ";
      reader.appendNodeContent(child, lastError);
      reader.appendErrorLine(child, lastError);
      result = strictFailure;
    }
  }
  return result;
}

}  // namespace fedxml
}  // namespace QORRti
