/*
 * Draws time series on a Qwt plot and wraps the plot in a scrolling widget and a graph window. A
 * point passes from the window, which may turn it into a rate, to the widget, which subtracts the
 * base time, and then to the plot, which stores it in the series with that id and tracks the
 * extremes. The plot scales the vertical axis from those extremes, while the widget owns the
 * horizontal range through its scroll bar. Series live in the plot's map, even while detached from
 * it.
 */
#include "assistantPlot.h"

#include <QOR/qzutil/qzPrint.h>
#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_widget.h>

#include <QDateTime>
#include <QDialogButtonBox>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

// Leaves a fifth of headroom: a maximum of 50 gives an axis up to 60.
float const DtAssistantPlot::theScaleFactor = 1.2f;
float const DtAssistantPlot::theIntervalFactor = 0.001f;

// ---- series

DtAssistantPlotSeries::DtAssistantPlotSeries(DtAssistantPlot* plot, unsigned int id, QString const& title)
    : QwtPlotCurve(title),
      myX(new double[theMaxDataPoints]),
      myY(new double[theMaxDataPoints]),
      myId(id),
      myPlot(plot) {}

DtAssistantPlotSeries::~DtAssistantPlotSeries() = default;

void DtAssistantPlotSeries::itemChanged() {
  // A detached series has no plot, so its changes ask for no redraw.
  if (plot()) plot()->autoRefresh();
}

void DtAssistantPlotSeries::addDataPoint(double x, double y) {
  if (myCount == theMaxDataPoints) {
    // A full store drops its oldest point: everything moves down one place and the new point takes
    // the last, so the samples stay in order of arrival.
    std::memmove(myX.get(), myX.get() + 1, (theMaxDataPoints - 1) * sizeof(double));
    std::memmove(myY.get(), myY.get() + 1, (theMaxDataPoints - 1) * sizeof(double));
    myX[theMaxDataPoints - 1] = x;
    myY[theMaxDataPoints - 1] = y;
  } else {
    myX[myCount] = x;
    myY[myCount] = y;
    ++myCount;
  }
  // Qwt keeps these pointers and the count, not a copy. The arrays must therefore live as long as
  // the curve uses them, and the call is repeated after each change.
  setRawSamples(myX.get(), myY.get(), static_cast<int>(myCount));
}

void DtAssistantPlotSeries::clear() {
  myCount = 0;
  setRawSamples(myX.get(), myY.get(), 0);
}

void DtAssistantPlotSeries::setData(double const* x, double const* y, unsigned int n) {
  // More points than the store holds would be written past its end.
  n = std::min(n, theMaxDataPoints);
  // Copied into the series' own store, so the caller may release its arrays afterwards.
  std::copy(x, x + n, myX.get());
  std::copy(y, y + n, myY.get());
  myCount = n;
  setRawSamples(myX.get(), myY.get(), static_cast<int>(myCount));
}

void DtAssistantPlotSeries::setEnabled(bool on) {
  if (on == myEnabled) return;
  myEnabled = on;
  // Attaches or detaches the curve, whereas the plot's setSeriesEnabled only shows or hides it.
  // The remembered plot makes it possible to attach again later.
  attach(on ? myPlot : nullptr);
}

// ---- time labels

QwtText DtAssistantPlot::TimeScaleDraw::label(double value) const {
  // Axis values are offsets from the base: with base 1700000000 a tick at 60 is labelled with the
  // local time of second 1700000060.
  auto const seconds = static_cast<unsigned int>(static_cast<double>(myBase) + value);
  return QwtText(QDateTime::fromTime_t(seconds).toString("hh:mm:ss.zzz"));
}

void DtAssistantPlot::TimeScaleDraw::setBaseTime(unsigned long seconds) {
  myBase = seconds;
  // Qwt caches the label of each tick value; without this, ticks with unchanged values would keep
  // the text of the old base.
  invalidateCache();
}

// ---- plot

