/*
 * Writes and reads the column layout as consecutive blocks, one per view, so both calls need the
 * views in the same order.
 */
#include "columnLayout.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QList>
#include <QTreeView>

QString const theColumnLayoutBreakText = "------------\n";

void DtSaveColumnLayout(QFile& file, std::vector<QTreeView*> const& views) {
  if (!file.isWritable()) return;
  for (QTreeView* view : views) {
    // A view without a model still gets its break line, which keeps the later blocks matched to
    // their views.
    int const columns = view->model() ? view->model()->columnCount() : 0;
    for (int c = 0; c < columns; ++c) {
      // Qt reports width 0 for a hidden column, so column 3 hidden is saved as "3 0 0"; loading
      // that hides it and ignores the width.
      QString line = QString("%1 %2 %3\n").arg(c).arg(view->columnWidth(c)).arg(view->isColumnHidden(c) ? 0 : 1);
      file.write(line.toLatin1());
    }
    file.write(theColumnLayoutBreakText.toLatin1());
  }
}

void DtLoadColumnLayout(QFile& file, std::vector<QTreeView*> const& views) {
  if (!file.isReadable()) return;
  for (QTreeView* view : views) {
    while (!file.atEnd()) {
      QByteArray const line = file.readLine();
      if (QString::fromLatin1(line) == theColumnLayoutBreakText) break;
      // The shortest full line, "0 0 0" with its newline, has 6 bytes.
      if (line.size() <= 5) continue;
      QList<QByteArray> const parts = line.simplified().split(' ');
      if (parts.size() < 3) continue;
      bool ok1 = false, ok2 = false, ok3 = false;
      int const column = parts[0].toInt(&ok1);
      int const width = parts[1].toInt(&ok2);
      int const shown = parts[2].toInt(&ok3);
      // A line whose numbers do not read applies nothing: there is no column or width to apply.
      if (!ok1 || !ok2 || !ok3) continue;
      if (shown != 0) {
        view->setColumnHidden(column, false);
        view->setColumnWidth(column, width);
      } else {
        view->setColumnHidden(column, true);
      }
    }
  }
}
