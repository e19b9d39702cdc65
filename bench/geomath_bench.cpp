/*
 * Times the conversions between geodetic and geocentric coordinates, each way and as a round trip,
 * and a UTM round trip at one fixed point. The geocentric benchmarks share the global ellipsoid
 * and the points from geodeticPoints; the list is built before timing starts, and one iteration is
 * a full pass over it. Throughput is reported per point, not per pass. Results go through
 * DoNotOptimize so that the compiler cannot drop the conversions.
 */
#include <QOR/matrix/geodesyAngles.h>
#include <QOR/matrix/referenceEllipsoid.h>
#include <QOR/matrix/utmCoord.h>
#include <benchmark/benchmark.h>

#include <vector>

using namespace QORRti;

namespace {

// A spread of positions over the globe, heights from below the surface to low orbit.
std::vector<DtVector64> geodeticPoints() {
  // 11 latitudes (-85 to 85 by 17), 8 longitudes (-180 to 135 by 45) and 4 heights give 352
  // points; the poles themselves are left out.
  std::vector<DtVector64> points;
  for (int lat = -85; lat <= 85; lat += 17)
    for (int lon = -180; lon < 180; lon += 45)
      for (double h : {-100.0, 0.0, 1000.0, 400000.0}) points.emplace_back(DtDeg2Rad(lat), DtDeg2Rad(lon), h);
  return points;
}

void BM_GeodeticToGeocentric(benchmark::State& state) {
  DtReferenceEllipsoid const& e = *DtGlobalEllipsoid();
  std::vector<DtVector64> const points = geodeticPoints();
  DtVector64 out;
  for (auto _ : state) {
    for (DtVector64 const& p : points) {
      e.geodeticToGeocentric(p, out);
      benchmark::DoNotOptimize(out);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * points.size()));
}
BENCHMARK(BM_GeodeticToGeocentric);

void BM_GeocentricToGeodetic(benchmark::State& state) {
  DtReferenceEllipsoid const& e = *DtGlobalEllipsoid();
  std::vector<DtVector64> points = geodeticPoints();
  // Converts the points in place before timing. Passing p as input and output relies on the
  // conversion reading its input before it overwrites it.
  for (DtVector64& p : points) e.geodeticToGeocentric(p, p);
  DtVector64 out;
  for (auto _ : state) {
    for (DtVector64 const& p : points) {
      e.geocentricToGeodetic(p, out);
      benchmark::DoNotOptimize(out);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * points.size()));
}
BENCHMARK(BM_GeocentricToGeodetic);

void BM_GeodeticRoundTrip(benchmark::State& state) {
  DtReferenceEllipsoid const& e = *DtGlobalEllipsoid();
  std::vector<DtVector64> const points = geodeticPoints();
  DtVector64 geoc, geod;
  for (auto _ : state) {
    for (DtVector64 const& p : points) {
      e.geodeticToGeocentric(p, geoc);
      e.geocentricToGeodetic(geoc, geod);
      benchmark::DoNotOptimize(geod);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * points.size()));
}
BENCHMARK(BM_GeodeticRoundTrip);

void BM_UtmRoundTrip(benchmark::State& state) {
  DtDegMinSec lat, lon;
  lat.setLatFromDegrees(45);
  lon.setLonFromDegrees(9);
  DtUtmReferencePoint ref(lat, lon, 1, 32, DtWGS84, 0.9996);
  double east, north, la, lo;
  double const phi = DtDeg2Rad(45.5), lambda = DtDeg2Rad(9.7);
  for (auto _ : state) {
    ref.geod2utm(phi, lambda, &east, &north);
    ref.utm2geod(east, north, &la, &lo);
    benchmark::DoNotOptimize(la);
    benchmark::DoNotOptimize(lo);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UtmRoundTrip);

}  // namespace

BENCHMARK_MAIN();
