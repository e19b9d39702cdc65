/*
 * Turns an XML object model document into calls on a DtFedTarget. readFedFilePtr is the entry for
 * an open file; the other operations take a parsed libxml2 tree, first as a whole document, then
 * its root, then one table or class element at a time. Class names travel down as strings, so an
 * attribute, parameter or dimension is handled together with the class that holds it. Nearly all
 * steps return an unsigned status, and values come back through reference parameters. Most steps
 * are virtual, and DtXmlFedReader replaces some of them.
 */
#pragma once

// Reader of IEEE 1516-2000 FDD documents (OMT interchange XML), optionally checked against their DTD.

#include <QOR/wix/fedReader.h>

#include <string>

// Declares the libxml2 document type by name only, so that including this header does not pull in
// the libxml2 headers. It has to stay identical to the library's own typedef, since C++ accepts a
// repeated typedef only for the same type.
typedef struct _xmlDoc xmlDoc;

namespace QORRti {

class DtFedReader1516 : public DtFedReader {
 public:
  DtFedReader1516();
  ~DtFedReader1516() override;

  unsigned int readFedFilePtr(FILE* file, DtFedTarget* target, DtFilename fileName, unsigned int strictness,
                              bool validateDtd, bool preferRidToFedSwitchTable) override;

  virtual bool dtdValidate(xmlDoc* doc, char const* dtdFile);
  virtual unsigned int processXmlDocPtr(xmlDoc* doc);
  virtual xmlNode* getNodeByName(xmlNode* node, unsigned char const* name);
  virtual unsigned int processFed(xmlNode* root);
  virtual unsigned int parseTransportationsList(xmlNode* node);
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
  virtual unsigned int getTransportType(xmlNode* node, DtTransportType& transport);
  virtual unsigned int getOrderType(xmlNode* node, DtOrderType& order);

  // From here on the helpers are not virtual: a derived reader that declares one of these names
  // hides it, and calls made inside this class still reach the version here.
  unsigned int parseTimeTree(xmlNode* node);
  unsigned int parseSynchronizationsTree(xmlNode* node);
  unsigned int getSharingType(xmlNode* node, DtSharingType_enum& sharing);
  unsigned int getSemantics(xmlNode* node, DtString& semantics);
  unsigned int getNotes(xmlNode* node, DtString& notes);
  unsigned int getOwnershipType(xmlNode* node, DtOwnershipType_enum& ownership);
  unsigned int getUpdateCondition(xmlNode* node, DtString& condition);
  unsigned int getUpdateType(xmlNode* node, DtFomUpdateType_enum& updateType);
  // The text is taken by value, so trimming it during the conversion leaves the caller's string as
  // it was.
  bool convertStringToULong(std::string text, unsigned long& value);
  // Strips leading characters in place. A char c strips that one character, while a C string c
  // strips any character of that set. Text made only of such characters is left whole: with '0',
  // "007" becomes "7" but "000" stays "000", so a number of zeros does not turn into empty text.
  template <class C>
  void clipPrefix(std::string& text, C c) {
    std::size_t first = text.find_first_not_of(c);
    if (first != std::string::npos) text.erase(0, first);
  }

  bool replacedObjectRoot() const { return myReplacedObjectRoot; }
  bool replacedInteractionRoot() const { return myReplacedInteractionRoot; }

 private:
  unsigned int strictResult() const { return strictChecking(1) ? theReadRefused : theReadOk; }
  // Warns of every datatype that the document names and neither defines nor finds among the standard's (an
  // unknown datatype was taken without a word; issue 71).
  void warnUndefinedDatatypes(xmlNode* root);

  bool myReplacedObjectRoot;
  bool myReplacedInteractionRoot;
};

}  // namespace QORRti
