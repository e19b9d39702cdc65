/*
 * Builds the about dialog and fills it with facts about the build. The constructor has the form
 * class create the layouts, captions, labels and button on the dialog, then sets the background
 * picture through a style sheet and fills the value labels through the public setters. Those
 * setters reach their labels through the form's pointers, so setupUi must have run before any of
 * them. The form holds raw pointers, while the dialog, as Qt parent, owns the widgets and deletes
 * them.
 */
#include "aboutBox.h"

#include <QOR/qzutil/qzUtil.h>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "iconAndTextureManager.h"

#ifndef QOR_SOURCE_REVISION
// Used when the build passes no revision. The value is appended to a QString, so a build that
// defines it must pass a string literal, quotes included.
#define QOR_SOURCE_REVISION "0"
#endif

// The box's form: its layouts, captions, labels and button, set up on the dialog.
class Ui_DtAboutBoxUi {
 public:
  // None of these pointers is initialised until setupUi runs.
  QGridLayout* gridLayout;
  QVBoxLayout* vboxLayout;
  QLabel* myAppNameLabel;
  QLabel* myEditionLabel;
  QLabel* myVersionLabel;
  QHBoxLayout* hboxLayout;
  QLabel* textLabel3;
  QLabel* myPlatformLabel;
  QHBoxLayout* hboxLayout1;
  QLabel* textLabel4;
  QLabel* myCompilerLabel;
  QHBoxLayout* hboxLayout2;
  QLabel* textLabel5;
  QLabel* myBuildInfoLabel;
  QHBoxLayout* hboxLayout3;
  QLabel* textLabel6;
  QLabel* myDateLabel;
  QHBoxLayout* hboxLayout4;
  QPushButton* myCloseButton;

