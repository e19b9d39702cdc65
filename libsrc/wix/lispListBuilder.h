#pragma once

#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlObj.h>

namespace QORRti {

// Builds a proper list front to back, one element at a time.
class DtlListBuilder {
 public:
  void append(const DtlObjPtr& element) {
    DtlObjPtr cell = DtcCons(element, DtlObjPtr::nil());
    if (myTail.isNull()) {
      myHead = cell;
    } else {
      myTail->setCdr(cell);
    }
    myTail = cell;
  }
  // nil until something is appended.
  const DtlObjPtr& list() const { return myHead; }

 private:
  DtlObjPtr myHead = DtlObjPtr::nil();
  DtlObjPtr myTail;
};

}  // namespace QORRti
