#pragma once

// The column layout of a window's tables in its state file: per table one line "column width shown" for each
// column, then the break line. Shared by the statistics windows so that their files read alike.

#include <QString>
#include <vector>

class QFile;
class QTreeView;

extern QString const theColumnLayoutBreakText;

void DtSaveColumnLayout(QFile& file, std::vector<QTreeView*> const& views);
// Sections beyond the file's keep their state; lines that do not parse are skipped.
void DtLoadColumnLayout(QFile& file, std::vector<QTreeView*> const& views);
