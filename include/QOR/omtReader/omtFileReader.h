#pragma once

// Reads an HLA 1.3 object model in the OMT Data Interchange Format (parenthesised forms, read as data by
// the configuration language's reader and never evaluated) into a new OMT tree. Strict: a badly formed
// definition throws DtOMTReadException, whose text also stays as the last error.

#include <QOR/omtReader/omtTree.h>
#include <QOR/omtReader/omtXmlTypes.h>

namespace QORRti {

class DtlObjPtr;

class DtOMTFileReader {
 public:
  DtOMTFileReader() = default;
  virtual ~DtOMTFileReader() = default;

  // A new tree the caller owns; throws DtOMTReadException, or the Lisp reader's DtException on a syntax error.
  virtual DtOMTTree* readFile(DtString const& fileName, DtExerciseConn* connection);
  virtual DtString const& getLastError() { return myLastError; }
  virtual void clearLastError() { myLastError = ""; }
  virtual DtOMTTree* processObjectModel(DtlObjPtr& items);
  virtual void processName(DtlObjPtr& item, DtOMTTree* tree);
  virtual void processVersionNo(DtlObjPtr& item, DtOMTTree* tree);
  virtual void processType(DtlObjPtr& item, DtOMTTree* tree);
  virtual void processPurpose(DtlObjPtr& item, DtOMTTree* tree);
  virtual void processApplicationDomain(DtlObjPtr& item, DtOMTTree* tree);
  virtual void processSponsorOrgName(DtlObjPtr& item, DtOMTTree* tree);
  virtual void processModificationDate(DtlObjPtr& item, DtOMTTree* tree);
  virtual void processMOMVersion(DtlObjPtr& item, DtOMTTree* tree);
  virtual void processComplexDataType(DtlObjPtr& form, DtOMTTree* tree);
  virtual void processEnumeratedDataType(DtlObjPtr& form, DtOMTTree* tree);
  virtual void processNote(DtlObjPtr& form, DtOMTTree* tree);
  virtual void processObjectClass(DtlObjPtr& form, DtOMTTree* tree);
  virtual void processInteractionClass(DtlObjPtr& form, DtOMTTree* tree);
  virtual void buildObjectClassTree(DtOMTTree* tree);
  virtual void buildInteractionClassTree(DtOMTTree* tree);
  virtual void setAttributeHandles(DtObjectClassFedNode* node);
  virtual void setParameterHandles(DtInteractionClassFedNode* node);

  DtComplexComponentNode* processComplexComponent(DtlObjPtr& items);
  DtEnumerationNode* processEnumeration(DtlObjPtr& items);
  DtAttributeFedNode* processAttribute(DtlObjPtr& items);
  DtParameterFedNode* processParameter(DtlObjPtr& items);

 private:
  // Stores the text as the last error and throws it.
  [[noreturn]] void fail(DtString const& text);

  DtString myLastError;
  DtExerciseConn* myConnection = nullptr;
};

}  // namespace QORRti
