// The statistics plots: a series keeps at most 20000 points, the y axis grows with what is visible and never
// shrinks on its own, the time window follows the newest data, labels read as times of day, a rate graph draws
// the change per second from its second sample on, and the legend's check shows or hides a series.

#include <gtest/gtest.h>
#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_scale_div.h>

#include <QApplication>
#include <QDateTime>
#include <QScrollBar>
#include <memory>
#include <vector>

#include "assistantPlot.h"

namespace {

struct YRange {
  double bottom, top;
};
YRange yRange(DtAssistantPlot& plot) {
  QwtScaleDiv const& div = plot.axisScaleDiv(QwtPlot::yLeft);
  return {div.lowerBound(), div.upperBound()};
}

TEST(StatisticsPlots, ASeriesKeepsTheNewestTwentyThousandPoints) {
  std::unique_ptr<DtAssistantPlot> plot(DtAssistantPlot::create("Count"));
  DtAssistantPlotSeries* series = plot->createPlotSeries(Qt::red, 0, Qt::SolidLine, "s");
  ASSERT_EQ(plot->createPlotSeries(Qt::blue, 0, Qt::DashLine, "other"), series) << "an existing id is kept";
  plot->setLockUpdates(true);
  for (unsigned int i = 0; i <= DtAssistantPlotSeries::theMaxDataPoints; ++i) plot->updateSeries(0, i, i * 2.0);
  plot->setLockUpdates(false);
  ASSERT_EQ(series->pointCount(), DtAssistantPlotSeries::theMaxDataPoints);
  EXPECT_EQ(series->x(0), 1.0) << "the oldest point made room";
  EXPECT_EQ(series->y(DtAssistantPlotSeries::theMaxDataPoints - 1), 40000.0);
  EXPECT_EQ(series->dataSize(), DtAssistantPlotSeries::theMaxDataPoints) << "the curve draws the store in place";
  plot->updateSeries(7, 1, 1);  // no such series: nothing
  EXPECT_EQ(plot->numSeries(), 1u);
}

TEST(StatisticsPlots, TheYAxisFollowsTheVisibleSeriesAndDoesNotShrinkOnItsOwn) {
  std::unique_ptr<DtAssistantPlot> plot(DtAssistantPlot::create(QwtPlot::RightLegend, "Count"));
  plot->resize(400, 300);
  plot->createPlotSeries(Qt::red, 0, Qt::SolidLine, "a");
  plot->createPlotSeries(Qt::blue, 1, Qt::SolidLine, "b");
  plot->updateSeries(0, 0, 0);
  EXPECT_DOUBLE_EQ(yRange(*plot).top, 0.0) << "all values 0: from 0 to 0";
  plot->updateSeries(0, 1, 50);
  plot->updateSeries(1, 1, 100);
  EXPECT_DOUBLE_EQ(yRange(*plot).bottom, 0.0);
  EXPECT_NEAR(yRange(*plot).top, 120.0, 1e-3);
  plot->updateSeries(0, 2, -10);
  EXPECT_NEAR(yRange(*plot).bottom, -12.0, 1e-3);

  // Hiding b leaves a's extremes; showing it again brings its maximum back.
  plot->setSeriesEnabled(1u, false);
  EXPECT_FALSE(plot->findSeries(1)->isVisible());
  EXPECT_FLOAT_EQ(plot->getMaxVal(), 50.0f);
  EXPECT_NEAR(yRange(*plot).top, 60.0, 1e-3);
  plot->setSeriesEnabled(1u, true);
  EXPECT_NEAR(yRange(*plot).top, 120.0, 1e-3);

  // The legend's check does the same (Qwt 6.1's checked(QVariant, bool, int)).
  auto* legend = qobject_cast<QwtLegend*>(plot->legend());
  ASSERT_NE(legend, nullptr);
  QVariant const info = plot->itemToInfo(plot->findSeries(1));
  emit legend->checked(info, false, 0);
  EXPECT_FALSE(plot->findSeries(1)->isVisible());
  EXPECT_NEAR(yRange(*plot).top, 60.0, 1e-3);
  auto* label = qobject_cast<QwtLegendLabel*>(legend->legendWidget(info));
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->isChecked());
  emit legend->checked(info, true, 0);
  EXPECT_TRUE(plot->findSeries(1)->isVisible());

