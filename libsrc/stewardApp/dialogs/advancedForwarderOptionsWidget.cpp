#include "advancedForwarderOptionsWidget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

void Ui_AdvancedForwarderOptionsWidget::setupUi(QWidget* widget) {
  if (widget->objectName().isEmpty()) widget->setObjectName("AdvancedForwarderOptionsWidget");
  verticalLayout = new QVBoxLayout(widget);
  verticalLayout->setObjectName("verticalLayout");
  verticalLayout->setContentsMargins(0, 0, 0, 0);
  auto* heading = new QHBoxLayout();
  label = new QLabel(widget);
  label->setObjectName("label");
  heading->addWidget(label);
  line = new QFrame(widget);
  line->setObjectName("line");
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  heading->addWidget(line, 1);
  verticalLayout->addLayout(heading);
  auto* portRow = new QHBoxLayout();
  forwarderPortLabel = new QLabel(widget);
  forwarderPortLabel->setObjectName("forwarderPortLabel");
  portRow->addWidget(forwarderPortLabel);
  distributedForwarderPort = new QSpinBox(widget);
  distributedForwarderPort->setObjectName("distributedForwarderPort");
  distributedForwarderPort->setFrame(true);
  distributedForwarderPort->setButtonSymbols(QAbstractSpinBox::NoButtons);
  distributedForwarderPort->setRange(0, 65535);
  distributedForwarderPort->setSingleStep(1);
  distributedForwarderPort->setValue(5000);
  portRow->addWidget(distributedForwarderPort, 1);
  verticalLayout->addLayout(portRow);
  ExplanationLabel = new QLabel(widget);
  ExplanationLabel->setObjectName("ExplanationLabel");
  verticalLayout->addWidget(ExplanationLabel);
  SpecifyAdditionalConnectionCheckBox = new QCheckBox(widget);
  SpecifyAdditionalConnectionCheckBox->setObjectName("SpecifyAdditionalConnectionCheckBox");
  verticalLayout->addWidget(SpecifyAdditionalConnectionCheckBox);
  auto* addressRow = new QHBoxLayout();
  addressRow->addSpacing(20);
  AddressOfOtherForwarderLabel = new QLabel(widget);
  AddressOfOtherForwarderLabel->setObjectName("AddressOfOtherForwarderLabel");
  AddressOfOtherForwarderLabel->setEnabled(false);
  addressRow->addWidget(AddressOfOtherForwarderLabel);
  AddressOfOtherForwarderLineEdit = new QLineEdit(widget);
  AddressOfOtherForwarderLineEdit->setObjectName("AddressOfOtherForwarderLineEdit");
  AddressOfOtherForwarderLineEdit->setEnabled(false);
  addressRow->addWidget(AddressOfOtherForwarderLineEdit, 1);
  verticalLayout->addLayout(addressRow);
  retranslateUi(widget);
}

void Ui_AdvancedForwarderOptionsWidget::retranslateUi(QWidget* widget) {
  auto tr = [](char const* text) { return QCoreApplication::translate("AdvancedForwarderOptionsWidget", text); };
  widget->setWindowTitle(tr("Form"));
  label->setText(tr("Advanced Forwarder Options"));
  forwarderPortLabel->setText(tr("Forwarder Port:"));
  ExplanationLabel->setText(
      tr("Forwarder Networks can be established at runtime by specifying\nother connections and merging their known "
         "connections. "));
  SpecifyAdditionalConnectionCheckBox->setText(tr("Specify Additional Forwarder Connection"));
  AddressOfOtherForwarderLabel->setText(tr("Address:"));
}

DtAssistantAdvancedForwarderOptionsWidget::DtAssistantAdvancedForwarderOptionsWidget(QWidget* parent,
                                                                                     Qt::WindowFlags flags)
    : QWidget(parent, flags) {
  ui.setupUi(this);
  connect(ui.SpecifyAdditionalConnectionCheckBox, SIGNAL(toggled(bool)), this, SLOT(enableFieldsAccordingToState()));
}

void DtAssistantAdvancedForwarderOptionsWidget::setDistributedForwarderPort(int port) {
  ui.distributedForwarderPort->setValue(port);
}

void DtAssistantAdvancedForwarderOptionsWidget::setAddressOfOtherForwarder(QString const& address) {
  ui.AddressOfOtherForwarderLineEdit->setText(address);
}

void DtAssistantAdvancedForwarderOptionsWidget::setSpecifyAdditionalConnection(bool on) {
  ui.SpecifyAdditionalConnectionCheckBox->setChecked(on);
}

int DtAssistantAdvancedForwarderOptionsWidget::distributedForwarderPort() const {
  return ui.distributedForwarderPort->value();
}

QString DtAssistantAdvancedForwarderOptionsWidget::addressOfOtherForwarder() const {
  if (!ui.AddressOfOtherForwarderLineEdit->isEnabled()) return QString();
  return ui.AddressOfOtherForwarderLineEdit->text();
}

bool DtAssistantAdvancedForwarderOptionsWidget::specifyAdditionalConnection() const {
  return ui.SpecifyAdditionalConnectionCheckBox->isChecked();
}

void DtAssistantAdvancedForwarderOptionsWidget::enableFieldsAccordingToState() {
  bool on = ui.SpecifyAdditionalConnectionCheckBox->isChecked();
  ui.AddressOfOtherForwarderLabel->setEnabled(on);
  ui.AddressOfOtherForwarderLineEdit->setEnabled(on);
}
