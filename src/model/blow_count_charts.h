// Friction angle of sand from the blow count and the vertical effective
// stress, read from the digitised design charts, and the largest friction
// angle allowed for a blow count and stress.
#pragma once

namespace velko {

// Friction angle (degrees) from the blow-count chart, limited by
// FrictionAngleCap. n is the blow count (n > 0), sigmaPsi the vertical
// effective stress in psi.
double FrictionAngleFromBlowCount(double n, double sigmaPsi);

// Largest friction angle (degrees) allowed for blow count n at the vertical
// effective stress sigmaPsi (psi).
double FrictionAngleCap(double n, double sigmaPsi);

// The blow-count chart reading before the cap is applied (degrees).
double FrictionAngleChart(double n, double sigmaPsi);

}  // namespace velko
