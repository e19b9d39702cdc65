/*
 * Adapts the connection query widget for use as a preference page. Two inputs decide whether the
 * page can be accepted: the verdict on the selected connection, which is remembered here, and the
 * always-prompt radio button, which overrides a negative verdict. Each displayed row gets a status
 * icon and a rank, and the inherited sortTree orders the rows by that rank. Column widths are
 * fitted on the first show and again after the connections were cleared.
 */
#include "connConfigWidget.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTreeWidget>

#include "dialogText.h"
#include "iconAndTextureManager.h"

using State = DtRtiAssociatedConnectionData::DtConnectionState;

DtAssistantConnConfigWidget::DtAssistantConnConfigWidget(QWidget* parent, Qt::WindowFlags flags)
    : DtAssistantLrcConnQueryWidget(parent, flags) {
  setWindowTitle(tr("Configure RTI Connections"));
  ui.infoLabel->setText(tr("RTI connection selection preferences:"));
  ui.connectionTree->showColumn(1);
  DtIconAndTextureManager* icons = DtIconAndTextureManager::getInstance();
  myGreenCircleIcon = icons->getIcon(QORRti::DtString("icon_greenCircle.png"));
  myHalfGreenCircleStatusIcon = icons->getIcon(QORRti::DtString("icon_halfGreenCircle.png"));
  myYellowTriangleIcon = icons->getIcon(QORRti::DtString("icon_yellowTriangle.png"));
  myRedSquareIcon = icons->getIcon(QORRti::DtString("icon_redSquare.png"));
  showStartDorazadButton(false);
  useButtonsInsteadOfCheckBox(true);
  // Listening to one radio button is enough: the two exclude each other, so choosing the other one
  // toggles this one as well.
  connect(ui.alwaysPromptRadioButton, SIGNAL(toggled(bool)), this, SLOT(enableOrDisablePrefAccept()));
}

void DtAssistantConnConfigWidget::setAcceptEnabled(bool enable, QString const& reason) {
  if (enable == myConnectionAccept) return;
  myConnectionAccept = enable;
  myAcceptReason = reason;
  enableOrDisablePrefAccept();
}

// Combines both inputs, so a rejected connection with always-prompt checked still gives true. The
// base method is called by its qualified name because the override above would store the combined
// value as the connection's own verdict.
void DtAssistantConnConfigWidget::enableOrDisablePrefAccept() {
  DtAssistantConnQueryWidget::setAcceptEnabled(myConnectionAccept || ui.alwaysPromptRadioButton->isChecked(),
                                               myAcceptReason);
}

void DtAssistantConnConfigWidget::setRidConfigurations(DtRidConfigurationList const& configurations,
                                                       bool keepSelection) {
  DtAssistantConnQueryWidget::setRidConfigurations(configurations, keepSelection);
  // The base list ends with a separator and the edit entry, so two removals from the end drop
  // exactly these. Clearing configurationsFilled afterwards makes configurationIndexChanged treat
  // the new last entry as an ordinary setting.
  for (int i = 0; i < 2 && ui.ridComboBox->count() > 0; ++i) ui.ridComboBox->removeItem(ui.ridComboBox->count() - 1);
  configurationsFilled = false;
}

void DtAssistantConnConfigWidget::clearAllConnections() {
  DtAssistantLrcConnQueryWidget::clearAllConnections();
  myShowHandlingPending = 1;
}

void DtAssistantConnConfigWidget::showEvent(QShowEvent* event) {
  DtAssistantConfigWidget::showEvent(event);
  if (!myShowHandlingPending) return;
  lrcShowHandling(event);
  // Spontaneous show events come from the window system, such as restoring a minimized window, and
  // leave the column widths alone.
  if (!event->spontaneous()) {
    QTreeWidget* tree = ui.connectionTree;
    int viewport = tree->viewport()->width();
    tree->resizeColumnToContents(0);
    tree->resizeColumnToContents(1);
    // The name column gives way so that the status stays visible: with a viewport of 300 and
    // columns of 260 and 90, column 0 shrinks to 210.
    if (viewport < tree->columnWidth(0) + tree->columnWidth(1))
      tree->setColumnWidth(0, viewport - tree->columnWidth(1));
  }
  myShowHandlingPending = 0;
}

void DtAssistantConnConfigWidget::updateDisplayedConnection(QString const& name,
                                                            DtRtiConnectionInfoDataPair const& connection,
                                                            QTreeWidgetItem* item) {
  item->setText(0, name);
  State state = connection.second.connectionState();
  auto show = [item](QIcon const& icon, QString const& tip, char const* rank) {
    item->setIcon(1, icon);
    item->setToolTip(1, tip);
    item->setText(2, rank);
  };
  // The disabled check comes first, so a row without a usable interface shows that whatever its
  // state. The ranks are compared as text, which works because each is a single digit.
  if (isItemDisabled(item))
    show(QIcon(), myTexts[InterfaceNotFoundStatus], "5");
  else if (state == State::DtConnectionVerified)
    show(myGreenCircleIcon, myTexts[ActiveStatus], "1");
  else if (state == State::DtConnectionActive)
    show(myHalfGreenCircleStatusIcon, myTexts[ForwarderOnlyStatus], "2");
  else if (state == State::DtConnectionUndetermined)
    show(myYellowTriangleIcon, myTexts[UnknownStatus], "3");
  else
    show(myRedSquareIcon, myTexts[ConflictStatus] + "\n" + DtQText(connection.second.conflictReason()), "4");
  setConnItemToolTip(item, connection, DtRtiConfigurationInfoDataPair());
}