  // Clearing empties the curves but keeps the range.
  plot->clear();
  EXPECT_EQ(plot->findSeries(0)->pointCount(), 0u);
  EXPECT_NEAR(yRange(*plot).top, 120.0, 1e-3);
}

TEST(StatisticsPlots, TheTimeWindowFollowsTheNewestDataUntilScrolledBack) {
  DtAssistantPlotWidget widget("Count", nullptr);
  unsigned int const id = widget.createNewSeries("s");
  EXPECT_EQ(id, 1u) << "the first series of a widget";
  widget.resize(600, 400);
  widget.show();
  QApplication::processEvents();
  double const span = widget.visibleTimeSpan();
  ASSERT_NEAR(span, widget.plotter()->width() * 0.5, 1e-9) << "half a second per pixel";
  double const t0 = 1700000000.0;
  for (int i = 0; i <= static_cast<int>(span); i += 10) widget.updateSeries(id, t0 + i, i);
  EXPECT_FALSE(widget.scrollBar()->isEnabled()) << "everything fits";
  for (int i = static_cast<int>(span) + 10; i <= static_cast<int>(span) + 100; i += 10)
    widget.updateSeries(id, t0 + i, i);
  EXPECT_TRUE(widget.scrollBar()->isEnabled());
  EXPECT_EQ(widget.scrollBar()->value(), widget.scrollBar()->maximum()) << "it stays at the newest data";
  EXPECT_EQ(widget.baseTime(), t0) << "times are kept relative to the first point";
  QwtScaleDiv const& x = widget.plotter()->axisScaleDiv(QwtPlot::xBottom);
  EXPECT_NEAR(x.upperBound() - x.lowerBound(), span, 1e-6);
  EXPECT_NEAR(x.upperBound(), widget.scrollBar()->maximum() + span, 1e-6);

  widget.scrollBar()->setValue(0);
  widget.updateSeries(id, t0 + span + 200, 1);
  EXPECT_EQ(widget.scrollBar()->value(), 0) << "scrolled back: the window stays";
  EXPECT_NEAR(widget.plotter()->axisScaleDiv(QwtPlot::xBottom).lowerBound(), 0.0, 1e-6);
}

TEST(StatisticsPlots, TimeLabelsReadAsTheTimeOfDayInWholeSeconds) {
  DtAssistantPlot::TimeScaleDraw draw;
  draw.setBaseTime(1700000000ul);
  QString const expected = QDateTime::fromTime_t(1700000065u).toString("hh:mm:ss") + ".000";
  EXPECT_EQ(draw.label(65.7).text(), expected);
}

TEST(StatisticsPlots, GraphWindowsPlotTheValueOrItsChangePerSecond) {
  struct Case {
    DtGraphDialog::DtGraphType type;
    std::vector<std::pair<double, double>> samples;
    std::vector<double> drawn;
  };
  std::vector<Case> const cases = {
      {DtGraphDialog::DtValueGraph, {{10, 100}, {12, 160}}, {100, 160}},
      {DtGraphDialog::DtRateGraph, {{10, 100}}, {}},                          // the first sample is the reference
      {DtGraphDialog::DtRateGraph, {{10, 100}, {12, 160}}, {30}},             // 60 in 2 seconds
      {DtGraphDialog::DtRateGraph, {{10, 100}, {10, 130}, {12, 160}}, {15}},  // same time: reference only
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    DtGraphDialog dialog("Fed: Num. Sent", "Message Count", cases[c].type, nullptr, Qt::Dialog);
    EXPECT_EQ(dialog.windowTitle(), "RTIscope Graph: Fed: Num. Sent");
    for (auto const& s : cases[c].samples) dialog.addPoint(s.first, s.second);
    DtAssistantPlotSeries* series = dialog.plotWidget()->plotter()->findSeries(dialog.seriesId());
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->pointCount(), cases[c].drawn.size()) << "case " << c;
    for (std::size_t i = 0; i < cases[c].drawn.size(); ++i) EXPECT_DOUBLE_EQ(series->y(i), cases[c].drawn[i]) << c;
  }
}

}  // namespace
