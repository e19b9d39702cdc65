/*
 * Extends the HLA 1.3 ambassador so that entity objects and weapon interactions are filtered by
 * position without the federate creating regions. Joining prepares the handles, the decoder and
 * one shared subscribe region; each object registered afterwards gets an update region, an
 * interaction region and one extent of the shared region. An entity's update is decoded first,
 * moves those areas if the position has left them, and then goes to the base service. myRegionInfo
 * owns the records by object handle, and myObjectNameMap leads from a firing object's name to its
 * handle. Until myPrepared is set, federate calls fall through to the base services.
 */
#include "ambassador13.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>

#include <RTI/Exception.h>

#include <algorithm>
#include <cassert>

#include "fedMgr.h"
#include "fedWrapChain13.h"
#include "fomClassMgr13.h"
#include "implicitClassTests.h"
#include "interactionClassInfo.h"
#include "objectClassInfo.h"
#include "region.h"
#include "valueSets13.h"

namespace {

char const* const theInitFailure = "Implicit DDM plugin initialization failed";

// A name the HLA 1.3 services hand over, which the caller frees.
std::string taken(char* name) {
  // A null name gives an empty text, and delete[] on null does nothing.
  std::string const text = name ? name : "";
  delete[] name;
  return text;
}

// Runs region work whose unknown-region exceptions become RTIinternalError with the caught text.
template <typename F>
void regionGuarded(F const& work) {
  // RegionNotKnown alone is translated; other exceptions pass to the caller unchanged. Region
  // changes made before the throw are not rolled back here.
  try {
    work();
  } catch (RTI::RegionNotKnown const& e) {
    QORRti::DtWarn << "DtImplicitDdmRtiAmbassador:: " << " Caught exception: " << (e._name ? e._name : "") << "\n"
                   << (e._reason ? e._reason : "") << "\n";
    throw RTI::RTIinternalError(e._reason ? e._reason : "");
  }
}

}  // namespace

DtImplicitDdmRtiAmbassador::DtImplicitDdmRtiAmbassador(RTI::RTIambassador* ambassador)
    : DtRtiAmbassadorImplementor(ambassador) {
  // params() can be null, so it is tested before each dereference in this class.
  if (params()) QORRti::DtStoreNotifyLevel(params()->notifyLevel());
  QORRti::DtWarn << "Loading range-based Implicit DDM Plugin\n";
}

DtImplicitDdmRtiAmbassador::~DtImplicitDdmRtiAmbassador() { releaseAll(); }

DtRtiAmbassadorImplementor* DtImplicitDdmRtiAmbassador::create(RTI::RTIambassador* ambassador) {
  return new DtImplicitDdmRtiAmbassador(ambassador);
}

// Null when the FOM manager is absent or of another class; prepareAfterJoin turns that into a
// failed join.
DtImplicitDdmFomClassMgr* DtImplicitDdmRtiAmbassador::implicitFom() {
  return dynamic_cast<DtImplicitDdmFomClassMgr*>(fomMgr());
}

// ---- join, resign, tick ----

RTI::FederateHandle DtImplicitDdmRtiAmbassador::joinFederationExecution(
    char const* yourName, char const* executionName, RTI::FederateAmbassador* federateAmbassadorReference) {
  // Kept for tickOnce, which falls back to it when the wrapper chain has no first element.
  myFederateAmbassador = federateAmbassadorReference;
  RTI::FederateHandle const handle =
      DtRtiAmbassadorImplementor::joinFederationExecution(yourName, executionName, federateAmbassadorReference);
  // Issue 60 asked that a plug-in that cannot prepare itself leave no half-prepared federate: the join is taken
  // back and the federate sees one clear error.
  try {
    prepareAfterJoin();
  } catch (RTI::Exception const& e) {
    QORRti::DtWarn << "DtImplicitDdmRtiAmbassador:: " << (e._reason ? e._reason : "") << "\n";
    // The plug-in's state is dropped before the resignation, and a resignation that fails as well
    // is swallowed, so the federate learns why the preparation failed and does not get a follow-up
    // error instead.
    releaseAll();
    try {
      DtRtiAmbassadorImplementor::resignFederationExecution(RTI::NO_ACTION);
    } catch (RTI::Exception const&) {
    }
    std::string const reason = e._reason ? e._reason : "";
    std::string const failure = theInitFailure;
    // A reason that is empty or equals theInitFailure is not appended, which avoids giving the
    // same text twice. A missing subscribe region, by contrast, gives "Implicit DDM plugin
    // initialization failed: Implicit DDM failed to create subscribe region."
    throw RTI::RTIinternalError((reason.empty() || reason == failure ? failure : failure + ": " + reason).c_str());
  }
  return handle;
}

