#pragma once

// Reads an IEEE 1516-2010 FDD or FOM module, already parsed, into a new OMT tree. Never stops on bad
// content: unknown elements are skipped, definitions without a name are dropped with a warning.

#include <QOR/omtReader/omtTree.h>
#include <QOR/omtReader/omtXmlTypes.h>

namespace QORRti {

class DtXMLEvolvedFileReader {
 public:
  explicit DtXMLEvolvedFileReader(DtExerciseConn* connection) : myConnection(connection) {}
  virtual ~DtXMLEvolvedFileReader() = default;

  virtual DtString const& getLastError() { return myLastError; }
  virtual void clearLastError() { myLastError = ""; }
  // A new tree of HLA version 3 that the caller owns; never null.
  virtual DtOMTTree* processObjectModel(xmlNode*& root);

  virtual void processName(xmlNode*& e, DtOMTTree* tree);
  virtual void processVersionNo(xmlNode*& e, DtOMTTree* tree);
  virtual void processType(xmlNode*& e, DtOMTTree* tree);
  virtual void processPurpose(xmlNode*& e, DtOMTTree* tree);
  virtual void processUseLimitation(xmlNode*& e, DtOMTTree* tree);
  virtual void processUseHistory(xmlNode*& e, DtOMTTree* tree);
  virtual void processApplicationDomain(xmlNode*& e, DtOMTTree* tree);
  virtual void processSponsorOrgName(xmlAttr*& a, DtOMTTree* tree);
  virtual void processModificationDate(xmlNode*& e, DtOMTTree* tree);
  virtual void processSecurityClassification(xmlNode*& e, DtOMTTree* tree);
  virtual void processReleaseRestriction(xmlNode*& e, DtOMTTree* tree);
  virtual void processDescription(xmlNode*& e, DtOMTTree* tree);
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
  virtual void processUpdateRates(xmlNode*& e, DtOMTTree* tree);
  virtual void processUpdateRate(xmlNode*& e, DtOMTTree* tree);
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
  virtual void processSwitch(xmlNode*& e, DtOMTTree* tree);
  virtual void processDimensions(xmlNode*& e, DtOMTTree* tree);
  virtual void processDimension(xmlNode*& e, DtOMTTree* tree);
  virtual void processTimeRepresentation(xmlNode*& e, DtOMTTree* tree);
  virtual void processSynchronizations(xmlNode*& e, DtOMTTree* tree);
  virtual void processSynchronization(xmlNode*& e, DtOMTTree* tree);
  virtual void processTags(xmlNode*& e, DtOMTTree* tree);
  virtual void processTag(xmlNode*& e, DtOMTTree* tree);
  virtual void processTransportations(xmlNode*& e, DtOMTTree* tree);
  virtual void processTransportation(xmlNode*& e, DtOMTTree* tree);
  virtual void processModelIdentification(xmlNode*& e, DtOMTTree* tree);
  virtual void processPoc(xmlNode*& e, DtOMTTree* tree);
  virtual void processEmbeddedNote(xmlNode*& e, DtOMTNode* node);
  // The content of the first child node, or null.
  virtual char const* childNodeString(xmlAttr*& a);
  virtual char const* childNodeString(xmlNode*& e);

  void initializeHandles(DtOMTTree* tree);
  void setAttributeHandles(DtObjectClassFedNode* node);
  void setParameterHandles(DtInteractionClassFedNode* node);

 private:
  DtString myLastError;
  DtExerciseConn* myConnection;
};

}  // namespace QORRti
