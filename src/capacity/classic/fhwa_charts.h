// The design charts of the FHWA method, each transcribed once as data and read
// piecewise-linearly with its end values held outside the chart. Arguments in
// degrees, displaced volumes in ft3 of soil per ft of pile (ft2).
#pragma once

namespace velko {

// Ratio of the pile-soil friction angle to the soil friction angle (delta /
// phi) for a displaced volume v and a pile type; types outside 2..7 read the
// row of type 1.
double FhwaDeltaRatio(double v, int pileType);

// Correction factor C_F for K_delta when delta differs from phi. A ratio of
// 1.2 or more reads the 1.4 column.
double FhwaCorrectionCF(double deltaRatio, double phi);

// Coefficient of lateral earth pressure K_delta for friction angles of 25, 30,
// 35 and 40 degrees, by taper angle omega (degrees) and displaced volume v.
double FhwaKdelta25(double omega, double v);
double FhwaKdelta30(double omega, double v);
double FhwaKdelta35(double omega, double v);
double FhwaKdelta40(double omega, double v);

// Adhesion factor alpha of the four clay cases by undrained shear strength su
// (ksf when units = 1, kPa when units = 2) and penetration ratio j. Case 4
// reads the adhesion c_a and returns c_a / su (1 when su <= 0); the light
// chart serves pile types 1 and 2, the heavy one all others.
double FhwaAdhesionCase1(double su, double j, int units);
double FhwaAdhesionCase2(double su, double j, int units);
double FhwaAdhesionCase3(double su, double j, int units);
double FhwaAdhesionCase4Light(double su, double j, int units);
double FhwaAdhesionCase4Heavy(double su, double j, int units);

// Bearing capacity factor N'q by friction angle.
double FhwaBearingNq(double phi);

// Tip coefficient alpha_t by friction angle and the ratio of embedded length
// to pile diameter.
double FhwaTipCoefficient(double phi, double lengthToDiameter);

// Limiting unit tip resistance in tons per square foot by friction angle.
double FhwaTipLimit(double phi);

}  // namespace velko
