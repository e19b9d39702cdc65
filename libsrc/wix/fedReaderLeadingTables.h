#pragma once

// The start of every IEEE 1516 federation read, main or alternative reader alike.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/fedReader.h>

#include "fedReaderXml.h"

namespace QORRti {
namespace fedxml {

// Logs the federation's properties, then reads the dimension and transportation tables, which the walk of
// the top-level children passes by; a table read sets its bit in present. The result is that of the
// tables, a refused dimension table leaving the transportations unread.
template <class Reader>
unsigned int readLeadingTables(Reader& reader, xmlNode* root, unsigned int& present, unsigned int dimensionsBit,
                               unsigned int transportationsBit) {
  DtVerbose("Federation Properties:\n");
  DtString properties;
  reader.appendNodeProperties(root, properties);
  DtVerbose("%s \n\n", properties.c_str());
  unsigned int result = DtFedReader::theReadOk;
  if (xmlNode* dimensions = reader.getNodeByName(root, xml("dimensions"))) {
    result = reader.parseDimensionList(dimensions);
    if (result == DtFedReader::theReadOk) present |= dimensionsBit;
  }
  if (result != DtFedReader::theReadRefused) {
    if (xmlNode* transportations = reader.getNodeByName(root, xml("transportations"))) {
      result = reader.parseTransportationsList(transportations);
      if (result == DtFedReader::theReadOk) present |= transportationsBit;
    }
  }
  return result;
}

}  // namespace fedxml
}  // namespace QORRti
