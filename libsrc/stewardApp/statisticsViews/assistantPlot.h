/*
 * Holds a chain of three layers: a dialog points to a plot widget, the widget to a plot, and the
 * plot keeps its curves in a map by number. That same unsigned id names a series at each layer, so
 * a point travels down as an id with x and y. The plot also keeps the largest and smallest values,
 * per series and overall, for its axis limits. Times enter the widget as absolute seconds, and a
 * base time shared with the axis labels relates them to the clock.
 */
#pragma once

// Statistics over time: a Qwt plot whose x axis reads as times of day and whose y axis grows with the data, its
// curves drawing in place from fixed stores of at most 20000 points, a widget that scrolls a time window over it,
// and the small window that graphs one statistic's value or rate.

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_draw.h>

#include <QDialog>
#include <QPen>
#include <QWidget>
#include <map>
#include <memory>

class QDialogButtonBox;
class QLabel;
class QScrollBar;
class QwtAbstractLegend;
class DtAssistantPlot;

// A curve that owns its points in two parallel arrays, where index i in one belongs to index i in
// the other. Because drawing reads these arrays directly, they have to stay allocated for as long
// as the curve can be painted.
class DtAssistantPlotSeries : public QwtPlotCurve {
 public:
  static constexpr unsigned int theMaxDataPoints = 20000;

  DtAssistantPlotSeries(DtAssistantPlot* plot, unsigned int id, QString const& title);
  ~DtAssistantPlotSeries() override;

  void itemChanged() override;
  // At capacity the oldest point makes room: the store never grows.
  virtual void addDataPoint(double x, double y);
  virtual void clear();
  // n is at most theMaxDataPoints; more are cut to it.
  virtual void setData(double const* x, double const* y, unsigned int n);
  virtual void setEnabled(bool on);
  virtual unsigned int seriesId() const { return myId; }
  virtual void updateLegend(QwtAbstractLegend*) const {}

  unsigned int pointCount() const { return myCount; }
  // Neither accessor checks its index: i must be below pointCount(), since slots past the count
  // hold no current point.
  double x(unsigned int i) const { return myX[i]; }
  double y(unsigned int i) const { return myY[i]; }
  bool isEnabled() const { return myEnabled; }

 private:
  std::unique_ptr<double[]> myX;
  std::unique_ptr<double[]> myY;
  unsigned int myCount = 0;
  unsigned int myId;
  DtAssistantPlot* myPlot;
  // A new series reports itself as disabled until setEnabled turns it on.
  bool myEnabled = false;
};

class DtAssistantPlot : public QwtPlot {
 public:
  static float const theScaleFactor;
  static float const theIntervalFactor;

  class TimeScaleDraw : public QwtScaleDraw {
   public:
    QwtText label(double value) const override;
    virtual void setBaseTime(unsigned long seconds);
    unsigned long baseTime() const { return myBase; }

   private:
    // Whole seconds only: a fraction in the double given to DtAssistantPlot::setBaseTime cannot be
    // kept here. Qwt caches tick labels, so a new base shows up only once that cache is
    // invalidated.
    unsigned long myBase = 0;
  };

  static DtAssistantPlot* create(QString const& yTitle);
  static DtAssistantPlot* create(QwtPlot::LegendPosition position, QString const& yTitle);
  ~DtAssistantPlot() override;

  virtual void initialize(bool withLegend, QString const& yTitle);
  virtual void setShowTimeLabels(bool on);
  virtual void setLockUpdates(bool locked);
  virtual DtAssistantPlotSeries* createPlotSeries(QColor const& colour, unsigned int id, Qt::PenStyle style,
                                                  QString const& title);
  virtual DtAssistantPlotSeries* findSeries(unsigned int id);
  virtual void createLegend();
  virtual void updateSeries(unsigned int id, double x, double y);
  virtual void updateAxisScaling();
  virtual void updateAxisScalingIfNeeded();
  virtual float getMaxVal();
  virtual float getMaxVal(unsigned int id);
  virtual float getMinVal();
  virtual float getMinVal(unsigned int id);
  virtual void setBaseTime(double seconds);
  virtual void setSeriesEnabled(unsigned int id, bool on);
  virtual void setSeriesEnabled(QwtPlotItem* item, bool on);
  virtual void clear();
  virtual void connectToSignals();
  virtual QPen createPen(QColor const& colour, Qt::PenStyle style, double width);

