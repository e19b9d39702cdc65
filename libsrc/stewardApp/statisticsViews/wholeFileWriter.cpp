/*
 * Both functions hand the caller's callback an open temporary file and let it replace the target
 * only once the output has been flushed without error. One writes text and leaves the swap to
 * QSaveFile; the other gives out the file itself and does the mode, fsync and rename by hand.
 */
#include "wholeFileWriter.h"

#include "userFileMode.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QSaveFile>
#include <QTemporaryFile>
#include <cstdio>

bool DtWriteWholeFile(QString const& path, std::function<void(QTextStream&)> const& write, QString* why) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
    if (why) *why = file.errorString();
    return false;
  }
  QTextStream out(&file);
  write(out);
  out.flush();
  // commit() returns false after cancelWriting(), so a stream failure takes the same path as a
  // device failure.
  if (out.status() != QTextStream::Ok) file.cancelWriting();
  if (!file.commit()) {
    if (why) *why = file.errorString().isEmpty() ? QString("the file was not written whole") : file.errorString();
    return false;
  }
  return true;
}

bool DtWriteWholeStateFile(QString const& path, std::function<void(QFile&)> const& write, QString* why) {
  QTemporaryFile file(path + ".XXXXXX");
  if (!file.open()) {
    if (why) *why = file.errorString();
    return false;
  }
  // QTemporaryFile makes its file owner-only; the state file gets the rights a plain write would leave it.
  if (::fchmod(file.handle(), DtUserFileMode(QFile::encodeName(path).toStdString())) != 0) {
    if (why) *why = "cannot set the file's rights";
    return false;
  }
  write(file);
  if (!file.flush() || ::fsync(file.handle()) != 0 || file.error() != QFileDevice::NoError) {
    if (why) *why = "the file was not written whole";
    return false;
  }
  if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
    if (why) *why = "cannot rename the file into place";
    return false;
  }
  // The temporary name is gone after the rename; on the earlier returns auto-remove deletes the
  // temporary file.
  file.setAutoRemove(false);
  return true;
}
