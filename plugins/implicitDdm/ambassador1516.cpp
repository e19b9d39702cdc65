/*
 * Stands between a federate and the RTI and adds range-based regions to ordinary HLA 1516 calls,
 * so the federate needs no region code of its own. Joining prepares handles, decoders and one
 * shared subscribe region, and until that has succeeded the overridden subscription, registration,
 * update, deletion and interaction calls go on unchanged. While prepared, a registered instance
 * gets an update region, an interaction region and one extent of the subscribe region, kept
 * together in a record found by instance handle. Attribute updates are decoded for a position,
 * which moves those regions before the update is sent. Weapon interactions name their firing
 * entity, whose record supplies the region they are sent with. Deletion and resignation undo this,
 * so records, names and extents must stay in step.
 */
#include "ambassador1516.h"

#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <RTI/FederateAmbassador.h>
#include <RTI/RangeBounds.h>

#include <algorithm>
#include <cassert>

#include "DtToWString.h"
#include "connectMgr.h"
#include "ddmMgr.h"
#include "fedMgr.h"
#include "fomClassMgr1516.h"
#include "handleHelper.h"
#include "implicitClassTests.h"
#include "region.h"

namespace {

std::string narrow(std::wstring const& text) { return QORRti::DtToString(text); }

// Serves both as the text of an exception and as the prefix that joinFederationExecution puts
// before other reasons, which is why that method compares against it.
char const* const theInitFailure = "Implicit DDM plugin initialization failed";

// Runs region work whose region exceptions become RTIinternalError with the caught text.
template <typename F>
void regionGuarded(F const& work) {
  // Only the two region exceptions are translated; anything else thrown by the work passes through
  // untouched. The work returns nothing, so callers bring results out through variables captured
  // by reference.
  try {
    work();
  } catch (rti1516::InvalidRegion const& e) {
    QORRti::DtWarn << "DtImplicitDdmRtiAmbassador:: "
                   << " Caught exception: InvalidRegion\n"
                   << narrow(e.what()).c_str() << "\n";
    throw rti1516::RTIinternalError(e.what());
  } catch (rti1516::RegionNotCreatedByThisFederate const& e) {
    QORRti::DtWarn << "DtImplicitDdmRtiAmbassador:: "
                   << " Caught exception: RegionNotCreatedByThisFederate\n"
                   << narrow(e.what()).c_str() << "\n";
    throw rti1516::RTIinternalError(e.what());
  }
}

}  // namespace

DtImplicitDdmRtiAmbassador::DtImplicitDdmRtiAmbassador(rti1516::RTIambassador* ambassador,
                                                       std::vector<std::wstring> const& arguments)
    : DtRtiAmbassadorImplementor(ambassador, arguments) {
  // The parameters can be absent, so they are tested before use, here and again in
  // prepareAfterJoin.
  if (params()) QORRti::DtStoreNotifyLevel(params()->notifyLevel());
  QORRti::DtWarn << "Loading range-based Implicit DDM Plugin (1516)\n";
}

DtImplicitDdmRtiAmbassador::~DtImplicitDdmRtiAmbassador() = default;

DtRtiAmbassadorImplementor* DtImplicitDdmRtiAmbassador::create(rti1516::RTIambassador* ambassador,
                                                               std::vector<std::wstring> const& arguments) {
  // The caller receives the only pointer to the new object and with it the ownership; nothing here
  // keeps a copy.
  return new DtImplicitDdmRtiAmbassador(ambassador, arguments);
}

// Gives null when the FOM manager is absent or of another type. prepareAfterJoin turns that into a
// failed join, and the region code that runs later relies on that test and uses the result
// directly.
DtImplicitDdmFomClassMgr* DtImplicitDdmRtiAmbassador::implicitFom() {
  return dynamic_cast<DtImplicitDdmFomClassMgr*>(fomMgr());
}

// Finds the engine's own region object behind an RTI handle, so that bounds can be read and
// written extent by extent. Commits still go through the handle. The result is null when there is
// no DDM manager, and callers must test for it.
DtRegion* DtImplicitDdmRtiAmbassador::engineRegion(rti1516::RegionHandle const& handle) {
  DtDataDistMgr* ddm = validatedFedMgr()->ddmMgr();
  return ddm ? ddm->localRegion(rti1516::makeRegionHandleImpl(handle)) : nullptr;
}

// ---- join, resign, tick ----

rti1516::FederateHandle DtImplicitDdmRtiAmbassador::joinFederationExecution(
    std::wstring const& federateType, std::wstring const& federationExecutionName,
    rti1516::FederateAmbassador& federateAmbassador) {
  // Kept for tickOnce, which falls back to it when the connection manager offers no federate
  // ambassador.
  myFederateAmbassador = &federateAmbassador;
  rti1516::FederateHandle const handle =
      DtRtiAmbassadorImplementor::joinFederationExecution(federateType, federationExecutionName, federateAmbassador);
  // Issue 60 asked that a plug-in that cannot prepare itself leave no half-prepared federate: the join is taken
  // back and the federate sees one clear error.
  try {
    // Runs after the base join because it asks the RTI for handles and creates regions, which only
    // a joined federate may do. An exception from the base join itself lies outside this try and
    // reaches the federate as it is, with nothing to take back.
    prepareAfterJoin();
  } catch (rti1516::Exception const& e) {
    QORRti::DtWarn << "DtImplicitDdmRtiAmbassador:: " << narrow(e.what()).c_str() << "\n";
    releaseAll();
    // The base method is named explicitly, so the override, which would release everything once
    // more, does not run. A failure to resign is swallowed so that the federate sees the error
    // that caused it rather than a second one.
    try {
      DtRtiAmbassadorImplementor::resignFederationExecution(rti1516::NO_ACTION);
    } catch (rti1516::Exception const&) {
    }
    // The prefix is added only when it tells something new. A reason equal to theInitFailure is
    // sent once, as is an empty one, while a reason such as "no region" becomes "Implicit DDM
    // plugin initialization failed: no region".
    std::wstring const reason = e.what();
    std::wstring const failure = QORRti::DtToWString(theInitFailure);
    throw rti1516::RTIinternalError(reason.empty() || reason == failure ? failure : failure + L": " + reason);
  }
  return handle;
}

