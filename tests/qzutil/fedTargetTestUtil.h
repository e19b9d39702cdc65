#pragma once

// A concrete object-model target for the tests: accepts every class.

#include <QOR/qzutil/qzFedTarget.h>

namespace fedtargettest {

class PlainTarget : public QORRti::DtFedTarget {
 public:
  using DtFedTarget::DtFedTarget;
  bool addInterClass(char const*, char const*, QORRti::DtTransportType, QORRti::DtOrderType, char const*) override {
    return true;
  }
  bool addParameter(char const*, char const*) override { return true; }
  bool addInteractionDimension(char const*, char const*) override { return true; }
  bool addObjClass(char const*, char const*) override { return true; }
  bool addAttribute(char const*, char const*, QORRti::DtTransportType, QORRti::DtOrderType, QORRti::DtSharingType_enum,
                    QORRti::DtFomUpdateType_enum, QORRti::DtString const&, QORRti::DtOwnershipType_enum,
                    QORRti::DtString const&, char const*) override {
    return true;
  }
  bool addAttribute(char const*, char const*, QORRti::DtTransportType, QORRti::DtOrderType, char const*) override {
    return true;
  }
  bool addAttributeDimension(char const*, char const*, char const*) override { return true; }
};

inline QORRti::DtUpdateRateType* rate(char const* name, float value, char const* semantics = "") {
  auto* r = new QORRti::DtUpdateRateType;
  r->name = name;
  r->rate = value;
  r->semantics = semantics;
  return r;
}

inline QORRti::DtTransportationType* transport(char const* name, bool reliable, char const* semantics = "") {
  auto* t = new QORRti::DtTransportationType;
  t->name = name;
  t->reliable = reliable;
  t->semantics = semantics;
  return t;
}

inline QORRti::DtTimeType* timeType(char const* name, char const* dataType, char const* semantics = "") {
  auto* t = new QORRti::DtTimeType;
  t->name = name;
  t->dataType = dataType;
  t->semantics = semantics;
  return t;
}

}  // namespace fedtargettest
