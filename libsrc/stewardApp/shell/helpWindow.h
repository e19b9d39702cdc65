#pragma once

// The steward's help: the installation's documents (the README and the RID parameters' reference, as Markdown)
// in a window of the steward's own, with their links followed inside it.

#include <QDialog>
#include <QString>

class QTextBrowser;
class QLabel;

class DtHelpWindow : public QDialog {
  Q_OBJECT
 public:
  explicit DtHelpWindow(QString const& helpDirectory, QWidget* parent = nullptr);

  // The installation's help directory: share/qorrti/help beside the RTI library directory.
  static QString installedHelpDirectory();
  // The first page; empty when the help is not installed there.
  QString startPage() const;
  QTextBrowser* browser() const { return myBrowser; }
  // Shows the first page again; false (and a note in the window) when it is missing.
  bool showStartPage();
  // The README as the help shows it: without the sections for the RTI's own developers.
  static QString operatorsPart(QString const& readme);

 private:
  QString myDirectory;
  QTextBrowser* myBrowser;
  QLabel* myMissing;
};