void DtImplicitDdmRtiAmbassador::prepareAfterJoin() {
  // Starts from an empty state, so nothing from an earlier federation, whose handles mean nothing
  // in this one, is carried into the new one.
  releaseAll();
  DtImplicitDdmFomClassMgr* fom = implicitFom();
  if (!fom) {
    // Not a fatal error that ends the process (issue 60): the federate's join fails and the federate decides.
    QORRti::DtWarn << "DtImplicitDdmRtiAmbassador:: DtImplicitDdmFomClassMgr not instantiated. Plugin load failed...\n";
    throw rti1516::RTIinternalError(QORRti::DtToWString(theInitFailure));
  }
  // releaseAll leaves the dimension set and the dimension order alone, so both are emptied here
  // before they are filled again; otherwise a second join would append to the order of the first.
  myDimHandleSet.clear();
  fom->getDimensionHandleSet(myDimHandleSet);
  assert(myDimHandleSet.size() <= fom->numImplicitSpaceDimensions() &&
         "myDimHandleSet.size() <= fomMgr->numImplicitSpaceDimensions()");
  // Component i of a position goes to the dimension named i-th, whatever the handles' order.
  myDimensionOrder.clear();
  for (unsigned i = 0; i < fom->numImplicitSpaceDimensions(); ++i)
    myDimensionOrder.push_back(fom->dimHandle(fom->implicitSpaceDimensions()[i], 1, true));

  // The root's name is asked for rather than written in, because it differs between FOMs. With a
  // root named HLAobjectRoot the class looked up below is HLAobjectRoot followed by a dot and
  // baseEntityName. The interaction root is treated the same way.
  std::wstring const objectRoot = getObjectClassName(rti1516::makeObjectClassHandle(fom->objectRootHandle()));
  try {
    myBaseEntityHandle = rti1516::makeObjectClassHandleImpl(getObjectClassHandle(objectRoot + L"." + baseEntityName));
  } catch (rti1516::NameNotFound const&) {
    QORRti::DtWarn << "ImplicitDdm:: Unrecognized FOM format or BaseEntity class is missing.\nOnly RPR 1.0 and RPR "
                      "2.0 Draft 17 are supported by this plugin and must include the BaseEntity class"
                   << "\n";
    throw rti1516::RTIinternalError(QORRti::DtToWString(theInitFailure));
  }
  std::wstring const interactionRoot =
      getInteractionClassName(rti1516::makeInteractionClassHandle(fom->interactionRootHandle()));
  // Unlike the base entity class, a weapon interaction may be absent from the FOM: its handle then
  // stays theInvalidHandle and the join goes on. The cast gives both return statements one type,
  // which a lambda without a declared return type needs.
  auto interaction = [&](wchar_t const* name, char const* missing) {
    try {
      return static_cast<std::uint64_t>(
          rti1516::makeInteractionClassHandleImpl(getInteractionClassHandle(interactionRoot + L"." + name)));
    } catch (rti1516::NameNotFound const&) {
      QORRti::DtInfo << missing << "\n";
      return theInvalidHandle;
    }
  };
  myMunitionDetonationHandle = interaction(detonationName, "ImplicitDdm:: FOM missing MunitionDetonation interaction.");
  myWeaponFireHandle = interaction(weaponFireName, "ImplicitDdm:: FOM missing WeaponFire interaction.");

  // The range parameters must exist before the decoder, which is given a raw pointer to them. The
  // per-object decoders made in regionsForUpdate receive the same pointer, so this object has to
  // outlive them all.
  myRangeParams = std::make_unique<DtImplicitDdmRangeParams>(this, params());
  myDecoder = std::make_unique<DtRprFomUpdateInteractionDecoder>(this, myRangeParams.get(), DtRprFomNone,
                                                                 theInvalidHandle, theInvalidHandle, theInvalidHandle,
                                                                 theInvalidHandle, theInvalidHandle);
  // The decoder is built with no format and with invalid handles, so this call has to come before
  // anything reads them. The interaction class test and the per-object decoders both take their
  // handles from here.
  myDecoder->initHandles();

  // A fresh object is assigned because the region type is set in one branch only: without it, a
  // federate that had joined with the fixed grid would keep that type in a later join where
  // ddmFixedGrid is 0.
  myNormalization = DtDdmNormalization();
  myNormalization.setXBounds(myRangeParams->minExtentLimitX(), myRangeParams->maxExtentLimitX());
  myNormalization.setYBounds(myRangeParams->minExtentLimitY(), myRangeParams->maxExtentLimitY());
  myNormalization.setZBounds(myRangeParams->minExtentLimitZ(), myRangeParams->maxExtentLimitZ());
  if (params() && params()->ddmFixedGrid() != 0) myNormalization.setRegionType(DtImplicitDdmFixedGridRegion);

  try {
    // The subscribe region starts as a one-unit point at the parked position, so a subscription
    // made before any registration already has a region to name. associateObjectWithRegions later
    // gives each instance an extent of its own in it.
    rti1516::RegionHandle const subscribe = createPointRegion(DtNormalizedPoint(theParkedLower));
    mySubscribeRegionSet.insert(subscribe);
    mySubscribeRegion = engineRegion(subscribe);
  } catch (rti1516::InvalidDimensionHandle const& e) {
    QORRti::DtWarn << "DtImplicitDdmRtiAmbassador:: "
                   << " Caught exception in joinFederationExecution: InvalidDimensionHandle\n"
                   << narrow(e.what()).c_str() << "\n";
    throw rti1516::RTIinternalError(e.what());
  }
  // Region services switched off (RID RTI_dataDistMgmt) give no engine region: the join is refused, as the HLA 1.3
  // plug-in refuses it, so that no region operation is applied to a missing region.
  if (!mySubscribeRegion) throw rti1516::RTIinternalError(L"Implicit DDM failed to create subscribe region.\n");
  // Set last, so that an exception anywhere above leaves it false and no other method works with
  // half-filled handles, decoders or regions.
  myPrepared = true;
}

// The regions themselves go with the federate; only the plug-in's own records are freed.
void DtImplicitDdmRtiAmbassador::releaseAll() {
  myPrepared = false;
  // The records go before the range parameters further down, since the decoders they own hold a
  // raw pointer to those parameters; the shared decoder is reset before them for the same reason.
  myRegionInfo.clear();
  myObjectNameMap.clear();
  myNewObjects.clear();
  myFreeExtentIndices.clear();
  mySubscribeCommits.reset();
  myPublishedAttributes.clear();
  mySubscribeRegionSet.clear();
  mySubscribeRegion = nullptr;
  myDecoder.reset();
  myRangeParams.reset();
  myBaseEntityHandle = myMunitionDetonationHandle = myWeaponFireHandle = theInvalidHandle;
}

void DtImplicitDdmRtiAmbassador::resignFederationExecution(rti1516::ResignAction resignAction) {
  // The base call comes first: if the RTI refuses the resignation and throws, the federate is
  // still joined and its records must still be there.
  DtRtiAmbassadorImplementor::resignFederationExecution(resignAction);
  releaseAll();
}

