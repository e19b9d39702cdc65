#pragma once

// The walk over a "dataTypes" element that both XML readers share: each of its six tables goes to the
// reader's own table parser, anything else is an unexpected tag.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/wix/fedReader.h>

#include "fedReaderXml.h"

namespace QORRti {
namespace fedxml {

// strictFailure is the reader's result for an unexpected tag; withProperties traces each tag's XML attributes.
template <class Reader>
unsigned int readDataTypeTables(Reader& reader, xmlNode* node, DtString& lastError, unsigned int strictFailure,
                                bool withProperties) {
  typedef unsigned int (Reader::*TableParser)(xmlNode*);
  static struct {
    char const* name;
    TableParser parse;
  } const theTables[] = {{"basicDataRepresentations", &Reader::parseBasicDataTypesTree},
                         {"simpleDataTypes", &Reader::parseSimpleDataTypesTree},
                         {"arrayDataTypes", &Reader::parseArrayDataTypesTree},
                         {"enumeratedDataTypes", &Reader::parseEnumeratedDataTypesTree},
                         {"fixedRecordDataTypes", &Reader::parseFixedRecordDataTypesTree},
                         {"variantRecordDataTypes", &Reader::parseVariantRecordDataTypesTree}};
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
    for (auto const& table : theTables) {
      if (named(child, table.name)) {
        parse = table.parse;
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