DtAssistantPlot::DtAssistantPlot(QwtPlot::LegendPosition position) : myLegendPosition(position) {}

DtAssistantPlot::~DtAssistantPlot() {
  for (auto& entry : mySeries) {
    // The base class deletes items that are still attached, such as the grid. Detaching first
    // keeps the series out of that, and the map also reaches those that were detached earlier.
    entry.second->detach();
    delete entry.second;
  }
}

DtAssistantPlot* DtAssistantPlot::create(QString const& yTitle) {
  auto* plot = new DtAssistantPlot(QwtPlot::RightLegend);
  // No legend is made on this path, so the position passed above is not used and connectToSignals
  // finds nothing to connect.
  plot->initialize(false, yTitle);
  return plot;
}

DtAssistantPlot* DtAssistantPlot::create(QwtPlot::LegendPosition position, QString const& yTitle) {
  auto* plot = new DtAssistantPlot(position);
  plot->initialize(true, yTitle);
  return plot;
}

void DtAssistantPlot::initialize(bool withLegend, QString const& yTitle) {
  auto* grid = new QwtPlotGrid;
  grid->enableX(true);
  grid->enableXMin(true);
  grid->setXDiv(axisScaleDiv(QwtPlot::xBottom));
  grid->setMajorPen(createPen(Qt::darkGray, Qt::SolidLine, 0));
  grid->setMinorPen(createPen(Qt::lightGray, Qt::SolidLine, 0));

  // Qwt takes ownership of the scale draw. setBaseTime later looks for this type on the axis.
  setAxisScaleDraw(QwtPlot::xBottom, new TimeScaleDraw);
  setShowTimeLabels(true);
  setAxisMaxMinor(QwtPlot::xBottom, 4);
  // Nearly upright labels let the long time texts stand side by side.
  setAxisLabelRotation(QwtPlot::xBottom, -80.0);
  setAxisLabelAlignment(QwtPlot::xBottom, Qt::AlignLeft | Qt::AlignBottom);
  QwtScaleWidget* scale = axisWidget(QwtPlot::xBottom);
  scale->setMinBorderDist(0, QFontMetrics(scale->font()).height() / 2);

  setAxisTitle(QwtPlot::yLeft, yTitle);
  // Comes before connectToSignals, which connects only a legend that already exists.
  if (withLegend) createLegend();

  grid->attach(this);
  updateAxisScaling();
  connectToSignals();
  replot();
}

void DtAssistantPlot::setShowTimeLabels(bool on) {
  if (QwtScaleDraw* draw = axisScaleDraw(QwtPlot::xBottom)) draw->enableComponent(QwtAbstractScaleDraw::Labels, on);
}

void DtAssistantPlot::setLockUpdates(bool locked) {
  myLocked = locked;
  // Unlocking does the postponed work once, however many points came in meanwhile, and nothing if
  // none did. The lock is a plain flag, so nested locks end at the first unlock.
  if (!locked && myUpdatePending) {
    myUpdatePending = false;
    updateAxisScalingIfNeeded();
    replot();
  }
}

DtAssistantPlotSeries* DtAssistantPlot::createPlotSeries(QColor const& colour, unsigned int id, Qt::PenStyle style,
                                                         QString const& title) {
  // A known id returns its series unchanged; the colour, style and title passed are then ignored.
  if (DtAssistantPlotSeries* existing = findSeries(id)) return existing;
  auto* series = new DtAssistantPlotSeries(this, id, title);
  mySeries[id] = series;
  series->setPen(createPen(colour, style, 2.0));
  series->updateLegend(legend());
  series->setVisible(true);
  series->setEnabled(true);
  return series;
}

DtAssistantPlotSeries* DtAssistantPlot::findSeries(unsigned int id) {
  auto it = mySeries.find(id);
  return it == mySeries.end() ? nullptr : it->second;
}