// Before the ordinary tick, asks the federate for the attribute values of instances registered
// since the last one. Until an update brings a position, a new instance has update and interaction
// regions of 0 to 1 in every dimension and a parked subscribe extent, so it needs an early update
// to be placed properly.
bool DtImplicitDdmRtiAmbassador::tickOnce() {
  // To the federate ambassador given to join, through its wrapper chain like every other callback (issue 60).
  DtConnectionMgr* connection = nakedConnectMgr();
  rti1516::FederateAmbassador* chain = connection ? connection->fedAmb() : nullptr;
  if (!chain) chain = myFederateAmbassador;
  if (myPrepared && chain) {
    // Walked by index: the federate may register from the callback, which appends to the list.
    for (std::size_t i = 0; i < myNewObjects.size(); ++i) {
      rti1516::ObjectInstanceHandle const handle = rti1516::makeObjectInstanceHandle(myNewObjects[i]);
      std::uint64_t classHandle = 0;
      try {
        classHandle = rti1516::makeObjectClassHandleImpl(getKnownObjectClassHandle(handle));
      } catch (rti1516::ObjectInstanceNotKnown const&) {
        // The instance was deleted between its registration and this tick, so there is nothing
        // left to ask for.
        continue;
      }
      auto const published = myPublishedAttributes.find(classHandle);
      // The class may have been unpublished since the registration, and then no attributes remain
      // to request.
      if (published == myPublishedAttributes.end()) continue;
      // A copy: the federate may publish the class again from the callback, which replaces the held set.
      rti1516::AttributeHandleSet const attributes = published->second;
      chain->provideAttributeValueUpdate(handle, attributes, rti1516::VariableLengthData());
    }
  }
  // Each instance is asked for once. The loop reads the size anew on every pass, so instances
  // registered from within the callback have been served as well and can be dropped with the rest.
  myNewObjects.clear();
  return DtRtiAmbassadorImplementor::tickOnce();
}

// ---- class tests ----

bool DtImplicitDdmRtiAmbassador::isImplicitDdmObjectClass(std::uint64_t classHandle) const {
  // Without a federate manager a null FOM is handed to the test. The base entity handle comes from
  // prepareAfterJoin and is theInvalidHandle outside a prepared join, which is why callers look at
  // myPrepared first.
  DtFederateMgr* fm = nakedFedMgr();
  return DtImplicitDdmIsOfObjectClass(fm ? fm->fom() : nullptr, classHandle, myBaseEntityHandle, theInvalidHandle);
}

bool DtImplicitDdmRtiAmbassador::isImplicitDdmInteractionClass(std::uint64_t classHandle) const {
  DtFederateMgr* fm = nakedFedMgr();
  // releaseAll destroys the decoder, and the location handles below are read from it, so without a
  // decoder the answer is no.
  if (!myDecoder) return false;
  return DtImplicitDdmIsWeaponInteraction(fm ? fm->fom() : nullptr, classHandle, myMunitionDetonationHandle,
                                          myDecoder->detonationLocationHandle(), myWeaponFireHandle,
                                          myDecoder->fireLocationHandle(), theInvalidHandle);
}

bool DtImplicitDdmRtiAmbassador::getObjectBaseClass(std::uint64_t& handle) {
  DtFederateMgr* fm = nakedFedMgr();
  return DtImplicitDdmBaseClass(fm ? fm->fom() : nullptr, handle);
}

// The result is true whenever the call returns at all. An unknown name does not give false but
// leaves as the exception thrown by getObjectClassHandle.
bool DtImplicitDdmRtiAmbassador::objectClassHandle(std::string const& name, std::uint64_t& handle) {
  handle = rti1516::makeObjectClassHandleImpl(getObjectClassHandle(QORRti::DtToWString(name.c_str())));
  return true;
}

// Used for log text, so a failed lookup must not stop the work being logged: a class with handle
// 42 whose name cannot be found appears as "42".
std::wstring DtImplicitDdmRtiAmbassador::className(std::uint64_t classHandle) {
  try {
    return getObjectClassName(rti1516::makeObjectClassHandle(classHandle));
  } catch (rti1516::Exception const&) {
    return std::to_wstring(classHandle);
  }
}

// The record stays owned by the table. The pointer is good until removeRegions or releaseAll drops
// the entry, so it should not be kept across a deletion or a resignation.
DtImplicitDdmRegionInfo const* DtImplicitDdmRtiAmbassador::regionInfo(std::uint64_t objectHandle) const {
  auto const it = myRegionInfo.find(objectHandle);
  return it == myRegionInfo.end() ? nullptr : it->second.get();
}

// ---- declarations ----

void DtImplicitDdmRtiAmbassador::publishObjectClassAttributes(rti1516::ObjectClassHandle theClass,
                                                              rti1516::AttributeHandleSet const& attributeList) {
  // The RTI is asked first, so a refused publication leaves the recorded set as it was. That set
  // is what registerWith pairs with the update region and what tickOnce requests.
  DtRtiAmbassadorImplementor::publishObjectClassAttributes(theClass, attributeList);
  std::uint64_t const key = rti1516::makeObjectClassHandleImpl(theClass);
  if (myPublishedAttributes.count(key)) {
    QORRti::DtWarn << "publishObjectClass:: "
                   << "Object already published.  Implicit DDM may no longer work.\n";
    // Needed before the emplace below, which leaves an existing key untouched: without the erase
    // the old set would stay and the new one would be lost.
    myPublishedAttributes.erase(key);
  }
  myPublishedAttributes.emplace(key, attributeList);
}

void DtImplicitDdmRtiAmbassador::unpublishObjectClass(rti1516::ObjectClassHandle theClass) {
  DtRtiAmbassadorImplementor::unpublishObjectClass(theClass);
  myPublishedAttributes.erase(rti1516::makeObjectClassHandleImpl(theClass));
}

void DtImplicitDdmRtiAmbassador::unpublishObjectClassAttributes(rti1516::ObjectClassHandle theClass,
                                                                rti1516::AttributeHandleSet const& attributeList) {
  DtRtiAmbassadorImplementor::unpublishObjectClassAttributes(theClass, attributeList);
  auto const held = myPublishedAttributes.find(rti1516::makeObjectClassHandleImpl(theClass));
  if (held == myPublishedAttributes.end()) {
    QORRti::DtWarn << "DtImplicitDdmRtiAmbassador:: "
                   << "No published attributes for class " << narrow(getObjectClassName(theClass)).c_str()
                   << ".  Non-existent attributes can not be unpublished.\n";
    throw rti1516::RTIinternalError(L"unpublishObjectClassAttributes failed - no attributes to unpublish");
  }
  // Erasing an attribute that is not held does nothing, so the list may name more than the
  // recorded set contains.
  for (auto const& attribute : attributeList) held->second.erase(attribute);
}

