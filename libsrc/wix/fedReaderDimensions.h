#pragma once

// The walk over a "dimensions" element that both XML readers share: each "dimension" goes to the reader's own
// parser, anything else is an unexpected tag.

#include <QOR/qzutil/qzString.h>
#include <QOR/wix/fedReader.h>

#include "fedReaderXml.h"

namespace QORRti {
namespace fedxml {

// strictFailure is the reader's result for an unexpected tag.
template <class Reader>
unsigned int readDimensionList(Reader& reader, xmlNode* node, DtString& lastError, unsigned int strictFailure) {
  unsigned int result = DtFedReader::theReadOk;
  for (xmlNode* child = node->children; child && result == DtFedReader::theReadOk; child = child->next) {
    if (isCommentOrBlank(child)) continue;
    if (named(child, "dimension")) {
      result = reader.parseDimension(child);
    } else {
      lastError = "Unexpected tag in dimension list for FDD file.\n\tDimensions Tag = ";
      reader.appendNodeContent(child, lastError);
      result = strictFailure;
    }
  }
  return result;
}

}  // namespace fedxml
}  // namespace QORRti