void DtAssistantPlot::createLegend() {
  auto* legendWidget = new QwtLegend;
  legendWidget->setDefaultItemMode(QwtLegendData::Checkable);
  insertLegend(legendWidget, myLegendPosition);
  // Counts ids from 0, so it reaches series numbered without gaps; ids that do not exist are
  // skipped by the lookup.
  for (unsigned int id = 0; id < mySeries.size(); ++id) setSeriesEnabled(id, true);
}

void DtAssistantPlot::connectToSignals() {
  // Qwt 6.1's legend reports a check as checked(QVariant, bool, int).
  if (auto* legendWidget = qobject_cast<QwtLegend*>(legend()))
    QObject::connect(legendWidget, &QwtLegend::checked, this,
                     [this](QVariant const& info, bool on, int) { setSeriesEnabled(infoToItem(info), on); });
}

void DtAssistantPlot::updateSeries(unsigned int id, double x, double y) {
  DtAssistantPlotSeries* series = findSeries(id);
  if (!series) return;
  series->addDataPoint(x, y);
  // The series' own extreme is stored before the overall one is asked for, because that call may
  // recompute from the stored values. A hidden series records its extremes too, but does not move
  // the overall range until it is shown.
  if (y > getMaxVal(id)) mySeriesMax[id] = static_cast<float>(y);
  if (series->isVisible() && y > getMaxVal()) myMax = static_cast<float>(y);
  if (y < getMinVal(id)) mySeriesMin[id] = static_cast<float>(y);
  if (series->isVisible() && y < getMinVal()) myMin = static_cast<float>(y);
  if (myLocked) {
    myUpdatePending = true;
    return;
  }
  // Rescaling goes first because the new axis range shows only with the replot.
  updateAxisScalingIfNeeded();
  replot();
}

float DtAssistantPlot::getMaxVal() {
  if (myMaxStale) {
    // Starting from 0 keeps zero in the range: values that are all negative still give a maximum
    // of 0. The result is kept until a visibility change or a clear marks it stale.
    myMax = 0;
    for (auto const& entry : mySeries)
      if (entry.second->isVisible()) myMax = std::max(myMax, getMaxVal(entry.first));
    myMaxStale = false;
  }
  return myMax;
}

float DtAssistantPlot::getMaxVal(unsigned int id) { return mySeriesMax[id]; }

float DtAssistantPlot::getMinVal() {
  if (myMinStale) {
    myMin = 0;
    for (auto const& entry : mySeries)
      if (entry.second->isVisible()) myMin = std::min(myMin, getMinVal(entry.first));
    myMinStale = false;
  }
  return myMin;
}

float DtAssistantPlot::getMinVal(unsigned int id) { return mySeriesMin[id]; }

void DtAssistantPlot::updateAxisScaling() {
  float const top = theScaleFactor * getMaxVal();
  float const min = getMinVal();
  float const bottom = min < 0 ? theScaleFactor * min : 0.0f;
  // With a maximum of 50, a minimum of -10 and a height of 300, the axis runs from -12 to 60 and
  // the step is 72 * 0.3 = 21.6, cut to 21. A small range can give 0, which lets Qwt choose the
  // step.
  auto const step = static_cast<int>((top - bottom) * (static_cast<float>(height()) * theIntervalFactor));
  setAxisScale(QwtPlot::yLeft, bottom, top, step);
}

void DtAssistantPlot::updateAxisScalingIfNeeded() {
  float const max = getMaxVal();
  float const rawMin = getMinVal();
  float const min = rawMin < 0 ? rawMin : 0.0f;
  QwtScaleDiv const& div = axisScaleDiv(QwtPlot::yLeft);
  // Rescales only when a value leaves the axis, so it does not shift with each point: with a top
  // of 60, a maximum of 55 changes nothing, while 61 raises the top to 73.2.
  if (static_cast<float>(div.lowerBound()) > min || max > static_cast<float>(div.upperBound())) updateAxisScaling();
}