void DtImplicitDdmRtiAmbassador::subscribeObjectClassAttributes(rti1516::ObjectClassHandle theClass,
                                                                rti1516::AttributeHandleSet const& attributeList,
                                                                bool active) {
  // Entity classes are subscribed with the shared subscribe region, so that only entities near
  // this federate's own ones are wanted; all other classes keep the plain subscription. The
  // unsubscribing methods make the same test, so a region subscription is ended with the same
  // region set it was made with.
  if (myPrepared && isImplicitDdmObjectClass(rti1516::makeObjectClassHandleImpl(theClass))) {
    if (QORRti::DtLoadNotifyLevel() > 3)
      QORRti::DtDebug << "DtImplicitDdmRtiAmbassador:: "
                      << "Subscribing with Implicit Region to: " << narrow(getObjectClassName(theClass)).c_str()
                      << "\n";
    // Comes before the region is named in the subscription, so that mySubscribeCommits has the
    // chance to commit bounds already written to it.
    useSubscribeRegion();
    DtRtiAmbassadorImplementor::subscribeObjectClassAttributesWithRegions(
        theClass, {{attributeList, mySubscribeRegionSet}}, active);
    return;
  }
  DtRtiAmbassadorImplementor::subscribeObjectClassAttributes(theClass, attributeList, active);
}

void DtImplicitDdmRtiAmbassador::unsubscribeObjectClass(rti1516::ObjectClassHandle theClass) {
  if (myPrepared && isImplicitDdmObjectClass(rti1516::makeObjectClassHandleImpl(theClass))) {
    // The attributes now subscribed are collected because ending a region subscription takes an
    // explicit attribute list, while the federate gave only the class. A class that is not found
    // leaves the list empty.
    DtObjectClassInfo const* c = validatedFedMgr()->fom()->classByHandle(rti1516::makeObjectClassHandleImpl(theClass));
    rti1516::AttributeHandleSet subscribed;
    if (c) {
      DtAttributeHandleSet const& attrs = c->subscribedAttrs(0);
      for (unsigned long i = 0; i < attrs.size(); ++i)
        subscribed.insert(rti1516::makeAttributeHandle(attrs.getHandle(i)));
    }
    // Also when that set is empty: the fixed-grid DDM records no attributes there, yet holds the region subscription.
    DtRtiAmbassadorImplementor::unsubscribeObjectClassAttributesWithRegions(theClass,
                                                                            {{subscribed, mySubscribeRegionSet}});
  }
  // Entity classes reach this call too, after their region subscription has been dropped. The
  // attribute-wise method below differs: there an entity class takes the region call alone.
  DtRtiAmbassadorImplementor::unsubscribeObjectClass(theClass);
}

void DtImplicitDdmRtiAmbassador::unsubscribeObjectClassAttributes(rti1516::ObjectClassHandle theClass,
                                                                  rti1516::AttributeHandleSet const& attributeList) {
  if (myPrepared && isImplicitDdmObjectClass(rti1516::makeObjectClassHandleImpl(theClass))) {
    DtRtiAmbassadorImplementor::unsubscribeObjectClassAttributesWithRegions(theClass,
                                                                            {{attributeList, mySubscribeRegionSet}});
    return;
  }
  DtRtiAmbassadorImplementor::unsubscribeObjectClassAttributes(theClass, attributeList);
}

void DtImplicitDdmRtiAmbassador::subscribeInteractionClass(rti1516::InteractionClassHandle theClass, bool active) {
  if (myPrepared && isImplicitDdmInteractionClass(rti1516::makeInteractionClassHandleImpl(theClass))) {
    if (QORRti::DtLoadNotifyLevel() > 3)
      QORRti::DtDebug << "DtImplicitDdmRtiAmbassador:: "
                      << "Subscribing with Implicit Region to: " << narrow(getInteractionClassName(theClass)).c_str()
                      << "\n";
    useSubscribeRegion();
    DtRtiAmbassadorImplementor::subscribeInteractionClassWithRegions(theClass, mySubscribeRegionSet, active);
    return;
  }
  DtRtiAmbassadorImplementor::subscribeInteractionClass(theClass, active);
}

void DtImplicitDdmRtiAmbassador::unsubscribeInteractionClass(rti1516::InteractionClassHandle theClass) {
  if (myPrepared && isImplicitDdmInteractionClass(rti1516::makeInteractionClassHandleImpl(theClass))) {
    if (QORRti::DtLoadNotifyLevel() > 3)
      QORRti::DtDebug << "DtImplicitDdmRtiAmbassador:: "
                      << "Unsubscribing with Implicit Region from: "
                      << narrow(getInteractionClassName(theClass)).c_str() << "\n";
    DtRtiAmbassadorImplementor::unsubscribeInteractionClassWithRegions(theClass, mySubscribeRegionSet);
    return;
  }
  DtRtiAmbassadorImplementor::unsubscribeInteractionClass(theClass);
}

// ---- registration, updates, deletion ----

rti1516::ObjectInstanceHandle DtImplicitDdmRtiAmbassador::registerObjectInstance(rti1516::ObjectClassHandle theClass) {
  return registerWith(theClass, nullptr);
}

rti1516::ObjectInstanceHandle DtImplicitDdmRtiAmbassador::registerObjectInstance(
    rti1516::ObjectClassHandle theClass, std::wstring const& theObjectInstanceName) {
  return registerWith(theClass, &theObjectInstanceName);
}

