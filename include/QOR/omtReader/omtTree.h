#pragma once

// The in-memory form of one object model: a FOM, a SOM, one FOM module or the union of several.

#include <QOR/omtReader/omtDatatypeNode.h>
#include <QOR/omtReader/omtFedNode.h>
#include <QOR/omtReader/omtNode.h>

#include <list>
#include <memory>
#include <vector>

namespace QORRti {

class DtOMTTree {
 public:
  template <class T>
  using List = std::vector<T*>;
  template <class T>
  using Iter = typename List<T>::const_iterator;
  template <class T>
  using RIter = typename List<T>::const_reverse_iterator;
  using POCList = std::list<DtOMTTreePOC>;

  DtOMTTree() = default;
  DtOMTTree(DtOMTTree const&) = delete;
  DtOMTTree& operator=(DtOMTTree const&) = delete;
  virtual ~DtOMTTree();

  virtual void setHlaVersion(DtHLAProtocolVersion version) { myHlaVersion = version; }
  virtual DtHLAProtocolVersion hlaVersion() const { return myHlaVersion; }

  virtual void setName(DtString const& t) { myName = t; }
  virtual DtString const& getName() const { return myName; }
  virtual void setVersionNo(DtString const& t) { myVersionNo = t; }
  virtual DtString const& getVersionNo() const { return myVersionNo; }
  virtual void setType(DtString const& t) { myType = t; }
  virtual DtString const& getType() const { return myType; }
  virtual void setPurpose(DtString const& t) { myPurpose = t; }
  virtual DtString const& getPurpose() const { return myPurpose; }
  virtual void setApplicationDomain(DtString const& t) { myApplicationDomain = t; }
  virtual DtString const& getApplicationDomain() const { return myApplicationDomain; }
  virtual void setSponsorOrgName(DtString const& t) { mySponsorOrgName = t; }
  virtual DtString const& getSponsorOrgName() const { return mySponsorOrgName; }
  virtual void setModificationDate(DtString const& t) { myModificationDate = t; }
  virtual DtString const& getModificationDate() const { return myModificationDate; }
  virtual void setSecurityClassification(DtString const& t) { mySecurityClassification = t; }
  virtual DtString const& getSecurityClassification() const { return mySecurityClassification; }
  virtual void setReleaseRestriction(DtString const& t) { myReleaseRestriction = t; }
  virtual DtString const& getReleaseRestriction() const { return myReleaseRestriction; }
  virtual void setDescription(DtString const& t) { myDescription = t; }
  virtual DtString const& getDescription() const { return myDescription; }
  virtual void setMOMVersion(DtString const& t) { myMOMVersion = t; }
  virtual DtString const& getMOMVersion() const { return myMOMVersion; }
  virtual void setReference(DtString const& t) { myReference = t; }
  virtual DtString const& getReference() const { return myReference; }
  virtual std::vector<DtOMTTreeReference> const& getReferences() const { return myReferences; }
  virtual void setReferences(std::vector<DtOMTTreeReference> const& refs) { myReferences = refs; }
  virtual void addReference(DtOMTTreeReference const& ref) { myReferences.push_back(ref); }
  virtual void setOther(DtString const& t) { myOther = t; }
  virtual DtString const& getOther() const { return myOther; }
  virtual void setUseLimitation(DtString const& t) { myUseLimitation = t; }
  virtual DtString const& getUseLimitation() const { return myUseLimitation; }
  virtual void setUseHistory(DtString const& t) { myUseHistory = t; }
  virtual DtString const& getUseHistory() const { return myUseHistory; }
  virtual void addPOC(DtOMTTreePOC const& poc) { myPOCs.push_back(poc); }
  virtual void addPOC(DtString const& honorificName, DtString const& firstName, DtString const& lastName,
                      DtString const& orgName, DtString const& phone, DtString const& email, DtString const& pocType);
  virtual POCList::const_iterator getPOCList() const { return myPOCs.begin(); }
  virtual POCList::const_iterator getPOCEndNode() const { return myPOCs.end(); }