// Builds the state the other methods rely on, in order of dependence: the space before its
// dimensions, the range parameters before the decoder that is given a pointer to them, the
// normalization before the first position is converted. myPrepared is set last, so an exception on
// the way leaves it false. Starting with releaseAll() clears what an earlier join left behind.
void DtImplicitDdmRtiAmbassador::prepareAfterJoin() {
  releaseAll();
  DtImplicitDdmFomClassMgr* fom = implicitFom();
  if (!fom) {
    // Not a fatal error that ends the process (issue 60): the federate's join fails and the federate decides.
    QORRti::DtWarn << "DtImplicitDdmRtiAmbassador:: DtImplicitDdmFomClassMgr not instantiated. Plugin load failed...\n";
    throw RTI::RTIinternalError(theInitFailure);
  }
  myRoutingSpaceHandle = DtRtiAmbassadorImplementor::getRoutingSpaceHandle(fom->implicitSpaceName().c_str());
  // Component i of a position goes to the dimension named i-th, whatever the handles' order.
  myDimensionOrder.clear();
  // Each dimension is looked up by name within the space just found, and modifyRegionExtent later
  // writes component i to myDimensionOrder[i]. If the names in order have the handles 3, 1 and 2,
  // the list is 3, 1, 2 and component 0 goes to handle 3.
  for (unsigned i = 0; i < fom->numImplicitSpaceDimensions(); ++i)
    myDimensionOrder.push_back(DtRtiAmbassadorImplementor::getDimensionHandle(fom->implicitSpaceDimensions()[i],
                                                                                myRoutingSpaceHandle));

  std::string const objectRoot =
      taken(DtRtiAmbassadorImplementor::getObjectClassName(static_cast<RTI::ObjectClassHandle>(fom->objectRootHandle())));
  try {
    // This class is indispensable: entity classes are recognised by its handle, so the join fails
    // without it. The two interactions looked up further down are optional.
    myBaseEntityHandle = DtRtiAmbassadorImplementor::getObjectClassHandle((objectRoot + "." + baseEntityName).c_str());
  } catch (RTI::NameNotFound const&) {
    QORRti::DtWarn << "ImplicitDdm:: Unrecognized FOM format or BaseEntity class is missing.\nOnly RPR 1.0 and RPR "
                      "2.0 Draft 17 are supported by this plugin and must include the BaseEntity class"
                   << "\n";
    throw RTI::RTIinternalError(theInitFailure);
  }
  std::string const interactionRoot = taken(DtRtiAmbassadorImplementor::getInteractionClassName(
      static_cast<RTI::InteractionClassHandle>(fom->interactionRootHandle())));
  // A missing interaction is logged and becomes theInvalidHandle, and the join goes on.
  auto interaction = [&](char const* name, char const* missing) {
    try {
      return static_cast<std::uint64_t>(
          DtRtiAmbassadorImplementor::getInteractionClassHandle((interactionRoot + "." + name).c_str()));
    } catch (RTI::NameNotFound const&) {
      QORRti::DtInfo << missing << "\n";
      return theInvalidHandle;
    }
  };
  myMunitionDetonationHandle = interaction(detonationName, "ImplicitDdm:: FOM missing MunitionDetonation interaction.");
  myWeaponFireHandle = interaction(weaponFireName, "ImplicitDdm:: FOM missing WeaponFire interaction.");

  myRangeParams = std::make_unique<DtImplicitDdmRangeParams>(this, params());
  // The decoder starts with no format and with invalid handles, and initHandles() has to run
  // before regionsForUpdate copies the format and the handles into the decoders of single objects.
  myDecoder = std::make_unique<DtRprFomUpdateInteractionDecoder>(this, myRangeParams.get(), DtRprFomNone,
                                                                 theInvalidHandle, theInvalidHandle, theInvalidHandle,
                                                                 theInvalidHandle, theInvalidHandle);
  myDecoder->initHandles();

  // A fresh object drops the bounds and the region type of an earlier join.
  myNormalization = DtDdmNormalization();
  myNormalization.setXBounds(myRangeParams->minExtentLimitX(), myRangeParams->maxExtentLimitX());
  myNormalization.setYBounds(myRangeParams->minExtentLimitY(), myRangeParams->maxExtentLimitY());
  myNormalization.setZBounds(myRangeParams->minExtentLimitZ(), myRangeParams->maxExtentLimitZ());
  if (params() && params()->ddmFixedGrid() != 0) myNormalization.setRegionType(DtImplicitDdmFixedGridRegion);

  // The shared region begins at the parked position, and extents for objects are added to it
  // later. mySubscribeRegion is an alias for the engine region inside mySubscribeRegion13, so the
  // two are set and cleared together.
  mySubscribeRegion13 = createPointRegion(DtNormalizedPoint(theParked));
  mySubscribeRegion = mySubscribeRegion13 ? mySubscribeRegion13->regionImpl() : nullptr;
  if (!mySubscribeRegion) {
    throw RTI::RTIinternalError("Implicit DDM failed to create subscribe region.\n");
  }
  myPrepared = true;
}

// The engine's regions go with the federate; only the plug-in's own records and region objects are freed.
void DtImplicitDdmRtiAmbassador::releaseAll() {
  // Can be called repeatedly, as join, failure, resignation and destruction may follow one
  // another: pointers are nulled and containers emptied, so a second call finds nothing left to
  // free.
  myPrepared = false;
  for (auto& entry : myRegionInfo) {
    delete entry.second->myUpdateRegion;
    delete entry.second->myInteractionRegion;
  }
  // The records go before myRangeParams, since the decoder of each object was given a raw pointer
  // to it. For the same reason myDecoder is reset before myRangeParams below.
  myRegionInfo.clear();
  delete mySubscribeRegion13;
  mySubscribeRegion13 = nullptr;
  mySubscribeRegion = nullptr;
  myObjectNameMap.clear();
  myNewObjects.clear();
  myFreeExtentIndices.clear();
  mySubscribeCommits.reset();
  myPublishedAttributes.clear();
  myDecoder.reset();
  myRangeParams.reset();
  myBaseEntityHandle = myMunitionDetonationHandle = myWeaponFireHandle = theInvalidHandle;
}

// The state is released after the base service has accepted the resignation. If that throws, the
// federate is still joined and its objects still need their regions.
void DtImplicitDdmRtiAmbassador::resignFederationExecution(RTI::ResignAction theAction) {
  DtRtiAmbassadorImplementor::resignFederationExecution(theAction);
  releaseAll();
}

// Before the normal tick, asks the federate to provide the published attributes of each object
// registered since the last one. Until an update with a position arrives, a new object has point
// regions and a parked subscribe extent, and the answer to this request supplies that position.
// Objects the engine no longer knows and classes no longer published are skipped.
bool DtImplicitDdmRtiAmbassador::tickOnce() {
  // To the federate ambassador given to join, through its wrapper chain like every other callback (issue 60).
  RTI::FederateAmbassador* chain = fedAmbChain13().first();
  if (!chain) chain = myFederateAmbassador;
  if (myPrepared && chain) {
    // Walked by index: the federate may register from the callback, which appends to the list.
    for (std::size_t i = 0; i < myNewObjects.size(); ++i) {
      RTI::ObjectHandle const object = myNewObjects[i];
      RTI::ObjectClassHandle theClass = 0;
      try {
        theClass = DtRtiAmbassadorImplementor::getObjectClass(object);
      } catch (QORApi::ObjectInstanceNotKnown const&) {
        // The engine's own exception: the HLA 1.3 layer turns it into ObjectNotKnown only at the API.
        continue;
      }
      auto const published = myPublishedAttributes.find(theClass);
      if (published == myPublishedAttributes.end()) continue;
      // A copy: the federate may publish the class again from the callback, which frees the held set.
      RTI::AttributeHandleSet const& held = *published->second;
      std::unique_ptr<RTI::AttributeHandleSet> attributes(RTI::AttributeHandleSetFactory::create(held.size()));
      for (RTI::ULong k = 0; k < held.size(); ++k) attributes->add(held.getHandle(k));
      chain->provideAttributeValueUpdate(object, *attributes);
    }
  }
  // Each object is asked for once; the list is emptied even if there was no ambassador to ask.
  myNewObjects.clear();
  return DtRtiAmbassadorImplementor::tickOnce();
}

