#include "wholeFileWriter.h"

#include <sys/stat.h>

#include <QSaveFile>

bool DtWriteWholeFile(QString const& path, std::function<void(QTextStream&)> const& write, QString* why) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
    if (why) *why = file.errorString();
    return false;
  }
  // Owner-only whatever the umask, also when an older file of that name had wider rights.
  if (::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) {
    if (why) *why = "cannot restrict the file to its owner";
    file.cancelWriting();
    return false;
  }
  QTextStream out(&file);
  write(out);
  out.flush();
  if (out.status() != QTextStream::Ok) file.cancelWriting();
  if (!file.commit()) {
    if (why) *why = file.errorString().isEmpty() ? QString("the file was not written whole") : file.errorString();
    return false;
  }
  return true;
}
