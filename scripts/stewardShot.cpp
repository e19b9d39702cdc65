// The demo's camera for the steward's windows on the X display named by DISPLAY, built by the demo itself:
//   stewardShot grab X Y W H FILE.png   saves a picture of that box of the screen (where a window lies: the
//                                       screen's own pixels, as the user sees them, GL drawing included)
//   stewardShot colour FILE.png R G B   prints how many pixels are of that colour (within 24 per channel)
//   stewardShot busy FILE.png X Y W H   prints the share (in thousandths) of the pixels of that box that differ
//                                       from the box's commonest colour, and the number of colours in it
// Exits non-zero, saying why, when the picture cannot be taken or read.

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool number(char const* text, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return end != text && *end == '\0';
}

int usage() {
  std::fprintf(stderr,
               "usage: stewardShot grab X Y W H FILE.png | colour FILE.png R G B | busy FILE.png X Y W H\n");
  return 2;
}

QImage load(char const* file) {
  QImage image(QString::fromLocal8Bit(file));
  if (image.isNull()) std::fprintf(stderr, "stewardShot: cannot read the picture %s\n", file);
  return image.convertToFormat(QImage::Format_RGB32);
}

int grab(int argc, char** argv) {
  long x = 0, y = 0, w = 0, h = 0;
  if (!number(argv[2], x) || !number(argv[3], y) || !number(argv[4], w) || !number(argv[5], h)) return usage();
  QGuiApplication application(argc, argv);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) {
    std::fprintf(stderr, "stewardShot: the display has no screen\n");
    return 3;
  }
  QPixmap const picture = screen->grabWindow(0, int(x), int(y), int(w), int(h));
  if (picture.isNull() || picture.width() < 10 || picture.height() < 10) {
    std::fprintf(stderr, "stewardShot: the box %ldx%ld at %ld,%ld gave no picture\n", w, h, x, y);
    return 3;
  }
  if (!picture.save(QString::fromLocal8Bit(argv[6]), "PNG")) {
    std::fprintf(stderr, "stewardShot: cannot write %s\n", argv[6]);
    return 4;
  }
  return 0;
}

int colour(char** argv) {
  long r = 0, g = 0, b = 0;
  if (!number(argv[3], r) || !number(argv[4], g) || !number(argv[5], b)) return usage();
  QImage const image = load(argv[2]);
  if (image.isNull()) return 3;
  long count = 0;
  for (int y = 0; y < image.height(); ++y) {
    auto const* line = reinterpret_cast<QRgb const*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      QRgb const p = line[x];
      if (std::abs(qRed(p) - r) <= 24 && std::abs(qGreen(p) - g) <= 24 && std::abs(qBlue(p) - b) <= 24) ++count;
    }
  }
  std::printf("%ld\n", count);
  return 0;
}

int busy(char** argv) {
  long bx = 0, by = 0, bw = 0, bh = 0;
  if (!number(argv[3], bx) || !number(argv[4], by) || !number(argv[5], bw) || !number(argv[6], bh)) return usage();
  QImage const image = load(argv[2]);
  if (image.isNull()) return 3;
  QRect const box = QRect(int(bx), int(by), int(bw), int(bh)).intersected(image.rect());
  if (box.isEmpty()) {
    std::printf("0 0\n");
    return 0;
  }
  QHash<QRgb, long> counts;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    auto const* line = reinterpret_cast<QRgb const*>(image.constScanLine(y));
    for (int x = box.left(); x <= box.right(); ++x) ++counts[line[x]];
  }
  long commonest = 0;
  for (long n : counts) commonest = std::max(commonest, n);
  long const all = long(box.width()) * box.height();
  std::printf("%ld %d\n", (all - commonest) * 1000 / all, int(counts.size()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 7 && std::strcmp(argv[1], "grab") == 0) return grab(argc, argv);
  if (argc == 6 && std::strcmp(argv[1], "colour") == 0) return colour(argv);
  if (argc == 7 && std::strcmp(argv[1], "busy") == 0) return busy(argv);
  return usage();
}