void DtAssistantPlot::setBaseTime(double seconds) {
  if (auto* draw = dynamic_cast<TimeScaleDraw*>(axisScaleDraw(QwtPlot::xBottom)))
    draw->setBaseTime(static_cast<unsigned long>(seconds));
  else
    QORRti::DtWarn << "Not a TimeScaleDraw, can't set base time!" << std::endl;
}

void DtAssistantPlot::setSeriesEnabled(unsigned int id, bool on) {
  if (DtAssistantPlotSeries* series = findSeries(id)) setSeriesEnabled(series, on);
}

void DtAssistantPlot::setSeriesEnabled(QwtPlotItem* item, bool on) {
  if (!item) return;
  if (auto* legendWidget = qobject_cast<QwtLegend*>(legend()))
    if (auto* label = qobject_cast<QwtLegendLabel*>(legendWidget->legendWidget(itemToInfo(item))))
      label->setChecked(on);
  item->setVisible(on);
  // Both extremes depend on which series are visible and must be stale before the rescale reads
  // them. Hiding a series that peaks at 100 beside one that peaks at 10 lowers the top from 120 to
  // 12.
  myMaxStale = true;
  myMinStale = true;
  updateAxisScaling();
  // A legend click must show at once: the plot does not redraw by itself.
  replot();
}

void DtAssistantPlot::clear() {
  // Empties the series but keeps them with their ids, so updates can continue.
  for (auto& entry : mySeries) entry.second->clear();
  myMaxStale = true;
  myMinStale = true;
  updateAxisScaling();
  // The plot does not redraw by itself: the cleared curves would stay on screen until the next point.
  replot();
}

QPen DtAssistantPlot::createPen(QColor const& colour, Qt::PenStyle style, double width) {
  QPen pen(colour);
  pen.setWidth(static_cast<int>(width));
  pen.setStyle(style);
  return pen;
}

// ---- plot widget

DtAssistantPlotWidget::DtAssistantPlotWidget(QString const& yTitle, QWidget* parent)
    : QWidget(parent), myYTitle(yTitle) {
  layoutTab();
}

DtAssistantPlotWidget::~DtAssistantPlotWidget() = default;

void DtAssistantPlotWidget::layoutTab() {
  auto* layout = new QVBoxLayout(this);
  myPlot = DtAssistantPlot::create(myYTitle);
  myPlot->setParent(this);
  layout->addWidget(myPlot);
  myScrollBar = new QScrollBar(Qt::Horizontal, this);
  myScrollBar->setMinimum(0);
  myScrollBar->setValue(0);
  layout->addWidget(myScrollBar);
  connect(myScrollBar, SIGNAL(valueChanged(int)), this, SLOT(scrollbarPositionChanged(int)));
}

unsigned int DtAssistantPlotWidget::createNewSeries(QString const& name) {
  myPlot->createPlotSeries(Qt::darkBlue, myNextId, Qt::SolidLine, name);
  // Also brings the vertical axis up to date and redraws with the new series.
  myPlot->setSeriesEnabled(myNextId, true);
  return myNextId++;
}

void DtAssistantPlotWidget::updateSeries(unsigned int id, double x, double y) {
  // -1 means that no point has come yet. The first time becomes the base: times 1000 and 1005 are
  // stored as 0 and 5.
  if (myBaseTime == -1.0) {
    myPlot->setBaseTime(x);
    myBaseTime = x;
  }
  myPlot->setLockUpdates(true);
  myPlot->updateSeries(id, x - myBaseTime, y);
  myPlot->setLockUpdates(false);
  myLatestTime = x;
  updatePlots();
}

void DtAssistantPlotWidget::setSeriesData(unsigned int id, double* x, double* y, unsigned int n) {
  DtAssistantPlotSeries* series = myPlot->findSeries(id);
  // Without points there is no latest time to read: x[n - 1] would lie before the array.
  if (!series || n == 0) return;
  // Set before the scroll bar moves, since its valueChanged signal runs updatePlots, which reads
  // this time.
  myLatestTime = x[n - 1];
  myScrollBar->setValue(static_cast<int>(myLatestTime));
  series->setData(x, y, n);
  updatePlots();
}

