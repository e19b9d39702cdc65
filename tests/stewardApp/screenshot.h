#pragma once

// Screenshots of windows compared with the reference images kept beside the tests, with a tolerance for font and
// renderer differences. QOR_UPDATE_SCREENSHOTS=1 writes the references instead (after a deliberate change of looks).

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace QorTest {

struct ScreenshotResult {
  bool same = false;
  std::string why;
};

// The image against the reference of that name.
inline ScreenshotResult compareImageWithReference(QImage const& image, std::string const& name,
                                                  double maxDifferentShare = 0.03, int channelTolerance = 48) {
  QImage shot = image.convertToFormat(QImage::Format_ARGB32);
  std::string reference = std::string(QOR_TEST_DATA_DIR) + "/screens/" + name + ".png";
  char const* update = std::getenv("QOR_UPDATE_SCREENSHOTS");
  if (update && std::string(update) == "1") {
    bool saved = shot.save(QString::fromStdString(reference), "PNG");
    return {saved, saved ? "" : "cannot write " + reference};
  }
  QImage expected(QString::fromStdString(reference));
  if (expected.isNull()) return {false, "no reference image " + reference};
  expected = expected.convertToFormat(QImage::Format_ARGB32);
  std::string actualPath = std::string(::testing::TempDir()) + name + "-actual.png";
  if (expected.size() != shot.size()) {
    shot.save(QString::fromStdString(actualPath), "PNG");
    return {false, "size " + std::to_string(shot.width()) + "x" + std::to_string(shot.height()) + " instead of " +
                       std::to_string(expected.width()) + "x" + std::to_string(expected.height()) + " (see " +
                       actualPath + ")"};
  }
  long different = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      QRgb a = shot.pixel(x, y), b = expected.pixel(x, y);
      int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
      if (d > channelTolerance) ++different;
    }
  }
  double share = static_cast<double>(different) / (static_cast<double>(shot.width()) * shot.height());
  if (share <= maxDifferentShare) return {true, ""};
  shot.save(QString::fromStdString(actualPath), "PNG");
  return {false, std::to_string(share * 100) + "% of the pixels differ (see " + actualPath + ")"};
}

inline ScreenshotResult compareWithReference(QWidget& widget, std::string const& name, double maxDifferentShare = 0.03,
                                             int channelTolerance = 48) {
  return compareImageWithReference(widget.grab().toImage(), name, maxDifferentShare, channelTolerance);
}

}  // namespace QorTest