  // The order matters: vboxLayout must exist before addRow appends to it, and the order of the
  // additions is the order of the lines from top to bottom.
  void setupUi(QDialog* dialog) {
    dialog->setObjectName("DtAboutBoxUi");
    // Equal minimum and maximum sizes pin the box at 500 by 665, so later size adjustments cannot
    // change it.
    dialog->resize(DtAboutBox::theWidth, DtAboutBox::theHeight);
    dialog->setMinimumSize(DtAboutBox::theWidth, DtAboutBox::theHeight);
    dialog->setMaximumSize(DtAboutBox::theWidth, DtAboutBox::theHeight);
    dialog->setSizeGripEnabled(false);
    dialog->setStyleSheet(QString());
    gridLayout = new QGridLayout(dialog);
    gridLayout->setObjectName("gridLayout");
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(11, 11, 11, 11);
    // Two fixed spacers keep the text off the upper and left parts of the picture: with the 11
    // pixel margins the text column starts at least 336 pixels down and 211 pixels in.
    gridLayout->addItem(new QSpacerItem(20, 325, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 1);
    gridLayout->addItem(new QSpacerItem(200, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 0);
    vboxLayout = new QVBoxLayout;
    vboxLayout->setObjectName("vboxLayout");
    vboxLayout->setSpacing(0);
    vboxLayout->setContentsMargins(0, 0, 0, 0);
    myAppNameLabel = new QLabel(dialog);
    myAppNameLabel->setObjectName("myAppNameLabel");
    QFont big = myAppNameLabel->font();
    big.setPointSize(16);
    myAppNameLabel->setFont(big);
    myAppNameLabel->setAlignment(Qt::AlignCenter);
    myAppNameLabel->setWordWrap(true);
    myAppNameLabel->setMargin(0);
    vboxLayout->addWidget(myAppNameLabel);
    myEditionLabel = new QLabel(dialog);
    myEditionLabel->setObjectName("myEditionLabel");
    myEditionLabel->setAlignment(Qt::AlignCenter);
    vboxLayout->addWidget(myEditionLabel);
    myVersionLabel = new QLabel(dialog);
    myVersionLabel->setObjectName("myVersionLabel");
    myVersionLabel->setAlignment(Qt::AlignCenter);
    vboxLayout->addWidget(myVersionLabel);
    myPlatformLabel = new QLabel(dialog);
    myPlatformLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    myPlatformLabel->setWordWrap(true);
    hboxLayout = addRow(dialog, "hboxLayout", "textLabel3", textLabel3, "myPlatformLabel", myPlatformLabel);
    myCompilerLabel = new QLabel(dialog);
    myCompilerLabel->setAlignment(Qt::AlignVCenter);
    hboxLayout1 = addRow(dialog, "hboxLayout1", "textLabel4", textLabel4, "myCompilerLabel", myCompilerLabel);
    myBuildInfoLabel = new QLabel(dialog);
    hboxLayout2 = addRow(dialog, "hboxLayout2", "textLabel5", textLabel5, "myBuildInfoLabel", myBuildInfoLabel);
    myDateLabel = new QLabel(dialog);
    myDateLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hboxLayout3 = addRow(dialog, "hboxLayout3", "textLabel6", textLabel6, "myDateLabel", myDateLabel);
    gridLayout->addLayout(vboxLayout, 1, 1);
    // The one vertically expanding row takes up the spare height, which keeps the button near the
    // bottom however many lines the text above needs.
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    hboxLayout4 = new QHBoxLayout;
    hboxLayout4->setObjectName("hboxLayout4");
    hboxLayout4->setSpacing(6);
    hboxLayout4->addItem(new QSpacerItem(280, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    myCloseButton = new QPushButton(dialog);
    myCloseButton->setObjectName("myCloseButton");
    hboxLayout4->addWidget(myCloseButton);
    hboxLayout4->addItem(new QSpacerItem(2, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    gridLayout->addLayout(hboxLayout4, 3, 1);
    gridLayout->addItem(new QSpacerItem(20, 37, QSizePolicy::Minimum, QSizePolicy::Fixed), 4, 1);
    // Has to follow the addRow calls, since they create the four captions it sets.
    retranslateUi(dialog);
    // Matches slots to children by object name, so it comes after every child has been created and
    // named.
    QMetaObject::connectSlotsByName(dialog);
  }

  void retranslateUi(QDialog* dialog) {
    dialog->setWindowTitle(QCoreApplication::translate("DtAboutBoxUi", "About"));
    textLabel3->setText(QCoreApplication::translate("DtAboutBoxUi", "Platform:"));
    textLabel4->setText(QCoreApplication::translate("DtAboutBoxUi", "Compiler:"));
    textLabel5->setText(QCoreApplication::translate("DtAboutBoxUi", "Built With:"));
    textLabel6->setText(QCoreApplication::translate("DtAboutBoxUi", "Built On:"));
    myCloseButton->setText(QCoreApplication::translate("DtAboutBoxUi", "&OK"));
    myCloseButton->setShortcut(QKeySequence(QCoreApplication::translate("DtAboutBoxUi", "Alt+O")));
  }

 private:
  // One caption and value row of the box.
  QHBoxLayout* addRow(QDialog* dialog, char const* name, char const* captionName, QLabel*& caption,
                      char const* valueName, QLabel* value) {
    // The value label is passed in ready made, while the caption is created here and handed back
    // through the reference, so setupUi can store it in its field.
    auto* row = new QHBoxLayout;
    row->setObjectName(name);
    row->setSpacing(6);
    row->setContentsMargins(5, 5, 5, 5);
    caption = new QLabel(dialog);
    caption->setObjectName(captionName);
    caption->setMaximumWidth(75);
    value->setObjectName(valueName);
    row->addWidget(caption);
    row->addWidget(value);
    vboxLayout->addLayout(row);
    return row;
  }
};

// The picture in the installed images directory beside the library directory (share/qorrti/images, where the
// images are installed; a data/images folder there holds none, and the box would have no picture).
QString DtAboutBox::defaultBackgroundImage() {
  // No separator is inserted, so the images directory has to end with one for the path to name a
  // file inside it.
  return QString::fromUtf8(DtIconAndTextureManager::theImagesDir().c_str()) + "aboutBoxBackground.png";
}

DtAboutBox::DtAboutBox(QWidget* parent) : DtAboutBox("../data/images/aboutBoxBackground.png", parent) {}

// With a null parent the caller owns the box; otherwise the parent deletes it.
DtAboutBox* DtAboutBox::create(QWidget* parent) { return new DtAboutBox(parent); }

DtAboutBox::DtAboutBox(QString const& backgroundImage, QWidget* parent)
    : QDialog(parent, Qt::Dialog), myUi(std::make_unique<Ui_DtAboutBoxUi>()) {
  myUi->setupUi(this);
  // The selector limits the picture to dialogs, so labels and button do not paint it again. A text
  // without a translation comes back from translate unchanged.
  setStyleSheet(QCoreApplication::translate(
      "DtAboutBoxUi", QString("QDialog { background-image: url(" + backgroundImage + ") }").toLocal8Bit().constData()));
  // Closing hides the box. No delete-on-close attribute is set here, so the object stays until its
  // parent or owner deletes it.
  connect(myUi->myCloseButton, &QPushButton::clicked, this, &QDialog::close);

  // Also replaces the plain "About" title from setupUi with one that includes the name.
  setAppName(tr("QOR RTI"));
  setAppEdition(QString());
  setPlatform(QORRti::DtOperatingSystem());
  setCompilerOS(QORRti::DtCompiler());
  // The line break makes this label two lines high: the version text, then the revision, which
  // reads 0 when the build defined none.
  setVersion(QString(QOR_VERSION_TEXT " ") + tr("\nSVN rev: ") + QOR_SOURCE_REVISION);
  // Both macros give the time this source file was compiled, so a build that does not recompile it
  // keeps the earlier stamp.
  setBuildDate(QString(__DATE__) + " at " + __TIME__);
  // The version of the Qt headers used for compiling; the library loaded at run time may be a
  // different one.
  setBuildInfo(QString("Qt ") + QT_VERSION_STR);
  adjustSize();
  setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
  // Centres the box on the part of the screen left free by panels. On a free area of 1920 by 1080
  // at the origin the centres are (959, 539) and (249, 332), so the box moves to (710, 207).
  // Without a screen it is not moved.
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

// Defined here because the header only declares the form class, and unique_ptr needs the complete
// type to delete it. The widgets outlive the form object briefly and go with the dialog's
// children.
DtAboutBox::~DtAboutBox() { myUi.reset(); }

// Shared by the text setters: the label is resized to its new text, then the dialog's own layout
// is told that its size hint may have changed.
void DtAboutBox::setLabel(QLabel* label, QString const& text) {
  label->setText(text);
  label->adjustSize();
  updateGeometry();
}

void DtAboutBox::setAppName(QString const& name) {
  setLabel(myUi->myAppNameLabel, name);
  setWindowTitle(tr("About ") + name);
}

void DtAboutBox::setAppEdition(QString const& edition) {
  setLabel(myUi->myEditionLabel, edition);
  // A hidden label takes no room in the layout, so the version line moves up.
  myUi->myEditionLabel->setVisible(!edition.isEmpty());
}

// Adds the word "Version " itself, so callers pass the version alone.
void DtAboutBox::setVersion(QString const& version) { setLabel(myUi->myVersionLabel, tr("Version ") + version); }
void DtAboutBox::setCompilerOS(QString const& text) { setLabel(myUi->myCompilerLabel, text); }
void DtAboutBox::setPlatform(QString const& text) { setLabel(myUi->myPlatformLabel, text); }
void DtAboutBox::setBuildInfo(QString const& text) { setLabel(myUi->myBuildInfoLabel, text); }
void DtAboutBox::setBuildDate(QString const& text) { setLabel(myUi->myDateLabel, text); }

// The accessors hand out widgets still owned by the dialog; the pointers are valid only as long as
// the box lives.
QLabel* DtAboutBox::appNameLabel() const { return myUi->myAppNameLabel; }
QLabel* DtAboutBox::editionLabel() const { return myUi->myEditionLabel; }
QLabel* DtAboutBox::versionLabel() const { return myUi->myVersionLabel; }
QLabel* DtAboutBox::platformLabel() const { return myUi->myPlatformLabel; }
QLabel* DtAboutBox::compilerLabel() const { return myUi->myCompilerLabel; }
QLabel* DtAboutBox::buildInfoLabel() const { return myUi->myBuildInfoLabel; }
QLabel* DtAboutBox::dateLabel() const { return myUi->myDateLabel; }
QPushButton* DtAboutBox::closeButton() const { return myUi->myCloseButton; }
