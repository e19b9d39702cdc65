#pragma once

#include "lrcGeneration.h"

// The federate's object model at run time: the object and interaction class trees, routing spaces and
// dimensions, update rates and switches. It is the object-model target that the file readers fill, and the
// place where FOM modules are merged and their open references resolved.

#include <QOR/qzutil/qzFedTarget.h>
#include <RTI/Exception.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "interactionClassInfo.h"
#include "objectClassInfo.h"
#include "spaceInfo.h"

class DtRtiSaveFile;
class DtRIDParameters;
class DtSynchronousFileDistributor;

class DtFomClassMgr : public QORRti::DtFedTarget {
 public:
  // This manager's state in the federate's save file, written and read back in the order of the save.
  virtual bool save(DtRtiSaveFile& file);
  virtual void prepareToRestore();
  virtual bool restore(DtRtiSaveFile& file);
  typedef DtFomClassMgr* (*DtCreatorFunction)(DtRIDParameters* params);

  // Lookups that find nothing answer this handle.
  static constexpr unsigned long theInvalidHandle = 4294967295UL;
  // Class handles travel in 16-bit message fields: a FOM holds at most this many handles of each kind.
  static constexpr std::size_t theMaxClasses = 65536;

  DtFomClassMgr();
  explicit DtFomClassMgr(DtRIDParameters* params);
  DtFomClassMgr(DtFomClassMgr const& other);
  DtFomClassMgr& operator=(DtFomClassMgr const&) = delete;
  ~DtFomClassMgr() override;

  static DtFomClassMgr* create(DtRIDParameters* params);
  static void setCreatorFunction(DtCreatorFunction creator);

  // While a reader adds a whole module, its classes are appended and put in name order once, when the read
  // ends: one sorted insertion each renumbers every record behind it, which grows with the square of the model
  // (issue 72: reading must grow linearly). The order and the handles at the end are those that the insertions
  // one by one give. Nests.
  class BulkRead {
   public:
    explicit BulkRead(DtFomClassMgr* mgr) : myMgr(mgr) {
      if (myMgr) myMgr->beginBulkRead();
    }
    ~BulkRead() {
      if (myMgr) myMgr->endBulkRead();
    }
    BulkRead(BulkRead const&) = delete;
    BulkRead& operator=(BulkRead const&) = delete;

   private:
    DtFomClassMgr* myMgr;
  };
  void beginBulkRead();
  void endBulkRead();
  virtual DtFomClassMgr* clone() const;

  // Object-model target operations.
  void setFomType(QORRti::DtFomType type) override;
  void addSpace(char const* name) override;
  void addDimension(char const* space, char const* dimension) override;
  void addDimension(char const* name, unsigned long upperBound, unsigned long rangeLower, unsigned long rangeUpper,
                    bool excluded, QORRti::DtString const& normalization) override;
  bool addInterClass(char const* name, char const* parent, QORRti::DtTransportType transport, QORRti::DtOrderType order,
                     char const* space) override;
  bool addParameter(char const* interactionClass, char const* name) override;
  bool addInteractionDimension(char const* interactionClass, char const* dimension) override;
  bool addObjClass(char const* name, char const* parent) override;
  bool addAttribute(char const* objectClass, char const* name, QORRti::DtTransportType transport,
                    QORRti::DtOrderType order, QORRti::DtSharingType_enum sharing,
                    QORRti::DtFomUpdateType_enum updateType, QORRti::DtString const& updateCondition,
                    QORRti::DtOwnershipType_enum ownership, QORRti::DtString const& semantics,
                    char const* space) override;
  bool addAttribute(char const* objectClass, char const* name, QORRti::DtTransportType transport,
                    QORRti::DtOrderType order, char const* space) override;
  bool addAttributeDimension(char const* objectClass, char const* attribute, char const* dimension) override;
  void setConveyRegionDesignatorSets(bool value) override;

  // Merging.
  int mergeSwitches(QORRti::DtFedTarget const& other) override;
  int mergeSpaces(QORRti::DtFedTarget const& other) override;
  int mergeObjectClasses(QORRti::DtFedTarget const& other) override;
  int mergeInteractionClasses(QORRti::DtFedTarget const& other) override;