// ---- class tests ----

bool DtImplicitDdmRtiAmbassador::isImplicitDdmObjectClass(std::uint64_t classHandle) const {
  DtFederateMgr* fm = nakedFedMgr();
  return DtImplicitDdmIsOfObjectClass(fm ? fm->fom() : nullptr, classHandle, myBaseEntityHandle, theInvalidHandle);
}

// Until the decoder exists there are no location handles to test with, so the answer is false and
// the class is treated like an ordinary one.
bool DtImplicitDdmRtiAmbassador::isImplicitDdmInteractionClass(std::uint64_t classHandle) const {
  DtFederateMgr* fm = nakedFedMgr();
  if (!myDecoder) return false;
  return DtImplicitDdmIsWeaponInteraction(fm ? fm->fom() : nullptr, classHandle, myMunitionDetonationHandle,
                                          myDecoder->detonationLocationHandle(), myWeaponFireHandle,
                                          myDecoder->fireLocationHandle(), theInvalidHandle);
}

bool DtImplicitDdmRtiAmbassador::getObjectBaseClass(std::uint64_t& handle) {
  DtFederateMgr* fm = nakedFedMgr();
  return DtImplicitDdmBaseClass(fm ? fm->fom() : nullptr, handle);
}

// An unknown name does not give false: it leaves as the base service's exception, with handle
// unassigned.
bool DtImplicitDdmRtiAmbassador::objectClassHandle(std::string const& name, std::uint64_t& handle) {
  handle = DtRtiAmbassadorImplementor::getObjectClassHandle(name.c_str());
  return true;
}

// Gives null for an object without a record. The table is keyed by 32-bit handles, hence the
// narrowing. The record stays owned by the table, so the pointer is good until the object is
// deleted or the federate resigns.
DtImplicitDdmRegionInfo const* DtImplicitDdmRtiAmbassador::regionInfo(std::uint64_t objectHandle) const {
  auto const it = myRegionInfo.find(static_cast<std::uint32_t>(objectHandle));
  return it == myRegionInfo.end() ? nullptr : it->second.get();
}

// ---- declarations ----

void DtImplicitDdmRtiAmbassador::publishObjectClass(RTI::ObjectClassHandle theClass,
                                                    RTI::AttributeHandleSet const& attributeList) {
  // The base service comes first, so a refused publication is not recorded. The set is copied
  // because the caller keeps its own; registerWith needs the copy to bind each attribute to a
  // region, and tickOnce needs it to request updates.
  DtRtiAmbassadorImplementor::publishObjectClass(theClass, attributeList);
  std::unique_ptr<RTI::AttributeHandleSet> copy(RTI::AttributeHandleSetFactory::create(attributeList.size()));
  for (RTI::ULong i = 0; i < attributeList.size(); ++i) copy->add(attributeList.getHandle(i));
  if (myPublishedAttributes.count(theClass)) {
    QORRti::DtWarn << "publishObjectClass:: " << "Object already published.  Implicit DDM may no longer work.\n";
    // emplace() does not replace an existing entry, so the older set has to be erased first.
    myPublishedAttributes.erase(theClass);
  }
  myPublishedAttributes.emplace(theClass, std::move(copy));
}

void DtImplicitDdmRtiAmbassador::unpublishObjectClass(RTI::ObjectClassHandle theClass) {
  DtRtiAmbassadorImplementor::unpublishObjectClass(theClass);
  myPublishedAttributes.erase(theClass);
}

void DtImplicitDdmRtiAmbassador::subscribeObjectClassAttributes(RTI::ObjectClassHandle theClass,
                                                                RTI::AttributeHandleSet const& attributeList,
                                                                RTI::Boolean active) {
  // An entity class is subscribed with the shared region instead of plainly, not in addition: a
  // plain subscription in HLA 1.3 is not limited to a region and would bring back what the region
  // filters out.
  if (myPrepared && isImplicitDdmObjectClass(theClass)) {
    if (QORRti::DtLoadNotifyLevel() > 3)
      QORRti::DtDebug << "DtImplicitDdmRtiAmbassador:: "
                      << "Subscribing with Implicit Region to: "
                      << taken(DtRtiAmbassadorImplementor::getObjectClassName(theClass)).c_str() << "\n";
    useSubscribeRegion();
    DtRtiAmbassadorImplementor::subscribeObjectClassAttributesWithRegion(theClass, *mySubscribeRegion13,
                                                                           attributeList, active);
    return;
  }
  DtRtiAmbassadorImplementor::subscribeObjectClassAttributes(theClass, attributeList, active);
}

void DtImplicitDdmRtiAmbassador::unsubscribeObjectClass(RTI::ObjectClassHandle theClass) {
  // As in the subscription, the implicit region's is the class's only one. Mends a refused unsubscription: HLA 1.3
  // refuses a plain unsubscription of a class with no plain subscription, so the plain call after the region's
  // would give the federate ObjectClassNotSubscribed for a class it did subscribe.
  if (myPrepared && isImplicitDdmObjectClass(theClass)) {
    DtRtiAmbassadorImplementor::unsubscribeObjectClassWithRegion(theClass, *mySubscribeRegion13);
    return;
  }
  DtRtiAmbassadorImplementor::unsubscribeObjectClass(theClass);
}