  std::size_t numSeries() const { return mySeries.size(); }

 private:
  // Private, so other code obtains a plot through one of the create() overloads.
  explicit DtAssistantPlot(QwtPlot::LegendPosition position);

  // Plain pointers, so erasing an entry does not destroy its curve.
  std::map<unsigned int, DtAssistantPlotSeries*> mySeries;
  // The extremes are floats although points are doubles, so large values round: 16777217 is kept
  // as 16777216.
  std::map<unsigned int, float> mySeriesMax;
  float myMax = 0;
  std::map<unsigned int, float> mySeriesMin;
  float myMin = 0;
  QwtPlot::LegendPosition myLegendPosition;
  bool myMaxStale = false;
  bool myMinStale = false;
  bool myLocked = false;
  bool myUpdatePending = false;
};

class DtAssistantPlotWidget : public QWidget {
  Q_OBJECT
 public:
  DtAssistantPlotWidget(QString const& yTitle, QWidget* parent);
  ~DtAssistantPlotWidget() override;

  virtual unsigned int createNewSeries(QString const& name);
  // x is an absolute time in seconds; the first point fixes the base time for good.
  virtual void updateSeries(unsigned int id, double x, double y);
  // The pointers are not const, so the signature gives no promise that the caller's arrays stay
  // unchanged.
  virtual void setSeriesData(unsigned int id, double* x, double* y, unsigned int n);
  virtual void clear();
  virtual DtAssistantPlot const* plotter() const { return myPlot; }
  virtual DtAssistantPlot* plotter() { return myPlot; }
  virtual void updatePlots();
  QSize sizeHint() const override;

  QScrollBar* scrollBar() const { return myScrollBar; }
  double visibleTimeSpan() const { return myVisibleSpan; }
  double baseTime() const { return myBaseTime; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 protected slots:
  void visibleTimeScaleFactorChanged(float factor);
  void scrollbarPositionChanged(int value);

 private:
  void layoutTab();

  unsigned int myNextId = 1;
  // Real times in seconds are not negative, so -1 can stand for no point received yet, here and in
  // the base time.
  double myLatestTime = -1.0;
  double myBaseTime = -1.0;
  double myVisibleSpan = 0;
  float myScaleFactor = 0.5f;
  DtAssistantPlot* myPlot = nullptr;
  QScrollBar* myScrollBar = nullptr;
  QString myYTitle;
};

// Has no Q_OBJECT, so it cannot declare signals or slots of its own, and an unqualified tr() here
// translates in the context of QDialog.
class DtGraphDialog : public QDialog {
 public:
  enum DtGraphType { DtValueGraph = 0, DtRateGraph = 1 };

  DtGraphDialog(QString const& title, QString const& yTitle, DtGraphType type, QWidget* parent, Qt::WindowFlags flags);

  void addPoint(double time, double value);
  void clearGraph();
  DtAssistantPlotWidget* plotWidget() const { return myPlotWidget; }
  unsigned int seriesId() const { return mySeriesId; }
  DtGraphType graphType() const { return myType; }

 private:
  DtAssistantPlotWidget* myPlotWidget = nullptr;
  QDialogButtonBox* myButtonBox = nullptr;
  QLabel* myTitleLabel = nullptr;
  DtGraphType myType;
  // A rate needs an earlier sample: 100 at 10 s followed by 130 at 12 s is 15 per second. The
  // start value of -1 is no real time, so it can mark that no sample has come before.
  double myPreviousTime = -1.0;
  double myPreviousValue = 0;
  unsigned int mySeriesId = 0;
};