// Common path of both registration calls; a null name means the federate gave none. Regions come
// first because the registration has to name them, then the RTI registers, and only then is the
// record tied to the instance, since its handle is not known earlier.
rti1516::ObjectInstanceHandle DtImplicitDdmRtiAmbassador::registerWith(rti1516::ObjectClassHandle theClass,
                                                                       std::wstring const* name) {
  if (!myPrepared) {
    return name ? DtRtiAmbassadorImplementor::registerObjectInstance(theClass, *name)
                : DtRtiAmbassadorImplementor::registerObjectInstance(theClass);
  }
  std::uint64_t const classKey = rti1516::makeObjectClassHandleImpl(theClass);
  if (!name)
    QORRti::DtWarn << "DtImplicitDdmRtiAmbassador::registerObjectInstance - "
                   << "No name specified for object of class " << narrow(className(classKey)).c_str()
                   << ".  Interactions from this object will be sent without implicit DDM.\n";
  // The recorded attributes are needed for the pairing with the update region. This check stands
  // before any region is created, so a refusal here leaves nothing to undo.
  auto const published = myPublishedAttributes.find(classKey);
  if (published == myPublishedAttributes.end()) {
    QORRti::DtWarn << "DtImplicitDdmRtiAmbassador:: "
                   << "No published attributes for class " << narrow(className(classKey)).c_str()
                   << ".  Object can not be registered.\n";
    throw rti1516::RTIinternalError(L"Register object failed - unpublished");
  }
  // The returned record is a raw pointer that this method owns until it passes it on: to
  // removeRegions if the registration fails, or to associateObjectWithRegions if it succeeds. Any
  // new way out between these points must hand it on too.
  DtImplicitDdmRegionInfo* record = initializeRegions();
  // No class test is made here, so instances of any published class get regions. Only the update
  // region is paired with the attributes; the interaction region waits for weapon interactions
  // from this instance.
  rti1516::AttributeHandleSetRegionHandleSetPairVector const pairs{{published->second, record->myUpdateRegionSet}};
  rti1516::ObjectInstanceHandle object;
  try {
    object = name ? DtRtiAmbassadorImplementor::registerObjectInstanceWithRegions(theClass, pairs, *name)
                  : DtRtiAmbassadorImplementor::registerObjectInstanceWithRegions(theClass, pairs);
  } catch (rti1516::Exception const& e) {
    QORRti::DtVerbose << "DtImplicitDdmRtiAmbassador:: "
                      << "Caught exception registering object instance: \n"
                      << narrow(e.what()).c_str() << "\nDeleting nascent regions\n";
    // The record is not in the table yet, so it goes with theInvalidHandle: removeRegions finds no
    // matching entry, takes ownership of the pointer and deletes both regions.
    removeRegions(record, theInvalidHandle);
    throw;
  }
  associateObjectWithRegions(object, record);
  std::uint64_t const value = rti1516::makeObjectInstanceHandleImpl(object);
  if (name) {
    std::string const key = narrow(*name);
    // A name given again maps to the newer instance; the older one keeps no claim on it.
    auto const previous = myObjectNameMap.find(key);
    if (previous != myObjectNameMap.end()) {
      auto const older = myRegionInfo.find(previous->second);
      if (older != myRegionInfo.end()) older->second->myNamed = false;
    }
    // For example, if instance 7 and later instance 9 are both registered as "Tank", the name now
    // leads to 9 and the record of 7 is marked unnamed. Deleting 7 then leaves the entry for 9
    // alone.
    myObjectNameMap[key] = value;
    // The record now belongs to the table, but it was moved there by its owning pointer, so its
    // address is unchanged and may still be used here.
    record->myName = key;
    record->myNamed = true;
  }
  myNewObjects.push_back(value);
  return object;
}

// Moves the regions of an instance to the position carried in its new values. Both update calls
// run this first, so the RTI distributes the update by where the entity is now and not by where it
// was. It changes nothing for unprepared federates or for classes other than entities.
void DtImplicitDdmRtiAmbassador::regionsForUpdate(rti1516::ObjectInstanceHandle theObject,
                                                  rti1516::AttributeHandleValueMap const& values) {
  if (!myPrepared) return;
  std::uint64_t const object = rti1516::makeObjectInstanceHandleImpl(theObject);
  auto const found = myRegionInfo.find(object);
  DtImplicitDdmRegionInfo* record = found == myRegionInfo.end() ? nullptr : found->second.get();
  // The RTI refuses an instance it does not know, which ends the update.
  std::uint64_t const classHandle = rti1516::makeObjectClassHandleImpl(getKnownObjectClassHandle(theObject));
  if (!isImplicitDdmObjectClass(classHandle)) return;
  if (!record || record->myUpdateRegionSet.empty() || !record->myUpdateRegion) {
    QORRti::DtWarn << "DtImplicitDdmRtiAmbassador:: No Region info for object: " << static_cast<unsigned long>(object)
                   << ".  Updating without region!\n";
    return;
  }
  regionGuarded([&] {
    // Built on the first update and then kept with the record. It takes the format and handles
    // that the shared decoder has already found, so no instance repeats that lookup.
    if (!record->myObjectDecoder)
      record->myObjectDecoder = std::make_unique<DtRprFomUpdateInteractionDecoder>(
          this, myRangeParams.get(), myDecoder->fomFormat(), myDecoder->objectLocationHandle(),
          myDecoder->detonationLocationHandle(), myDecoder->fireLocationHandle(), myDecoder->mdFiringObjectIdHandle(),
          myDecoder->wfFiringObjectIdHandle());
    // Values that cannot be decoded do not stop the update. The regions stay where the last
    // successful decoding put them, and the caller still sends the values.
    if (record->myObjectDecoder->decodeUpdate(classHandle, values)) {
      // The adjustment must stay the left operand: with the two swapped, regions would move only
      // while debug output is switched on.
      if (adjustRegionsForUpdate(record->myObjectDecoder.get(), record) && QORRti::DtLoadNotifyLevel() > 3)
        QORRti::DtDebug << "DtImplicitDdmRtiAmbassador:: Region modified for object: "
                        << narrow(className(classHandle)).c_str() << " : " << static_cast<unsigned long>(object)
                        << "\n";
    } else {
      QORRti::DtVerbose << "DtImplicitDdmRtiAmbassador:: Attribute decoding failed for object: "
                        << narrow(className(classHandle)).c_str() << " : " << static_cast<unsigned long>(object)
                        << "\n Regions will not be modified.\n";
    }
  });
}

void DtImplicitDdmRtiAmbassador::updateAttributeValues(rti1516::ObjectInstanceHandle theObject,
                                                       rti1516::AttributeHandleValueMap const& theAttributeValues,
                                                       rti1516::VariableLengthData const& theUserSuppliedTag) {
  // A region failure leaves this call as RTIinternalError, and the update is then not sent at all.
  regionsForUpdate(theObject, theAttributeValues);
  DtRtiAmbassadorImplementor::updateAttributeValues(theObject, theAttributeValues, theUserSuppliedTag);
}

rti1516::MessageRetractionHandle DtImplicitDdmRtiAmbassador::updateAttributeValues(
    rti1516::ObjectInstanceHandle theObject, rti1516::AttributeHandleValueMap const& theAttributeValues,
    rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::LogicalTime const& theTime) {
  regionsForUpdate(theObject, theAttributeValues);
  return DtRtiAmbassadorImplementor::updateAttributeValues(theObject, theAttributeValues, theUserSuppliedTag, theTime);
}

// The instance must be known before the base call; afterwards it no longer is.
std::uint64_t DtImplicitDdmRtiAmbassador::deletionTarget(rti1516::ObjectInstanceHandle theObject) {
  // With theInvalidHandle as the target, afterDeletion finds no record and does nothing.
  if (!myPrepared) return theInvalidHandle;
  // Called only for its exception, so the result is dropped: an instance the RTI does not know
  // ends the deletion here, before anything is changed.
  getKnownObjectClassHandle(theObject);
  return rti1516::makeObjectInstanceHandleImpl(theObject);
}

// Every record of the instance goes at its deletion, of whatever class (issue 60): kept for an instance outside
// the entity classes, its two regions and its record would outlive it, one more pair for every such registration.
void DtImplicitDdmRtiAmbassador::afterDeletion(std::uint64_t object) {
  auto const found = myRegionInfo.find(object);
  if (found == myRegionInfo.end()) return;
  removeRegions(found->second.get(), object);
}