  // Resolution of references left open by modules.
  bool resolveObjectClasses(QORRti::DtString& errors, bool& classError) override;
  bool resolveInteractionClasses(QORRti::DtString& errors, bool& classError) override;
  bool resolveAttributes(QORRti::DtString& errors, bool& classError) override;
  bool resolveParameters(QORRti::DtString& errors, bool& classError) override;
  bool resolveDimensions(QORRti::DtString& errors, bool& classError) override;
  bool resolveSwitches(QORRti::DtString& errors) override;
  // Datatypes named by attributes, parameters and datatypes: kept with where they are named, merged with the
  // modules, and checked against the datatypes that the merged modules define.
  void addDatatypeReference(QORRti::DtString const& datatype, std::function<QORRti::DtString()> const& where) override;
  void mergeUnresolved(QORRti::DtFedTarget const& other) override;
  bool resolveDatatypeReferences(QORRti::DtString& errors, bool& classError);

  virtual bool addInterClass(char const* name, char const* parent, QORRti::DtTransportType transport,
                             QORRti::DtOrderType order, QORRti::DtSharingType_enum sharing,
                             QORRti::DtString const& semantics, char const* space);
  virtual bool addObjClass(char const* name, char const* parent, QORRti::DtSharingType_enum sharing,
                           QORRti::DtString const& semantics);
  virtual bool addParameter(char const* interactionClass, char const* name, QORRti::DtString const& semantics);
  virtual void initUpdateRates(DtRIDParameters* params);
  virtual int mergeObjectInfo(DtObjectClassInfo const* incoming);
  virtual void mergeAttributes(DtObjectClassInfo const* incoming, DtFomClassMgr const& other);
  virtual int mergeInteractionInfo(DtInteractionClassInfo const* incoming, char const* spaceName);
  virtual void mergeParameters(DtInteractionClassInfo const* incoming);
  virtual int mergeDimensions(DtSpaceInfo const& space);

  // Object classes; the throwing forms raise the standard exceptions with empty texts.
  virtual unsigned long classHandle(char const* name, bool throwIfMissing = false);
  virtual char const* className(unsigned long handle, bool throwIfMissing = false) const;
  virtual unsigned long attrHandle(char const* name, unsigned long classHandle, bool throwIfMissing = false);
  virtual char const* attrName(unsigned long handle, unsigned long classHandle, bool throwIfMissing = false) const;
  virtual DtObjectClassInfo* classByName(char const* name);
  virtual DtObjectClassInfo* classByHandle(unsigned long handle) const;
  virtual DtObjectClassInfo* objectRootClass();
  virtual unsigned long objectRootHandle() const { return 0; }
  virtual unsigned long numClasses() const { return myObjectClasses.size(); }
  virtual void addClassHdlForUnknownClass(unsigned long handle, unsigned long knownHandle);

  // Spaces and dimensions.
  virtual unsigned long spaceHandle(char const* name, bool throwIfMissing = false) const;
  virtual char const* spaceName(unsigned long handle, bool throwIfMissing = false) const;
  virtual unsigned long dimHandle(char const* name, unsigned long spaceHandle, bool throwIfMissing = false) const;
  virtual char const* dimName(unsigned long handle, unsigned long spaceHandle, bool throwIfMissing = false) const;
  virtual std::uint64_t dimUpperBound(unsigned long handle, unsigned long spaceHandle,
                                      bool throwIfMissing = false) const;
  virtual std::set<unsigned long> const& getAvailableDimensionsForClassAttribute(unsigned long classHandle,
                                                                                 unsigned long attrHandle) const;
  virtual std::set<unsigned long> const& getAvailableDimensionsForInteractionClass(unsigned long classHandle) const;
  virtual DtSpaceInfo* spaceByName(char const* name);
  virtual DtSpaceInfo const* spaceByName(char const* name) const;
  virtual DtSpaceInfo* spaceByHandle(unsigned long handle);
  virtual DtSpaceInfo const* spaceByHandle(unsigned long handle) const;
  virtual unsigned long numSpaces() const { return mySpaces.size(); }

  // Interaction classes.
  virtual DtInteractionClassInfo* interactionByName(char const* name);
  virtual DtInteractionClassInfo* interactionByHandle(unsigned long handle) const;
  virtual DtInteractionClassInfo* interactionRootClass();
  virtual unsigned long interactionRootHandle() const { return 0; }
  virtual unsigned long interactionHandle(char const* name, bool throwIfMissing = false);
  virtual char const* interactionName(unsigned long handle, bool throwIfMissing = false) const;
  virtual unsigned long paramHandle(char const* name, unsigned long interactionHandle, bool throwIfMissing = false);
  virtual char const* paramName(unsigned long handle, unsigned long interactionHandle,
                                bool throwIfMissing = false) const;
  virtual unsigned long numInteractions() const { return myInteractionClasses.size(); }
  virtual void addInteractionHdlForUnknownClass(unsigned long handle, unsigned long knownHandle);

