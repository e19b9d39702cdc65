#pragma once

#include <ostream>

namespace QORRti {

class DtQuaternion;

// Heading (about z), pitch (about y) and roll (about x) in radians, stored as given.
class DtTaitBryan {
 public:
  constexpr DtTaitBryan() : myPsi(0), myTheta(0), myPhi(0) {}
  constexpr DtTaitBryan(double psi, double theta, double phi) : myPsi(psi), myTheta(theta), myPhi(phi) {}
  constexpr DtTaitBryan(DtTaitBryan const&) = default;
  DtTaitBryan& operator=(DtTaitBryan const&) = default;
  // The angles of the quaternion's rotation.
  explicit DtTaitBryan(DtQuaternion const& q);

  double psi() const { return myPsi; }
  double theta() const { return myTheta; }
  double phi() const { return myPhi; }
  void setPsi(double psi) { myPsi = psi; }
  void setTheta(double theta) { myTheta = theta; }
  void setPhi(double phi) { myPhi = phi; }

  std::ostream& printDataToStream(std::ostream& out) const;

 private:
  double myPsi;
  double myTheta;
  double myPhi;
};

std::ostream& operator<<(std::ostream& out, DtTaitBryan const& tb);

}  // namespace QORRti
