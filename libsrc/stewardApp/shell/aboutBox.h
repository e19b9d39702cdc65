#pragma once

// The about dialog: a fixed-size box painted with our background picture, naming the product, its version and
// source revision, the platform, the compiler, the toolkit it was built with and the build date.

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;
class Ui_DtAboutBoxUi;

class DtAboutBox : public QDialog {
  Q_OBJECT
 public:
  static constexpr int theWidth = 500;
  static constexpr int theHeight = 665;

  DtAboutBox(QString const& backgroundImage, QWidget* parent = nullptr);
  // The background "../data/images/aboutBoxBackground.png", relative to the working directory.
  explicit DtAboutBox(QWidget* parent = nullptr);
  ~DtAboutBox() override;
  static DtAboutBox* create(QWidget* parent);
  // The picture of this installation's images directory, by its absolute path.
  static QString defaultBackgroundImage();

  void setAppName(QString const& name);
  // An empty text hides the edition line.
  void setAppEdition(QString const& edition);
  void setVersion(QString const& version);
  void setCompilerOS(QString const& text);
  void setPlatform(QString const& text);
  void setBuildInfo(QString const& text);
  void setBuildDate(QString const& text);

  QLabel* appNameLabel() const;
  QLabel* editionLabel() const;
  QLabel* versionLabel() const;
  QLabel* platformLabel() const;
  QLabel* compilerLabel() const;
  QLabel* buildInfoLabel() const;
  QLabel* dateLabel() const;
  QPushButton* closeButton() const;

 private:
  void setLabel(QLabel* label, QString const& text);

  std::unique_ptr<Ui_DtAboutBoxUi> myUi;
};