  // Multicast filtering from the RID.
  virtual void initDMFilteringParameters(DtRIDParameters* params);
  virtual void printDMSubscriptions() const;

  virtual void setExtend13and1516interop(bool value) { myExtend13and1516interop = value; }
  virtual bool extend13and1516interop() const { return myExtend13and1516interop; }
  virtual void print() const;
  virtual void setDistributor(DtSynchronousFileDistributor* distributor) { myDistributor = distributor; }
  virtual DtSynchronousFileDistributor* distributor() const { return myDistributor; }
  virtual void addFedFileName(QORRti::DtString const& name) { myFedFileNames.push_back(name); }
  virtual std::vector<QORRti::DtString> const& fedFiles() const { return myFedFileNames; }

  virtual void addSpaceSorted(char const* name);
  virtual void addSpaceUnsorted(char const* name);
  virtual DtInteractionClassInfo* addInterClassSorted(char const* name, char const* parentName,
                                                      QORRti::DtTransportType transport, QORRti::DtOrderType order,
                                                      std::int64_t spaceHandle, DtInteractionClassInfo* parent,
                                                      QORRti::DtSharingType_enum sharing,
                                                      QORRti::DtString const& semantics);
  virtual DtInteractionClassInfo* addInterClassUnsorted(char const* name, char const* parentName,
                                                        QORRti::DtTransportType transport, QORRti::DtOrderType order,
                                                        std::int64_t spaceHandle, DtInteractionClassInfo* parent,
                                                        QORRti::DtSharingType_enum sharing,
                                                        QORRti::DtString const& semantics);
  virtual DtObjectClassInfo* addObjClassSorted(char const* name, char const* parentName,
                                               QORRti::DtSharingType_enum sharing, QORRti::DtString const& semantics,
                                               DtObjectClassInfo* parent);
  virtual DtObjectClassInfo* addObjClassUnsorted(char const* name, char const* parentName,
                                                 QORRti::DtSharingType_enum sharing, QORRti::DtString const& semantics,
                                                 DtObjectClassInfo* parent);
  // An end index of 0 stands for the vector's (or the class's attribute) count.
  virtual bool objectClassPresent(char const* name, std::size_t first, std::size_t end) const;
  virtual bool attrPresent(char const* name, DtObjectClassInfo const* objectClass, std::size_t first,
                           std::size_t end) const;
  virtual bool interactionClassPresent(char const* name, std::size_t first, std::size_t end) const;
  virtual std::size_t objectClassPosition(char const* name, std::size_t first, std::size_t end) const;
  virtual std::size_t interactionClassPosition(char const* name, std::size_t first, std::size_t end) const;
  virtual bool resolveAttributeDimensions(QORRti::DtString& errors, bool& classError);
  virtual bool resolveInteractionDimensions(QORRti::DtString& errors, bool& classError);
  virtual bool resolveAttributeTransportations(QORRti::DtString& errors, bool& classError);
  virtual bool resolveInteractionTransportations(QORRti::DtString& errors, bool& classError);
  virtual void addAttrInfoToChildren(DtObjectClassInfo* objectClass, char const* attribute, unsigned long dimension);

  void init();
  UpdateRateSet const& getUpdateRates() const { return myUpdateRates; }
  float updateRateByName(QORRti::DtString const& name) const;
  std::uint32_t positionOfRate(float rate) const;
  bool knownUpdateRate(QORRti::DtString const& name) const;
  using QORRti::DtFedTarget::knownUpdateRate;

