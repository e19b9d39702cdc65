#pragma once

// The preference page "Configure RTI Connections": the LRC connection query widget with a visible status column,
// the always-prompt / use-selected radio buttons, no start-dorazad button and no "Edit Configurations..." entry;
// always prompting keeps the page acceptable whatever connection is selected.

#include "lrcConnQueryWidget.h"

class DtAssistantConnConfigWidget : public DtAssistantLrcConnQueryWidget {
  Q_OBJECT
 public:
  explicit DtAssistantConnConfigWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

  void setAcceptEnabled(bool enable, QString const& reason = QString()) override;
  void setRidConfigurations(DtRidConfigurationList const& configurations, bool keepSelection) override;

 public slots:
  void enableOrDisablePrefAccept();

 protected:
  void showEvent(QShowEvent* event) override;
  void clearAllConnections() override;
  void updateDisplayedConnection(QString const& name, DtRtiConnectionInfoDataPair const& connection,
                                 QTreeWidgetItem* item) override;

 private:
  bool myConnectionAccept = true;
  QString myAcceptReason;
  QIcon myGreenCircleIcon;
  QIcon myHalfGreenCircleStatusIcon;
  QIcon myYellowTriangleIcon;
  QIcon myRedSquareIcon;
  int myShowHandlingPending = 1;
};
