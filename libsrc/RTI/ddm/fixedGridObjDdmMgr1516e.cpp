#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include <string>

#include "attrInfo.h"
#include "fixedGridDdmMgr.h"
#include "fixedGridObjDdmMgr.h"
#include "fixedGridRegion.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "objectClassInfo.h"
#include "rtiObject.h"
#if defined(QOR_LRC_13)
#include <RTIexcept.hh>
#endif

namespace {
#if defined(QOR_LRC_13)
// HLA 1.3 gives each service one region per attribute; the service names what it did with a second one.
char const* const theMixedSetsNote = nullptr;
char const* const theNoRegionRegisterNote = "No regions supplied; object not associated with a region\n";
char const* const theUnassociateUnchangedNote = "No change to associations made\n";
#else
char const* const theMixedSetsNote = "Region set(s) not homogeneous\n";
char const* const theNoRegionRegisterNote = "No set contained a region; object not associated with a region\n";
char const* const theUnassociateUnchangedNote = "Region association unchanged\n";
#endif
}  // namespace

DtObjectMgr* DtFixedGridObjectDataDistMgr1516e::create(DtManagerHost* manager) {
  return new DtFixedGridObjectDataDistMgr1516e(manager);
}

DtFixedGridRegion* DtFixedGridObjectDataDistMgr1516e::getRegionAndValidateRegionSet(
    DtFixedGridRegion* current, std::set<QORApi::RegionHandle> const& regions, bool& reported) {
  DtFixedGridDataDistMgr* ddm = ddmMgr();
  for (QORApi::RegionHandle const& h : regions) {
    DtFixedGridRegion* region = DtFixedGridDataDistMgr::knownRegion(ddm, h);
    if (!current) {
      current = region;
    } else if (region != current && !reported) {
      if (theMixedSetsNote) QORRti::DtVerbose << theMixedSetsNote;
      reported = true;
    }
  }
  return current;
}

void DtFixedGridObjectDataDistMgr1516e::validateAndAddRegionSet(std::set<DtFixedGridRegion*>& out,
                                                                std::set<QORApi::RegionHandle> const& regions) {
  DtFixedGridDataDistMgr* ddm = ddmMgr();
  for (QORApi::RegionHandle const& h : regions) out.insert(DtFixedGridDataDistMgr::knownRegion(ddm, h));
}

void DtFixedGridObjectDataDistMgr1516e::checkAttributes(DtObjectClassInfo const& cls,
                                                        std::set<QORApi::AttributeHandle> const& attributes,
                                                        bool published) {
  for (QORApi::AttributeHandle const& h : attributes) {
    unsigned long const a = QORApi::makeAttributeHandleImpl(h);
    if (!cls.attrByHandle(a)) throw QORApi::AttributeNotDefined(L"");
    if (published && !cls.publishedAttrs().isMember(a)) throw QORApi::AttributeNotPublished(L"");
  }
}

std::uint64_t DtFixedGridObjectDataDistMgr1516e::registerObjectInstanceWithRegions(std::uint64_t classHandle,
                                                                                   Pairs const& pairs,
                                                                                   char const* name) {
  myPendingRegion = nullptr;
  DtObjectClassInfo* cls = fom()->classByHandle(classHandle);
  if (!cls) throw QORApi::ObjectClassNotDefined(L"");
#if !defined(QOR_LRC_13)
  if (pairs.empty())
    QORRti::DtVerbose << "Register object with region using empty set\n"
                      << "Register performed without region\n";
#endif
  DtFixedGridRegion* region = nullptr;
  bool reported = false;
  for (auto const& pair : pairs) {
    if (params()->errorChecking()) checkAttributes(*cls, pair.first, true);
    region = getRegionAndValidateRegionSet(region, pair.second, reported);
  }
#if defined(QOR_LRC_13)
  if (reported)
    QORRti::DtVerbose << "Register object with region using set with multiple regions\n"
                      << "Only first region used\n";
#endif
  // The registration goes to the region's cell: the region is pending while it is sent.
  myPendingRegion = region;
  std::uint64_t handle = 0;
  try {
    handle = name ? registerObj(classHandle, std::string(name)) : registerObj(classHandle);
  } catch (...) {
    myPendingRegion = nullptr;
    throw;
  }
  if (region)
    associateRegionWithObject(handle, region);
  else
    QORRti::DtVerbose << theNoRegionRegisterNote;
  myPendingRegion = nullptr;
  return handle;
}

void DtFixedGridObjectDataDistMgr1516e::associateRegionsForUpdates(std::uint64_t o, Pairs const& pairs) {
  DtRtiObject* object = ownedObj(o);
  if (!object) throw QORApi::ObjectInstanceNotKnown(L"");
  myPendingRegion = nullptr;
  if (pairs.empty()) {
    QORRti::DtVerbose << "Associate regions for update using empty set\n"
                      << "No association made\n";
    return;
  }
  DtFixedGridRegion* region = nullptr;
  bool reported = false;
  for (auto const& pair : pairs) {
    checkAttributes(*object->actualClass(), pair.first, true);
    region = getRegionAndValidateRegionSet(region, pair.second, reported);
  }
#if defined(QOR_LRC_13)
  if (region && regionAssociatedWithObject(o))
    QORRti::DtVerbose << "Associate region for update with object already having region association\n"
                      << "Association is replaced\n";
#endif
  if (region)
    associateRegionWithObject(o, region);
  else
    QORRti::DtVerbose << "No set contained a region; region associations unchanged.\n";
  resendRegister(object, nullptr);
}

