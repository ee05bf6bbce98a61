#include "capacity/classic/fhwa_charts.h"

#include <array>
#include <cstddef>

#include "core/piecewise_linear.h"
#include "core/units.h"

namespace velko {

namespace {

// Chart values are single-precision numbers widened to double precision.
template <std::size_t N>
constexpr std::array<double, N> Widen(const float (&v)[N]) {
  std::array<double, N> out{};
  for (std::size_t k = 0; k < N; ++k) out[k] = static_cast<double>(v[k]);
  return out;
}

template <std::size_t R, std::size_t C>
constexpr std::array<std::array<double, C>, R> Widen(const float (&v)[R][C]) {
  std::array<std::array<double, C>, R> out{};
  for (std::size_t r = 0; r < R; ++r)
    for (std::size_t c = 0; c < C; ++c) out[r][c] = static_cast<double>(v[r][c]);
  return out;
}

// Between breakpoints the value is formed from the upper one, so that a value
// on a breakpoint is exactly the chart value there.
constexpr LinearRule kChartRule{.form = LinearRule::Form::FromUpper};

// A chart of R rows and C columns: linear along a row between the column
// keys, then linear across the rows; end values hold in both directions.
template <std::size_t R, std::size_t C>
struct Chart {
  std::array<double, R> rows;
  std::array<double, C> columns;
  std::array<std::array<double, C>, R> values;