// Treats the weapon interactions as entity classes are treated above. unsubscribeInteractionClass
// applies the same test, so a class subscribed with the region is also unsubscribed with it.
void DtImplicitDdmRtiAmbassador::subscribeInteractionClass(RTI::InteractionClassHandle theClass, RTI::Boolean active) {
  if (myPrepared && isImplicitDdmInteractionClass(theClass)) {
    if (QORRti::DtLoadNotifyLevel() > 3)
      QORRti::DtDebug << "DtImplicitDdmRtiAmbassador:: "
                      << "Subscribing with Implicit Region to: "
                      << taken(DtRtiAmbassadorImplementor::getInteractionClassName(theClass)).c_str() << "\n";
    useSubscribeRegion();
    DtRtiAmbassadorImplementor::subscribeInteractionClassWithRegion(theClass, *mySubscribeRegion13, active);
    return;
  }
  DtRtiAmbassadorImplementor::subscribeInteractionClass(theClass, active);
}

void DtImplicitDdmRtiAmbassador::unsubscribeInteractionClass(RTI::InteractionClassHandle theClass) {
  if (myPrepared && isImplicitDdmInteractionClass(theClass)) {
    if (QORRti::DtLoadNotifyLevel() > 3)
      QORRti::DtDebug << "DtImplicitDdmRtiAmbassador:: " << "Unsubscribing with Implicit Region from: "
                      << taken(DtRtiAmbassadorImplementor::getInteractionClassName(theClass)).c_str() << "\n";
    DtRtiAmbassadorImplementor::unsubscribeInteractionClassWithRegion(theClass, *mySubscribeRegion13);
    return;
  }
  DtRtiAmbassadorImplementor::unsubscribeInteractionClass(theClass);
}

// ---- registration, updates, deletion ----

RTI::ObjectHandle DtImplicitDdmRtiAmbassador::registerObjectInstance(RTI::ObjectClassHandle theClass,
                                                                     char const* theObject) {
  return registerWith(theClass, theObject ? theObject : "");
}

RTI::ObjectHandle DtImplicitDdmRtiAmbassador::registerObjectInstance(RTI::ObjectClassHandle theClass) {
  // A null name tells registerWith to use the nameless services.
  return registerWith(theClass, nullptr);
}

// Finds the published attributes, creates the record with its two regions, registers the object
// with its attributes bound to the update region, and then gives it an extent of the subscribe
// region. This is done for objects of any published class, not for entities alone. An object
// without a name is warned about because interactionRegionFor finds the firing object by name.
RTI::ObjectHandle DtImplicitDdmRtiAmbassador::registerWith(RTI::ObjectClassHandle theClass, char const* name) {
  if (!myPrepared) {
    return name ? DtRtiAmbassadorImplementor::registerObjectInstance(theClass, name)
                : DtRtiAmbassadorImplementor::registerObjectInstance(theClass);
  }
  if (!name)
    QORRti::DtWarn << "DtImplicitDdmRtiAmbassador::registerObjectInstance - " << "No name specified for object of class "
                   << static_cast<unsigned long>(theClass)
                   << ".  Interactions from this object will be sent without implicit DDM.\n";
  auto const published = myPublishedAttributes.find(theClass);
  if (published == myPublishedAttributes.end()) {
    QORRti::DtWarn << "DtImplicitDdmRtiAmbassador:: " << "No published attributes for class "
                   << static_cast<unsigned long>(theClass) << ".  Object can not be registered.\n";
    // Registration with regions needs a list of attributes, and the published set is where it
    // comes from. The call fails here before any region has been created.
    throw RTI::RTIinternalError("Register object failed - unpublished");
  }
  DtImplicitDdmRegionInfo* record = initializeRegions();
  RTI::AttributeHandleSet const& set = *published->second;
  RTI::ULong const n = set.size();
  // The service takes parallel arrays with one region per attribute. For three published
  // attributes both hold three entries, and the three regions are the same pointer.
  std::vector<RTI::AttributeHandle> attributes(n);
  std::vector<RTI::Region*> regions(n, record->myUpdateRegion);
  for (RTI::ULong i = 0; i < n; ++i) attributes[i] = set.getHandle(i);
  RTI::ObjectHandle object = 0;
  try {
    object = name ? DtRtiAmbassadorImplementor::registerObjectInstanceWithRegion(theClass, name, attributes.data(),
                                                                                  regions.data(), n)
                  : DtRtiAmbassadorImplementor::registerObjectInstanceWithRegion(theClass, attributes.data(),
                                                                                  regions.data(), n);
  } catch (RTI::Exception const&) {
    QORRti::DtVerbose << "DtImplicitDdmRtiAmbassador:: " << "Caught exception registering object instance.\n"
                      << "Deleting nascent regions\n";
    // The record is not in the table yet, so it is passed without a real object handle.
    // removeRegions takes ownership of it and deletes both regions, and the exception then goes on
    // to the federate.
    removeRegions(record, static_cast<std::uint32_t>(theInvalidHandle));
    throw;
  }
  // Hands the record over to myRegionInfo. The raw pointer stays usable below because the table
  // holds the same heap object.
  associateObjectWithRegions(object, record);
  if (name) {
    // A name given again maps to the newer instance; the older one keeps no claim on it.
    auto const previous = myObjectNameMap.find(name);
    if (previous != myObjectNameMap.end()) {
      auto const older = myRegionInfo.find(previous->second);
      if (older != myRegionInfo.end()) older->second->myNamed = false;
    }
    myObjectNameMap[name] = object;
    record->myName = name;
    record->myNamed = true;
  }
  myNewObjects.push_back(object);
  return object;
}