void DtAssistantPlotWidget::clear() { myPlot->clear(); }

void DtAssistantPlotWidget::updatePlots() {
  if (myLatestTime == -1.0) return;
  {
    // Changing the maximum or value below would emit valueChanged and run this method again from
    // within.
    QSignalBlocker blocker(myScrollBar);
    // Read before the maximum changes: a view at the end follows new data, while one scrolled back
    // stays where it is.
    bool const atEnd = myScrollBar->value() == myScrollBar->maximum();
    double const span = myLatestTime - myBaseTime;
    myScrollBar->setEnabled(span > myVisibleSpan);
    // With 600 visible, a span of 750 gives a maximum of 150 and a view from 150 to 750 at the
    // end; a span of 400 disables the bar and shows 0 to 600.
    int const maximum = std::max(0, static_cast<int>(span - myVisibleSpan));
    myScrollBar->setMaximum(maximum);
    if (atEnd) myScrollBar->setValue(maximum);
  }
  double const start = myScrollBar->isEnabled() ? myScrollBar->value() : 0;
  myPlot->setAxisScale(QwtPlot::xBottom, start, start + myVisibleSpan, 60);
  myPlot->replot();
}

void DtAssistantPlotWidget::visibleTimeScaleFactorChanged(float factor) {
  // The factor is time per pixel, so a plot 500 wide at 1.2 shows 600. It is kept so that a resize
  // can work out the span again.
  myVisibleSpan = myPlot->width() * factor;
  myScaleFactor = factor;
  updatePlots();
}

void DtAssistantPlotWidget::scrollbarPositionChanged(int) { updatePlots(); }

void DtAssistantPlotWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  myVisibleSpan = myScaleFactor * myPlot->width();
  updatePlots();
}

QSize DtAssistantPlotWidget::sizeHint() const { return QSize(550, 350); }

// ---- graph window

DtGraphDialog::DtGraphDialog(QString const& title, QString const& yTitle, DtGraphType type, QWidget* parent,
                             Qt::WindowFlags flags)
    : QDialog(parent, flags), myType(type) {
  auto* layout = new QVBoxLayout(this);
  myTitleLabel = new QLabel(title, this);
  QFont font = myTitleLabel->font();
  font.setBold(true);
  font.setPixelSize(12);
  myTitleLabel->setFont(font);
  layout->addWidget(myTitleLabel, 0);
  myPlotWidget = new DtAssistantPlotWidget(yTitle, this);
  myPlotWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  layout->addWidget(myPlotWidget, 2);
  myButtonBox = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
  layout->addWidget(myButtonBox, 0);
  setWindowTitle(tr("RTIscope Graph: ") + title);
  // The window has a single series; its id is kept for every later point.
  mySeriesId = myPlotWidget->createNewSeries(title);
  // Close has the reject role, so the button arrives through rejected.
  connect(myButtonBox, SIGNAL(rejected()), this, SLOT(reject()));
  connect(myButtonBox, SIGNAL(accepted()), this, SLOT(accept()));
}

void DtGraphDialog::addPoint(double time, double value) {
  if (myType == DtValueGraph) {
    myPlotWidget->updateSeries(mySeriesId, time, value);
    return;
  }
  // A rate needs two samples: after 100 at time 10, a value of 150 at time 12 plots 25. The first
  // sample is only remembered, and a repeated time plots nothing, as it would divide by zero.
  if (myPreviousTime > 0 && time != myPreviousTime)
    myPlotWidget->updateSeries(mySeriesId, time, (value - myPreviousValue) / (time - myPreviousTime));
  myPreviousTime = time;
  myPreviousValue = value;
}

// The base time and the previous sample are kept, so later points continue on the same time axis.
void DtGraphDialog::clearGraph() { myPlotWidget->clear(); }