  double Read(double row, double column) const {
    std::array<double, R> atColumn{};
    for (std::size_t r = 0; r < R; ++r) atColumn[r] = Interpolate(columns, values[r], column, kChartRule);
    return Interpolate(rows, atColumn, row, kChartRule);
  }
};

// delta / phi by pile type (rows 1..7) and displaced volume (ft3/ft).
constexpr auto kDeltaRatioVolume =
    Widen({0.08f, 0.1f, 0.2f, 0.3f, 0.4f, 0.52f, 0.6f, 0.8f, 1.f, 1.2f, 1.4f, 1.6f, 1.9f});
constexpr auto kDeltaRatio = Widen({
    {0.342f, 0.342f, 0.342f, 0.342f, 0.41f, 0.476f, 0.516f, 0.593f, 0.652f, 0.697f, 0.733f, 0.763f, 0.798f},
    {0.404f, 0.404f, 0.404f, 0.404f, 0.466f, 0.527f, 0.562f, 0.637f, 0.693f, 0.734f, 0.766f, 0.793f, 0.825f},
    {0.466f, 0.466f, 0.466f, 0.466f, 0.525f, 0.59f, 0.63f, 0.708f, 0.767f, 0.813f, 0.848f, 0.877f, 0.914f},
    {0.571f, 0.571f, 0.571f, 0.571f, 0.637f, 0.699f, 0.736f, 0.814f, 0.873f, 0.917f, 0.953f, 0.985f, 1.024f},
    {0.801f, 0.801f, 0.801f, 0.801f, 0.845f, 0.895f, 0.925f, 0.994f, 1.053f, 1.11f, 1.159f, 1.207f, 1.27f},
    {0.727f, 0.747f, 0.827f, 0.8875f, 0.933f, 0.972f, 0.98f, 0.98f, 0.98f, 0.98f, 0.98f, 0.98f, 0.98f},
    {0.643f, 0.643f, 0.643f, 0.643f, 0.696f, 0.757f, 0.792f, 0.86f, 0.916f, 0.958f, 0.994f, 1.024f, 1.062f},
});

// C_F by friction angle (rows) and delta / phi (columns).
constexpr Chart<9, 7> kCorrectionCF{
    Widen({14.f, 18.f, 22.f, 26.f, 30.f, 34.f, 38.f, 42.f, 45.f}),
    Widen({0.2f, 0.4f, 0.6f, 0.8f, 1.f, 1.2f, 1.4f}),
    Widen({
        {0.83f, 0.9f, 0.95f, 0.99f, 1.f, 1.01f, 1.02f},
        {0.77f, 0.85f, 0.92f, 0.98f, 1.f, 1.02f, 1.03f},
        {0.71f, 0.8f, 0.89f, 0.97f, 1.f, 1.02f, 1.03f},
        {0.64f, 0.74f, 0.85f, 0.95f, 1.f, 1.02f, 1.04f},
        {0.58f, 0.69f, 0.82f, 0.94f, 1.f, 1.03f, 1.06f},
        {0.5f, 0.63f, 0.77f, 0.92f, 1.f, 1.05f, 1.08f},
        {0.42f, 0.56f, 0.72f, 0.9f, 1.f, 1.07f, 1.1f},
        {0.32f, 0.49f, 0.66f, 0.87f, 1.f, 1.09f, 1.13f},
        {0.24f, 0.43f, 0.62f, 0.84f, 1.f, 1.12f, 1.16f},
    }),
};

// K_delta by taper angle (rows, degrees) and displaced volume (columns).
constexpr auto kKdeltaVolume = Widen({0.1f, 1.f, 10.f});

constexpr Chart<10, 3> kKdelta25{
    Widen({0.f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.8f, 1.f, 1.2f}),
    kKdeltaVolume,
    Widen({
        {0.7f, 0.85f, 1.f},
        {0.739f, 0.902f, 1.05f},
        {0.817f, 0.992f, 1.136f},
        {0.922f, 1.085f, 1.237f},
        {1.042f, 1.206f, 1.349f},
        {1.194f, 1.353f, 1.478f},
        {1.4f, 1.536f, 1.646f},
        {1.808f, 1.886f, 1.944f},
        {2.322f, 2.337f, 2.316f},
        {2.917f, 2.917f, 2.917f},
    }),
};

constexpr Chart<14, 3> kKdelta30{
    Widen({0.f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.8f, 1.f, 1.2f, 1.4f, 1.6f, 1.8f, 1.9f}),
    kKdeltaVolume,
    Widen({
        {0.85f, 1.15f, 1.45f},
        {1.043f, 1.408f, 1.745f},
        {1.26f, 1.629f, 1.978f},
        {1.551f, 1.958f, 2.339f},
        {2.017f, 2.435f, 2.746f},
        {2.56f, 2.928f, 3.18f},
        {3.18f, 3.444f, 3.638f},
        {4.332f, 4.421f, 4.499f},
        {5.36f, 5.36f, 5.36f},
        {5.934f, 5.934f, 5.934f},
        {6.244f, 6.244f, 6.244f},
        {6.399f, 6.399f, 6.399f},
        {6.487f, 6.487f, 6.487f},
        {6.494f, 6.494f, 6.494f},
    }),
};

constexpr Chart<13, 3> kKdelta35{
    Widen({0.f, 0.1f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f, 0.6f, 0.75f, 0.88f, 1.f, 1.11f, 2.f}),
    kKdeltaVolume,
    Widen({
        {1.15f, 1.75f, 2.35f},
        {1.47f, 2.01f, 2.76f},
        {2.f, 2.59f, 3.37f},
        {2.32f, 2.98f, 3.72f},
        {2.9f, 3.56f, 4.26f},
        {4.18f, 4.66f, 5.19f},
        {5.42f, 5.65f, 6.08f},
        {6.81f, 6.85f, 7.12f},
        {8.55f, 8.55f, 8.55f},
        {9.75f, 9.75f, 9.75f},
        {10.18f, 10.18f, 10.18f},
        {10.34f, 10.34f, 10.34f},
        {10.34f, 10.34f, 10.34f},
    }),
};

constexpr Chart<10, 3> kKdelta40{
    Widen({0.f, 0.1f, 0.15f, 0.22f, 0.3f, 0.4f, 0.43f, 0.5f, 0.56f, 2.f}),
    kKdeltaVolume,
    Widen({
        {1.7f, 3.f, 4.3f},
        {5.12f, 6.352f, 7.04f},
        {7.36f, 8.f, 8.48f},
        {10.56f, 10.56f, 10.56f},
        {13.6f, 13.6f, 13.6f},
        {15.84f, 15.84f, 15.84f},
        {16.64f, 16.64f, 16.64f},
        {17.28f, 17.28f, 17.28f},
        {17.54f, 17.54f, 17.54f},
        {17.54f, 17.54f, 17.54f},
    }),
};

// Adhesion factor alpha of cases 1 to 3 by penetration ratio (rows) and shear
// strength in ksf (columns).
constexpr auto kAdhesionStrength = Widen({0.f, 0.5f, 1.f, 1.5f, 2.f, 2.5f, 3.f, 3.5f, 4.f, 4.5f});

constexpr Chart<3, 10> kAdhesionCase1{
    Widen({10.f, 20.f, 40.f}),
    kAdhesionStrength,
    Widen({
        {1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f},
        {1.f, 1.f, 1.f, 1.f, 0.95f, 0.875f, 0.75f, 0.75f, 0.75f, 0.75f},
        {1.f, 1.f, 0.9f, 0.815f, 0.68f, 0.5f, 0.44f, 0.4f, 0.4f, 0.4f},
    }),
};

constexpr Chart<2, 10> kAdhesionCase2{
    Widen({10.f, 20.f}),
    kAdhesionStrength,
    Widen({
        {0.7f, 0.519f, 0.398f, 0.334f, 0.298f, 0.272f, 0.246f, 0.226f, 0.206f, 0.186f},
        {0.97f, 0.84f, 0.746f, 0.694f, 0.675f, 0.656f, 0.626f, 0.599f, 0.568f, 0.54f},
    }),
};

constexpr Chart<2, 10> kAdhesionCase3{
    Widen({10.f, 40.f}),
    kAdhesionStrength,
    Widen({
        {1.f, 0.984f, 0.923f, 0.829f, 0.688f, 0.443f, 0.303f, 0.245f, 0.238f, 0.238f},
        {1.f, 1.f, 1.f, 1.f, 0.9f, 0.701f, 0.502f, 0.388f, 0.315f, 0.299f},
    }),
};

// Adhesion c_a (ksf) of case 4 by penetration ratio (rows) and shear strength
// in ksf (columns); between J = 10 and 40 the two rows are interpolated by
// J/30 - 1/3.
constexpr Chart<2, 18> kAdhesionCase4Light{
    Widen({10.f, 40.f}),
    Widen({0.23f, 0.385f, 0.5f, 0.8f, 1.f, 1.5f, 1.7f, 1.8f, 2.f, 2.1f, 2.2f, 2.3f, 2.4f, 2.6f, 2.7f, 2.9f, 3.f, 3.1f}),
    Widen({
        {0.23f, 0.31f, 0.41f, 0.665f, 0.8f, 1.06f, 1.12f, 1.16f, 1.165f, 1.135f, 1.12f, 1.095f, 1.05f, 1.f, 0.9f,
         0.815f, 0.79f, 0.77f},
        {0.23f, 0.385f, 0.5f, 0.8f, 0.95f, 1.295f, 1.405f, 1.455f, 1.515f, 1.555f, 1.58f, 1.56f, 1.555f, 1.525f, 1.46f,
         1.34f, 1.3f, 1.26f},
    }),
};

constexpr Chart<2, 20> kAdhesionCase4Heavy{
    Widen({10.f, 40.f}),
    Widen({0.23f, 0.385f, 0.5f, 0.8f, 1.f,  1.5f, 1.7f, 1.8f, 2.f,  2.1f,
           2.2f,  2.3f,   2.4f, 2.6f, 2.7f, 2.9f, 3.f,  3.1f, 3.2f, 3.465f}),
    Widen({
        {0.26f, 0.4f,  0.5f,  0.775f, 0.95f, 1.25f, 1.325f, 1.36f, 1.37f, 1.34f,
         1.31f, 1.29f, 1.22f, 1.165f, 1.05f, 0.96f, 0.92f,  0.9f,  0.86f, 0.825f},
        {0.23f, 0.385f, 0.5f, 0.8f,  1.1f,  1.5f,  1.62f,  1.7f,   1.805f, 1.82f,
         1.82f, 1.815f, 1.8f, 1.79f, 1.68f, 1.58f, 1.505f, 1.455f, 1.425f, 1.36f},
    }),
};

// N'q by friction angle.
constexpr auto kBearingPhi =
    Widen({15.f, 17.5f, 20.f, 22.5f, 25.f, 27.5f, 30.f, 32.5f, 35.f, 37.5f, 40.f, 42.5f, 45.f});
constexpr auto kBearingNq = Widen({4.8f, 6.2f, 8.2f, 12.f, 15.f, 21.f, 30.f, 43.f, 64.f, 98.f, 160.f, 265.f, 475.f});

// alpha_t by friction angle (rows) and length-to-diameter ratio (columns).
constexpr Chart<13, 3> kTipCoefficient{
    Widen({20.f, 20.5f, 22.5f, 25.f, 27.5f, 30.f, 32.5f, 35.f, 36.5f, 37.5f, 40.f, 42.5f, 45.f}),
    Widen({20.f, 30.f, 45.f}),
    Widen({
        {0.365f, 0.256f, 0.177f},
        {0.375f, 0.267f, 0.19f},
        {0.416f, 0.319f, 0.242f},
        {0.47f, 0.389f, 0.318f},
        {0.525f, 0.4f, 0.4f},
        {0.58f, 0.52f, 0.49f},
        {0.637f, 0.605f, 0.578f},
        {0.68f, 0.67f, 0.66f},
        {0.7f, 0.7f, 0.7f},
        {0.715f, 0.715f, 0.715f},
        {0.75f, 0.75f, 0.75f},
        {0.78f, 0.78f, 0.78f},
        {0.8f, 0.8f, 0.8f},
    }),
};

// Limiting unit tip resistance (tsf) by friction angle.
constexpr auto kTipLimitPhi =
    Widen({30.f, 31.25f, 32.5f, 33.75f, 35.f, 36.25f, 37.5f, 38.75f, 40.f, 41.25f, 42.5f, 43.75f});
constexpr auto kTipLimit =
    Widen({6.66f, 11.25f, 20.f, 32.5f, 53.8f, 81.3f, 117.5f, 159.5f, 208.8f, 262.5f, 318.8f, 368.8f});

// Shear strength in the charts' unit: kPa to ksf when units = 2.
double StrengthKsf(double su, int units) { return units == kSiUnits ? su * kKpaToKsf : su; }

template <std::size_t C>
double AdhesionFactorCase4(const Chart<2, C>& chart, double su, double j, int units) {
  const double s = StrengthKsf(su, units);
  if (s <= 0.0) return 1.0;
  return chart.Read(j, s) / s;
}

}  // namespace

double FhwaDeltaRatio(double v, int pileType) {
  const int row = pileType >= 2 && pileType <= 7 ? pileType : 1;
  return Interpolate(kDeltaRatioVolume, kDeltaRatio[static_cast<std::size_t>(row - 1)], v, kChartRule);
}

double FhwaCorrectionCF(double deltaRatio, double phi) {
  // No interpolation between the 1.2 and 1.4 columns: from 1.2 on the 1.4
  // column applies.
  const auto& columns = kCorrectionCF.columns;
  const double column = deltaRatio >= columns[columns.size() - 2] ? columns.back() : deltaRatio;
  return kCorrectionCF.Read(phi, column);
}

double FhwaKdelta25(double omega, double v) { return kKdelta25.Read(omega, v); }
double FhwaKdelta30(double omega, double v) { return kKdelta30.Read(omega, v); }
double FhwaKdelta35(double omega, double v) { return kKdelta35.Read(omega, v); }
double FhwaKdelta40(double omega, double v) { return kKdelta40.Read(omega, v); }

double FhwaAdhesionCase1(double su, double j, int units) { return kAdhesionCase1.Read(j, StrengthKsf(su, units)); }
double FhwaAdhesionCase2(double su, double j, int units) { return kAdhesionCase2.Read(j, StrengthKsf(su, units)); }
double FhwaAdhesionCase3(double su, double j, int units) { return kAdhesionCase3.Read(j, StrengthKsf(su, units)); }

double FhwaAdhesionCase4Light(double su, double j, int units) {
  return AdhesionFactorCase4(kAdhesionCase4Light, su, j, units);
}

double FhwaAdhesionCase4Heavy(double su, double j, int units) {
  return AdhesionFactorCase4(kAdhesionCase4Heavy, su, j, units);
}

double FhwaBearingNq(double phi) { return Interpolate(kBearingPhi, kBearingNq, phi, kChartRule); }

double FhwaTipCoefficient(double phi, double lengthToDiameter) { return kTipCoefficient.Read(phi, lengthToDiameter); }

double FhwaTipLimit(double phi) { return Interpolate(kTipLimitPhi, kTipLimit, phi, kChartRule); }

}  // namespace velko
