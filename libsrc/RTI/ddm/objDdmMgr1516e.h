#pragma once

#include <list>
#include <memory>

#include "lrcGeneration.h"
#include "objDdmMgr.h"
#include "regionRealization.h"

// The object manager a 1516-2010 federate gets with the distributed DDM: the region services of the API,
// which turn the caller's (attributes, regions) pairs into realization lists grouped by attribute and hand
// them to the region-set machinery.
class DtObjectDataDistMgr1516e : public DtObjectDataDistMgr {
 public:
  using Pairs = QORApi::AttributeHandleSetRegionHandleSetPairVector;
  using EntryList = std::list<std::unique_ptr<DtRegionEntryListWithAttributes>>;

  static DtObjectMgr* create(DtManagerHost* manager);
  explicit DtObjectDataDistMgr1516e(DtManagerHost* manager) : DtObjectDataDistMgr(manager) {}

  // A subscription without a rate enters the default region too, or no region publisher would ever match it.
  void subscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set, bool active) override;
  void subscribe(std::uint64_t classHandle, DtAttributeHandleSet const& set, bool active,
                 QORRti::DtString const& rateName) override;
  void unsubscribeClass(std::uint64_t classHandle) override;
  void unsubscribeAttributes(std::uint64_t classHandle, DtAttributeHandleSet const& set) override;
  std::uint64_t registerObjectInstanceWithRegions(std::uint64_t classHandle, Pairs const& pairs,
                                                  char const* name) override;
  void associateRegionsForUpdates(std::uint64_t object, Pairs const& pairs) override;
  void unassociateRegionsForUpdates(std::uint64_t object, Pairs const& pairs) override;
#if defined(QOR_LRC_1516)
  void subscribeObjectClassAttributesWithRegions(std::uint64_t classHandle, Pairs const& pairs, bool active) override;
#else
  void subscribeObjectClassAttributesWithRegions(std::uint64_t classHandle, Pairs const& pairs, bool active,
                                                 QORRti::DtString const& rateName) override;
#endif
  void unsubscribeObjectClassAttributesWithRegions(std::uint64_t classHandle, Pairs const& pairs) override;
  void requestAttributeValueUpdateWithRegions(std::uint64_t classHandle, Pairs const& pairs,
                                              QORApi::VariableLengthData const& tag) override;

  // The entry of the list holding exactly the current entry's realizations plus the added ones, made when absent.
  virtual DtRegionEntryListWithAttributes* getRegionList(EntryList& list, DtRegionEntryListWithAttributes* current,
                                                         DtRegionEntryList const& added);
  // Every region is checked before anything changes; with checkPublished the published attributes no pair
  // names go with the default region.
  virtual void collectRegionListsForAssociation(DtObjectClassInfo* cls, Pairs const& pairs, EntryList& list,
                                                bool checkPublished);
  virtual void subscribeObjectClassAttributesWithRegionActive(DtObjectClassInfo& cls,
                                                              DtRegionEntryListWithAttributes const& entry);
  virtual void subscribeObjectClassAttributesWithRegionPassive(DtObjectClassInfo& cls,
                                                               DtRegionEntryListWithAttributes const& entry);
  void subscribeWithRegion(DtObjectClassInfo& cls, DtRegionEntryListWithAttributes const& entry, bool active);
  virtual void unsubscribeObjectClassAttributesFromRegion(DtObjectClassInfo& cls,
                                                          DtRegionEntryListWithAttributes const& entry);

  void sendRegister(DtRtiObject* object) override;

 protected:
  // The class record; ObjectClassNotDefined with an empty text when the object model has no such class.
  DtObjectClassInfo* definedClass(std::uint64_t classHandle) const;

 private:
  // The known object an association names, with its class defined and the region lists the pairs give.
  DtRtiObject* associationTarget(std::uint64_t object, Pairs const& pairs, EntryList& list);
  void announce(DtRegionEntryList const& entry);
  void flushSubscriptions(bool active);
  // The object's attributes of the entry leave its regions; the changes are queued.
  void unassociateEntry(DtRtiObject& object, DtRegionEntryListWithAttributes const& entry);
#if defined(QOR_LRC_13)
  // The class's attributes outside `kept` leave the regions of the list.
  void dropFromRegions(DtObjectClassInfo& cls, DtRegionEntryList const& regions, DtAttributeHandleSet const& kept);
  // Off while an HLA 1.3 association runs without RTI_checkFlag: its region contexts are then not checked.
  bool myCheckRegionContext = true;
#endif
  bool myRegisteringWithRegions = false;
};
