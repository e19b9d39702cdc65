#pragma once

#include "lrcGeneration.h"

// The parameter lists that several service interactions share, as the bases of the classes of momServiceTable.h
// (beside the object instance of serChAtt.h, the interaction class of serChInt.h and the time of serTimeReq.h): a
// success indicator (save and restore complete), and the send order or transportation that the order and
// transportation changes add to the object instance and attributes or to the interaction class they change. Each
// base takes the concrete class's static MIM name, which it does not copy.

#include <QOR/qzutil/qzFedTargetTypes.h>

#include "mInteraction.h"
#include "serChAtt.h"
#include "serChInt.h"

// An indicator other than 0 (not complete) or 1 (complete) is invalid.
class DtMomSuccessIndicatorService : public DtMomInteraction {
 public:
  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
  bool parametersAreInvalid() override { return mySuccessIndicator > 1; }

  virtual unsigned long successIndicator() const { return mySuccessIndicator; }
  virtual void setSuccessIndicator(unsigned long value) {
    mySuccessIndicator = value;
    mySuccessIndicatorReceived = true;
  }

  virtual void encodeSuccessIndicator(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeSuccessIndicator(DtMomInteraction* target, DtPhvps const& set, int index);

 protected:
  explicit DtMomSuccessIndicatorService(char const* name);
  DtMomSuccessIndicatorService& operator=(DtMomSuccessIndicatorService const& other);

 private:
  unsigned long mySuccessIndicator = 1;
  bool mySuccessIndicatorReceived = false;
  char const* mySuccessIndicatorName = "HLAsuccessIndicator";
};

// A change of how the body's object instance attributes or interaction class are sent: the body's parameters and
// the change's value under its own parameter, which the concrete change encodes, decodes and checks.
template <class Body>
class DtMomChangeOf : public Body {
 public:
  // The body's pairs, then the change's.
  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual void encodeChange(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) = 0;
  virtual void decodeChange(DtMomInteraction* target, DtPhvps const& set, int index) = 0;

 protected:
  DtMomChangeOf(char const* name, char const* changeName)
      : Body(name, Body::theParameterCount + 1), myChangeName(changeName) {}
  DtMomChangeOf& operator=(DtMomChangeOf const& other) {
    if (this != &other) Body::operator=(other);
    return *this;
  }

  // Whether the change's value came and was taken.
  virtual bool changeReceived() const = 0;

 private:
  char const* myChangeName;
};

using DtMomAttributeChangeService = DtMomChangeOf<DtMomInstanceAttributesService>;
using DtMomInteractionChangeService = DtMomChangeOf<DtMomInteractionClassService>;

// The send order, under "HLAsendOrder", taken as it came.
template <class Body>
class DtMomOrderChange : public DtMomChangeOf<Body> {
 public:
  virtual QORRti::DtOrderType order() const { return myOrder; }
  virtual void setOrder(QORRti::DtOrderType value) {
    myOrder = value;
    myOrderReceived = true;
  }

  // The "HLAsendOrder" pair.
  virtual void encodeOrderType(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeOrderType(DtMomInteraction* target, DtPhvps const& set, int index);
  void encodeChange(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) override {
    encodeOrderType(source, set, parameter);
  }
  void decodeChange(DtMomInteraction* target, DtPhvps const& set, int index) override {
    decodeOrderType(target, set, index);
  }

 protected:
  explicit DtMomOrderChange(char const* name) : DtMomChangeOf<Body>(name, "HLAsendOrder") {}
  DtMomOrderChange& operator=(DtMomOrderChange const& other);
  bool changeReceived() const override { return myOrderReceived; }

 private:
  QORRti::DtOrderType myOrder = QORRti::DtReceive;
  bool myOrderReceived = false;
};

// The transportation, under "HLAtransportation".
template <class Body>
class DtMomTransportChange : public DtMomChangeOf<Body> {
 public:
  virtual QORRti::DtTransportType transport() const { return myTransport; }
  virtual void setTransport(QORRti::DtTransportType value) {
    myTransport = value;
    myTransportReceived = true;
  }

  // The "HLAtransportation" pair.
  virtual void encodeTransportType(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeTransportType(DtMomInteraction* target, DtPhvps const& set, int index);
  void encodeChange(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) override {
    encodeTransportType(source, set, parameter);
  }
  void decodeChange(DtMomInteraction* target, DtPhvps const& set, int index) override {
    decodeTransportType(target, set, index);
  }

 protected:
  explicit DtMomTransportChange(char const* name) : DtMomChangeOf<Body>(name, "HLAtransportation") {}
  DtMomTransportChange& operator=(DtMomTransportChange const& other);
  bool changeReceived() const override { return myTransportReceived; }

 private:
  QORRti::DtTransportType myTransport = QORRti::DtBestEffort;
  bool myTransportReceived = false;
};

// Made for these two bodies only (momServiceForms.cpp).
extern template class DtMomChangeOf<DtMomInstanceAttributesService>;
extern template class DtMomChangeOf<DtMomInteractionClassService>;
extern template class DtMomOrderChange<DtMomInstanceAttributesService>;
extern template class DtMomOrderChange<DtMomInteractionClassService>;
extern template class DtMomTransportChange<DtMomInstanceAttributesService>;
extern template class DtMomTransportChange<DtMomInteractionClassService>;

using DtMomAttributeOrderChange = DtMomOrderChange<DtMomInstanceAttributesService>;
using DtMomInteractionOrderChange = DtMomOrderChange<DtMomInteractionClassService>;
using DtMomAttributeTransportChange = DtMomTransportChange<DtMomInstanceAttributesService>;
using DtMomInteractionTransportChange = DtMomTransportChange<DtMomInteractionClassService>;
