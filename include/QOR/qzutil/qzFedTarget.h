/*
 * Declares the abstract base through which one object model is taken in, merged with others and
 * checked. Classes, attributes, parameters and their dimensions go to pure virtual hooks that a
 * derived class answers, while time types, tags, notes, datatypes and similar items have sets in
 * this class. The merge methods take the other target by const reference, so their result belongs
 * in the target they are called on. Names that still wait for a definition are held in four maps
 * keyed by that name, and the resolve methods hand error text back through a reference. Each
 * target has its own switches, and static atomics hold process-wide defaults apart from them.
 */
#pragma once

// The container an object-model reader fills: model-wide tables kept here, the class structure announced
// to a derived class. Several module targets merge into one working target.

#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzString.h>

#include <atomic>
#include <boost/shared_ptr.hpp>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace QORRti {

// A concrete target must override all seven pure virtual methods, both forms of addAttribute
// included, or it cannot be instantiated. The class has no mutex and its tables are plain
// containers; only the static defaults are atomic. A target that one thread changes while another
// reads it therefore needs a lock held by the callers.
class DtFedTarget {
 public:
  // Without a comparator the set orders the pointers by the object they own, not by content. Two
  // time types allocated separately with equal fields therefore both fit in, and a duplicate has
  // to be found by comparing items before inserting. The iteration order says nothing about names
  // or the order of adding. TagSet behaves the same way.
  typedef std::set<boost::shared_ptr<DtTimeType>> TimeSet;
  typedef std::set<boost::shared_ptr<DtUserSuppliedTagsType>> TagSet;
  // From here on the sets order items through FomTypeCompare, so two separately allocated items
  // that it ranks as equal count as one key. Inserting the second leaves the first in place and
  // drops the new pointer, so replacing an item means erasing the old one first. Whatever the
  // comparator reads must not change while the item is in the set, or later look-ups go wrong.
  typedef std::set<boost::shared_ptr<DtSynchronizationPointsType>, FomTypeCompare<DtSynchronizationPointsType>>
      SyncPointSet;
  typedef std::set<boost::shared_ptr<DtTransportationType>, FomTypeCompare<DtTransportationType>> TransportSet;
  typedef std::set<boost::shared_ptr<DtUpdateRateType>, FomTypeCompare<DtUpdateRateType>> UpdateRateSet;
  typedef std::set<boost::shared_ptr<DtNotesType>, FomTypeCompare<DtNotesType>> NoteSet;
  typedef std::set<boost::shared_ptr<DtBasicDataRepresentationType>, FomTypeCompare<DtBasicDataRepresentationType>>
      BasicDataSet;
  typedef std::set<boost::shared_ptr<DtSimpleDatatypeType>, FomTypeCompare<DtSimpleDatatypeType>> SimpleDataSet;
  typedef std::set<boost::shared_ptr<DtEnumeratedDatatypeType>, FomTypeCompare<DtEnumeratedDatatypeType>>
      EnumeratedDataSet;
  typedef std::set<boost::shared_ptr<DtArrayDatatypeType>, FomTypeCompare<DtArrayDatatypeType>> ArrayDataSet;
  typedef std::set<boost::shared_ptr<DtFixedRecordDatatypeType>, FomTypeCompare<DtFixedRecordDatatypeType>>
      FixedRecordDataSet;
  typedef std::set<boost::shared_ptr<DtVariantRecordDatatypeType>, FomTypeCompare<DtVariantRecordDatatypeType>>
      VariantRecordDataSet;
  typedef std::pair<DtString, DtString> ClassMemberPair;
  // The key is the awaited name, and the value is the set of class members that wait for it. Two
  // attributes waiting for one dimension make one key with two pairs, and the same pair recorded
  // twice under that key is held once. InteractionRefMap needs only the class name, because there
  // the interaction class itself is what waits.
  typedef std::map<DtString, std::set<ClassMemberPair>> AttributeRefMap;
  typedef std::map<DtString, std::set<DtString>> InteractionRefMap;

  DtFedTarget();
  // The tables hold shared pointers, so copying a set by itself leaves both targets pointing at
  // the same items, and a change made through one shows in the other. Declaring the copy
  // operations and the destructor also suppresses the implicit move, so moving a target copies it.
  // A new data member has to be considered in both copy operations.
  DtFedTarget(DtFedTarget const& other);
  DtFedTarget& operator=(DtFedTarget const& other);
  virtual ~DtFedTarget();

