#pragma once

#include "lrcGeneration.h"

// The state record of a MOM object: which MIM attribute of the object's class carries which MOM value
// (element), how it is sent (statically, on change, periodically) and how it is encoded. The subclass of
// each MOM object class binds its attributes and encodes them; this base sends them.

#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>

#include <cstddef>
#include <map>
#include <memory>

#include "attributeHandleSet.h"

class DtAhvps;
class DtFomClassMgr;
class DtMomInspector;
class DtRtiObject;

// The MOM attributes of the federate and the federation object, one number each.
enum DtMomElement : int {
  DtMomNoElement = 0,
  DtMomFederateHandleElement = 1,
  DtMomFederateNameElement = 2,
  DtMomFederateTypeElement = 3,
  DtMomFederateHostElement = 4,
  DtMomRtiVersionElement = 5,
  DtMomFedIdElement = 6,
  DtMomFomModuleDesignatorListElement = 7,
  DtMomTimeConstrainedElement = 8,
  DtMomTimeRegulatingElement = 9,
  DtMomAsynchronousDeliveryElement = 10,
  DtMomFederateStateElement = 11,
  DtMomTimeManagerStateElement = 12,
  DtMomLogicalTimeElement = 13,
  DtMomLookaheadElement = 14,
  DtMomGaltElement = 15,
  DtMomLitsElement = 16,
  DtMomRoLengthElement = 17,
  DtMomTsoLengthElement = 18,
  DtMomReflectionsReceivedElement = 19,
  DtMomUpdatesSentElement = 20,
  DtMomInteractionsReceivedElement = 21,
  DtMomInteractionsSentElement = 22,
  DtMomObjectsOwnedElement = 23,
  DtMomObjectsUpdatedElement = 24,
  DtMomObjectsReflectedElement = 25,
  DtMomObjectsDeletedElement = 26,
  DtMomObjectsRemovedElement = 27,
  DtMomObjectsRegisteredElement = 28,
  DtMomObjectsDiscoveredElement = 29,
  DtMomGrantedTimeElement = 30,
  DtMomAdvancingTimeElement = 31,
  DtMomFederationNameElement = 32,
  DtMomFederatesInFederationElement = 33,
  DtMomCurrentFddElement = 34,
  DtMomMimDesignatorElement = 35,
  DtMomTimeImplementationNameElement = 36,
  DtMomLastSaveNameElement = 37,
  DtMomLastSaveTimeElement = 38,
  DtMomNextSaveNameElement = 39,
  DtMomNextSaveTimeElement = 40,
  DtMomAutoProvideElement = 41,
  DtMomConveyRegionsElement = 42,
  DtMomConveyProducingFederateElement = 43
};

// The update kinds of the MIM.
enum DtMomUpdateType : int { DtMomStatic = 0, DtMomConditional = 1, DtMomPeriodic = 2 };

class DtMomSR {
 public:
  // None of the three is owned; the object must exist.
  DtMomSR(DtFomClassMgr* fom, DtMomInspector* inspector, DtRtiObject* object);
  // A copy starts empty: bindings, sets and references belong to the record that made them.
  DtMomSR(DtMomSR const& other);
  DtMomSR& operator=(DtMomSR const& other);
  virtual ~DtMomSR();

  // Encodes the bound attributes of the set (never HLAprivilegeToDeleteObject) and sends them as one update,
  // also when none of them is bound. A federate object's update reaches this federate too.
  virtual void forceUpdate(DtAttributeHandleSet const& set);
  // Binds the attribute of the object's class; QORApi::NameNotFound when the class has none of that name.
  virtual void putElement(char const* name, DtMomElement element, DtMomUpdateType kind);

  // One attribute of a subclass's list: its MIM name, its value and how it is sent.
  struct Binding {
    char const* name;
    DtMomElement element;
    DtMomUpdateType kind;
  };
  // Binds the list in order through putElement: a FOM that lacks one binds those before it only, and the warning
  // goes to the warning stream.
  template <std::size_t N>
  void bindAll(Binding const (&bindings)[N], char const* missingWarning) {
    bindAll(bindings, bindings + N, missingWarning);
  }
  void bindAll(Binding const* begin, Binding const* end, char const* missingWarning);
  // 0 when unbound.
  virtual DtMomElement element(unsigned long attributeHandle) const;
  virtual unsigned long attribute(DtMomElement element) const;
  // Adds the encoded value of the attribute to the set; an unbound attribute adds nothing.
  virtual void encodeAttribute(DtAhvps* set, unsigned long attributeHandle) = 0;

  // Every bound attribute; fullAttributes adds HLAprivilegeToDeleteObject.
  virtual DtAttributeHandleSet const& updateAttributes() const { return myUpdateAttributes; }
  virtual DtAttributeHandleSet const& fullAttributes() const { return myFullAttributes; }
  virtual DtAttributeHandleSet const& conditionalAttributes() const { return myConditionalAttributes; }
  virtual DtAttributeHandleSet const& periodicAttributes() const { return myPeriodicAttributes; }
  virtual DtAttributeHandleSet const& staticAttributes() const { return myStaticAttributes; }
  virtual DtMomInspector* localService() { return myLocalService; }
  virtual DtMomInspector const* localService() const { return myLocalService; }

  // 0 without object.
  unsigned long objectInstanceHandle() const;

 protected:
  // The warning of a federate object class without all its attributes.
  static char const* const theMissingAttributesWarning;
  // Adds the value's bytes under the handle.
  static void add(DtAhvps* set, unsigned long attributeHandle, class DtMomNetParameter const& value);

  DtFomClassMgr* fomClassMgr;
  DtMomInspector* myLocalService;
  DtRtiObject* momObject;
  // HLAprivilegeToDeleteObject, the first attribute of the object root: never encoded.
  unsigned long skippedHandle = 0;
  unsigned long classHandle = 0;
  std::map<unsigned long, DtMomElement> elementByHandle;
  std::map<DtMomElement, unsigned long> handleByElement;
  DtAttributeHandleSet myUpdateAttributes, myConditionalAttributes, myPeriodicAttributes, myStaticAttributes,
      myFullAttributes;
  // Where the time queries write before encoding; null without a logical time factory.
  std::unique_ptr<QORApi::LogicalTime> scratchTime;
  std::unique_ptr<QORApi::LogicalTimeInterval> scratchInterval;

 private:
  // Construction step shared with the copy.
  void bindPrivilege();
  // Through the dorazad's forwarder the federate object's updates come back to every federate but this one:
  // this federate receives its own update here, as the others receive it.
  void receiveOwnUpdate(DtAhvps const& update);
};
