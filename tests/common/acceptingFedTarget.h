#pragma once

// An object-model target for tests that takes every class, attribute, parameter and dimension it is given,
// so that a test sees only the tables it fills itself.

#include <QOR/qzutil/qzFedTarget.h>

namespace QorTest {

class AcceptingFedTarget : public QORRti::DtFedTarget {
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

}  // namespace QorTest