  virtual void setFomType(DtFomType type);
  // Not const, so it cannot be called on the const reference that the merge methods receive.
  virtual DtFomType fomType();

  virtual void addSpace(char const* name);
  virtual void addDimension(char const* space, char const* dimension);
  // The second form of addDimension, told apart by its argument count. A derived class that
  // overrides just one of the two hides the other for calls made through the derived type, unless
  // it repeats the name with a using declaration. The same holds for addAttribute and
  // fomDependencies.
  virtual void addDimension(char const* name, unsigned long upperBound, unsigned long rangeLower,
                            unsigned long rangeUpper, bool excluded, DtString const& normalization);

  virtual bool addInterClass(char const* name, char const* parent, DtTransportType transport, DtOrderType order,
                             char const* space) = 0;
  virtual bool addParameter(char const* interactionClass, char const* name) = 0;
  virtual bool addInteractionDimension(char const* interactionClass, char const* dimension) = 0;
  virtual bool addObjClass(char const* name, char const* parent) = 0;
  virtual bool addAttribute(char const* objectClass, char const* name, DtTransportType transport, DtOrderType order,
                            DtSharingType_enum sharing, DtFomUpdateType_enum updateType,
                            DtString const& updateCondition, DtOwnershipType_enum ownership, DtString const& semantics,
                            char const* space) = 0;
  // The short form leaves out sharing, update type, update condition, ownership and semantics. It
  // has no default implementation that forwards to the long form, so the derived class must decide
  // what those five are when they are not given.
  virtual bool addAttribute(char const* objectClass, char const* name, DtTransportType transport, DtOrderType order,
                            char const* space) = 0;
  virtual bool addAttributeDimension(char const* objectClass, char const* attribute, char const* dimension) = 0;

  // This and the following switches are the target's own values, read and set through virtual
  // calls. They are separate from the static defaults of similar name further down, which belong
  // to no single target.
  virtual bool autoProvide() const;
  virtual void setAutoProvide(bool value);
  virtual bool conveyRegionDesignatorSets() const;
  virtual void setConveyRegionDesignatorSets(bool value);
  virtual bool conveyProducingFederate() const;
  virtual void setConveyProducingFederate(bool value);
  virtual bool attributeScopeAdvisory() const;
  virtual void setAttributeScopeAdvisory(bool value);
  virtual bool attributeRelevanceAdvisory() const;
  virtual void setAttributeRelevanceAdvisory(bool value);
  virtual bool objectClassRelevanceAdvisory() const;
  virtual void setObjectClassRelevanceAdvisory(bool value);
  virtual bool interactionRelevanceAdvisory() const;
  virtual void setInteractionRelevanceAdvisory(bool value);
  virtual bool serviceReporting() const;
  virtual void setServiceReporting(bool value);
  virtual bool exceptionReporting() const;
  virtual void setExceptionReporting(bool value);
  // Unlike the switches above and the resign action below, this one has no static default in the
  // class.
  virtual bool delaySubscriptionEvaluation() const;
  virtual void setDelaySubscriptionEvaluation(bool value);
  virtual DtResignAction automaticResignAction() const;
  virtual void setAutomaticResignAction(DtResignAction action);

  // The consistency tests are not const while the known... queries are. A test can therefore run
  // on the target being merged into, but not on the const source of the merge, and a const method
  // cannot call it on its own object.
  virtual bool UpdateRateConsistencyTest(DtUpdateRateType const& rate);
  virtual bool knownUpdateRate(DtUpdateRateType const& rate) const;
  virtual int numUpdateRates() const;
  // Takes a raw pointer although the table stores boost::shared_ptr, which deletes its object when
  // the last owner goes. An item held by a table must therefore not be deleted by the caller, live
  // on the stack, or be wrapped in a second, independent shared_ptr, as each of these ends in a
  // double or invalid delete.
  virtual void addUpdateRate(DtUpdateRateType* rate);

  virtual bool SyncPointConsistencyTest(DtSynchronizationPointsType const& point);
  virtual bool knownSyncPoint(DtSynchronizationPointsType const& point) const;
  virtual void addSyncPoint(DtSynchronizationPointsType* point);
  virtual int numSyncPoints() const;