// Moves the regions of one object ahead of its update. For a class outside the entities, a missing
// region or values that cannot be decoded it returns normally, and the update then goes out with
// the regions as they are. An unknown object or a failing region operation leaves as an exception,
// and the update is not sent.
void DtImplicitDdmRtiAmbassador::regionsForUpdate(RTI::ObjectHandle theObject,
                                                  RTI::AttributeHandleValuePairSet const& values,
                                                  char const* noRegionText) {
  auto const found = myRegionInfo.find(theObject);
  DtImplicitDdmRegionInfo* record = found == myRegionInfo.end() ? nullptr : found->second.get();
  // The RTI refuses an instance it does not know, which ends the update.
  std::uint64_t const classHandle = DtRtiAmbassadorImplementor::getObjectClass(theObject);
  if (!isImplicitDdmObjectClass(classHandle)) return;
  if (!record || !record->myUpdateRegion) {
    QORRti::DtWarn << noRegionText << static_cast<unsigned long>(theObject) << ".  Updating without region!\n";
    return;
  }
  // Each object gets a decoder of its own when an update first gets this far. It takes over the
  // format and the handles already held by myDecoder, so they need not be looked up again for
  // every object.
  if (!record->myObjectDecoder)
    record->myObjectDecoder = std::make_unique<DtRprFomUpdateInteractionDecoder>(
        this, myRangeParams.get(), myDecoder->fomFormat(), myDecoder->objectLocationHandle(),
        myDecoder->detonationLocationHandle(), myDecoder->fireLocationHandle(), myDecoder->mdFiringObjectIdHandle(),
        myDecoder->wfFiringObjectIdHandle());
  if (record->myObjectDecoder->decodeUpdate(classHandle, values)) {
    if (adjustRegionsForUpdate(record->myObjectDecoder.get(), record) && QORRti::DtLoadNotifyLevel() > 3)
      QORRti::DtDebug << "DtImplicitDdmRtiAmbassador:: Region modified for " << "object: "
                      << static_cast<unsigned long>(classHandle) << " : " << static_cast<unsigned long>(theObject)
                      << "\n";
  } else {
    QORRti::DtVerbose << "DtImplicitDdmRtiAmbassador:: Attribute Handle Value " << "Pair Set decoding failed for object: "
                      << static_cast<unsigned long>(classHandle) << " : " << static_cast<unsigned long>(theObject)
                      << "\n Regions will not be modified.\n";
  }
}

RTI::EventRetractionHandle DtImplicitDdmRtiAmbassador::updateAttributeValues(
    RTI::ObjectHandle theObject, RTI::AttributeHandleValuePairSet const& theAttributes, RTI::FedTime const& theTime,
    char const* theTag) {
  if (!myPrepared) return DtRtiAmbassadorImplementor::updateAttributeValues(theObject, theAttributes, theTime, theTag);
  RTI::EventRetractionHandle handle{0, 0};
  // The regions are moved first and the update is sent second, both under one guard. In the other
  // order the update would go out with regions that still describe the previous position.
  regionGuarded([&] {
    regionsForUpdate(theObject, theAttributes, "DtImplicitDdmRtiAmbassador:: No Region for object: ");
    handle = DtRtiAmbassadorImplementor::updateAttributeValues(theObject, theAttributes, theTime, theTag);
  });
  return handle;
}

void DtImplicitDdmRtiAmbassador::updateAttributeValues(RTI::ObjectHandle theObject,
                                                       RTI::AttributeHandleValuePairSet const& theAttributes,
                                                       char const* theTag) {
  if (!myPrepared) return DtRtiAmbassadorImplementor::updateAttributeValues(theObject, theAttributes, theTag);
  regionGuarded([&] {
    regionsForUpdate(theObject, theAttributes, "DtImplicitDdmRtiAmbassador:: No Region info for object: ");
    DtRtiAmbassadorImplementor::updateAttributeValues(theObject, theAttributes, theTag);
  });
}

// True when the instance is known; the base deletion refuses any other.
bool DtImplicitDdmRtiAmbassador::deletionTarget(RTI::ObjectHandle theObject) {
  // False means that afterDeletion has nothing to do, since records exist only while the plug-in
  // is prepared.
  if (!myPrepared) return false;
  // Called for the exception it throws on an unknown instance; the class itself is not needed.
  DtRtiAmbassadorImplementor::getObjectClass(theObject);
  return true;
}

// Every record of the instance goes at its deletion, of whatever class (issue 60): kept for an instance outside
// the entity classes, its two regions and its record would outlive it, one more pair for every such registration.
void DtImplicitDdmRtiAmbassador::afterDeletion(RTI::ObjectHandle object) {
  auto const found = myRegionInfo.find(object);
  if (found == myRegionInfo.end()) return;
  removeRegions(found->second.get(), object);
}

RTI::EventRetractionHandle DtImplicitDdmRtiAmbassador::deleteObjectInstance(RTI::ObjectHandle theObject,
                                                                            RTI::FedTime const& theTime,
                                                                            char const* theTag) {
  // The instance is looked up before the deletion, while the RTI still knows it. The record goes
  // afterwards, so a deletion that throws leaves the object with its regions.
  bool const known = deletionTarget(theObject);
  RTI::EventRetractionHandle const handle =
      DtRtiAmbassadorImplementor::deleteObjectInstance(theObject, theTime, theTag);
  if (known) afterDeletion(theObject);
  return handle;
}

void DtImplicitDdmRtiAmbassador::deleteObjectInstance(RTI::ObjectHandle theObject, char const* theTag) {
  bool const known = deletionTarget(theObject);
  DtRtiAmbassadorImplementor::deleteObjectInstance(theObject, theTag);
  if (known) afterDeletion(theObject);
}

void DtImplicitDdmRtiAmbassador::localDeleteObjectInstance(RTI::ObjectHandle theObject) {
  bool const known = deletionTarget(theObject);
  DtRtiAmbassadorImplementor::localDeleteObjectInstance(theObject);
  if (known) afterDeletion(theObject);
}

// ---- interactions ----

