#pragma once

#include "lrcGeneration.h"

// What the object class publication and subscription reports share: the count of classes, the one class the report
// is about and its attributes, with their steps. Without a class to report only the federate and the count are
// sent; each report adds its own values behind the class.

#include "attributeHandleSet.h"
#include "mInteraction.h"

class DtMomObjectClassReport : public DtMomInteraction {
 public:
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

 protected:
  // The name is the concrete class's static text; it is not copied.
  DtMomObjectClassReport(char const* name, int parameterCount);
  DtMomObjectClassReport& operator=(DtMomObjectClassReport const& other);
  ~DtMomObjectClassReport() override;

  // The federate and the count, then the class and its attributes when there is a class to report; false when
  // there is none and the report ends with the count. The handle mapper is set.
  bool encodeClass(DtPhvps* set);
  // Decodes the value into each of the federate, the count, the class and the attributes whose parameter it is.
  void decodeClass(unsigned long parameter, DtPhvps const& set, int index);

 private:
  long myNumberOfClasses = 0;
  DtAttributeHandleSet myAttributeList;
  unsigned long myObjectClass = 0;
  char const* myNumberOfClassesParameter = "HLAnumberOfClasses";
  char const* myAttributeListParameter = "HLAattributeList";
  char const* myObjectClassParameter = "HLAobjectClass";
};