  virtual bool knownTransportType(DtTransportationType const& transport) const;
  virtual bool TransportTypeConsistencyTest(DtTransportationType const& transport);
  virtual int numTransports() const;
  virtual void addTransportType(DtTransportationType* transport);
  virtual DtTransportType transportTypeFromTransportation(DtString const& name) const;

  // Tags, like time types, have a known... query but no consistency test, and their sets order by
  // pointer. Content equality is thus not enforced by the container.
  virtual bool knownUserDefinedTag(DtUserSuppliedTagsType const& tag) const;
  virtual int numUserDefinedTags() const;
  virtual bool userDefinedTagsSame(DtFedTarget const& other) const;
  virtual void addUserDefinedTag(DtUserSuppliedTagsType* tag);
  virtual int mergeUserDefinedTypes(DtFedTarget const& other);

  virtual bool NoteConsistencyTest(DtNotesType const& note);
  virtual bool knownNote(DtNotesType const& note) const;
  virtual void addNote(DtNotesType* note);
  virtual int numNotes() const;

  virtual int mergeSwitches(DtFedTarget const& other);
  virtual bool knownSwitch(DtString const& name) const;
  virtual int numSwitches() const;
  virtual bool switchesSame(DtFedTarget const& other) const;
  // The plain bool has no value left over for a name that is not in the table, so a caller that
  // must tell "off" from "absent" has to ask knownSwitch as well.
  virtual bool switchValue(DtString const& name) const;
  virtual void addSwitch(DtString const& name, bool value);
  virtual int mergeNotes(DtFedTarget const& other);

  virtual bool knownTime(DtTimeType const& time) const;
  virtual int numTimeTypes() const;
  virtual bool timeTypesSame(DtFedTarget const& other) const;
  virtual void addTime(DtTimeType* time);
  virtual int mergeTimeTypes(DtFedTarget const& other);

  virtual void addModelIdentification(char const* name);
  virtual void setFomDependencies(std::vector<DtString> const& dependencies);
  // Hands out the list itself for editing in place. Adding to it can reallocate the vector and
  // invalidate iterators and element references taken earlier. Being a vector, it keeps order and
  // accepts repeated names, unlike the sets.
  virtual std::vector<DtString>& fomDependencies();
  virtual std::vector<DtString> const& fomDependencies() const;

  virtual int mergeTarget(DtFedTarget const& other);
  virtual int mergeSpaces(DtFedTarget const& other);
  virtual int mergeObjectClasses(DtFedTarget const& other);
  virtual int mergeInteractionClasses(DtFedTarget const& other);
  virtual int mergeUpdateRates(DtFedTarget const& other);
  virtual int mergeSyncPoints(DtFedTarget const& other);
  virtual int mergeTransportTypes(DtFedTarget const& other);
  virtual int postMergeCheckTarget(DtString& errors);

  virtual bool resolveObjectModelIdentification(DtString& errors);
  // The five resolve methods for classes, members and dimensions report through a flag as well as
  // text; the other ten have only the text. Start the flag at false before the first call, since a
  // reference parameter does not promise that it is written on every path.
  virtual bool resolveObjectClasses(DtString& errors, bool& classError);
  virtual bool resolveInteractionClasses(DtString& errors, bool& classError);
  virtual bool resolveAttributes(DtString& errors, bool& classError);
  virtual bool resolveParameters(DtString& errors, bool& classError);
  virtual bool resolveDimensions(DtString& errors, bool& classError);
  virtual bool resolveTimeRepresentations(DtString& errors);
  virtual bool resolveUserSuppliedTags(DtString& errors);
  virtual bool resolveSynchronizationPoints(DtString& errors);
  virtual bool resolveTranportationTypes(DtString& errors);
  virtual bool resolveUpdateRates(DtString& errors);
  virtual bool resolveSwitches(DtString& errors);
  virtual bool resolveDatatypes(DtString& errors);
  virtual bool resolveNotes(DtString& errors);
  virtual bool resolveServiceUsage(DtString& errors);

  virtual void addBasicDataRepresentation(DtBasicDataRepresentationType* item);
  virtual void addSimpleDataType(DtSimpleDatatypeType* item);
  virtual void addArrayDataType(DtArrayDatatypeType* item);
  virtual void addEnumeratedDataType(DtEnumeratedDatatypeType* item);
  virtual void addFixedRecordDataType(DtFixedRecordDatatypeType* item);
  virtual void addVariantRecordDataType(DtVariantRecordDatatypeType* item);