void DtFixedGridObjectDataDistMgr1516e::unassociateRegionsForUpdates(std::uint64_t o, Pairs const& pairs) {
  DtRtiObject* object = ownedObj(o);
  if (!object) throw QORApi::ObjectInstanceNotKnown(L"");
  DtFixedGridRegion* current = regionAssociatedWithObject(o);
  if (pairs.empty()) {
    QORRti::DtVerbose << "Unassociate regions for update using empty set\n"
                      << "No change to associations made\n";
    return;
  }
  if (!current) {
#if defined(QOR_LRC_13)
    QORRti::DtVerbose << "Unassociate region for update with object having no region association\n"
                      << "No change to associations made\n";
#else
    QORRti::DtVerbose << "Unassociate regions for update with object having no region association\n"
                      << "No change to associations made\n";
#endif
    return;
  }
  DtFixedGridRegion* found = nullptr;
  bool reported = false;
  for (auto const& pair : pairs) {
    checkAttributes(*object->actualClass(), pair.first, true);
    found = getRegionAndValidateRegionSet(found, pair.second, reported);
  }
  if (!found) {
    QORRti::DtVerbose << "No set contained a region; region associations unchanged.\n";
  } else if (found == current) {
    unassociateRegionFromObject(o, current);
    myPendingRegion = nullptr;
    resendRegister(object, nullptr);
  } else {
#if defined(QOR_LRC_13)
    QORRti::DtVerbose << "Unassociate region for update using set with different region\n";
#else
    QORRti::DtVerbose << "Unassociate regions for update using set with different region\n";
#endif
    QORRti::DtVerbose << theUnassociateUnchangedNote;
  }
}

#if defined(QOR_LRC_1516)
void DtFixedGridObjectDataDistMgr1516e::subscribeObjectClassAttributesWithRegions(std::uint64_t classHandle,
                                                                                  Pairs const& pairs, bool active) {
#else
void DtFixedGridObjectDataDistMgr1516e::subscribeObjectClassAttributesWithRegions(std::uint64_t classHandle,
                                                                                  Pairs const& pairs, bool active,
                                                                                  QORRti::DtString const&) {
#endif
  DtAttributeHandleSet joined;
  std::set<DtFixedGridRegion*> regions;
  for (auto const& pair : pairs) {
    for (QORApi::AttributeHandle const& a : pair.first) joined.add(QORApi::makeAttributeHandleImpl(a));
    validateAndAddRegionSet(regions, pair.second);
  }
  if (joined.isEmpty()) return;
  DtObjectClassInfo* cls = fom()->classByHandle(classHandle);
  if (!cls) throw QORApi::ObjectClassNotDefined(L"");
  subscribe(classHandle, joined.setUnion(cls->subscribedAttrs()), active);
  for (DtFixedGridRegion* region : regions) {
    myClassRegions[classHandle].insert(region);
    if (DtFixedGridDataDistMgr* ddm = ddmMgr()) ddm->subscribeObjectClass(classHandle, region);
  }
}

void DtFixedGridObjectDataDistMgr1516e::unsubscribeObjectClassAttributesWithRegions(std::uint64_t classHandle,
                                                                                    Pairs const& pairs) {
  std::set<DtFixedGridRegion*> regions;
  for (auto const& pair : pairs) validateAndAddRegionSet(regions, pair.second);
  auto& mine = myClassRegions[classHandle];
  for (DtFixedGridRegion* region : regions) {
    if (DtFixedGridDataDistMgr* ddm = ddmMgr()) ddm->unsubscribeObjectClass(classHandle, region);
    mine.erase(region);
  }
  if (mine.empty()) {
    myClassRegions.erase(classHandle);
    DtObjectMgr::unsubscribeClass(classHandle);
  }
}

void DtFixedGridObjectDataDistMgr1516e::requestAttributeValueUpdateWithRegions(std::uint64_t classHandle,
                                                                               Pairs const& pairs,
                                                                               QORApi::VariableLengthData const& tag) {
  DtObjectClassInfo* cls = fom()->classByHandle(classHandle);
  if (!cls) throw QORApi::ObjectClassNotDefined(L"");
  DtAttributeHandleSet requested;
  DtFixedGridRegion* region = nullptr;
  bool reported = false;
  for (auto const& pair : pairs) {
#if defined(QOR_LRC_13)
    // HLA 1.3 asks in one region, found first, which must lie in the routing space of every attribute asked for.
    region = getRegionAndValidateRegionSet(region, pair.second, reported);
    for (QORApi::AttributeHandle const& h : pair.first) {
      DtAttrInfo const* attribute = cls->attrByHandle(QORApi::makeAttributeHandleImpl(h));
      if (!attribute) throw QORApi::AttributeNotDefined(L"");
      if (region && static_cast<std::uint64_t>(attribute->space()) != region->getSpaceHandle())
        throw RTI::RegionNotKnown("Region's space not associated with attribute");
    }
#else
    checkAttributes(*cls, pair.first, false);
    region = getRegionAndValidateRegionSet(region, pair.second, reported);
#endif
    for (QORApi::AttributeHandle const& a : pair.first) requested.add(QORApi::makeAttributeHandleImpl(a));
  }
  if (requested.isEmpty()) {
    QORRti::DtVerbose << "Request with regions using no attributes\n"
                      << "No request made.\n";
    return;
  }
  if (!region)
    QORRti::DtVerbose << "Request attributes with regions using empty set\n"
                      << "Request made without region\n";
  requestClassUpdate(classHandle, requested, tag, region ? region->handle() : 0);
}
