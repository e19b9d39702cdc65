/*
 * Writes text to a file that is truncated on opening, with one mutex guarding the stream. Methods
 * that hold the mutex call isOpen, which locks it again, so DtMutex has to allow repeated locking
 * by the same thread.
 */
#include <QOR/rtisupport/filePrinter.h>

namespace {
class DtLock {
 public:
  explicit DtLock(QORRti::DtMutex& mutex) : myMutex(mutex) { myMutex.lock(); }
  ~DtLock() { myMutex.unlock(); }
  DtLock(DtLock const&) = delete;
  DtLock& operator=(DtLock const&) = delete;

 private:
  QORRti::DtMutex& myMutex;
};
}  // namespace

DtTSFilePrinter::DtTSFilePrinter() {}

DtTSFilePrinter::DtTSFilePrinter(char const* path) {
  DtLock lock(myMutex);
  if (path != nullptr) myFile.open(path, std::ios::out | std::ios::trunc);
}

DtTSFilePrinter::~DtTSFilePrinter() {
  DtLock lock(myMutex);
  if (isOpen()) myFile.close();
}

void DtTSFilePrinter::write(std::string const& text, int level, bool) { write(text, level); }

void DtTSFilePrinter::resetFile(char const* path) {
  DtLock lock(myMutex);
  if (path == nullptr) return;
  if (isOpen()) myFile.close();
  // Error flags from an earlier failure would otherwise outlast the close.
  myFile.clear();
  myFile.open(path, std::ios::out | std::ios::trunc);
}

bool DtTSFilePrinter::isOpen() {
  DtLock lock(myMutex);
  return myFile.is_open();
}

void DtTSFilePrinter::write(std::string const& text, int) {
  DtLock lock(myMutex);
  if (!isOpen()) return;
  myFile << text;
  // Flushed on each write, so text does not wait in the stream's buffer.
  myFile.flush();
}
