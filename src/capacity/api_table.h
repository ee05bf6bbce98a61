// The API design table for driven piles in cohesionless soil, indexed by the
// soil-pile friction angle delta in degrees, and the default limiting unit
// friction of sand by friction angle.
#pragma once

namespace velko {

// Limiting unit skin friction (ksf) at friction angle delta (degrees).
double ApiFrictionLimit(double delta);

// Bearing capacity factor Nq at friction angle delta (degrees).
double ApiBearingFactor(double delta);

// Default maximum unit friction of a sand segment whose limit was given as
// 9999, by the friction angle phi (degrees): ksf when english, else kPa.
double ApiSandFrictionDefault(double phi, bool english);

// Adhesion factor of clay: 0.5 psi^-0.5 for psi <= 1, else 0.5 psi^-0.25, at
// most 1, with psi = su / effective stress.
double ClayAlpha(double psi);

}  // namespace velko
