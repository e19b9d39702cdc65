#pragma once

// Writes an OMT tree as an IEEE 1516-2010 FDD document, to a text or a file. Only reads the tree.

#include <QOR/omtReader/omtTree.h>

#include <vector>

extern "C" {
struct _xmlTextWriter;
typedef struct _xmlTextWriter* xmlTextWriterPtr;
}

namespace QORRti {

class DtXMLEvolvedFileWriter {
 public:
  explicit DtXMLEvolvedFileWriter(DtOMTTree* tree) : myTree(tree) {}
  DtXMLEvolvedFileWriter(DtXMLEvolvedFileWriter const&) = delete;
  DtXMLEvolvedFileWriter& operator=(DtXMLEvolvedFileWriter const&) = delete;
  virtual ~DtXMLEvolvedFileWriter() = default;

  // The whole document as UTF-8; empty when no buffer could be made.
  DtString writeString();
  void writeFile(char const* fileName);

  void writeAllXMLInformation();
  void writeModelIdentification();
  void writeName(DtString const& text);
  void writeType(DtString const& text);
  void writeVersionNo(DtString const& text);
  void writeModificationDate(DtString const& text);
  void writeSecurityClassification(DtString const& text);
  void writeReleaseRestriction(DtString const& text);
  void writePurpose(DtString const& text);
  void writeApplicationDomain(DtString const& text);
  void writeDescription(DtString const& text);
  void writeUseLimitation(DtString const& text);
  void writeUseHistory(DtString const& text);
  void writePOCs();
  void writePOC(DtOMTTreePOC const& poc);
  void writeReference(DtOMTTreeReference const& reference);
  void writeReferenceType(DtString const& text);
  void writeReferenceIdentification(DtString const& text);
  void writeObjectClass(DtObjectClassFedNode const& node);
  void writeObjectAttribute(DtAttributeFedNode const& node);
  void writeInteractionClass(DtInteractionClassFedNode const& node);
  void writeInteractionParameter(DtParameterFedNode const& node);
  void writeDimensions();
  void writeDimension(DtDimensionNode const& node);
  void writeTime(DtTimeRepNode const& node);
  void writeTags();
  void writeTag(DtTagNode const& node);
  void writeSynchronizations();
  void writeSynchronizationPoint(DtSynchroNode const& node);
  void writeTransportations();
  void writeTransportation(DtDescriptionNode const& node);
  void writeSwitches();
  void writeSwitch(DtBoolAttrNode const& node);
  void writeUpdateRates();
  void writeUpdateRate(DtUpdateRateNode const& node);
  void writeDataTypes();
  void writeBasicDataType(DtBasicDataRepresentationNode const& node);
  void writeSimpleDataType(DtSimpleDatatypeNode const& node);
  void writeEnumeratedDataType(DtEnumeratedDatatypeNode const& node);
  void writeEnumerator(DtEnumerationNode const& node);
  void writeArrayDataType(DtArrayDatatypeNode const& node);
  void writeFixedRecordDataType(DtFixedDatatypeNode const& node);
  void writeFixedRecordFields(DtFieldComponentNode const& node);
  void writeVariantRecordDataType(DtVariantDatatypeNode const& node);
  void writeVariantAlternative(DtAlternativeComponentNode const& node);
  void writeNotes();
  void writeNote(DtNoteNode const& node);
  void writeEmbeddedNote(DtOMTNode const& node);
  // Writes <tag>text</tag>, or nothing when the text is empty.
  void writeElementWithText(DtString const& tag, DtString const& text);

 private:
  void start(char const* tag);
  void end();
  void attribute(char const* name, char const* value);
  // Always writes the element, empty when the text is.
  void writeElementAlways(char const* tag, DtString const& text);
  // The dimensions element of a class or attribute; nothing when it names none.
  void writeDimensionNames(std::vector<DtString> const& names);

  DtOMTTree* myTree;
  xmlTextWriterPtr myWriter = nullptr;
};

}  // namespace QORRti
