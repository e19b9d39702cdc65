#include "assistantConfigWidget.h"

DtAssistantConfigWidget::DtAssistantConfigWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

void DtAssistantConfigWidget::setAcceptEnabled(bool enable, QString const& reason) {
  if (enable) {
    myReason = QString();
    Q_EMIT enablePrefAccept();
  } else {
    myReason = reason;
    Q_EMIT disablePrefAccept();
  }
}