  virtual void addBasicDataRepresentationNode(DtBasicDataRepresentationNode* n) { add(myBasicReps, n); }
  virtual DtBasicDataRepresentationNode* getBasicDataRepresentationNode(DtString const& name) const {
    return find(myBasicReps, name);
  }
  virtual Iter<DtBasicDataRepresentationNode> getBasicDataRepresentationNodeList() const { return myBasicReps.begin(); }
  virtual Iter<DtBasicDataRepresentationNode> getBasicDataRepresentationEndNode() const { return myBasicReps.end(); }

  virtual void addVariantDatatypeNode(DtVariantDatatypeNode* n) { add(myVariants, n); }
  virtual DtVariantDatatypeNode* getVariantDatatypeNode(DtString const& name) const { return find(myVariants, name); }
  virtual Iter<DtVariantDatatypeNode> getVariantDatatypeNodeList() const { return myVariants.begin(); }
  virtual Iter<DtVariantDatatypeNode> getVariantDatatypeEndNode() const { return myVariants.end(); }

  virtual void addFixedDatatypeNode(DtFixedDatatypeNode* n) { add(myFixed, n); }
  virtual DtFixedDatatypeNode* getFixedDatatypeNode(DtString const& name) const { return find(myFixed, name); }
  virtual Iter<DtFixedDatatypeNode> getFixedDatatypeNodeList() const { return myFixed.begin(); }
  virtual Iter<DtFixedDatatypeNode> getFixedDatatypeEndNode() const { return myFixed.end(); }

  virtual void addSimpleDatatypeNode(DtSimpleDatatypeNode* n) { add(mySimple, n); }
  virtual DtSimpleDatatypeNode* getSimpleDatatypeNode(DtString const& name) const { return find(mySimple, name); }
  virtual Iter<DtSimpleDatatypeNode> getSimpleDatatypeNodeList() const { return mySimple.begin(); }
  virtual Iter<DtSimpleDatatypeNode> getSimpleDatatypeEndNode() const { return mySimple.end(); }

  virtual void addComplexDatatypeNode(DtComplexDatatypeNode* n) { add(myComplex, n); }
  virtual DtComplexDatatypeNode* getComplexDatatypeNode(DtString const& name) const { return find(myComplex, name); }
  virtual Iter<DtComplexDatatypeNode> getComplexDatatypeNodeList() const { return myComplex.begin(); }
  virtual Iter<DtComplexDatatypeNode> getComplexDatatypeEndNode() const { return myComplex.end(); }

  virtual void addArrayDatatypeNode(DtArrayDatatypeNode* n) { add(myArrays, n); }
  virtual DtArrayDatatypeNode* getArrayDatatypeNode(DtString const& name) const { return find(myArrays, name); }
  virtual Iter<DtArrayDatatypeNode> getArrayDatatypeNodeList() const { return myArrays.begin(); }
  virtual Iter<DtArrayDatatypeNode> getArrayDatatypeEndNode() const { return myArrays.end(); }

  virtual void addEnumeratedDatatypeNode(DtEnumeratedDatatypeNode* n) { add(myEnums, n); }
  virtual DtEnumeratedDatatypeNode* getEnumeratedDatatypeNode(DtString const& name) const {
    return find(myEnums, name);
  }
  virtual Iter<DtEnumeratedDatatypeNode> getEnumeratedDatatypeNodeList() const { return myEnums.begin(); }
  virtual Iter<DtEnumeratedDatatypeNode> getEnumeratedDatatypeEndNode() const { return myEnums.end(); }

  virtual void addNoteNode(DtNoteNode* n) { add(myNotes, n); }
  virtual DtNoteNode* getNoteNode(int number) const;
  virtual DtNoteNode* getNoteNode(DtString const& label) const;
  virtual Iter<DtNoteNode> getNoteNodeList() const { return myNotes.begin(); }
  virtual Iter<DtNoteNode> getNoteEndNode() const { return myNotes.end(); }

