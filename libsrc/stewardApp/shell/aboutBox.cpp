#include "aboutBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <QOR/qzutil/qzUtil.h>

#include "iconAndTextureManager.h"

namespace {

// One caption and value row of the box.
QLabel* addRow(QVBoxLayout* box, char const* name, char const* caption, QLabel* value) {
  auto* row = new QHBoxLayout;
  row->setObjectName(name);
  row->setSpacing(6);
  row->setContentsMargins(5, 5, 5, 5);
  auto* label = new QLabel(QCoreApplication::translate("DtAboutBoxUi", caption));
  label->setMaximumWidth(75);
  row->addWidget(label);
  row->addWidget(value);
  box->addLayout(row);
  return value;
}

}  // namespace

// The installed images directory, not one relative to the working directory: the picture shows wherever the
// steward was started from.
QString DtAboutBox::defaultBackgroundImage() {
  return QString::fromUtf8(DtIconAndTextureManager::theImagesDir().c_str()) + "aboutBoxBackground.png";
}

DtAboutBox::DtAboutBox(QWidget* parent) : DtAboutBox(defaultBackgroundImage(), parent) {}

DtAboutBox* DtAboutBox::create(QWidget* parent) { return new DtAboutBox(parent); }

DtAboutBox::DtAboutBox(QString const& backgroundImage, QWidget* parent) : QDialog(parent, Qt::Dialog) {
  setObjectName("DtAboutBoxUi");
  setFixedSize(theWidth, theHeight);
  setSizeGripEnabled(false);
  auto* grid = new QGridLayout(this);
  grid->setObjectName("gridLayout");
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);
  grid->addItem(new QSpacerItem(20, 325, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 1);
  grid->addItem(new QSpacerItem(200, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 0);
  auto* box = new QVBoxLayout;
  box->setObjectName("vboxLayout");
  box->setSpacing(0);
  box->setContentsMargins(0, 0, 0, 0);
  myAppNameLabel = new QLabel;
  QFont big = myAppNameLabel->font();
  big.setPointSize(16);
  myAppNameLabel->setFont(big);
  myAppNameLabel->setAlignment(Qt::AlignCenter);
  myAppNameLabel->setWordWrap(true);
  myAppNameLabel->setMargin(0);
  box->addWidget(myAppNameLabel);
  myEditionLabel = new QLabel;
  myEditionLabel->setAlignment(Qt::AlignCenter);
  box->addWidget(myEditionLabel);
  myVersionLabel = new QLabel;
  myVersionLabel->setAlignment(Qt::AlignCenter);
  box->addWidget(myVersionLabel);
  myPlatformLabel = new QLabel;
  myPlatformLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  myPlatformLabel->setWordWrap(true);
  addRow(box, "hboxLayout", "Platform:", myPlatformLabel);
  myCompilerLabel = new QLabel;
  myCompilerLabel->setAlignment(Qt::AlignVCenter);
  addRow(box, "hboxLayout1", "Compiler:", myCompilerLabel);
  myBuildInfoLabel = new QLabel;
  addRow(box, "hboxLayout2", "Built With:", myBuildInfoLabel);
  myDateLabel = new QLabel;
  myDateLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  addRow(box, "hboxLayout3", "Built On:", myDateLabel);
  grid->addLayout(box, 1, 1);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->setObjectName("hboxLayout4");
  buttons->setSpacing(6);
  buttons->addItem(new QSpacerItem(280, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  myCloseButton = new QPushButton(QCoreApplication::translate("DtAboutBoxUi", "&OK"));
  myCloseButton->setObjectName("myCloseButton");
  myCloseButton->setShortcut(QKeySequence("Alt+O"));
  buttons->addWidget(myCloseButton);
  buttons->addItem(new QSpacerItem(2, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
  grid->addLayout(buttons, 3, 1);
  grid->addItem(new QSpacerItem(20, 37, QSizePolicy::Minimum, QSizePolicy::Fixed), 4, 1);

  setStyleSheet(QCoreApplication::translate(
      "DtAboutBoxUi", QString("QDialog { background-image: url(" + backgroundImage + ") }").toLocal8Bit().constData()));
  connect(myCloseButton, &QPushButton::clicked, this, &QDialog::close);

  setAppName(tr("QOR RTI"));
  setAppEdition(QString());
  setPlatform(QORRti::DtOperatingSystem());
  setCompilerOS(QORRti::DtCompiler());
  // The package's one version; the build carries no source revision number that could be shown beside it.
  setVersion(QString(QOR_VERSION_TEXT));
  setBuildDate(QString(__DATE__) + " at " + __TIME__);
  setBuildInfo(QString("Qt ") + QT_VERSION_STR);
  adjustSize();
  setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

DtAboutBox::~DtAboutBox() = default;

void DtAboutBox::setLabel(QLabel* label, QString const& text) {
  label->setText(text);
  label->adjustSize();
  updateGeometry();
}

void DtAboutBox::setAppName(QString const& name) {
  setLabel(myAppNameLabel, name);
  setWindowTitle(tr("About ") + name);
}

void DtAboutBox::setAppEdition(QString const& edition) {
  setLabel(myEditionLabel, edition);
  myEditionLabel->setVisible(!edition.isEmpty());
}

void DtAboutBox::setVersion(QString const& version) { setLabel(myVersionLabel, tr("Version ") + version); }
void DtAboutBox::setCompilerOS(QString const& text) { setLabel(myCompilerLabel, text); }
void DtAboutBox::setPlatform(QString const& text) { setLabel(myPlatformLabel, text); }
void DtAboutBox::setBuildInfo(QString const& text) { setLabel(myBuildInfoLabel, text); }
void DtAboutBox::setBuildDate(QString const& text) { setLabel(myDateLabel, text); }