void DtImplicitDdmRtiAmbassador::deleteObjectInstance(rti1516::ObjectInstanceHandle theObject,
                                                      rti1516::VariableLengthData const& theUserSuppliedTag) {
  std::uint64_t const object = deletionTarget(theObject);
  // If the RTI refuses the deletion it throws here and afterDeletion is not reached, so a living
  // instance keeps its regions and its name. The reverse order would also delete regions that the
  // instance is still using.
  DtRtiAmbassadorImplementor::deleteObjectInstance(theObject, theUserSuppliedTag);
  afterDeletion(object);
}

rti1516::MessageRetractionHandle DtImplicitDdmRtiAmbassador::deleteObjectInstance(
    rti1516::ObjectInstanceHandle theObject, rti1516::VariableLengthData const& theUserSuppliedTag,
    rti1516::LogicalTime const& theTime) {
  std::uint64_t const object = deletionTarget(theObject);
  rti1516::MessageRetractionHandle const handle =
      DtRtiAmbassadorImplementor::deleteObjectInstance(theObject, theUserSuppliedTag, theTime);
  afterDeletion(object);
  return handle;
}

void DtImplicitDdmRtiAmbassador::localDeleteObjectInstance(rti1516::ObjectInstanceHandle theObject) {
  std::uint64_t const object = deletionTarget(theObject);
  DtRtiAmbassadorImplementor::localDeleteObjectInstance(theObject);
  afterDeletion(object);
}

// ---- interactions ----

rti1516::RegionHandleSet DtImplicitDdmRtiAmbassador::interactionRegionsFor(
    rti1516::InteractionClassHandle theInteraction, rti1516::ParameterHandleValueMap const& values) {
  // Follows a chain from the interaction to the firing entity's name, from the name to the
  // instance handle, and from there to the record and its interaction region. If any link is
  // absent the set stays empty, which tells both send methods to send without regions. The region
  // is the one left by the firing entity's latest updates.
  rti1516::RegionHandleSet regions;
  std::uint64_t const classHandle = rti1516::makeInteractionClassHandleImpl(theInteraction);
  if (!myPrepared || !isImplicitDdmInteractionClass(classHandle)) return regions;
  regionGuarded([&] {
    if (!myDecoder->decodeInteraction(classHandle, values)) return;
    auto const named = myObjectNameMap.find(myDecoder->firingObjectId());
    // Leaves only the lambda; the method still returns the empty set. This happens for entities
    // registered without a name and for names this federate never registered.
    if (named == myObjectNameMap.end()) return;
    auto const record = myRegionInfo.find(named->second);
    if (record == myRegionInfo.end()) return;
    regions = record->second->myInteractionRegionSet;
  });
  return regions;
}

void DtImplicitDdmRtiAmbassador::sendInteraction(rti1516::InteractionClassHandle theInteraction,
                                                 rti1516::ParameterHandleValueMap const& theParameterValues,
                                                 rti1516::VariableLengthData const& theUserSuppliedTag) {
  rti1516::RegionHandleSet const regions = interactionRegionsFor(theInteraction, theParameterValues);
  if (regions.empty()) {
    DtRtiAmbassadorImplementor::sendInteraction(theInteraction, theParameterValues, theUserSuppliedTag);
    return;
  }
  regionGuarded([&] {
    DtRtiAmbassadorImplementor::sendInteractionWithRegions(theInteraction, theParameterValues, regions,
                                                           theUserSuppliedTag);
  });
}

rti1516::MessageRetractionHandle DtImplicitDdmRtiAmbassador::sendInteraction(
    rti1516::InteractionClassHandle theInteraction, rti1516::ParameterHandleValueMap const& theParameterValues,
    rti1516::VariableLengthData const& theUserSuppliedTag, rti1516::LogicalTime const& theTime) {
  rti1516::RegionHandleSet const regions = interactionRegionsFor(theInteraction, theParameterValues);
  if (regions.empty())
    return DtRtiAmbassadorImplementor::sendInteraction(theInteraction, theParameterValues, theUserSuppliedTag, theTime);
  // Declared outside the guarded work because that work cannot return a value; the lambda assigns
  // it by reference.
  rti1516::MessageRetractionHandle handle;
  regionGuarded([&] {
    handle = DtRtiAmbassadorImplementor::sendInteractionWithRegions(theInteraction, theParameterValues, regions,
                                                                    theUserSuppliedTag, theTime);
  });
  return handle;
}

// ---- regions ----

rti1516::RegionHandle DtImplicitDdmRtiAmbassador::createPointRegion() {
  // The upper bound of a range is exclusive, so 0 to 1 covers the single value 0. All dimensions
  // get the same range, which is why the order of the handle set does not matter here. Bounds take
  // effect only once committed.
  rti1516::RegionHandle const region = DtRtiAmbassadorImplementor::createRegion(myDimHandleSet);
  for (auto const& dimension : myDimHandleSet)
    DtRtiAmbassadorImplementor::setRangeBounds(region, dimension, rti1516::RangeBounds(0, 1));
  DtRtiAmbassadorImplementor::commitRegionModifications({region});
  return region;
}

rti1516::RegionHandle DtImplicitDdmRtiAmbassador::createPointRegion(DtNormalizedPoint const& point) {
  rti1516::RegionHandle const region = DtRtiAmbassadorImplementor::createRegion(myDimHandleSet);
  DtImplicitDdmFomClassMgr* fom = implicitFom();
  // Goes by dimension name and not through the handle set, because component i belongs to the i-th
  // named dimension whatever its handle. The point 10, 20, 30 becomes the ranges 10 to 11, 20 to
  // 21 and 30 to 31.
  for (unsigned i = 0; i < fom->numImplicitSpaceDimensions(); ++i)
    DtRtiAmbassadorImplementor::setRangeBounds(
        region, DtRtiAmbassadorImplementor::getDimensionHandle(QORRti::DtToWString(fom->implicitSpaceDimensions()[i])),
        rti1516::RangeBounds(point[i], point[i] + 1));
  DtRtiAmbassadorImplementor::commitRegionModifications({region});
  return region;
}

rti1516::RegionHandle DtImplicitDdmRtiAmbassador::createPointRegion(Dt3dVectorDbl const& position) {
  return createPointRegion(myNormalization.normalize(position));
}

DtImplicitDdmRegionInfo* DtImplicitDdmRtiAmbassador::initializeRegions() {
  rti1516::RegionHandle const update = createPointRegion();
  rti1516::RegionHandle interaction;
  // If the second region cannot be made, the first has no record to own it yet and would stay in
  // the RTI, so it is deleted before the exception goes on.
  try {
    interaction = createPointRegion();
  } catch (...) {
    DtRtiAmbassadorImplementor::deleteRegion(update);
    throw;
  }
  auto record = std::make_unique<DtImplicitDdmRegionInfo>(0);
  record->myUpdateRegionSet.insert(update);
  record->myUpdateRegion = engineRegion(update);
  record->myInteractionRegionSet.insert(interaction);
  record->myInteractionRegion = engineRegion(interaction);
  // Ownership passes to the caller as a raw pointer. Either engine region in the record may be
  // null, and the update path tests for that before using them.
  return record.release();
}