DtRegion13* DtImplicitDdmRtiAmbassador::interactionRegionFor(RTI::InteractionClassHandle theInteraction,
                                                             RTI::ParameterHandleValuePairSet const& values) {
  // Null means the interaction is to be sent without a region. The decoder reads the id of the
  // firing object from the parameters, myObjectNameMap turns it into a handle, and myRegionInfo
  // gives the record. If T1 was registered as object 7, an interaction naming T1 gets the
  // interaction region of record 7. A firing object that this federate did not register by name
  // has no entry, so its interaction goes out plain.
  if (!myPrepared || !isImplicitDdmInteractionClass(theInteraction)) return nullptr;
  if (!myDecoder->decodeInteraction(theInteraction, values)) return nullptr;
  auto const named = myObjectNameMap.find(myDecoder->firingObjectId());
  if (named == myObjectNameMap.end()) return nullptr;
  auto const record = myRegionInfo.find(named->second);
  if (record == myRegionInfo.end() || !record->second->myInteractionRegion) return nullptr;
  DtRegion13* region = record->second->myInteractionRegion;
  // In the fixed grid adjustRegionsForUpdate leaves the interaction region alone, so it is placed
  // here, at the location of the interaction about to be sent.
  if (params() && params()->ddmFixedGrid() != 0) setInteractionRegion(myDecoder.get(), region);
  return region;
}

RTI::EventRetractionHandle DtImplicitDdmRtiAmbassador::sendInteraction(
    RTI::InteractionClassHandle theInteraction, RTI::ParameterHandleValuePairSet const& theParameters,
    RTI::FedTime const& theTime, char const* theTag) {
  RTI::EventRetractionHandle handle{0, 0};
  // Carries the decision out of the lambda. The plain send waits until the guard has ended, so
  // that its exceptions reach the federate unchanged.
  bool plain = false;
  regionGuarded([&] {
    DtRegion13* region = interactionRegionFor(theInteraction, theParameters);
    if (!region) {
      plain = true;
      return;
    }
    handle = DtRtiAmbassadorImplementor::sendInteractionWithRegion(theInteraction, theParameters, theTime, theTag,
                                                                     *region);
  });
  if (plain) return DtRtiAmbassadorImplementor::sendInteraction(theInteraction, theParameters, theTime, theTag);
  return handle;
}

void DtImplicitDdmRtiAmbassador::sendInteraction(RTI::InteractionClassHandle theInteraction,
                                                 RTI::ParameterHandleValuePairSet const& theParameters,
                                                 char const* theTag) {
  bool plain = false;
  regionGuarded([&] {
    DtRegion13* region = interactionRegionFor(theInteraction, theParameters);
    if (!region) {
      plain = true;
      return;
    }
    DtRtiAmbassadorImplementor::sendInteractionWithRegion(theInteraction, theParameters, theTag, *region);
  });
  if (plain) DtRtiAmbassadorImplementor::sendInteraction(theInteraction, theParameters, theTag);
}

// ---- regions ----

DtRegion13* DtImplicitDdmRtiAmbassador::createPointRegion() { return createPointRegion(DtNormalizedPoint(std::uint64_t(0))); }

// Takes a position that is not yet normalized, so the bounds of myNormalization have to be set
// first.
DtRegion13* DtImplicitDdmRtiAmbassador::createPointRegion(Dt3dVectorDbl const& position) {
  return createPointRegion(myNormalization.normalize(position));
}

// Lower and upper bound of every extent at the point: a point region of the HLA 1.3 space.
DtRegion13* DtImplicitDdmRtiAmbassador::createPointRegion(DtNormalizedPoint const& point) {
  auto* region = dynamic_cast<DtRegion13*>(DtRtiAmbassadorImplementor::createRegion(myRoutingSpaceHandle, 1));
  // Failure is reported as null and not as an exception; prepareAfterJoin and initializeRegions
  // each turn it into an RTIinternalError of their own. A region that is returned belongs to the
  // caller.
  if (!region || !region->regionImpl()) {
    delete region;
    return nullptr;
  }
  DtRegion* engine = region->regionImpl();
  for (unsigned long extent = 0; extent < engine->getNumberOfExtents(); ++extent) {
    std::size_t j = 0;
    for (unsigned long dimension : engine->dimensionHandles()) {
      // Equal lower and upper bounds make the point. The index wraps after three components, so a
      // space with four dimensions takes components 0, 1, 2 and then 0 again.
      engine->setRangeLowerBound(extent, dimension, point[j % 3]);
      engine->setRangeUpperBound(extent, dimension, point[j % 3]);
      ++j;
    }
  }
  engine->commitModifications();
  return region;
}

// Creates both regions or neither: if the second one fails, by null or by exception, the first is
// deleted before the error goes on. The caller owns the returned record and has to pass it to
// associateObjectWithRegions or to removeRegions, which take it over.
DtImplicitDdmRegionInfo* DtImplicitDdmRtiAmbassador::initializeRegions() {
  DtRegion13* update = createPointRegion();
  if (!update) throw RTI::RTIinternalError("Implicit DDM failed to create an update region.");
  DtRegion13* interaction = nullptr;
  try {
    interaction = createPointRegion();
  } catch (...) {
    DtRtiAmbassadorImplementor::deleteRegion(update);
    throw;
  }
  if (!interaction) {
    DtRtiAmbassadorImplementor::deleteRegion(update);
    throw RTI::RTIinternalError("Implicit DDM failed to create an interaction region.");
  }
  auto* record = new DtImplicitDdmRegionInfo(0);
  record->myUpdateRegion = update;
  record->myInteractionRegion = interaction;
  return record;
}

// Puts both bounds of an extent at theParked in every dimension, the place of an extent that
// stands for no known position. The RTI is not notified here; the callers follow up with
// commitSubscribeRegion(). written() records the same bounds, which isOutsideRegionExtent may read
// back later.
void DtImplicitDdmRtiAmbassador::parkExtent(unsigned long extent) {
  for (unsigned long dimension : mySubscribeRegion->dimensionHandles()) {
    mySubscribeRegion->setRangeLowerBound(extent, dimension, theParked);
    mySubscribeRegion->setRangeUpperBound(extent, dimension, theParked);
  }
  mySubscribeCommits.written(extent, {DtNormalizedPoint(theParked), DtNormalizedPoint(theParked)});
}

// The notification is passed as a callable, so mySubscribeCommits decides whether it runs now.
// Changes to the shared region go through here and do not call the base service directly, which
// would bypass that bookkeeping.
void DtImplicitDdmRtiAmbassador::commitSubscribeRegion() {
  mySubscribeCommits.commit([&] { DtRtiAmbassadorImplementor::notifyAboutRegionModification(*mySubscribeRegion13); });
}

