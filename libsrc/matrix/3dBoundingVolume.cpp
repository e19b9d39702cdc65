/*
 * Holds a box as half dimensions around a centre, which may be shifted by a lattice offset. Two
 * values are derived and stored: the bounding radius from the half dimensions and the offset
 * length from the offset. Each method that changes a source value must therefore refresh its
 * derived one. The setters and stretches check sizes first and leave the box untouched, with a
 * warning, when one is too small.
 */
#include <QOR/matrix/3dBoundingVolume.h>
#include <QOR/qzutil/qzPrint.h>

#include <cmath>

namespace QORRti {

namespace {
// The comparison is strict, so zero, negative values and NaN all fail.
bool bigEnough(double h) { return h > DtENano; }
}  // namespace

Dt3dBoundingVolume::Dt3dBoundingVolume() { setToDefault(); }

Dt3dBoundingVolume::Dt3dBoundingVolume(double halfLength, double halfWidth, double halfHeight)
    : myHalfDimensions(halfLength, halfWidth, halfHeight),
      myLatticeOffset(0, 0, 0),
      myIsOffset(false),
      myOffsetLength(0) {
  updateRadius();
}

Dt3dBoundingVolume::Dt3dBoundingVolume(double halfLength, double halfWidth, double halfHeight, DtVector64 const& offset)
    : myHalfDimensions(halfLength, halfWidth, halfHeight),
      myLatticeOffset(offset),
      myIsOffset(true),
      myOffsetLength(std::sqrt(offset.magnitudeSquared())) {
  updateRadius();
}

Dt3dBoundingVolume::Dt3dBoundingVolume(double halfLength, double halfWidth, double halfHeight, double dx, double dy,
                                       double dz)
    : Dt3dBoundingVolume(halfLength, halfWidth, halfHeight, DtVector64(dx, dy, dz)) {}

Dt3dBoundingVolume::~Dt3dBoundingVolume() = default;

// Exact comparison with no tolerance, the stored derived values and the offset flag included.
bool Dt3dBoundingVolume::operator==(Dt3dBoundingVolume const& v) const {
  return myHalfDimensions == v.myHalfDimensions && myLatticeOffset == v.myLatticeOffset && myIsOffset == v.myIsOffset &&
         myOffsetLength == v.myOffsetLength && myBoundingRadius == v.myBoundingRadius;
}

void Dt3dBoundingVolume::setToDefault() {
  myHalfDimensions.setAll(1, 1, 1);
  myLatticeOffset.setAll(0, 0, 0);
  myIsOffset = false;
  myOffsetLength = 0;
  myBoundingRadius = 1.0;
}

// Half the box diagonal, measured from the box's own centre: half dimensions 3, 4 and 12 give 13.
// The offset plays no part, so changing it needs no call here.
void Dt3dBoundingVolume::updateRadius() { myBoundingRadius = std::sqrt(myHalfDimensions.magnitudeSquared()); }

double Dt3dBoundingVolume::length() const { return 2 * myHalfDimensions.x(); }
double Dt3dBoundingVolume::width() const { return 2 * myHalfDimensions.y(); }
double Dt3dBoundingVolume::height() const { return 2 * myHalfDimensions.z(); }
double Dt3dBoundingVolume::halfLength() const { return myHalfDimensions.x(); }
double Dt3dBoundingVolume::halfWidth() const { return myHalfDimensions.y(); }
double Dt3dBoundingVolume::halfHeight() const { return myHalfDimensions.z(); }
double Dt3dBoundingVolume::boundingRadius() const { return myBoundingRadius; }

void Dt3dBoundingVolume::setHalfLengthWidthHeight(double halfLength, double halfWidth, double halfHeight) {
  // All three are tested before anything is written, so one bad value rejects the whole call.
  if (!bigEnough(halfLength) || !bigEnough(halfWidth) || !bigEnough(halfHeight)) {
    DtWarn << "Dt3dBoundingVolume::setHalfLengthWidthHeight: half dimensions must exceed 1e-9; ignored\n";
    return;
  }
  myHalfDimensions.setAll(halfLength, halfWidth, halfHeight);
  updateRadius();
}

void Dt3dBoundingVolume::setHalfLength(double halfLength) {
  if (!bigEnough(halfLength)) {
    DtWarn << "Dt3dBoundingVolume::setHalfLength: half length must exceed 1e-9; ignored\n";
    return;
  }
  myHalfDimensions.setX(halfLength);
  updateRadius();
}

// dl changes the full length, dw the half width. With half length 2 and dl 2, stretching forward
// gives half length 3 and offset +1: the front moves from 2 to 4 and the back stays at -2. With
// half width 1 and dw 0.5, the sides go from -1 and 1 to -1 and 2.
void Dt3dBoundingVolume::stretch(double dl, double dw, double offsetDx, char const* what) {
  double const newLength = myHalfDimensions.x() + dl / 2;
  double const newWidth = myHalfDimensions.y() + dw;
  // Negative changes shrink the box, so the results are tested, not the arguments, and before any
  // member changes.
  if (!bigEnough(newLength) || !bigEnough(newWidth)) {
    DtWarn << "Dt3dBoundingVolume::" << what << ": half length and width must stay above 1e-9; ignored\n";
    return;
  }
  myIsOffset = true;
  myLatticeOffset.setX(myLatticeOffset.x() + offsetDx);
  myLatticeOffset.setY(myLatticeOffset.y() + dw);
  myHalfDimensions.setX(newLength);
  myHalfDimensions.setY(newWidth);
  // Computed once both offset components are in place.
  myOffsetLength = std::sqrt(myLatticeOffset.magnitudeSquared());
  updateRadius();
}

void Dt3dBoundingVolume::stretchForward(double dl, double dw) { stretch(dl, dw, dl / 2, "stretchForward"); }

// The centre moves back by half the added length, which keeps the front face where it was.
void Dt3dBoundingVolume::stretchBackward(double dl, double dw) { stretch(dl, dw, -dl / 2, "stretchBackward"); }

void Dt3dBoundingVolume::setLatticeOffset(DtVector64 const& offset) {
  // An offset of negligible length counts as none, which keeps the flag, the vector and the stored
  // length in agreement.
  if (offset.magnitudeIsZero(DtENano)) {
    clearLatticeOffset();
    return;
  }
  myLatticeOffset = offset;
  myIsOffset = true;
  myOffsetLength = std::sqrt(offset.magnitudeSquared());
}

void Dt3dBoundingVolume::setLatticeOffset(double dx, double dy, double dz) { setLatticeOffset(DtVector64(dx, dy, dz)); }

void Dt3dBoundingVolume::clearLatticeOffset() {
  myLatticeOffset.setAll(0, 0, 0);
  myIsOffset = false;
  myOffsetLength = 0;
}

DtVector64 Dt3dBoundingVolume::latticeOffset() const { return myLatticeOffset; }
bool Dt3dBoundingVolume::isOffset() const { return myIsOffset; }
double Dt3dBoundingVolume::offsetLength() const { return myOffsetLength; }

}  // namespace QORRti
