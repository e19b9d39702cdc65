#include "helpWindow.h"

#include <QOR/rtisupport/rtiSupport.h>

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

DtHelpWindow::DtHelpWindow(QString const& helpDirectory, QWidget* parent)
    : QDialog(parent), myDirectory(helpDirectory) {
  setWindowTitle(tr("QOR RTI Help"));
  resize(900, 700);
  auto* layout = new QVBoxLayout(this);
  myMissing = new QLabel(this);
  myMissing->setWordWrap(true);
  myMissing->hide();
  layout->addWidget(myMissing);
  myBrowser = new QTextBrowser(this);
  // Links between the documents stay in the window; addresses of the web go to the desktop's browser.
  myBrowser->setOpenLinks(false);
  connect(myBrowser, &QTextBrowser::anchorClicked, this, [this](QUrl const& link) {
    QUrl const target = myBrowser->source().resolved(link);
    if (target.isLocalFile() || target.scheme().isEmpty()) {
      myBrowser->setSource(target, target.path().endsWith(".md") ? QTextDocument::MarkdownResource
                                                                  : QTextDocument::UnknownResource);
    } else {
      QDesktopServices::openUrl(target);
    }
  });
  layout->addWidget(myBrowser, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* back = buttons->addButton(tr("Back"), QDialogButtonBox::ActionRole);
  QPushButton* home = buttons->addButton(tr("Contents"), QDialogButtonBox::ActionRole);
  connect(back, &QPushButton::clicked, myBrowser, &QTextBrowser::backward);
  connect(myBrowser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  back->setEnabled(false);
  connect(home, &QPushButton::clicked, this, [this] { showStartPage(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
  layout->addWidget(buttons);
  showStartPage();
}

QString DtHelpWindow::installedHelpDirectory() {
  return QDir::cleanPath(QString::fromUtf8(DtRtiLibPath("").c_str()) + "/../share/qorrti/help");
}

QString DtHelpWindow::startPage() const {
  QString const page = QDir(myDirectory).absoluteFilePath("README.md");
  return QFileInfo(page).isReadable() ? page : QString();
}

bool DtHelpWindow::showStartPage() {
  QString const page = startPage();
  if (page.isEmpty()) {
    myMissing->setText(tr("The help is not installed: %1 is missing.")
                           .arg(QDir(myDirectory).absoluteFilePath("README.md")));
    myMissing->show();
    myBrowser->clear();
    return false;
  }
  myMissing->hide();
  myBrowser->setSource(QUrl::fromLocalFile(page), QTextDocument::MarkdownResource);
  return true;
}