// Puts an extent of the subscribe region at the parked position, for an instance that has no
// position yet or no longer exists. It only writes the bounds and notes them in
// mySubscribeCommits, so callers must call commitSubscribeRegion afterwards. The subscribe region
// must not be null.
void DtImplicitDdmRtiAmbassador::parkExtent(unsigned long extent) {
  for (unsigned long dimension : mySubscribeRegion->dimensionHandles()) {
    mySubscribeRegion->setRangeLowerBound(extent, dimension, theParkedLower);
    mySubscribeRegion->setRangeUpperBound(extent, dimension, theParkedUpper);
  }
  mySubscribeCommits.written(extent, {DtNormalizedPoint(theParkedLower), DtNormalizedPoint(theParkedUpper)});
}

void DtImplicitDdmRtiAmbassador::commitSubscribeRegion() {
  // The commit is handed over as a callback, so mySubscribeCommits decides whether it runs now.
  // useSubscribeRegion passes the same commit at the moment the region is about to be used in a
  // subscription.
  mySubscribeCommits.commit([&] { DtRtiAmbassadorImplementor::commitRegionModifications(mySubscribeRegionSet); });
}

void DtImplicitDdmRtiAmbassador::useSubscribeRegion() {
  mySubscribeCommits.use([&] { DtRtiAmbassadorImplementor::commitRegionModifications(mySubscribeRegionSet); });
}

void DtImplicitDdmRtiAmbassador::associateObjectWithRegions(rti1516::ObjectInstanceHandle object,
                                                            DtImplicitDdmRegionInfo* raw) {
  // Ownership is taken at once, so an exception before the record reaches the table frees it.
  std::unique_ptr<DtImplicitDdmRegionInfo> record(raw);
  record->myObjectHandle = rti1516::makeObjectInstanceHandleImpl(object);
  // An index given back by a deleted instance can be handed out again, and the callback adds an
  // extent when a new one is needed. This keeps the region from growing with every registration
  // over a long run.
  unsigned long const extent = myFreeExtentIndices.take([&] { return mySubscribeRegion->addExtent(); });
  record->mySubscribeExtentIndex = static_cast<std::int64_t>(extent);
  // The key is read before the assignment empties the pointer. After this line the local record is
  // null, so the code below uses the extent number saved above.
  myRegionInfo[record->myObjectHandle] = std::move(record);
  parkExtent(extent);
  QORRti::DtInfo << "Initializing Subscription Region extent for new object\n";
  commitSubscribeRegion();
}

void DtImplicitDdmRtiAmbassador::removeRegions(DtImplicitDdmRegionInfo* raw, std::uint64_t objectHandle) {
  // A record in the table is owned there; the nascent record of a failed registration is owned here.
  std::unique_ptr<DtImplicitDdmRegionInfo> owned;
  // The pointer is compared as well as the handle, so an entry is taken out only if it really
  // holds this record. In either case the record is freed when the method ends, and the caller's
  // pointer must not be used afterwards.
  auto const entry = myRegionInfo.find(objectHandle);
  if (entry != myRegionInfo.end() && entry->second.get() == raw) {
    owned = std::move(entry->second);
    myRegionInfo.erase(entry);
  } else {
    owned.reset(raw);
  }
  // The name goes with its instance (issue 60): with RTI_reuseReleasedObjectHandles a kept name would lead to the next
  // instance given the same handle, and a weapon interaction naming the deleted entity would carry that
  // instance's region.
  if (owned->myNamed) {
    auto const named = myObjectNameMap.find(owned->myName);
    if (named != myObjectNameMap.end() && named->second == owned->myObjectHandle) myObjectNameMap.erase(named);
  }
  for (auto const& handle : owned->myUpdateRegionSet) DtRtiAmbassadorImplementor::deleteRegion(handle);
  for (auto const& handle : owned->myInteractionRegionSet) DtRtiAmbassadorImplementor::deleteRegion(handle);
  // A negative index marks a record without an extent in the subscribe region, so there is nothing
  // to park or give back.
  if (owned->mySubscribeExtentIndex >= 0 && mySubscribeRegion) {
    unsigned long const extent = static_cast<unsigned long>(owned->mySubscribeExtentIndex);
    // Parking comes before the index is given back, so the federate stops subscribing around the
    // deleted entity. The extent itself stays in the region, because removing it could shift the
    // indices that other records hold.
    parkExtent(extent);
    myFreeExtentIndices.give(extent);
    QORRti::DtVerbose << "Recycling Subscription Region extent for deleted object\n";
    commitSubscribeRegion();
  }
}

// Tests the three areas of one entity around the same location, each with its own radius, and
// rewrites only those whose needed box has left the present bounds. Small moves inside the bounds
// therefore cost no commit. The result is true if at least one area was rewritten. The decoder
// must just have decoded an update successfully.
bool DtImplicitDdmRtiAmbassador::adjustRegionsForUpdate(DtUpdateInteractionDecoder* decoder,
                                                        DtImplicitDdmRegionInfo* record) {
  Dt3dVectorDbl const location = decoder->location();
  Dt3dVectorDbl const ru = decoder->updateRegionRadius();
  Dt3dVectorDbl const ri = decoder->interactionRegionRadius();
  Dt3dVectorDbl const rs = decoder->subscriptionRegionRadius();
  bool modified = false;
  bool const debug = QORRti::DtLoadNotifyLevel() > 3;
  auto locationLine = [&] {
    DtNormalizedPoint const n = myNormalization.normalize(location);
    QORRti::DtDebug << "Normalized Object Location:"
                    << "\t" << static_cast<unsigned long>(n[0]) << "\t" << static_cast<unsigned long>(n[1]) << "\t"
                    << static_cast<unsigned long>(n[2]) << "\n";
  };
  // A record whose engine region could not be found has nothing to test (no null is dereferenced).
  QORRti::DtDebug << "Testing update region:\n";
  // Extent 0 is used because update and interaction regions belong to a single instance and get no
  // further extents; only the subscribe region is shared by extent.
  if (record->myUpdateRegion && isOutsideRegionExtent(*record->myUpdateRegion, 0, location, ru)) {
    if (debug) {
      QORRti::DtDebug << "Modifying update region for object\n";
      locationLine();
    }
    // Per axis, a location of 100 with a radius of 20 passes 80 and 120 on. These are still world
    // coordinates; normalization and the margin are applied in modifyRegionExtent.
    modifyRegionExtent(record->myUpdateRegionSet, record->myUpdateRegion, 0, location - ru, location + ru);
    modified = true;
  }
  QORRti::DtDebug << "Testing interaction region:\n";
  if (record->myInteractionRegion && isOutsideRegionExtent(*record->myInteractionRegion, 0, location, ri)) {
    if (debug) {
      QORRti::DtDebug << "Modifying interaction region for object\n";
      locationLine();
    }
    modifyRegionExtent(record->myInteractionRegionSet, record->myInteractionRegion, 0, location - ri, location + ri);
    modified = true;
  }
  if (record->mySubscribeExtentIndex >= 0 && mySubscribeRegion) {
    unsigned long const k = static_cast<unsigned long>(record->mySubscribeExtentIndex);
    QORRti::DtDebug << "Testing subscribe region extent: " << k << "\n";
    if (isOutsideRegionExtent(*mySubscribeRegion, k, location, rs)) {
      if (debug) {
        QORRti::DtDebug << "Modifying subscription region for object: " << k << "\n";
        locationLine();
      }
      modifyRegionExtent(mySubscribeRegionSet, mySubscribeRegion, k, location - rs, location + rs);
      modified = true;
    }
  }
  return modified;
}

