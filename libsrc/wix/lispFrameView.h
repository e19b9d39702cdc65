#pragma once

#include <QOR/wix/dtlObj.h>

namespace QORRti {

// A holder of a frame that someone else keeps alive, for the length of a call. Taking and dropping an
// ordinary reference to a frame would walk its bindings on every release; this one leaves the count as
// it found it.
class DtlFrameView {
 public:
  explicit DtlFrameView(DtlObj* frame) : myPtr(frame) {}
  ~DtlFrameView() {
    DtlObj* frame = myPtr.release();
    if (frame != nullptr) frame->setRefcnt(frame->refcnt() - 1);
  }
  DtlFrameView(const DtlFrameView&) = delete;
  DtlFrameView& operator=(const DtlFrameView&) = delete;
  const DtlObjPtr& get() const { return myPtr; }

 private:
  DtlObjPtr myPtr;
};

}  // namespace QORRti
