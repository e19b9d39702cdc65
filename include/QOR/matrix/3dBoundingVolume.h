#pragma once

#include <QOR/matrix/vector.h>

namespace QORRti {

// Half dimensions must stay above this; it is also the zero tolerance of the lattice offset.
constexpr double DtENano = 1e-9;

// The bounding box of a moving body: half dimensions (x length, y width, z height), an optional lattice
// offset of the box centre, and the bounding radius.
class Dt3dBoundingVolume {
 public:
  // Half dimensions (1, 1, 1) with radius 1.0.
  Dt3dBoundingVolume();
  Dt3dBoundingVolume(double halfLength, double halfWidth, double halfHeight);
  Dt3dBoundingVolume(double halfLength, double halfWidth, double halfHeight, DtVector64 const& offset);
  Dt3dBoundingVolume(double halfLength, double halfWidth, double halfHeight, double dx, double dy, double dz);
  Dt3dBoundingVolume(Dt3dBoundingVolume const&) = default;
  Dt3dBoundingVolume& operator=(Dt3dBoundingVolume const&) = default;
  virtual ~Dt3dBoundingVolume();

  bool operator==(Dt3dBoundingVolume const& v) const;
  bool operator!=(Dt3dBoundingVolume const& v) const { return !(*this == v); }

  virtual void setToDefault();
  virtual double length() const;
  virtual double width() const;
  virtual double height() const;
  virtual double halfLength() const;
  virtual double halfWidth() const;
  virtual double halfHeight() const;
  virtual double boundingRadius() const;
  // A half dimension that would not exceed DtENano is refused with a warning; nothing changes.
  virtual void setHalfLengthWidthHeight(double halfLength, double halfWidth, double halfHeight);
  virtual void setHalfLength(double halfLength);
  virtual void stretchForward(double dl, double dw);
  virtual void stretchBackward(double dl, double dw);
  virtual void setLatticeOffset(DtVector64 const& offset);
  virtual void setLatticeOffset(double dx, double dy, double dz);
  virtual void clearLatticeOffset();
  virtual DtVector64 latticeOffset() const;
  virtual bool isOffset() const;
  virtual double offsetLength() const;

 private:
  void stretch(double dl, double dw, double offsetDx, char const* what);
  void updateRadius();

  DtVector64 myHalfDimensions;
  DtVector64 myLatticeOffset;
  bool myIsOffset;
  double myOffsetLength;
  double myBoundingRadius;
};

}  // namespace QORRti
