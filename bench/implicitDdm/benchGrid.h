#pragma once

// What both roles of the implicit-DDM benchmark share, whatever API they are written to: the grid of entities,
// the sensor's place and box, the RPR FOM 1.0 position bytes and the process's CPU time.
#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace benchgrid {

int const theColumns = 40, theRows = 25;
double const theSpacing = 1000.0;
double const theX0 = 1000000.0, theY0 = 2000000.0, theZ0 = 3000000.0;
// The sensor sits at the grid's middle, between grid lines, so that no entity lies on its box's edge.
double const theSensorX = theX0 + 19.5 * theSpacing, theSensorY = theY0 + 12.5 * theSpacing;
double const theBoxHalf = 5000.0 * 1.02;

// A geocentric position as an RPR FOM 1.0 WorldLocation: three big-endian doubles.
inline std::string location(double x, double y, double z) {
  std::string bytes(24, '\0');
  double const v[3] = {x, y, z};
  for (int c = 0; c < 3; ++c) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v[c], sizeof bits);
    for (int i = 0; i < 8; ++i) bytes[8 * c + i] = static_cast<char>(bits >> (56 - 8 * i));
  }
  return bytes;
}

inline std::string entityLocation(int row, int column) {
  return location(theX0 + column * theSpacing, theY0 + row * theSpacing, theZ0);
}

inline double cpuSeconds() {
  rusage use{};
  ::getrusage(RUSAGE_SELF, &use);
  return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + 1e-6 * double(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
}

// The entities of the grid inside the sensor's box.
inline long entitiesInBox() {
  long inBox = 0;
  for (int r = 0; r < theRows; ++r)
    for (int c = 0; c < theColumns; ++c)
      if (std::abs(theX0 + c * theSpacing - theSensorX) <= theBoxHalf &&
          std::abs(theY0 + r * theSpacing - theSensorY) <= theBoxHalf)
        ++inBox;
  return inBox;
}

}  // namespace benchgrid