  virtual void addUpdateRateNode(DtUpdateRateNode* n) { add(myUpdateRates, n); }
  virtual DtUpdateRateNode* getUpdateRateNode(DtString const& name) const { return find(myUpdateRates, name); }
  virtual Iter<DtUpdateRateNode> getUpdateRateNodeList() const { return myUpdateRates.begin(); }
  virtual Iter<DtUpdateRateNode> getUpdateRateEndNode() const { return myUpdateRates.end(); }

  virtual void setObjectClassRoot(DtObjectClassFedNode* root) { myObjectRoot = root; }
  virtual DtObjectClassFedNode* objectClassRoot() const { return myObjectRoot; }
  virtual void addObjectClassNode(DtObjectClassFedNode* n) { add(myObjects, n); }
  // By dotted full name; the empty name gives the root.
  virtual DtObjectClassFedNode* getObjectClassNode(DtString const& fullName) const;
  virtual DtObjectClassFedNode* getObjectClassNodeByID(int id) const;
  virtual Iter<DtObjectClassFedNode> getObjectClassNodeBegin() const { return myObjects.begin(); }
  virtual Iter<DtObjectClassFedNode> getObjectClassNodeEnd() const { return myObjects.end(); }
  virtual RIter<DtObjectClassFedNode> getObjectClassNodeRBegin() const { return myObjects.rbegin(); }
  virtual RIter<DtObjectClassFedNode> getObjectClassNodeREnd() const { return myObjects.rend(); }

  virtual void setInteractionClassRoot(DtInteractionClassFedNode* root) { myInteractionRoot = root; }
  virtual DtInteractionClassFedNode* interactionClassRoot() const { return myInteractionRoot; }
  virtual void addInteractionClassNode(DtInteractionClassFedNode* n) { add(myInteractions, n); }
  virtual DtInteractionClassFedNode* getInteractionClassNode(DtString const& fullName) const;
  virtual DtInteractionClassFedNode* getInteractionClassNodeByID(int id) const;
  virtual Iter<DtInteractionClassFedNode> getInteractionClassNodeBegin() const { return myInteractions.begin(); }
  virtual Iter<DtInteractionClassFedNode> getInteractionClassNodeEnd() const { return myInteractions.end(); }
  virtual RIter<DtInteractionClassFedNode> getInteractionClassNodeRBegin() const { return myInteractions.rbegin(); }
  virtual RIter<DtInteractionClassFedNode> getInteractionClassNodeREnd() const { return myInteractions.rend(); }

  virtual void addSwitchNode(DtBoolAttrNode* n) { add(mySwitches, n); }
  virtual DtBoolAttrNode* getSwitchNode(DtString const& name) const { return find(mySwitches, name); }
  virtual Iter<DtBoolAttrNode> getSwitchNodeList() const { return mySwitches.begin(); }
  virtual Iter<DtBoolAttrNode> getSwitchEndNode() const { return mySwitches.end(); }

  virtual void addTransportationNode(DtDescriptionNode* n) { add(myTransportations, n); }
  virtual DtDescriptionNode* getTransportationNode(DtString const& name) const { return find(myTransportations, name); }
  virtual Iter<DtDescriptionNode> getTransportationNodeList() const { return myTransportations.begin(); }
  virtual Iter<DtDescriptionNode> getTransportationEndNode() const { return myTransportations.end(); }

  virtual void addDimensionNode(DtDimensionNode* n) { add(myDimensions, n); }
  virtual DtDimensionNode* getDimensionNode(DtString const& name) const { return find(myDimensions, name); }
  virtual Iter<DtDimensionNode> getDimensionNodeList() const { return myDimensions.begin(); }
  virtual Iter<DtDimensionNode> getDimensionEndNode() const { return myDimensions.end(); }