bool DtImplicitDdmRtiAmbassador::isOutsideRegionExtent(DtRegion const& region, unsigned long extentIndex,
                                                       Dt3dVectorDbl const& location,
                                                       Dt3dVectorDbl const& radius) const {
  DtImplicitDdmBox const box = DtImplicitDdmNeededBox(myNormalization, location, radius);
  // A position has three components, so at most three dimensions are compared: a FOM with two
  // implicit dimensions compares two, and one with four compares three.
  std::size_t const dimensions = std::min<std::size_t>(myDimensionOrder.size(), 3);
  if (QORRti::DtLoadNotifyLevel() > 3) {
    QORRti::DtDebug << "Min. Region Min. Extent:";
    for (int i = 0; i < 3; ++i) QORRti::DtDebug << "\t" << static_cast<unsigned long>(box.lo[i]);
    QORRti::DtDebug << "\nMin. Region Max. Extent:";
    for (int i = 0; i < 3; ++i) QORRti::DtDebug << "\t" << static_cast<unsigned long>(box.hi[i]);
    QORRti::DtDebug << "\n";
    if (extentIndex < region.getNumberOfExtents()) {
      QORRti::DtDebug << "Old Region Min. Extent:\t";
      for (std::size_t i = 0; i < dimensions; ++i)
        QORRti::DtDebug << "\t"
                        << static_cast<unsigned long>(region.getRangeLowerBound(extentIndex, myDimensionOrder[i]));
      QORRti::DtDebug << "\nOld Region Max. Extent:\t";
      for (std::size_t i = 0; i < dimensions; ++i)
        QORRti::DtDebug << "\t"
                        << static_cast<unsigned long>(region.getRangeUpperBound(extentIndex, myDimensionOrder[i]));
      QORRti::DtDebug << "\n";
    }
  }
  assert(extentIndex < region.getNumberOfExtents());
  // Does the work of the assertion in builds without it. An extent the region does not have counts
  // as not outside, so the caller leaves it alone.
  if (extentIndex >= region.getNumberOfExtents()) return false;
  // For the subscribe region, bounds noted in mySubscribeCommits take precedence over those read
  // from the engine; null means the engine is asked. Update and interaction regions are always
  // read from the engine. Noted bounds are stored by component, engine bounds by dimension handle,
  // hence the two ways of indexing below.
  DtImplicitDdmBox const* held = &region == mySubscribeRegion ? mySubscribeCommits.heldBounds(extentIndex) : nullptr;
  return DtImplicitDdmBoxOutside(box, dimensions, [&](std::size_t i, std::uint64_t& lower, std::uint64_t& upper) {
    if (held) {
      lower = held->lo[i];
      upper = held->hi[i];
      return;
    }
    lower = region.getRangeLowerBound(extentIndex, myDimensionOrder[i]);
    upper = region.getRangeUpperBound(extentIndex, myDimensionOrder[i]);
  });
}

// Writes new bounds for one extent and commits them. The set and the pointer must stand for the
// same region: bounds are written through the pointer, while the commit goes by the handles in the
// set.
void DtImplicitDdmRtiAmbassador::modifyRegionExtent(rti1516::RegionHandleSet regionSet, DtRegion* region,
                                                    unsigned long extentIndex, Dt3dVectorDbl const& low,
                                                    Dt3dVectorDbl const& high) {
  DtImplicitDdmBox const grown = DtImplicitDdmGrownBox(myNormalization, myRangeParams->regionMargin(), low, high);
  DtNormalizedPoint const& newLow = grown.lo;
  DtNormalizedPoint const& newHigh = grown.hi;
  if (QORRti::DtLoadNotifyLevel() > 3) {
    QORRti::DtDebug << "Normalized Region Lower Bound:";
    for (int i = 0; i < 3; ++i) QORRti::DtDebug << "\t" << static_cast<unsigned long>(newLow[i]);
    QORRti::DtDebug << "\nNormalized Region Upper Bound:";
    for (int i = 0; i < 3; ++i) QORRti::DtDebug << "\t" << static_cast<unsigned long>(newHigh[i]);
    QORRti::DtDebug << "\n";
  }
  if (!region) return;
  assert(extentIndex < region->getNumberOfExtents());
  if (extentIndex >= region->getNumberOfExtents()) return;
  // A copy is kept because the bounds written below can differ from the computed ones.
  DtImplicitDdmBox written = grown;
  for (std::size_t i = 0; i < myDimensionOrder.size() && i < 3; ++i) {
    // Mends lost updates: a range with equal bounds is empty, and the fixed grid sends from an empty range to
    // cell 0 and subscribes an empty one to no cell, so a zero-range instance (update range 0, the default)
    // would be heard nowhere. The point is the one cell at it, as the point regions are made.
    std::uint64_t const upper = newHigh[i] > newLow[i] ? newHigh[i] : newLow[i] + 1;
    // With 500 as both low and high the range written is 500 to 501, while a low of 400 and a high
    // of 600 are written as they are.
    region->setRangeLowerBound(extentIndex, myDimensionOrder[i], newLow[i]);
    region->setRangeUpperBound(extentIndex, myDimensionOrder[i], upper);
    // Keeps the noted box equal to what the engine holds. Without this, later tests on the
    // subscribe region would compare against an upper bound that was never written.
    written.hi[i] = upper;
  }
  // Changes to the subscribe region must be noted before they are committed, and its commits go
  // through mySubscribeCommits because all instances share it. The other regions belong to one
  // instance and are committed directly.
  if (region == mySubscribeRegion) {
    mySubscribeCommits.written(extentIndex, written);
    commitSubscribeRegion();
  } else {
    DtRtiAmbassadorImplementor::commitRegionModifications(regionSet);
  }
}