// Called right before a subscription names the shared region, so that mySubscribeCommits can have
// the RTI notified first if that is needed.
void DtImplicitDdmRtiAmbassador::useSubscribeRegion() {
  mySubscribeCommits.use([&] { DtRtiAmbassadorImplementor::notifyAboutRegionModification(*mySubscribeRegion13); });
}

void DtImplicitDdmRtiAmbassador::associateObjectWithRegions(RTI::ObjectHandle object, DtImplicitDdmRegionInfo* raw) {
  // Ownership is taken at once, so the record is freed if a step throws before the table holds it.
  std::unique_ptr<DtImplicitDdmRegionInfo> record(raw);
  record->myObjectHandle = object;
  // An index given back by a deleted object can be used again; the lambda, which makes the region
  // one extent larger, is the source of new ones. The index stays with the object until
  // removeRegions gives it back.
  unsigned long const extent = myFreeExtentIndices.take([&] { return mySubscribeRegion->addExtent(); });
  record->mySubscribeExtentIndex = static_cast<std::int64_t>(extent);
  myRegionInfo[object] = std::move(record);
  // The extent remains parked until the first decoded update moves it to the object's position.
  parkExtent(extent);
  QORRti::DtInfo << "Initializing Subscription Region extent for new object\n";
  commitSubscribeRegion();
}

// Takes a record apart: its name, its two regions and its subscribe extent. It serves a deleted
// object as well as a registration that failed half-way, and in both cases the record itself is
// freed on return, so the caller must not use the pointer again.
void DtImplicitDdmRtiAmbassador::removeRegions(DtImplicitDdmRegionInfo* raw, std::uint32_t objectHandle) {
  // A record in the table is owned there; the nascent record of a failed registration is owned here.
  std::unique_ptr<DtImplicitDdmRegionInfo> owned;
  auto const entry = objectHandle == theInvalidHandle ? myRegionInfo.end() : myRegionInfo.find(objectHandle);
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
    // The entry is erased only if it still leads to this instance. If a name went to object 5 and
    // later to object 9, the map holds 9, and deleting object 5 must not take the name away from
    // 9.
    if (named != myObjectNameMap.end() && named->second == owned->myObjectHandle) myObjectNameMap.erase(named);
  }
  // The base service deletes the region object once the engine has let go of its region.
  DtRegion13* update = owned->myUpdateRegion;
  DtRegion13* interaction = owned->myInteractionRegion;
  // The record gives up both pointers before the region objects are deleted, so it does not hold
  // on to memory that is gone.
  owned->myUpdateRegion = owned->myInteractionRegion = nullptr;
  if (update) DtRtiAmbassadorImplementor::deleteRegion(update);
  if (interaction) DtRtiAmbassadorImplementor::deleteRegion(interaction);
  // A negative index means that the record has no extent in the shared region.
  if (owned->mySubscribeExtentIndex >= 0 && mySubscribeRegion) {
    unsigned long const extent = static_cast<unsigned long>(owned->mySubscribeExtentIndex);
    // Parked before the index is given back. Otherwise the extent would go on covering the deleted
    // object's surroundings, and the federate would still be subscribed there.
    parkExtent(extent);
    myFreeExtentIndices.give(extent);
    QORRti::DtVerbose << "Recycling Subscription Region extent for deleted object\n";
    commitSubscribeRegion();
  }
}

// Tests the areas around the decoded location, each with its own radius, and rewrites those that
// no longer cover what is needed. At coordinate 100 with an update radius of 10, the update region
// is asked to span 90 to 110. modifyRegionExtent then adds a margin, so later small movements can
// stay inside without another notification. The result tells whether anything was changed, and
// regionsForUpdate uses it for its debug line.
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
    QORRti::DtDebug << "Normalized Object Location:" << "\t" << static_cast<unsigned long>(n[0]) << "\t"
                    << static_cast<unsigned long>(n[1]) << "\t" << static_cast<unsigned long>(n[2]) << "\n";
  };
  QORRti::DtDebug << "Testing update region:\n";
  if (isOutsideRegionExtent(*record->myUpdateRegion, 0, location, ru)) {
    if (debug) {
      QORRti::DtDebug << "Modifying update region for object\n";
      locationLine();
    }
    modifyRegionExtent(record->myUpdateRegion, 0, location - ru, location + ru);
    modified = true;
  }
  // In the fixed grid the interaction region sits at the last interaction's location instead.
  if (!(params() && params()->ddmFixedGrid() != 0)) {
    QORRti::DtDebug << "Testing interaction region:\n";
    if (isOutsideRegionExtent(*record->myInteractionRegion, 0, location, ri)) {
      if (debug) {
        QORRti::DtDebug << "Modifying interaction region for object\n";
        locationLine();
      }
      modifyRegionExtent(record->myInteractionRegion, 0, location - ri, location + ri);
      modified = true;
    }
  }
  if (record->mySubscribeExtentIndex >= 0) {
    // The shared region has extents for many objects, so just the one that belongs to this object
    // is tested and moved.
    unsigned long const k = static_cast<unsigned long>(record->mySubscribeExtentIndex);
    QORRti::DtDebug << "Testing subscribe region extent: " << k << "\n";
    if (isOutsideRegionExtent(*mySubscribeRegion13, k, location, rs)) {
      if (debug) {
        QORRti::DtDebug << "Modifying subscription region for object: " << k << "\n";
        locationLine();
      }
      modifyRegionExtent(mySubscribeRegion13, k, location - rs, location + rs);
      modified = true;
    }
  }
  return modified;
}