  virtual void addSynchroNode(DtSynchroNode* n) { add(mySynchros, n); }
  virtual DtSynchroNode* getSynchroNode(DtString const& name) const { return find(mySynchros, name); }
  virtual Iter<DtSynchroNode> getSynchroNodeList() const { return mySynchros.begin(); }
  virtual Iter<DtSynchroNode> getSynchroEndNode() const { return mySynchros.end(); }

  virtual void addTagNode(DtTagNode* n) { add(myTags, n); }
  virtual DtTagNode* getTagNode(DtString const& name) const { return find(myTags, name); }
  virtual Iter<DtTagNode> getTagNodeList() const { return myTags.begin(); }
  virtual Iter<DtTagNode> getTagEndNode() const { return myTags.end(); }

  // Created empty on first request.
  virtual DtTimeRepNode* getTimeRepNode();

  // Copies from the other tree what this tree lacks; the first definition of a name wins.
  virtual void merge(DtOMTTree* other);
  virtual DtObjectClassFedNode* mergeObjectNode(DtObjectClassFedNode const& c);
  virtual DtInteractionClassFedNode* mergeInteractionNode(DtInteractionClassFedNode const& c);
  virtual void mergeModelIdentification(DtOMTTree* other);
  virtual void mergeObjects(DtOMTTree* other);
  virtual void mergeInteractions(DtOMTTree* other);
  virtual void mergeDatatypes(DtOMTTree* other);
  virtual void mergeDimensions(DtOMTTree* other);
  virtual void mergeNotes(DtOMTTree* other);
  virtual void mergeSyncPoints(DtOMTTree* other);
  virtual void mergeTransportations(DtOMTTree* other);
  virtual void mergeUpdateRates(DtOMTTree* other);
  virtual void mergeTags(DtOMTTree* other);
  virtual void mergeSwitches(DtOMTTree* other);

  // Read-only views of the lists, for code that walks them whole.
  List<DtObjectClassFedNode> const& objectClasses() const { return myObjects; }
  List<DtInteractionClassFedNode> const& interactionClasses() const { return myInteractions; }

 private:
  template <class T>
  static void add(List<T>& list, T* node) {
    if (node) list.push_back(node);
  }
  template <class T>
  static T* find(List<T> const& list, DtString const& name) {
    for (T* node : list) {
      if (node->getName() == name) return node;
    }
    return nullptr;
  }

  DtHLAProtocolVersion myHlaVersion = DtHlaVersionUnknown;
  DtString myName, myVersionNo, myType, myPurpose, myApplicationDomain, mySponsorOrgName, myModificationDate,
      mySecurityClassification, myReleaseRestriction, myDescription, myMOMVersion, myReference, myOther,
      myUseLimitation, myUseHistory;
  POCList myPOCs;
  std::vector<DtOMTTreeReference> myReferences;

  List<DtNoteNode> myNotes;
  List<DtObjectClassFedNode> myObjects;
  List<DtInteractionClassFedNode> myInteractions;
  List<DtComplexDatatypeNode> myComplex;
  List<DtEnumeratedDatatypeNode> myEnums;
  List<DtBasicDataRepresentationNode> myBasicReps;
  List<DtSimpleDatatypeNode> mySimple;
  List<DtArrayDatatypeNode> myArrays;
  List<DtFixedDatatypeNode> myFixed;
  List<DtVariantDatatypeNode> myVariants;
  List<DtBoolAttrNode> mySwitches;
  List<DtDescriptionNode> myTransportations;
  List<DtDimensionNode> myDimensions;
  List<DtSynchroNode> mySynchros;
  List<DtTagNode> myTags;
  List<DtUpdateRateNode> myUpdateRates;

  DtObjectClassFedNode* myObjectRoot = nullptr;
  DtInteractionClassFedNode* myInteractionRoot = nullptr;
  std::unique_ptr<DtTimeRepNode> myTimeRep;
};

}  // namespace QORRti