  std::uint64_t fomFileCrc() const { return myFomFileCrc; }
  void setFomFileCrc(std::uint64_t crc) { myFomFileCrc = crc; }
  bool backwardsCompatibleOrder() const { return myBackwardsCompatibleOrder; }
  bool moduleMerging() const { return myModuleMerging; }
  // Attaches the dimensions and transportations that reading recorded for later, as merging does, to a FOM
  // that is used as read, without a merge (left recorded, they would be lost). False, with the reasons, when
  // some name no read module declares.
  bool attachDeferredReferences(QORRti::DtString& errors);
  void setModuleMerging(bool value) { myModuleMerging = value; }
  bool preferRidSwitches() const { return myPreferRidSwitches; }
  // The text of the last exception that an insertion let pass to the reader; readers report only that
  // the file could not be read, so the loader adds this reason.
  QORRti::DtString const& insertionError() const { return myInsertionError; }
  void clearInsertionError() { myInsertionError = QORRti::DtString(); }

 private:
  // Name lookups through a hash of the name below the root, a view into the record's own name (records are
  // never moved or renamed). Exact for the IEEE 1516 classes, whose names compare case-sensitively; HLA 1.3
  // classes compare without case and are found by scanning.
  template <class Record>
  struct NameIndex {
    struct Entry {
      Record* record;
      bool rooted;  // the record's name has a root: an equal key is a match
    };
    // Open addressing over a power-of-two table: one hash pass per look-up and no division.
    struct Slot {
      std::size_t hash = 0;
      std::string_view key;
      std::vector<Entry> entries;  // empty: a free slot
    };
    std::vector<Slot> slots;
    std::size_t used = 0;
    std::size_t caseInsensitive = 0;

    // FNV-1a: class names below the root are short.
    static std::size_t hashOf(std::string_view text) {
      std::size_t h = 14695981039346656037ull;
      for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
      }
      return h;
    }
    std::vector<Entry> const* find(std::string_view key) const {
      if (slots.empty()) return nullptr;
      std::size_t hash = hashOf(key);
      std::size_t mask = slots.size() - 1;
      for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot const& slot = slots[i];
        if (slot.entries.empty()) return nullptr;
        if (slot.hash == hash && slot.key == key) return &slot.entries;
      }
    }
    void add(Record* record, std::string_view key, bool rooted);
    void clear() {
      slots.clear();
      used = 0;
      caseInsensitive = 0;
    }
  };
  template <class Record>
  Record* lookupByName(char const* name, std::vector<Record*> const& records, NameIndex<Record> const& index,
                       std::uint64_t& last, bool objects) const;
  void indexObjectClass(DtObjectClassInfo* record);
  void indexInteractionClass(DtInteractionClassInfo* record);
  void rebuildIndexes();
  bool roomForClass(char const* name, std::size_t count, char const* kind) const;
  void deepCopyClasses(DtFomClassMgr const& other);
  // Runs an insertion, keeping the text of a standard exception it lets pass.
  template <class F>
  auto recordingErrors(F const& insertion) -> decltype(insertion()) {
    try {
      return insertion();
    } catch (QORApi::Exception const& e) {
      recordInsertionError(e);
      throw;
    }
  }
  void recordInsertionError(QORApi::Exception const& e);

  std::uint64_t myFomFileCrc;
  std::vector<DtObjectClassInfo*> myObjectClasses;
  std::int32_t firstMomObjectClass;
  std::vector<DtInteractionClassInfo*> myInteractionClasses;
  std::int32_t firstMomInteractionClass;
  std::vector<DtSpaceInfo> mySpaces;
  std::uint64_t numPredefinedSpaces;
  bool myExtend13and1516interop;
  bool myBackwardsCompatibleOrder;
  bool myModuleMerging;
  DtSynchronousFileDistributor* myDistributor;
  std::vector<QORRti::DtString> myFedFileNames;
  bool myPreferRidSwitches;
  // Per datatype named: how often, and the first places (a refusal names no more than those).
  struct DatatypePlaces {
    std::size_t count = 0;
    std::vector<QORRti::DtString> first;
  };
  static constexpr std::size_t theShownDatatypePlaces = 20;
  std::map<QORRti::DtString, DatatypePlaces> myDatatypeReferences;
  mutable std::uint64_t lastClassIndex;
  mutable std::uint64_t lastInteractionIndex;
  NameIndex<DtObjectClassInfo> myObjectIndex;
  NameIndex<DtInteractionClassInfo> myInteractionIndex;
  QORRti::DtString myInsertionError;
  // Bulk reading (BulkRead): its depth, and for each kind whether its records were in order when it began (only
  // then is appending and sorting at the end the same as inserting one by one).
  int myBulkDepth = 0;
  bool myBulkObjects = false;
  bool myBulkInteractions = false;

  static DtCreatorFunction theCreator;
};