// Places the region around the location held by the decoder, which is that of the interaction
// interactionRegionFor has just decoded. In the fixed grid the radius stays 0, so low and high are
// both the location itself and the extent comes from normalization and margin alone.
bool DtImplicitDdmRtiAmbassador::setInteractionRegion(DtUpdateInteractionDecoder* decoder, DtRegion13* region) {
  Dt3dVectorDbl radius(0.0);
  Dt3dVectorDbl const location = decoder->location();
  if (!(params() && params()->ddmFixedGrid() != 0)) radius = decoder->interactionRegionRadius();
  QORRti::DtDebug << "Setting interaction region:\n";
  if (QORRti::DtLoadNotifyLevel() > 3) {
    DtNormalizedPoint const n = myNormalization.normalize(location);
    QORRti::DtDebug << "Modifying interaction region for object\n"
                    << "Normalized Object Location:" << "\t" << static_cast<unsigned long>(n[0]) << "\t"
                    << static_cast<unsigned long>(n[1]) << "\t" << static_cast<unsigned long>(n[2]) << "\n";
  }
  modifyRegionExtent(region, 0, location - radius, location + radius);
  return true;
}

bool DtImplicitDdmRtiAmbassador::isOutsideRegionExtent(DtRegion13 const& region13, unsigned long extentIndex,
                                                       Dt3dVectorDbl const& location,
                                                       Dt3dVectorDbl const& radius) const {
  // The box needed now is computed without the margin, whereas the box written by
  // modifyRegionExtent includes it. The difference between the two is the room an object has to
  // move before its region must change.
  DtImplicitDdmBox const box = DtImplicitDdmNeededBox(myNormalization, location, radius);
  // A position has three components, so dimensions beyond the third are not compared, and a space
  // with two dimensions is compared on two.
  std::size_t const dimensions = std::min<std::size_t>(myDimensionOrder.size(), 3);
  bool const known = extentIndex < region13.getNumberOfExtents();
  if (QORRti::DtLoadNotifyLevel() > 3) {
    QORRti::DtDebug << "Current Location:";
    for (int i = 0; i < 3; ++i) QORRti::DtDebug << "\t" << location[i];
    QORRti::DtDebug << "\nCurrent Region Min. Extent (normalized):";
    for (int i = 0; i < 3; ++i) QORRti::DtDebug << "\t" << static_cast<unsigned long>(box.lo[i]);
    QORRti::DtDebug << "\nCurrent Region Max. Extent (normalized):";
    for (int i = 0; i < 3; ++i) QORRti::DtDebug << "\t" << static_cast<unsigned long>(box.hi[i]);
    QORRti::DtDebug << "\n";
    if (known) {
      QORRti::DtDebug << "Old Region Min. Extent (normalized):";
      for (std::size_t i = 0; i < dimensions; ++i)
        QORRti::DtDebug << "\t" << region13.getRangeLowerBound(extentIndex, myDimensionOrder[i]);
      QORRti::DtDebug << "\nOld Region Max. Extent (normalized):";
      for (std::size_t i = 0; i < dimensions; ++i)
        QORRti::DtDebug << "\t" << region13.getRangeUpperBound(extentIndex, myDimensionOrder[i]);
      QORRti::DtDebug << "\n";
    }
  }
  assert(extentIndex < region13.getNumberOfExtents());
  // Where assertions are compiled out, an unknown extent counts as not outside, so the caller
  // leaves the region alone.
  if (!known) return false;
  // For the shared region the bounds recorded through written() are preferred. Where none are
  // held, and for the regions of single objects, the bounds are read from the region itself.
  DtImplicitDdmBox const* held =
      &region13 == mySubscribeRegion13 ? mySubscribeCommits.heldBounds(extentIndex) : nullptr;
  return DtImplicitDdmBoxOutside(box, dimensions, [&](std::size_t i, std::uint64_t& lower, std::uint64_t& upper) {
    if (held) {
      lower = held->lo[i];
      upper = held->hi[i];
      return;
    }
    lower = region13.getRangeLowerBound(extentIndex, myDimensionOrder[i]);
    upper = region13.getRangeUpperBound(extentIndex, myDimensionOrder[i]);
  });
}

// Normalizes low and high, widens them by the region margin and writes them into one extent. It
// then sees to the notification as well, so callers have nothing to commit themselves.
void DtImplicitDdmRtiAmbassador::modifyRegionExtent(DtRegion13* region13, unsigned long extentIndex,
                                                    Dt3dVectorDbl const& low, Dt3dVectorDbl const& high) {
  DtImplicitDdmBox const grown = DtImplicitDdmGrownBox(myNormalization, myRangeParams->regionMargin(), low, high);
  if (QORRti::DtLoadNotifyLevel() > 3) {
    QORRti::DtDebug << "Normalized Region Lower Bound:";
    for (int i = 0; i < 3; ++i) QORRti::DtDebug << "\t" << static_cast<unsigned long>(grown.lo[i]);
    QORRti::DtDebug << "\nNormalized Region Upper Bound:";
    for (int i = 0; i < 3; ++i) QORRti::DtDebug << "\t" << static_cast<unsigned long>(grown.hi[i]);
    QORRti::DtDebug << "\n";
  }
  DtRegion* region = region13 ? region13->regionImpl() : nullptr;
  // In an update or a send this is thrown inside regionGuarded, so the federate receives it as
  // RTIinternalError.
  if (!region) throw RTI::RegionNotKnown("");
  assert(extentIndex < region->getNumberOfExtents());
  if (extentIndex >= region->getNumberOfExtents()) return;
  // Component i goes to myDimensionOrder[i], the same pairing isOutsideRegionExtent uses when it
  // reads the bounds back. If the two differed, bounds of one axis would be compared with those of
  // another.
  for (std::size_t i = 0; i < myDimensionOrder.size() && i < 3; ++i) {
    region->setRangeLowerBound(extentIndex, myDimensionOrder[i], grown.lo[i]);
    region->setRangeUpperBound(extentIndex, myDimensionOrder[i], grown.hi[i]);
  }
  if (region13 == mySubscribeRegion13) {
    // The bounds are recorded before the commit, so that mySubscribeCommits knows of the change it
    // is asked to pass on. Update and interaction regions belong to a single object, and the RTI
    // is notified of them directly.
    mySubscribeCommits.written(extentIndex, grown);
    commitSubscribeRegion();
  } else {
    DtRtiAmbassadorImplementor::notifyAboutRegionModification(*region13);
  }
}
