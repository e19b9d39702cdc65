#pragma once

// Reads an IEEE 1516-2000 OMT document, already parsed, into a new OMT tree. The data sit in XML
// attributes; unknown content is skipped and definitions with an empty name are dropped with a warning.

#include <QOR/omtReader/omtTree.h>
#include <QOR/omtReader/omtXmlTypes.h>

namespace QORRti {

class DtXML1516FileReader {
 public:
  explicit DtXML1516FileReader(DtExerciseConn* connection) : myConnection(connection) {}
  virtual ~DtXML1516FileReader() = default;

  virtual DtString const& getLastError() { return myLastError; }
  virtual void clearLastError() { myLastError = ""; }
  // A new tree of HLA version 2 that the caller owns; never null.
  virtual DtOMTTree* processObjectModel(xmlNode*& root);

  virtual void processName(xmlAttr*& a, DtOMTTree* tree);
  virtual void processVersionNo(xmlAttr*& a, DtOMTTree* tree);
  virtual void processType(xmlAttr*& a, DtOMTTree* tree);
  virtual void processPurpose(xmlAttr*& a, DtOMTTree* tree);
  virtual void processApplicationDomain(xmlAttr*& a, DtOMTTree* tree);
  virtual void processSponsorOrgName(xmlAttr*& a, DtOMTTree* tree);
  virtual void processModificationDate(xmlAttr*& a, DtOMTTree* tree);
  virtual void processReference(xmlAttr*& a, DtOMTTree* tree);
  virtual void processOther(xmlAttr*& a, DtOMTTree* tree);
  virtual void processInteractions(xmlNode*& e, DtOMTTree* tree);
  virtual DtInteractionClassFedNode* processInteractionClass(xmlNode*& e, DtOMTTree* tree);
  virtual DtAttributeFedNode* processAttribute(xmlNode*& e, DtObjectClassFedNode* owner);
  virtual DtParameterFedNode* processParameter(xmlNode*& e, DtInteractionClassFedNode* owner);
  virtual void processObjects(xmlNode*& e, DtOMTTree* tree);
  virtual DtObjectClassFedNode* processObjectClass(xmlNode*& e, DtOMTTree* tree);
  virtual void processNotes(xmlNode*& e, DtOMTTree* tree);
  virtual void processNote(xmlNode*& e, DtOMTTree* tree);
  virtual void processDatatypes(xmlNode*& e, DtOMTTree* tree);
  virtual void processSimpleDatatypes(xmlNode*& e, DtOMTTree* tree);
  virtual void processSimpleData(xmlNode*& e, DtOMTTree* tree);
  virtual void processArrayDatatypes(xmlNode*& e, DtOMTTree* tree);
  virtual void processArrayData(xmlNode*& e, DtOMTTree* tree);
  virtual void processFixedDatatypes(xmlNode*& e, DtOMTTree* tree);
  virtual void processFixedData(xmlNode*& e, DtOMTTree* tree);
  virtual DtFieldComponentNode* processField(xmlNode*& e);
  virtual void processBasicDataReps(xmlNode*& e, DtOMTTree* tree);
  virtual void processBasicDataRep(xmlNode*& e, DtOMTTree* tree);
  virtual void processVariantDatatypes(xmlNode*& e, DtOMTTree* tree);
  virtual void processVariantData(xmlNode*& e, DtOMTTree* tree);
  virtual DtAlternativeComponentNode* processAlternative(xmlNode*& e);
  virtual void processEnumeratedDatatype(xmlNode*& e, DtOMTTree* tree);
  virtual DtEnumerationNode* processEnumeration(xmlNode*& e);
  virtual void processEnumerations(xmlNode*& e, DtOMTTree* tree);
  virtual void processSwitches(xmlNode*& e, DtOMTTree* tree);
  virtual void processDimensions(xmlNode*& e, DtOMTTree* tree);
  virtual void processDimension(xmlNode*& e, DtOMTTree* tree);
  virtual void processTimeRepresentation(xmlNode*& e, DtOMTTree* tree);
  virtual void processSynchronizations(xmlNode*& e, DtOMTTree* tree);
  virtual void processSynchronization(xmlNode*& e, DtOMTTree* tree);
  virtual void processTags(xmlNode*& e, DtOMTTree* tree);
  virtual void processTag(xmlNode*& e, DtOMTTree* tree);
  virtual void processTransportations(xmlNode*& e, DtOMTTree* tree);
  virtual void processTransportation(xmlNode*& e, DtOMTTree* tree);
  // The content of the attribute's first child, or null.
  virtual char const* childNodeString(xmlAttr*& a);

  void initializeHandles(DtOMTTree* tree);
  void setAttributeHandles(DtObjectClassFedNode* node);
  void setParameterHandles(DtInteractionClassFedNode* node);

 private:
  DtString myLastError;
  DtExerciseConn* myConnection;
};

}  // namespace QORRti