  virtual bool knownModelIdentification(DtString const& name) const;
  virtual bool modelIdentificationSame(DtFedTarget const& other) const;

  virtual bool basicDataRepresentationConsistencyTest(DtBasicDataRepresentationType const& item);
  virtual bool knownBasicDataRepresentation(DtBasicDataRepresentationType const& item) const;
  virtual bool basicDataRepresentationSame(DtFedTarget const& other) const;
  virtual int mergeBasicDataRepresentation(DtFedTarget const& other);
  virtual bool simpleDatatypeConsistencyTest(DtSimpleDatatypeType const& item);
  virtual bool knownSimpleDatatype(DtSimpleDatatypeType const& item) const;
  virtual bool simpleDatatypeSame(DtFedTarget const& other) const;
  virtual int mergeSimpleDatatype(DtFedTarget const& other);
  virtual bool enumeratedDatatypeConsistencyTest(DtEnumeratedDatatypeType const& item);
  virtual bool knownEnumeratedDatatype(DtEnumeratedDatatypeType const& item) const;
  virtual bool enumeratedDatatypeSame(DtFedTarget const& other) const;
  virtual int mergeEnumeratedDatatype(DtFedTarget const& other);
  virtual bool arrayDatatypeConsistencyTest(DtArrayDatatypeType const& item);
  virtual bool knownArrayDatatype(DtArrayDatatypeType const& item) const;
  virtual bool arrayDatatypeSame(DtFedTarget const& other) const;
  virtual int mergeArrayDatatypeType(DtFedTarget const& other);
  // Takes the record by value, as does knownFixedRecordDatatype, while the sibling methods take a
  // const reference. An override must repeat the by-value parameter exactly: with a const
  // reference it would be a new overload, and calls through DtFedTarget would not reach it.
  virtual bool fixedRecordDatatypeConsistencyTest(DtFixedRecordDatatypeType item);
  virtual bool knownFixedRecordDatatype(DtFixedRecordDatatypeType item) const;
  virtual bool fixedRecordDatatypeSame(DtFedTarget const& other) const;
  virtual int mergeFixedRecordDatatype(DtFedTarget const& other);
  virtual bool variantRecordDatatypeConsistencyTest(DtVariantRecordDatatypeType const& item);
  virtual bool knownVariantRecordDatatype(DtVariantRecordDatatypeType const& item) const;
  virtual bool variantRecordDatatypeSame(DtFedTarget const& other) const;

  virtual void addUnresolvedAttributeTransportation(DtString const& transportation, DtString const& objectClass,
                                                    DtString const& attribute);
  // The pair matches the element type of AttributeRefMap, so an entry met while walking the map
  // can be passed as it is. Being a copy, it stays readable after the entry is erased. The walk
  // itself needs care: erasing invalidates the iterator to that entry, so step past it first or
  // walk a copy of the set.
  virtual void removeResolvedAttributeTransportation(DtString const& transportation, ClassMemberPair member);
  // The interaction methods take the class name by reference, not as a copy. When removing, pass a
  // string of your own instead of one inside the table, because erasing the entry destroys the
  // string the reference names.
  virtual void addUnresolvedInteractionTransportation(DtString const& transportation, DtString const& interactionClass);
  virtual void removeResolvedInteractionTransportation(DtString const& transportation,
                                                       DtString const& interactionClass);

  // Returns a reference that can be written through, so a caller can clear or replace the text. A
  // later failure may overwrite it, so copy the text if it must be kept.
  virtual DtString& lastError();

  virtual void addUnresolvedAttributeDimension(DtString const& dimension, DtString const& objectClass,
                                               DtString const& attribute);
  // The dimension counterpart of removeResolvedAttributeTransportation, as its first parameter
  // shows, though its name does not mention dimensions.
  virtual void removeResolvedAttribute(DtString const& dimension, ClassMemberPair member);
  virtual void addUnresolvedInteractionDimension(DtString const& dimension, DtString const& interactionClass);
  virtual void removeResolvedInteractionDimension(DtString const& dimension, DtString const& interactionClass);

  // A datatype that an attribute, parameter or datatype of the model names, with where it is named (file, line
  // and what names it). A target that checks the merged model for names no module defines keeps them; the place
  // is made only when it is kept, since a large model names its few datatypes hundreds of thousands of times.
  virtual void addDatatypeReference(DtString const& datatype, std::function<DtString()> const& where);

