/*
 * Shows the installed documents in a dialog around a text browser. showStartPage loads README.md
 * from the given directory, or shows a label naming the missing file. Pages are fetched through
 * the browser's loadResource, where the README passes through operatorsPart before it is rendered.
 * The window handles clicked links itself, choosing between its own browser and the desktop's.
 */
#include "helpWindow.h"

#include <QOR/rtisupport/rtiSupport.h>

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The README's sections for those who build and change the RTI itself; an operator's help leaves them out.
QStringList const theDevelopersSections = {"Developing it", "The demo", "Benchmarks", "Layout"};

// The browser of the help window: the README is read without its developers' sections, every other page as it is.
class DtHelpBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

  QVariant loadResource(int type, QUrl const& name) override {
    // The test is on the file name alone, so a README.md in a subdirectory is cut in the same way.
    if (type != QTextDocument::MarkdownResource || !name.isLocalFile() ||
        QFileInfo(name.toLocalFile()).fileName() != "README.md")
      return QTextBrowser::loadResource(type, name);
    QFile file(name.toLocalFile());
    if (!file.open(QIODevice::ReadOnly)) return QVariant();
    return DtHelpWindow::operatorsPart(QString::fromUtf8(file.readAll()));
  }
};

}  // namespace

QString DtHelpWindow::operatorsPart(QString const& readme) {
  QStringList kept;
  bool skipping = false, fenced = false;
  for (QString const& line : readme.split('\n')) {
    // A "## " inside a code block is no heading.
    if (line.startsWith("```")) fenced = !fenced;
    // Only a second-level heading outside a code block switches skipping on or off; a "### " line
    // does not match and shares the fate of its section. With the sections Use, Layout and Notes,
    // Layout is dropped up to the heading of Notes.
    if (!fenced && line.startsWith("## ")) skipping = theDevelopersSections.contains(line.mid(3).trimmed());
    if (!skipping) kept << line;
  }
  return kept.join('\n');
}

DtHelpWindow::DtHelpWindow(QString const& helpDirectory, QWidget* parent)
    : QDialog(parent), myDirectory(helpDirectory) {
  setWindowTitle(tr("QOR RTI Help"));
  resize(900, 700);
  auto* layout = new QVBoxLayout(this);
  myMissing = new QLabel(this);
  myMissing->setWordWrap(true);
  myMissing->hide();
  layout->addWidget(myMissing);
  myBrowser = new DtHelpBrowser(this);
  // Links between the documents stay in the window; addresses of the web go to the desktop's browser.
  myBrowser->setOpenLinks(false);
  connect(myBrowser, &QTextBrowser::anchorClicked, this, [this](QUrl const& link) {
    // Relative links count from the page shown, so this must be resolved before the source
    // changes.
    QUrl const target = myBrowser->source().resolved(link);
    if (target.isLocalFile() || target.scheme().isEmpty()) {
      // The path leaves out the fragment, so a link such as guide.md#setup is still read as
      // Markdown.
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
  // There is no earlier page yet; from here on backwardAvailable keeps the button right.
  back->setEnabled(false);
  connect(home, &QPushButton::clicked, this, [this] { showStartPage(); });
  // Close only hides the window, so the page and its history are there when it is shown again.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
  layout->addWidget(buttons);
  // Comes last because it uses both the label and the browser.
  showStartPage();
}

QString DtHelpWindow::installedHelpDirectory() {
  // The help sits beside the library directory: for /opt/rti/lib this gives
  // /opt/rti/share/qorrti/help.
  return QDir::cleanPath(QString::fromUtf8(DtRtiLibPath("").c_str()) + "/../share/qorrti/help");
}

QString DtHelpWindow::startPage() const {
  QString const page = QDir(myDirectory).absoluteFilePath("README.md");
  // An empty result means that the page is missing or unreadable, which showStartPage reports.
  return QFileInfo(page).isReadable() ? page : QString();
}

bool DtHelpWindow::showStartPage() {
  QString const page = startPage();
  if (page.isEmpty()) {
    myMissing->setText(tr("The help is not installed: %1 is missing.")
                           .arg(QDir(myDirectory).absoluteFilePath("README.md")));
    myMissing->show();
    // Removes a page shown earlier, so that it does not stand below the message.
    myBrowser->clear();
    return false;
  }
  myMissing->hide();
  myBrowser->setSource(QUrl::fromLocalFile(page), QTextDocument::MarkdownResource);
  return true;
}
