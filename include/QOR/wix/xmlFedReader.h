#pragma once

// An alternative reader of IEEE 1516-2000 FDD documents. It reads the classes with their attributes and
// parameters, the dimensions and dimension lists, the switches and a presence check of the two standard
// transportations; it offers every class whatever the target answers, leaves the target's FOM type alone,
// registers no datatypes, notes, time or synchronization records and keeps no file text after a read.

#include <QOR/wix/fedReader1516.h>

namespace QORRti {

class DtXmlFedReader : public DtFedReader1516 {
 public:
  DtXmlFedReader();
  ~DtXmlFedReader() override;

  unsigned int readFedFilePtr(FILE* file, DtFedTarget* target, DtFilename fileName, unsigned int strictness,
                              bool validateDtd, bool preferRidToFedSwitchTable) override;
  // Finds (by name, else under RTI_CONFIG), parses and checks a document; on success the caller owns
  // *newXmlDocTree and frees it with xmlFreeDoc. 0 success, 1 no such file, 2 refused.
  virtual unsigned int openFile(char const* fedFileName, xmlDoc** newXmlDocTree);

  unsigned int processFed(xmlNode* root) override;
  unsigned int parseTransportationsList(xmlNode* node) override;
  unsigned int parseObjectTree(xmlNode* node, DtString const& parent) override;
  unsigned int parseAttribute(xmlNode* node, DtString const& objectClass) override;
  unsigned int parseAttributeDimensions(xmlNode* node, DtString const& objectClass, DtString const& attribute) override;
  unsigned int parseInteractionTree(xmlNode* node, DtString const& parent) override;
  unsigned int parseDimension(xmlNode* node) override;
  unsigned int parseSwitches(xmlNode* node) override;
  unsigned int parseTagsTree(xmlNode* node) override;
  // Not called by the read: they walk and log their tables and hand nothing to the target.
  virtual unsigned int parseTransportationTree(xmlNode* node);
  unsigned int parseDataTypeTree(xmlNode* node) override;
  unsigned int parseNotesTree(xmlNode* node) override;
  unsigned int parseBasicDataTypesTree(xmlNode* node) override;
  unsigned int parseSimpleDataTypesTree(xmlNode* node) override;
  unsigned int parseArrayDataTypesTree(xmlNode* node) override;
  unsigned int parseEnumeratedDataTypesTree(xmlNode* node) override;
  unsigned int parseFixedRecordDataTypesTree(xmlNode* node) override;
  unsigned int parseVariantRecordDataTypesTree(xmlNode* node) override;
  unsigned int getTransportType(xmlNode* node, DtTransportType& transport) override;
  unsigned int getOrderType(xmlNode* node, DtOrderType& order) override;

 private:
  unsigned int strictResult() const { return strictChecking(1) ? theReadRefused : theReadOk; }
  // The document type checks shared by openFile and a validating read.
  unsigned int checkDocumentType(xmlDoc* doc, DtFilename const& directoryOf, bool reportRelative);
};

}  // namespace QORRti