  virtual void mergeUnresolved(DtFedTarget const& other);
  // One union method per unresolved map: attributes and interactions, each for dimensions and
  // transportation. A fifth kind of pending name would need its own map, accessor, union method
  // and add and remove pair.
  virtual void unionUnresolvedAttributeDimensions(AttributeRefMap const& other);
  virtual void unionUnresolvedInteractionDimensions(InteractionRefMap const& other);
  virtual void unionUnresolvedAttributeTransportation(AttributeRefMap const& other);
  virtual void unionUnresolvedInteractionTransportation(InteractionRefMap const& other);

  virtual bool checkStringsIgnoringWhiteSpaceAndNewline(DtString const& a, DtString const& b);

  // Not virtual.
  void checkSpecificSwitch(DtString const& name, bool& missing, DtString& list);
  // A method of this name in a derived class would only hide this one: calls made through
  // DtFedTarget keep coming here, unlike those to the other datatype merges.
  int mergeVariantRecordDatatype(DtFedTarget const& other);

  // Read access to the tables, for derived classes and tests.
  DtString const& modelIdentification() const { return myModelIdentification; }
  // These accessors return references to the live tables, valid while the target lives and showing
  // later changes. They are also the way for a derived class to read another target, since
  // protected members cannot be reached through a plain DtFedTarget reference there. The const
  // covers the set but not the items: the shared pointers still allow an item to be changed.
  TimeSet const& timeTypes() const { return myTimeTypes; }
  TagSet const& userDefinedTags() const { return myUserTags; }
  SyncPointSet const& syncPoints() const { return mySyncPoints; }
  TransportSet const& transports() const { return myTransports; }
  UpdateRateSet const& updateRates() const { return myUpdateRates; }
  NoteSet const& notes() const { return myNotes; }
  std::map<DtString, bool> const& switchTable() const { return mySwitchTable; }
  BasicDataSet const& basicDataRepresentations() const { return myBasicData; }
  SimpleDataSet const& simpleDatatypes() const { return mySimpleData; }
  EnumeratedDataSet const& enumeratedDatatypes() const { return myEnumeratedData; }
  ArrayDataSet const& arrayDatatypes() const { return myArrayData; }
  FixedRecordDataSet const& fixedRecordDatatypes() const { return myFixedRecordData; }
  VariantRecordDataSet const& variantRecordDatatypes() const { return myVariantRecordData; }
  AttributeRefMap const& unresolvedAttributeDimensions() const { return myUnresolvedAttributeDimensions; }
  InteractionRefMap const& unresolvedInteractionDimensions() const { return myUnresolvedInteractionDimensions; }
  AttributeRefMap const& unresolvedAttributeTransportations() const { return myUnresolvedAttributeTransports; }
  InteractionRefMap const& unresolvedInteractionTransportations() const { return myUnresolvedInteractionTransports; }
  // There is no public setter, so the flag can be changed only by this class, its friends and
  // derived classes.
  bool mergeInProgress() const { return myMergeInProgress; }
  bool strictConsistency() const { return myStrictConsistency; }
  // The two strictness flags are plain bools with neither virtual access nor a static default, so
  // set them before the work they should govern begins.
  void setStrictConsistency(bool value) { myStrictConsistency = value; }
  bool strictFomChecking() const { return myStrictFomChecking; }
  void setStrictFomChecking(bool value) { myStrictFomChecking = value; }

