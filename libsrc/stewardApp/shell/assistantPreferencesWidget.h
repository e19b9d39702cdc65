/*
 * Pairs a plain struct of control pointers with the page widget that keeps it as a private member.
 * Callers pass settings in and out through virtual setters and getters, and the inline accessors
 * hand out single controls, for example to connect to their signals. The struct has to be filled
 * before an accessor is of use, because its pointers start out null.
 */
#pragma once

// The "Assistant Options" preference page: the assistant's own settings, and its ports and peer addresses shown
// read-only. It holds no state of its own: the preferences view manager fills it and reads it back.

#include "assistantConfigWidget.h"

// The header needs these classes only as pointers, so forward declarations are enough; a file that
// calls into a returned control must include that control's Qt header itself.
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QSpinBox;
class QVBoxLayout;

// The page's form.
struct Ui_AssistantPreferencesWidget {
  // The null defaults make an accessor return null, not an indeterminate address, until the form
  // is built.
  QVBoxLayout* vboxLayout = nullptr;
  QHBoxLayout* hboxLayout = nullptr;
  QLabel* lightweightMemoryLabel = nullptr;
  QSpacerItem* spacerItem = nullptr;
  QSpinBox* lightweightMemorySpinBox = nullptr;
  QHBoxLayout* hboxLayout1 = nullptr;
  QLabel* assistantUpdateIntervalLabel = nullptr;
  QSpacerItem* spacerItem1 = nullptr;
  QSpinBox* assistantUpdateIntervalSpinBox = nullptr;
  QHBoxLayout* lrcNetStatsIntervalHorizontalLayout = nullptr;
  QLabel* lrcNetStatsIntervalLabel = nullptr;
  QSpacerItem* horizontalSpacer = nullptr;
  QSpinBox* lrcNetstatsIntervalSpinBox = nullptr;
  QCheckBox* enableRemoteCommandsCheckBox = nullptr;
  QCheckBox* sendForeignQueryCheckBox = nullptr;
  QCheckBox* keepAliveCheckBox = nullptr;
  QCheckBox* assistantPersistenceCheckBox = nullptr;
  QLabel* spacerLabel = nullptr;
  QHBoxLayout* hboxLayout2 = nullptr;
  QGridLayout* gridLayout = nullptr;
  QLabel* assistantClientPortHeaderLabel = nullptr;
  QLabel* assistantClientPortLabel = nullptr;
  QLabel* assistantPeerPortHeaderLabel = nullptr;
  QLabel* assistantPeerPortLabel = nullptr;
  QLabel* assistantPeerAddrHeaderLabel = nullptr;
  QLabel* assistantPeerAddrLabel1 = nullptr;
  QLabel* blankLabel = nullptr;
  QLabel* assistantPeerAddrLabel2 = nullptr;
  QSpacerItem* spacerItem2 = nullptr;
  QHBoxLayout* hboxLayout3 = nullptr;
  QPushButton* showMsgStatsButton = nullptr;
  QSpacerItem* spacerItem3 = nullptr;
  QSpacerItem* spacerItem4 = nullptr;

  // By the convention of Qt forms, setupUi creates the controls and retranslateUi sets their
  // visible texts, so the texts can be set again after a language change without rebuilding the
  // page.
  void setupUi(QWidget* page);
  void retranslateUi(QWidget* page);
};

class DtAssistantPreferencesWidget : public DtAssistantConfigWidget {
  Q_OBJECT
 public:
  explicit DtAssistantPreferencesWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

  virtual void setKeepAlive(bool on);
  virtual void setSendForeignQuery(bool on);
  // These three values are whole seconds, and the getters below return them in the same unit.
  virtual void setLightweightMemorySec(int seconds);
  virtual void setAssistantUpdateIntervalSec(int seconds);
  virtual void setLrcNetStatsUpdateIntervalSec(int seconds);
  virtual void setAssistantPersistent(bool on);
  virtual void setEnableRemoteCommands(bool on);
  // A null second address leaves its label as it is.
  virtual void setAssistantConnParams(int clientPort, int peerPort, QString const& first, QString const& second);
  virtual bool keepAlive() const;
  virtual bool sendForeignQuery() const;
  virtual int lightweightMemorySec() const;
  virtual int assistantUpdateIntervalSec() const;
  virtual int lrcNetStatsUpdateIntervalSec() const;
  virtual bool assistantPersistent() const;
  virtual bool enableRemoteCommands() const;

  // The accessors only lend the pointer: the control stays part of the page and must not be used
  // after the page is gone. sendForeignQueryCheckBox has none, so outside code goes through
  // setSendForeignQuery and sendForeignQuery.
  QSpinBox* lightweightMemorySpinBox() const { return ui.lightweightMemorySpinBox; }
  QSpinBox* assistantUpdateIntervalSpinBox() const { return ui.assistantUpdateIntervalSpinBox; }
  QSpinBox* lrcNetstatsIntervalSpinBox() const { return ui.lrcNetstatsIntervalSpinBox; }
  QCheckBox* enableRemoteCommandsCheckBox() const { return ui.enableRemoteCommandsCheckBox; }
  QCheckBox* keepAliveCheckBox() const { return ui.keepAliveCheckBox; }
  QCheckBox* assistantPersistenceCheckBox() const { return ui.assistantPersistenceCheckBox; }
  QLabel* clientPortLabel() const { return ui.assistantClientPortLabel; }
  QLabel* peerPortLabel() const { return ui.assistantPeerPortLabel; }
  QLabel* peerAddrLabel1() const { return ui.assistantPeerAddrLabel1; }
  QLabel* peerAddrLabel2() const { return ui.assistantPeerAddrLabel2; }
  QPushButton* showMsgStatsButton() const { return ui.showMsgStatsButton; }

 signals:
  void msgStatsRequested();

 private:
  // Held by value, but destroying the struct frees no control: their lifetime rests on Qt's parent
  // ownership.
  Ui_AssistantPreferencesWidget ui;
};
