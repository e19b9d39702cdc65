/*
 * Converts positions and directions between two frames, either by an offset and a rotation or by
 * an offset alone. The offset is expressed in the source frame because it is subtracted before any
 * rotation. Both classes keep their own copies of what they are given.
 */
#pragma once

#include <QOR/matrix/dcm.h>
#include <QOR/matrix/taitBryan.h>
#include <QOR/matrix/vector.h>

namespace QORRti {

// Maps v to R (v - offset).
class DtCoordTransform {
 public:
  DtCoordTransform() : myOffset(0, 0, 0), myRotation(DtDcm::identity()) {}
  DtCoordTransform(DtVector64 const& offset, DtDcm const& rotation) : myOffset(offset), myRotation(rotation) {}

  void setOffset(DtVector64 const& offset) { myOffset = offset; }
  // Stored as given, with no check that the matrix is orthonormal.
  void setRotation(DtDcm const& rotation) { myRotation = rotation; }
  DtVector64 offset() const { return myOffset; }
  DtDcm rotation() const { return myRotation; }
  void getOffset(DtVector64& offset) const { offset = myOffset; }
  void getOrientation(DtDcm& rotation) const { rotation = myRotation; }

  // With offset (1, 0, 0) and rotation rows (0, 1, 0), (-1, 0, 0), (0, 0, 1), the input (1, 2, 0)
  // becomes (0, 2, 0), then (2, 0, 0).
  void coordTrans(DtVector64 const& in, DtVector64& out) const;
  // Directions: the rotation only.
  void vecTrans(DtVector64 const& in, DtVector64& out) const;
  void vecTrans(DtVector32 const& in, DtVector32& out) const;
  // An orientation given in the source frame, expressed in the target frame.
  void eulerTrans(DtTaitBryan const& in, DtTaitBryan* out) const;
  void setByInverse(DtCoordTransform const& t);

 private:
  DtVector64 myOffset;
  DtDcm myRotation;
};

// Maps v to v - offset.
class DtCoordTranslation {
 public:
  DtCoordTranslation() : myOffset(0, 0, 0) {}
  explicit DtCoordTranslation(DtVector64 const& offset) : myOffset(offset) {}

  void setOffset(DtVector64 const& offset) { myOffset = offset; }
  DtVector64 offset() const { return myOffset; }
  void getOffset(DtVector64& offset) const { offset = myOffset; }
  void coordTrans(DtVector64 const& in, DtVector64& out) const { DtVecSub(in, myOffset, out); }
  // Negating the offset undoes the subtraction: offset 5 maps 7 to 2, and offset -5 maps 2 back to
  // 7.
  void setByInverse(DtCoordTranslation const& t) { DtVecNeg(t.myOffset, myOffset); }

 private:
  DtVector64 myOffset;
};

}  // namespace QORRti
