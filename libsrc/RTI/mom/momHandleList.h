#pragma once

// An ordered list of handles, each held in its list item itself: the MOM's handle-list values and its list
// of federates.

#include <QOR/qzutil/qzList.h>

class DtMomHandleList : public QORRti::DtList {
 public:
  DtMomHandleList() = default;
  DtMomHandleList(DtMomHandleList const&) = default;
  DtMomHandleList& operator=(DtMomHandleList const&) = default;
  ~DtMomHandleList() override;

  // At the end; duplicates stay.
  virtual void append(unsigned long handle);
  virtual bool active() const { return myActive; }
  virtual void setActive(bool active) { myActive = active; }
  virtual unsigned long data(QORRti::DtListItem const* item) const;

 private:
  bool myActive = true;
};
