/*
 * Stores log entries in order until they are read, copied out or written to the notify streams.
 * Copies duplicate the entries but not the limit: a copied object starts without one and an
 * assigned object keeps its own.
 */
#include <QOR/rtisupport/printerBuf.h>

DtPrinterBuf::DtPrinterBuf() : myMaxEntries(-1) {}

DtPrinterBuf::DtPrinterBuf(DtPrinterBuf const& other) : myMaxEntries(-1) {
  for (auto const& e : other.myEntries) myEntries.emplace_back(new DtLogEntry(*e));
}

DtPrinterBuf::~DtPrinterBuf() {}

DtPrinterBuf& DtPrinterBuf::operator=(DtPrinterBuf const& other) {
  if (this == &other) return *this;
  std::list<std::unique_ptr<DtLogEntry>> copies;
  for (auto const& e : other.myEntries) copies.emplace_back(new DtLogEntry(*e));
  myEntries.swap(copies);
  return *this;
}

// The returned entry stays owned by this object and is valid only until the next readNext.
DtLogEntry* DtPrinterBuf::readNext() {
  myCurrent.reset();
  if (myEntries.empty()) return nullptr;
  myCurrent = std::move(myEntries.front());
  myEntries.pop_front();
  return myCurrent.get();
}

void DtPrinterBuf::write(std::string const& text, QORRti::DtNotifyLevelType level) {
  if (myMaxEntries > 0 && static_cast<int>(myEntries.size()) >= myMaxEntries) {
    // When full, the oldest node moves to the end and is overwritten: with a limit of 3, a b c
    // becomes b c d.
    myEntries.splice(myEntries.end(), myEntries, myEntries.begin());
    myEntries.back()->myText = text;
    myEntries.back()->myLevel = level;
    return;
  }
  myEntries.emplace_back(new DtLogEntry{text, level});
}

// The entries are new copies that the caller must delete; clear drops old pointers without freeing
// them.
void DtPrinterBuf::copyBufferToList(std::list<DtLogEntry*>& list) const {
  list.clear();
  for (auto const& e : myEntries) list.push_back(new DtLogEntry(*e));
}

void DtPrinterBuf::writeBufferToOutputStreams() const {
  QORRti::DtOutputStream* const streams[] = {&QORRti::DtFatal, &QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose,
                                             &QORRti::DtDebug};
  for (auto const& e : myEntries) {
    if (e->myLevel < 0 || e->myLevel > 4) continue;
    *streams[e->myLevel] << e->myText;
    streams[e->myLevel]->flush();
  }
}

void DtPrinterBuf::clearBuffer() { myEntries.clear(); }

void DtPrinterBuf::setMaxEntries(int maxEntries) { myMaxEntries = maxEntries; }
