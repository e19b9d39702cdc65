#pragma once

#include <QOR/qzutil/qzString.h>

#include "fedWrapChain13.h"

// What the HLA 1.3 MOM reaches of the HLA 1.3 implementor, beside its face (ambassadorFace.h): the HLA 1.3
// observers and, as the chain's host, the HLA 1.3 links of the callback chain. The HLA 1.3 implementor implements
// it; the MOM finds it behind the federate manager's implementor (the federate's ambassador is the federate
// manager's, rtiAmb13).

namespace QORHla13 {
class DtRtiAmbObserverList;
}

class DtAmbassadorFace13 : public DtFedAmbChainHost13 {
 public:
  // The HLA 1.3 observers, told of every service by the ambassador (observers() is the engine's list).
  virtual QORHla13::DtRtiAmbObserverList* observers13() const = 0;

 protected:
  ~DtAmbassadorFace13() = default;
};