  // Stores into the static alone; the switch of a target that already exists is not touched. The
  // same goes for the setters that follow.
  static void setDefaultAutoProvide(bool value) { theDefaultAutoProvide = value; }
  static bool defaultAutoProvide() { return theDefaultAutoProvide; }
  static void setDefaultConveyRegionDesignatorSets(bool value) { theDefaultConveyRegionDesignatorSets = value; }
  static bool defaultConveyRegionDesignatorSets() { return theDefaultConveyRegionDesignatorSets; }
  static void setDefaultConveyProducingFederate(bool value) { theDefaultConveyProducingFederate = value; }
  static bool defaultConveyProducingFederate() { return theDefaultConveyProducingFederate; }
  static void setDefaultAttributeScopeAdvisory(bool value) { theDefaultAttributeScopeAdvisory = value; }
  static bool defaultAttributeScopeAdvisory() { return theDefaultAttributeScopeAdvisory; }
  static void setDefaultAttributeRelevanceAdvisory(bool value) { theDefaultAttributeRelevanceAdvisory = value; }
  static bool defaultAttributeRelevanceAdvisory() { return theDefaultAttributeRelevanceAdvisory; }
  static void setDefaultObjectClassRelevanceAdvisory(bool value) { theDefaultObjectClassRelevanceAdvisory = value; }
  static bool defaultObjectClassRelevanceAdvisory() { return theDefaultObjectClassRelevanceAdvisory; }
  static void setDefaultInteractionRelevanceAdvisory(bool value) { theDefaultInteractionRelevanceAdvisory = value; }
  static bool defaultInteractionRelevanceAdvisory() { return theDefaultInteractionRelevanceAdvisory; }
  static void setDefaultServiceReporting(bool value) { theDefaultServiceReporting = value; }
  static bool defaultServiceReporting() { return theDefaultServiceReporting; }
  static void setDefaultExceptionReporting(bool value) { theDefaultExceptionReporting = value; }
  static bool defaultExceptionReporting() { return theDefaultExceptionReporting; }
  static void setDefaultAutomaticResignAction(DtResignAction value) { theDefaultAutomaticResignAction = value; }
  static DtResignAction defaultAutomaticResignAction() { return theDefaultAutomaticResignAction; }

  // Process-wide: every ambassador's object model sets them from its settings, perhaps from several threads.
  static std::atomic<bool> theDefaultAutoProvide;
  // Each atomic makes a single read or write indivisible, but the ten are independent. A thread
  // reading several while another sets them can see some old and some new values.
  static std::atomic<bool> theDefaultConveyRegionDesignatorSets;
  static std::atomic<bool> theDefaultConveyProducingFederate;
  static std::atomic<bool> theDefaultAttributeScopeAdvisory;
  static std::atomic<bool> theDefaultAttributeRelevanceAdvisory;
  static std::atomic<bool> theDefaultObjectClassRelevanceAdvisory;
  static std::atomic<bool> theDefaultInteractionRelevanceAdvisory;
  static std::atomic<bool> theDefaultServiceReporting;
  static std::atomic<bool> theDefaultExceptionReporting;
  // std::atomic requires a trivially copyable type, so DtResignAction has to remain one, as an
  // enumeration is.
  static std::atomic<DtResignAction> theDefaultAutomaticResignAction;

 protected:
  // Members are initialized in the order they are declared here, whatever order a constructor's
  // list uses. Derived classes can write all of them directly, past the virtual setters, so a
  // check added to a setter does not cover every change.
  DtFomType myFomType;
  DtString myModelIdentification;
  bool myAutoProvide;
  bool myConveyRegionDesignatorSets;
  bool myConveyProducingFederate;
  bool myAttributeScopeAdvisory;
  bool myAttributeRelevanceAdvisory;
  bool myObjectClassRelevanceAdvisory;
  bool myInteractionRelevanceAdvisory;
  bool myServiceReporting;
  bool myExceptionReporting;
  bool myDelaySubscriptionEvaluation;
  DtResignAction myAutomaticResignAction;
  bool myStrictConsistency;
  bool myStrictFomChecking;
  TimeSet myTimeTypes;
  TagSet myUserTags;
  SyncPointSet mySyncPoints;
  TransportSet myTransports;
  UpdateRateSet myUpdateRates;
  NoteSet myNotes;
  // One value per name: a plain map insert leaves an existing value alone, whereas assignment
  // through the index operator replaces it. That operator also creates a missing name with the
  // value false, so look-ups should use find.
  std::map<DtString, bool> mySwitchTable;
  BasicDataSet myBasicData;
  SimpleDataSet mySimpleData;
  EnumeratedDataSet myEnumeratedData;
  ArrayDataSet myArrayData;
  FixedRecordDataSet myFixedRecordData;
  VariantRecordDataSet myVariantRecordData;
  DtString myLastError;
  bool myMergeInProgress;
  // An attribute can wait in this map and in the transportation map at the same time, since the
  // two are independent. Settling its dimension leaves its transportation entry pending.
  AttributeRefMap myUnresolvedAttributeDimensions;
  InteractionRefMap myUnresolvedInteractionDimensions;
  AttributeRefMap myUnresolvedAttributeTransports;
  InteractionRefMap myUnresolvedInteractionTransports;
  std::vector<DtString> myFomDependencies;
};

}  // namespace QORRti
