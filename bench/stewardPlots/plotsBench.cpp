// One update of a full statistics plot: 20 series of 20,000 points each (the most a series keeps) take one new
// point each, as at every statistics report, and the plot is redrawn on the screen. Goal: within 100 ms under
// Xvfb, so that plots keep up with reports that come once a second.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "assistantPlot.h"

namespace {

constexpr unsigned int theSeries = 20;

void BM_PlotUpdate(benchmark::State& state) {
  std::unique_ptr<DtAssistantPlot> plot(DtAssistantPlot::create(QwtPlot::RightLegend, "Count"));
  plot->resize(1200, 700);
  plot->show();
  for (unsigned int s = 0; s < theSeries; ++s)
    plot->createPlotSeries(QColor::fromHsv(static_cast<int>(s * 18), 200, 200), s, Qt::SolidLine,
                           QString("series %1").arg(s));
  // Full stores: the points of 20,000 seconds.
  plot->setLockUpdates(true);
  double t = 0;
  for (; t < DtAssistantPlotSeries::theMaxDataPoints; t += 1)
    for (unsigned int s = 0; s < theSeries; ++s) plot->updateSeries(s, t, 100 * s + 50 * std::sin(t / 60 + s));
  plot->setLockUpdates(false);
  QApplication::processEvents();
  for (auto _ : state) {
    plot->setLockUpdates(true);
    for (unsigned int s = 0; s < theSeries; ++s) plot->updateSeries(s, t, 100 * s + 50 * std::sin(t / 60 + s));
    t += 1;
    plot->setLockUpdates(false);  // rescales when needed and redraws
    QApplication::processEvents();
  }
  state.counters["points"] = theSeries * DtAssistantPlotSeries::theMaxDataPoints;
}
BENCHMARK(BM_PlotUpdate)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
