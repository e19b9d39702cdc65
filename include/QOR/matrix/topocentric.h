#pragma once

#include <QOR/matrix/coordTransform.h>
#include <QOR/matrix/dcm.h>
#include <QOR/matrix/geodeticCoord.h>
#include <QOR/matrix/taitBryan.h>

namespace QORRti {

// The local frame at a point of the earth is north-east-down: x north, y east, z down.

// Topocentric to geocentric: the columns are north, east and down.
void LatLonToTopoToGeoc(double lat, double lon, DtDcm& out);
void DtLatLon_to_TopoToGeoc(DtGeodeticCoord const& g, DtDcm& out);
// Geocentric to topocentric: the rows are north, east and down.
void DtLatLon_to_GeocToTopo(DtGeodeticCoord const& g, DtDcm& out);
// Origin at height 0 on the global ellipsoid; coordTrans then gives north, east and down of a geocentric point.
void DtGeocToTopoTransform(double lat, double lon, DtCoordTransform* out);

// Heading, pitch and roll against north-east-down of a geocentric orientation at a geocentric position.
double DtGetHeadingFromGeocentric(DtVector64 position, DtTaitBryan orientation);
double DtGetPitchFromGeocentric(DtVector64 position, DtTaitBryan orientation);
double DtGetRollFromGeocentric(DtVector64 position, DtTaitBryan orientation);

// Swaps north and east and negates the vertical; its own inverse.
DtDcm const& DtNedToEnuDcm();
DtDcm const& DtEnuToNedDcm();

}  // namespace QORRti
