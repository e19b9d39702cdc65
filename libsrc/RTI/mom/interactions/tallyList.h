#pragma once

// The (handle, count) entries that MOM count reports carry, in the order they were appended. An owning list
// holds copies of its entries and deletes them; a non-owning one refers to entries its caller keeps alive.

#include <QOR/qzutil/qzList.h>

#include "classTallySink.h"
#include "mtallySet.h"

class DtPhvps;

class DtMomTallyList : public QORRti::DtList, public DtClassTallySink {
 public:
  explicit DtMomTallyList(bool owning);
  DtMomTallyList(DtMomTallyList const& other);
  DtMomTallyList& operator=(DtMomTallyList const& other);
  ~DtMomTallyList() override;

  // Owning: a copy of the entry; non-owning: the entry itself.
  virtual void append(DtMtallySet const* entry);
  // Owning only; a non-owning list has nobody to own the new entry.
  void append(unsigned long handle, long count) override;
  virtual long total() const;
  // Owning only: removes and deletes every entry.
  virtual void deleteAll();
  // "handle/count" of the entries whose count is not 0, separated by ",", with a closing NUL. The HLA 1.3 build
  // writes the same text through its MOM values.
  virtual void encodeVerbose(DtPhvps* set, unsigned long parameter);

  bool owning() const { return myOwning; }
  DtMtallySet const* entry(QORRti::DtListItem const* item) const {
    return item ? static_cast<DtMtallySet const*>(item->data()) : nullptr;
  }

 private:
  bool myOwning;
};
