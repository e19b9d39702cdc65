#pragma once

#include "lrcGeneration.h"

// HLAreportObjectClassPublication: one object class a federate publishes with its attributes; one report per class.

#include <string>

#include "attributeHandleSet.h"
#include "mInteraction.h"

class DtMomInterCbMgr;

class DtReportObjectPublicationInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportObjectPublicationInteraction const&, void*);

  DtReportObjectPublicationInteraction();
  DtReportObjectPublicationInteraction(DtReportObjectPublicationInteraction const& other);
  DtReportObjectPublicationInteraction& operator=(DtReportObjectPublicationInteraction const& other);
  ~DtReportObjectPublicationInteraction() override;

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
  virtual unsigned long objectClass() const { return myObjectClass; }
  virtual void setObjectClass(unsigned long value) { myObjectClass = value; }
  virtual void encodeNumberOfClasses(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeObjectClass(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeNumberOfClasses(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeObjectClass(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeAttributeList(DtPhvps* set, unsigned long parameter);
  virtual void decodeAttributeList(DtPhvps const& set, int index);

 private:
  long myNumberOfClasses = 0;
  DtAttributeHandleSet myAttributeList;
  unsigned long myObjectClass = 0;
  char const* myNumberOfClassesParameter = "HLAnumberOfClasses";
  char const* myAttributeListParameter = "HLAattributeList";
  char const* myObjectClassParameter = "HLAobjectClass";
};
