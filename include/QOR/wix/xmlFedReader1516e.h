#pragma once

// An alternative reader of IEEE 1516-2010 object model documents, the sibling of DtXmlFedReader: classes with
// their attributes and parameters, dimensions and dimension lists, the switches with the automatic resign
// action, and a check of the two standard transportations. Every class is offered whatever the target
// answers; the FOM type, datatypes and other tables are left alone, and no file text is kept after a read.

#include <QOR/wix/fedReader1516e.h>

namespace QORRti {

class DtXmlFedReader1516e : public DtFedReader1516e {
 public:
  DtXmlFedReader1516e();
  ~DtXmlFedReader1516e() override;

  // The 1516-2010 recognition of the format detection: the root's namespace, or what only a 1516-2010 document
  // shows. The file is rewound afterwards.
  static bool isEvolvedFormat(void* file);

  unsigned int readFedFilePtr(FILE* file, DtFedTarget* target, DtFilename fileName, unsigned int strictness,
                              bool validateDtd, bool preferRidToFedSwitchTable) override;
  // As DtXmlFedReader::openFile, with the schema check in place of the document type.
  virtual unsigned int openFile(char const* fedFileName, xmlDoc** newXmlDocTree);

  unsigned int processFed(xmlNode* root) override;
  unsigned int parseTransportationsList(xmlNode* node) override;
  unsigned int parseObjectTree(xmlNode* node, DtString const& parent) override;
  unsigned int parseAttribute(xmlNode* node, DtString const& objectClass) override;
  unsigned int parseInteractionTree(xmlNode* node, DtString const& parent) override;
  unsigned int parseSwitches(xmlNode* node) override;
  unsigned int parseUpdateRates(xmlNode* node) override;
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
  // An unrecognised text reads as reliable.
  unsigned int getTransportType(xmlNode* node, DtTransportType& transport, std::pair<DtString, DtString> names,
                                bool isAttribute) override;
  unsigned int getOrderType(xmlNode* node, DtOrderType& order) override;

 private:
  unsigned int strictResult() const { return strictChecking(1) ? theReadRefused : theReadOk; }
  unsigned int checkSchema(xmlDoc* doc, xmlNode* root);
};

}  // namespace QORRti
