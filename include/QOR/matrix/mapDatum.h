#pragma once

namespace QORRti {

// Semi-major and semi-minor axes in metres.
struct DtSpheroid {
  double a;
  double b;
};

static constexpr DtSpheroid DtWGS84Spheroid = {6378137.0, 6356752.3142};
static constexpr DtSpheroid DtInternationalSpheroid = {6378388.0, 6356911.946127};
static constexpr DtSpheroid DtClark1866Spheroid = {6378206.4, 6356583.8};

// A spheroid and the shift of its centre against the WGS 84 geocentric frame (a pure translation: added to
// a geocentric vector on the datum's own ellipsoid to express it in WGS 84).
class DtMapDatum {
 public:
  constexpr DtMapDatum() : mySemiMajor(0), mySemiMinor(0), myDx(0), myDy(0), myDz(0) {}
  constexpr DtMapDatum(DtSpheroid const& s, double dx, double dy, double dz)
      : mySemiMajor(s.a), mySemiMinor(s.b), myDx(dx), myDy(dy), myDz(dz) {}
  constexpr DtMapDatum(DtMapDatum const&) = default;
  DtMapDatum& operator=(DtMapDatum const&) = default;

  constexpr double semiMajorAxis() const { return mySemiMajor; }
  constexpr double semiMinorAxis() const { return mySemiMinor; }
  constexpr double dx() const { return myDx; }
  constexpr double dy() const { return myDy; }
  constexpr double dz() const { return myDz; }

  bool operator==(DtMapDatum const& d) const {
    return mySemiMajor == d.mySemiMajor && mySemiMinor == d.mySemiMinor && myDx == d.myDx && myDy == d.myDy &&
           myDz == d.myDz;
  }
  bool operator!=(DtMapDatum const& d) const { return !(*this == d); }

 private:
  double mySemiMajor;
  double mySemiMinor;
  double myDx;
  double myDy;
  double myDz;
};

static constexpr DtMapDatum DtWGS84(DtWGS84Spheroid, 0, 0, 0);
static constexpr DtMapDatum DtED50(DtInternationalSpheroid, -87, -98, -121);
static constexpr DtMapDatum DtNASANAD27(DtClark1866Spheroid, -8, 161, 179);
static constexpr DtMapDatum DtNASBNAD27(DtClark1866Spheroid, -8, 159, 175);
static constexpr DtMapDatum DtCONUSNAD27(DtClark1866Spheroid, -8, 160, 176);

}  // namespace QORRti
