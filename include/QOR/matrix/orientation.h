#pragma once

#include <QOR/matrix/dcm.h>
#include <QOR/matrix/quaternion.h>
#include <QOR/matrix/taitBryan.h>

namespace QORRti {

// Arcsine and arccosine with the argument first limited to [-1, 1], so that rounding just outside the range
// gives the end value instead of NaN.
double asinl(double a);
double acosl(double a);

// R = Rz(psi) Ry(theta) Rx(phi), body to reference.
void DtTbToMat(DtTaitBryan const& tb, DtDcm& out);
void DtEuler_to_BodyToRef(DtTaitBryan const& tb, DtDcm& out);
void DtEuler_to_RefToBody(DtTaitBryan const& tb, DtDcm& out);
// The reference-to-body matrix of q.
void DtDcmFromQuaternion(DtDcm& out, DtQuaternion const* q);
void DtBodyToRef_to_Euler(DtDcm const& m, DtTaitBryan* out);
void DtRefToBody_to_Euler(DtDcm const& m, DtTaitBryan* out);
// The orientation re-expressed in a new reference frame; m turns old reference coordinates into new ones.
void DtEulerToEuler(DtTaitBryan const& in, DtDcm const& m, DtTaitBryan* out);

}  // namespace QORRti
