#pragma once

#include <QOR/qzutil/qzString.h>

// What the HLA 1.3 MOM reaches of the HLA 1.3 implementor, beside its face (ambassadorFace.h): the federate's
// ambassador, the HLA 1.3 observers and the HLA 1.3 links of the callback chain. The HLA 1.3 implementor
// implements it; the MOM finds it behind the federate manager's implementor.

class DtFedAmbWrapper13;
class DtRtiAmbObserverList13;

namespace RTI {
class RTIambassador;
}  // namespace RTI

class DtAmbassadorFace13 {
 public:
  virtual RTI::RTIambassador* ambassador() const = 0;
  // The HLA 1.3 observers, told of every service by the ambassador.
  virtual DtRtiAmbObserverList13* observers13() const = 0;
  // The chain owns what is added, and the caller what it removes.
  virtual void addFedAmbWrapper13(QORRti::DtString const& name, DtFedAmbWrapper13* wrapper) = 0;
  virtual DtFedAmbWrapper13* removeFedAmbWrapper13(QORRti::DtString const& name) = 0;

 protected:
  ~DtAmbassadorFace13() = default;
};
