#include "windowState.h"

#include <QOR/qzutil/qzPrint.h>

#include <QFile>
#include <QMainWindow>

#include "wholeFileWriter.h"

void DtLoadWindowState(QMainWindow& window, std::string const& path, std::function<void(QFile&)> const& sections) {
  QFile file(QString::fromStdString(path));
  if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
  QByteArray line = file.readLine();
  if (!line.isEmpty()) line.chop(1);
  // The state is kept as base64: its raw bytes can hold newlines, which cut a line read and misread the rest.
  QByteArray const state = QByteArray::fromBase64(line);
  QList<QByteArray> const size = file.readLine().simplified().split(' ');
  if (size.size() >= 2) {
    bool okW = false, okH = false;
    int const w = size[0].toInt(&okW), h = size[1].toInt(&okH);
    if (okW && okH && w > 0 && h > 0) window.resize(w, h);
  }
  if (!window.restoreState(state, 0)) QORRti::DtWarn << "Failed to Restore GUI state\n";
  sections(file);
}

void DtSaveWindowState(QMainWindow& window, QORRti::DtFilename const& directory, std::string const& path,
                       std::function<void(QFile&)> const& sections) {
  if (!directory.exists()) QORRti::DtMakeDirectory(directory);
  // Written whole through a temporary file: a failed write would otherwise destroy the layout it replaced.
  DtWriteWholeStateFile(
      QString::fromStdString(path),
      [&](QFile& file) {
        file.write(window.saveState(0).toBase64());
        file.write(QByteArray("\n") + QByteArray::number(window.width()) + " " + QByteArray::number(window.height()) +
                   "\n");
        sections(file);
      },
      nullptr);
}
