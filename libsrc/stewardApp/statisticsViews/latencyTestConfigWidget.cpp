/*
 * Builds a form of three spin boxes with OK and Cancel and makes it a widget that other code can
 * fill and read. Values go in through setConfig, are held only by the spin boxes, and come out
 * through the getters or, on OK, through the updateTestConfig signal. Whether the buttons are
 * shown depends on the window flags given to the constructor.
 */
#include "latencyTestConfigWidget.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

// The lambda takes the member pointers by reference, so each call fills in one label member and
// one spin box member. Widgets belong to their parent widget and spacers to their layouts, so
// nothing is deleted by hand.
void Ui_LatencyTestConfigWidget::setupUi(QWidget* widget) {
  if (widget->objectName().isEmpty()) widget->setObjectName("LatencyTestConfigWidget");
  widget->resize(353, 169);
  verticalLayout = new QVBoxLayout(widget);
  gridLayout = new QGridLayout();
  auto row = [&](int r, QLabel*& label, char const* labelName, QSpinBox*& box, char const* boxName, int max,
                 int value) {
    label = new QLabel(widget);
    label->setObjectName(labelName);
    label->setMinimumWidth(131);
    gridLayout->addWidget(label, r, 0);
    box = new QSpinBox(widget);
    box->setObjectName(boxName);
    box->setMinimumWidth(100);
    // The range has to come before the value: a new QSpinBox ends at 99, so the period's default
    // of 100 would be cut to 99 if it were set first.
    box->setRange(0, max);
    box->setValue(value);
    gridLayout->addWidget(box, r, 1);
  };
  row(0, interactionPeriodLabel, "interactionPeriodLabel", interactionPeriodSpinBox, "interactionPeriodSpinBox", 99999,
      100);
  row(1, numInteractionsLabel, "numInteractionsLabel", numInteractionsSpinBox, "numInteractionsSpinBox", 99, 5);
  row(2, payloadBytesLabel, "payloadBytesLabel", payloadBytesSpinBox, "payloadBytesSpinBox", 1048576, 0);
  verticalLayout->addLayout(gridLayout);
  verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
  verticalLayout->addItem(verticalSpacer);
  buttonsHBoxLayout = new QHBoxLayout();
  horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  buttonsHBoxLayout->addItem(horizontalSpacer);
  buttonBox = new QDialogButtonBox(widget);
  buttonBox->setObjectName("buttonBox");
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttonsHBoxLayout->addWidget(buttonBox);
  verticalLayout->addLayout(buttonsHBoxLayout);
  retranslateUi(widget);
}

void Ui_LatencyTestConfigWidget::retranslateUi(QWidget* widget) {
  auto tr = [](char const* text) { return QCoreApplication::translate("LatencyTestConfigWidget", text); };
  widget->setWindowTitle(tr("Latency Test Configuration"));
  interactionPeriodLabel->setText(tr("Time between interactions:"));
  interactionPeriodSpinBox->setSuffix(tr(" ms"));
  numInteractionsLabel->setText(tr("Number of interactions:"));
  payloadBytesLabel->setText(tr("Size of interaction payload:"));
  payloadBytesSpinBox->setSuffix(tr(" bytes"));
}

// Without flags, as by default, the test below gives 0 and the buttons are hidden; Qt::Dialog is
// 0x3 and passes it. On OK the slots run in the order they are connected, so the values are
// emitted before the window hides.
DtLatencyTestConfigWidget::DtLatencyTestConfigWidget(QWidget* parent, Qt::WindowFlags flags)
    : DtAssistantConfigWidget(parent, flags) {
  myUi.setupUi(this);
  // A window of its own (the two lowest flag bits) has OK and Cancel; a preferences page has neither.
  if (flags & (Qt::Window | Qt::Dialog) & 0x3) {
    connect(myUi.buttonBox, SIGNAL(accepted()), this, SLOT(processAccept()));
    connect(myUi.buttonBox, SIGNAL(accepted()), this, SLOT(hide()));
    connect(myUi.buttonBox, SIGNAL(rejected()), this, SLOT(hide()));
  } else {
    myUi.buttonBox->hide();
  }
}

DtLatencyTestConfigWidget::~DtLatencyTestConfigWidget() = default;

void DtLatencyTestConfigWidget::setConfig(unsigned int interactionPeriod, unsigned int numInteractions,
                                          unsigned int payloadBytes) {
  // Values beyond INT_MAX would wrap to negatives; the spin boxes clamp the rest to their ranges.
  auto fit = [](unsigned int v) { return static_cast<int>(std::min<unsigned int>(v, INT_MAX)); };
  // A period of 200000 ends up as 99999 and a count of 150 as 99, so the getters may return less
  // than was passed in. Setting values here does not emit updateTestConfig.
  myUi.interactionPeriodSpinBox->setValue(fit(interactionPeriod));
  myUi.numInteractionsSpinBox->setValue(fit(numInteractions));
  myUi.payloadBytesSpinBox->setValue(fit(payloadBytes));
}

// The cast cannot meet a negative number, as the spin box ranges begin at 0.
unsigned int DtLatencyTestConfigWidget::interactionPeriod() const {
  return static_cast<unsigned int>(myUi.interactionPeriodSpinBox->value());
}
unsigned int DtLatencyTestConfigWidget::numInteractions() const {
  return static_cast<unsigned int>(myUi.numInteractionsSpinBox->value());
}
unsigned int DtLatencyTestConfigWidget::payloadBytes() const {
  return static_cast<unsigned int>(myUi.payloadBytesSpinBox->value());
}

void DtLatencyTestConfigWidget::processAccept() {
  Q_EMIT updateTestConfig(interactionPeriod(), numInteractions(), payloadBytes());
}
