/*
 * Puts a console into the dialog's frame, making a plain one when none is given.
 */
#include "consoleDialog.h"

DtConsoleDialog::DtConsoleDialog(DtConsoleWidget* console, QWidget* parent, Qt::WindowFlags flags)
    : DtWidgetDialog(QDialogButtonBox::NoButton, parent, flags) {
  setWidget(console ? console : new DtConsoleWidget(this));
}

DtConsoleDialog::~DtConsoleDialog() = default;
