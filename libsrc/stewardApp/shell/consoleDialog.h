#pragma once

// A console in a window of its own: the history of notifications, a component's log, the assistant's own log.

#include "consoleWidget.h"
#include "widgetDialog.h"

class DtConsoleDialog : public DtWidgetDialog {
  Q_OBJECT
 public:
  // Without a console a plain one is made; the dialog owns it.
  explicit DtConsoleDialog(DtConsoleWidget* console = nullptr, QWidget* parent = nullptr,
                           Qt::WindowFlags flags = Qt::WindowFlags());
  ~DtConsoleDialog() override;
  // The content as a console; null when it is none.
  DtConsoleWidget* widget() const { return qobject_cast<DtConsoleWidget*>(DtWidgetDialog::widget()); }
};
