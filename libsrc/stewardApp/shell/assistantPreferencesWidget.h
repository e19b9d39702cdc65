#pragma once

// The "Assistant Options" preference page: the assistant's own settings, and its ports and peer addresses shown
// read-only. It holds no state of its own: the preferences view manager fills it and reads it back.

#include "assistantConfigWidget.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

class DtAssistantPreferencesWidget : public DtAssistantConfigWidget {
  Q_OBJECT
 public:
  explicit DtAssistantPreferencesWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

  virtual void setKeepAlive(bool on);
  virtual void setSendForeignQuery(bool on);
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

  QSpinBox* lightweightMemorySpinBox() const { return myLightweightMemory; }
  QSpinBox* assistantUpdateIntervalSpinBox() const { return myUpdateInterval; }
  QSpinBox* lrcNetstatsIntervalSpinBox() const { return myNetStatsInterval; }
  QCheckBox* enableRemoteCommandsCheckBox() const { return myRemoteCommands; }
  QCheckBox* keepAliveCheckBox() const { return myKeepAlive; }
  QCheckBox* assistantPersistenceCheckBox() const { return myPersistence; }
  QLabel* clientPortLabel() const { return myClientPort; }
  QLabel* peerPortLabel() const { return myPeerPort; }
  QLabel* peerAddrLabel1() const { return myPeerAddr1; }
  QLabel* peerAddrLabel2() const { return myPeerAddr2; }
  QPushButton* showMsgStatsButton() const { return myMsgStats; }

 signals:
  void msgStatsRequested();

 private:
  QSpinBox* myLightweightMemory;
  QSpinBox* myUpdateInterval;
  QSpinBox* myNetStatsInterval;
  QCheckBox* myRemoteCommands;
  QCheckBox* mySendForeignQuery;
  QCheckBox* myKeepAlive;
  QCheckBox* myPersistence;
  QLabel* myClientPort;
  QLabel* myPeerPort;
  QLabel* myPeerAddr1;
  QLabel* myPeerAddr2;
  QPushButton* myMsgStats;
};
