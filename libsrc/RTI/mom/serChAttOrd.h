/*
 * Declares the order change request as a set of values with a received flag beside each of
 * instance, attribute list and order. The setters store a value and raise its flag, and
 * setFromPhvps() reads the flags to decide whether the request is complete.
 */
#pragma once

#include "lrcGeneration.h"

// HLAchangeAttributeOrderType: a managing federate changes the send order of attributes of an object instance. Only
// receive (0) and time-stamp (1) order are taken.

#include <QOR/qzutil/qzFedTargetTypes.h>

#include "attributeHandleSet.h"
#include "mInteraction.h"

class DtMomInterCbMgr;

class DtChangeAttributeOrderTypeInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtChangeAttributeOrderTypeInteraction const&, void*);

  DtChangeAttributeOrderTypeInteraction();
  DtChangeAttributeOrderTypeInteraction(DtChangeAttributeOrderTypeInteraction const& other);
  DtChangeAttributeOrderTypeInteraction& operator=(DtChangeAttributeOrderTypeInteraction const& other);
  ~DtChangeAttributeOrderTypeInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // Returns a set without values when no handle mapper is set.
  DtPhvps* phvps() override;
  // True only with a handle mapper, a federate handle other than 0 and all three received flags
  // raised.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual unsigned long instance() const { return myInstance; }
  // Any value raises the flag, 0 included, so an instance of 0 set by hand counts as received.
  virtual void setInstance(unsigned long value) {
    myInstance = value;
    myInstanceReceived = true;
  }
  virtual DtAttributeHandleSet const& attributeList() const { return myAttributeList; }
  // Changes made through this reference do not raise myAttributeListReceived; setAttributeList()
  // does.
  virtual DtAttributeHandleSet& attributeList() { return myAttributeList; }
  virtual void setAttributeList(DtAttributeHandleSet const& value) {
    myAttributeList = value;
    myAttributeListReceived = true;
  }
  virtual QORRti::DtOrderType order() const { return myOrder; }
  // Stores the value unchecked; the limit to receive and time-stamp order is applied in
  // decodeOrderType().
  virtual void setOrder(QORRti::DtOrderType value) {
    myOrder = value;
    myOrderReceived = true;
  }

  virtual void encodeInstance(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeInstance(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeOrderType(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeOrderType(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeAttributeList(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeAttributeList(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  unsigned long myInstance = 0;
  DtAttributeHandleSet myAttributeList;
  QORRti::DtOrderType myOrder = QORRti::DtReceive;
  // The flags tell a value that was given from a default that was never touched; for example,
  // myOrder is DtReceive in both cases.
  bool myInstanceReceived = false;
  bool myAttributeListReceived = false;
  bool myOrderReceived = false;
  // The names are looked up as parameter handles on both the encode and the decode path, so one
  // change here affects both.
  char const* myInstanceName = "HLAobjectInstance";
  char const* myAttributeListName = "HLAattributeList";
  char const* myOrderName = "HLAsendOrder";
};
