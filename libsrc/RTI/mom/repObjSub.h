#pragma once

#include "lrcGeneration.h"

// HLAreportObjectClassSubscription: one object class a federate subscribes with its attributes; one report per class.

#include <string>

#include "attributeHandleSet.h"
#include "mInteraction.h"

class DtMomInterCbMgr;

class DtReportObjectSubscriptionInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportObjectSubscriptionInteraction const&, void*);

  DtReportObjectSubscriptionInteraction();
  DtReportObjectSubscriptionInteraction(DtReportObjectSubscriptionInteraction const& other);
  DtReportObjectSubscriptionInteraction& operator=(DtReportObjectSubscriptionInteraction const& other);
  ~DtReportObjectSubscriptionInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the set holds at least parameterCount() values, of whatever names.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual long numberOfClasses() const { return myNumberOfClasses; }
  virtual void setNumberOfClasses(long value) { myNumberOfClasses = value; }
  virtual DtAttributeHandleSet const& attributeList() const { return myAttributeList; }
  virtual void setAttributeList(DtAttributeHandleSet const& value) { myAttributeList = value; }
  virtual bool active() const { return myActive; }
  virtual void setActive(bool value) { myActive = value; }
  virtual unsigned long objectClass() const { return myObjectClass; }
  virtual void setObjectClass(unsigned long value) { myObjectClass = value; }
  virtual std::wstring maxUpdateRate() const { return myMaxUpdateRate; }
  virtual void setMaxUpdateRate(std::wstring const& value) { myMaxUpdateRate = value; }
  virtual void encodeNumberOfClasses(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeActive(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeObjectClass(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeNumberOfClasses(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeActive(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeObjectClass(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeAttributeList(DtPhvps* set, unsigned long parameter);
  virtual void decodeAttributeList(DtPhvps const& set, int index);
  virtual void encodeMaxUpdateRate(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeMaxUpdateRate(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  long myNumberOfClasses = 0;
  DtAttributeHandleSet myAttributeList;
  bool myActive = true;
  unsigned long myObjectClass = 0;
  std::wstring myMaxUpdateRate;
  char const* myNumberOfClassesParameter = "HLAnumberOfClasses";
  char const* myAttributeListParameter = "HLAattributeList";
  char const* myActiveParameter = "HLAactive";
  char const* myObjectClassParameter = "HLAobjectClass";
  char const* myMaxUpdateRateParameter = "HLAmaxUpdateRate";
};
