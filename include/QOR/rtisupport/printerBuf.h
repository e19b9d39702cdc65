#pragma once

// A bounded in-memory log of notify lines with their levels.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <list>
#include <memory>
#include <string>

class DtLogEntry {
 public:
  std::string myText;
  QORRti::DtNotifyLevelType myLevel;
};

class DtPrinterBuf {
 public:
  DtPrinterBuf();
  // Copies the entries; the copy has no bound and no current entry.
  DtPrinterBuf(DtPrinterBuf const& other);
  virtual ~DtPrinterBuf();
  // Replaces the entries by copies of the other's; the bound and current entry stay.
  virtual DtPrinterBuf& operator=(DtPrinterBuf const& other);
  // Takes the oldest entry out; it stays owned by the buffer until the next call. Null when empty.
  virtual DtLogEntry* readNext();
  // Once the bound is reached the oldest entry is reused as the newest.
  virtual void write(std::string const& text, QORRti::DtNotifyLevelType level);
  // Empties list and fills it with copies the caller owns.
  virtual void copyBufferToList(std::list<DtLogEntry*>& list) const;
  virtual void writeBufferToOutputStreams() const;
  virtual void clearBuffer();
  // 0 or less: no bound. Entries already held are kept.
  virtual void setMaxEntries(int maxEntries);

 private:
  std::list<std::unique_ptr<DtLogEntry>> myEntries;
  std::unique_ptr<DtLogEntry> myCurrent;
  int myMaxEntries;
};
