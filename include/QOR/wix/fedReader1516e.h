/*
 * Reads the 2010 form of the XML object model into a DtFedTarget, table by table, with an optional
 * schema check. Control runs from an open file to a libxml2 document, its root element and then
 * the separate tables, with class names handed down to the attributes, parameters and dimensions
 * below them. Unlike the 2000 reader it has steps for model identification and update rates,
 * checks for elements out of place, and passes datatype references to the target. Lookups come in
 * two kinds: by property of an element and by content of a child element.
 */
#pragma once

// Reader of IEEE 1516-2010 FDD documents and FOM modules (XML).

#include <QOR/wix/fedReader.h>

#include <string>
#include <utility>

// Named here without the libxml2 headers; the typedef must match the one in the library exactly,
// or a source that includes both does not compile.
typedef struct _xmlDoc xmlDoc;

namespace QORRti {

// Shares only the base DtFedReader with the 2000 reader. Methods of the same name in the two
// classes are separate code, so a change to one does not reach the other.
class DtFedReader1516e : public DtFedReader {
 public:
  DtFedReader1516e();
  ~DtFedReader1516e() override;

  // Overrides the common signature, so the flag is still called validateDtd although the check
  // this class declares is schemaValidate, against a schema file.
  unsigned int readFedFilePtr(FILE* file, DtFedTarget* target, DtFilename fileName, unsigned int strictness,
                              bool validateDtd, bool preferRidToFedSwitchTable) override;

  virtual void setSchemaValidationEnabled(bool enabled);
  virtual unsigned int processXmlDocPtr(xmlDoc* doc);
  virtual unsigned int parseTimeTree(xmlNode* node);
  virtual unsigned int parseSynchronizationsTree(xmlNode* node);
  virtual bool schemaValidate(xmlDoc* doc, char const* schemaFile);
  virtual unsigned int processFed(xmlNode* root);
  virtual unsigned int parseTransportationsList(xmlNode* node);
  virtual unsigned int processModelIdentification(xmlNode* node);
  virtual unsigned int processObjects(xmlNode* node);
  virtual unsigned int processInteractions(xmlNode* node);
  virtual unsigned int parseObjectTree(xmlNode* node, DtString const& parent);
  virtual unsigned int parseAttribute(xmlNode* node, DtString const& objectClass);
  virtual unsigned int parseAttributeDimensions(xmlNode* node, DtString const& objectClass, DtString const& attribute);
  virtual unsigned int parseInteractionTree(xmlNode* node, DtString const& parent);
  virtual unsigned int parseInteractionDimensions(xmlNode* node, DtString const& interactionClass);
  virtual unsigned int parseDimensionList(xmlNode* node);
  virtual unsigned int parseDimension(xmlNode* node);
  virtual unsigned int parseSwitches(xmlNode* node);
  virtual unsigned int parseUpdateRates(xmlNode* node);
  virtual unsigned int parseParameter(xmlNode* node, DtString const& interactionClass);
  virtual unsigned int parseDataTypeTree(xmlNode* node);
  virtual unsigned int parseNotesTree(xmlNode* node);
  virtual unsigned int parseTagsTree(xmlNode* node);
  virtual unsigned int parseBasicDataTypesTree(xmlNode* node);
  virtual unsigned int parseSimpleDataTypesTree(xmlNode* node);
  virtual unsigned int parseArrayDataTypesTree(xmlNode* node);
  virtual unsigned int parseEnumeratedDataTypesTree(xmlNode* node);
  virtual unsigned int parseFixedRecordDataTypesTree(xmlNode* node);
  virtual unsigned int parseVariantRecordDataTypesTree(xmlNode* node);
  virtual void appendNodeProperties(xmlNode* node, DtString& text) const;
  virtual void appendNodeContent(xmlNode* node, DtString& text) const;
  virtual bool isBlankText(xmlNode* node) const;
  virtual char const* propertyByName(xmlNode* node, unsigned char const* name);
  virtual bool getPropertyByName(xmlNode* node, unsigned char const* name, DtString& out);
  virtual bool getChildContentByName(xmlNode* node, unsigned char const* name, DtString& out);
  // Takes more than the 2000 reader's version: a pair of names and whether the element is an
  // attribute. The differing parameter list makes it a separate signature, so an override written
  // for the other reader does not fit here.
  virtual unsigned int getTransportType(xmlNode* node, DtTransportType& transport, std::pair<DtString, DtString> names,
                                        bool isAttribute);
  virtual unsigned int getOrderType(xmlNode* node, DtOrderType& order);

  unsigned int getSharingType(xmlNode* node, DtSharingType_enum& sharing);
  unsigned int getOwnershipType(xmlNode* node, DtOwnershipType_enum& ownership);
  unsigned int getUpdateType(xmlNode* node, DtFomUpdateType_enum& updateType);
  unsigned int getUpdateCondition(xmlNode* node, DtString& condition);
  unsigned int getSemantics(xmlNode* node, DtString& semantics);
  unsigned int getNotes(xmlNode* node, DtString& notes);
  // Refuses an element of the model's vocabulary that is not one of fields, naming file, line and tag.
  unsigned int checkKnownElement(xmlNode* child, char const* const* fields, DtString const& owner);
  // No length goes with fields, so the end of the list has to be recognisable from the array
  // itself.
  unsigned int checkKnownElements(xmlNode* node, char const* const* fields, DtString const& owner);

  // Static, unlike the virtual of the same name in the 2000 reader: it uses no reader state and
  // cannot be overridden.
  static xmlNode* getNodeByName(xmlNode* node, unsigned char const* name);
  static char const* childContentByName(xmlNode* node, unsigned char const* name);
  // Callable without a reader, so the format can be found before one is made. DtXmlFedReader1516e
  // declares a static of the same name, which hides this one; the class named in the call decides
  // which runs.
  static bool isEvolvedFormat(void* file);
  DtString getChildrenContent(xmlNode* node) const;
  bool getChildrenContent(xmlNode* node, DtString& out) const;
  bool convertStringToULong(std::string text, unsigned long& value);
  // Edits text in place and leaves it alone when nothing but the prefix would remain: clipping ' '
  // turns "  12" into "12", while a text of blanks only keeps its blanks. A caller must therefore
  // not take a non-empty result as proof of content.
  template <class C>
  void clipPrefix(std::string& text, C c) {
    std::size_t first = text.find_first_not_of(c);
    if (first != std::string::npos) text.erase(0, first);
  }

  bool schemaValidationEnabled() const { return mySchemaValidationEnabled; }
  bool replacedObjectRoot() const { return myReplacedObjectRoot; }
  bool replacedInteractionRoot() const { return myReplacedInteractionRoot; }

 private:
  // The table's failure result under strictness bit 1, else success.
  unsigned int strictResult() const { return strictChecking(1) ? theReadRefused : theReadOk; }
  // Hands the datatype that element names (its text; none or "NA" names none) to the target with where it stands:
  // once every module is merged, one that nothing defines is told (issue 71).
  void noteDatatypeReference(xmlNode* element, DtString const& namer);
  // The same for every datatype that the datatypes of a "dataTypes" element name.
  void noteDatatypeTableReferences(xmlNode* dataTypes);

  // Changed through setSchemaValidationEnabled and kept in the reader, apart from the validateDtd
  // argument given to each read.
  bool mySchemaValidationEnabled;
  bool myReplacedObjectRoot;
  bool myReplacedInteractionRoot;
};

}  // namespace QORRti
