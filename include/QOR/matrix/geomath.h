#pragma once

// Everything of the geometry and geodesy library.
#include <QOR/matrix/3dBoundingVolume.h>
#include <QOR/matrix/3dChord.h>
#include <QOR/matrix/3dExtent.h>
#include <QOR/matrix/3dPoint.h>
#include <QOR/matrix/4dPoint.h>
#include <QOR/matrix/coordTransform.h>
#include <QOR/matrix/dcm.h>
#include <QOR/matrix/geodesyAngles.h>
#include <QOR/matrix/geodeticCoord.h>
#include <QOR/matrix/geoidDatum.h>
#include <QOR/matrix/mapDatum.h>
#include <QOR/matrix/orientation.h>
#include <QOR/matrix/quaternion.h>
#include <QOR/matrix/referenceEllipsoid.h>
#include <QOR/matrix/rotation.h>
#include <QOR/matrix/taitBryan.h>
#include <QOR/matrix/topocentric.h>
#include <QOR/matrix/utmCoord.h>
#include <QOR/matrix/utmReferencePoint.h>
#include <QOR/matrix/vector.h>
