// Angles as the drawing needs them: the cosine and sine of whole degrees
// and the angle of a point, worked out with nothing but the arithmetic
// that every system does alike. The C library's trigonometry differs from
// one system to another in its last bits, and a bit can move a pixel: a
// picture must be the same everywhere.
#pragma once

#include <array>
#include <cstddef>
#include <numbers>

namespace ripdraw {

namespace angles_detail {

// The cosine and sine of `radians`, |radians| <= pi / 4, by their series.
constexpr double CosSeries(double x) {
  double term = 1, sum = 1;
  for (int n = 1; n < 14; ++n) {
    term *= -x * x / ((2 * n - 1) * (2 * n));
    sum += term;
  }
  return sum;
}
constexpr double SinSeries(double x) {
  double term = x, sum = x;
  for (int n = 1; n < 14; ++n) {
    term *= -x * x / ((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

struct CosSin {
  double cos, sin;
};

// Each whole degree from its nearest multiple of 90, exactly at those.
inline constexpr std::array<CosSin, 360> kDegrees = [] {
  std::array<CosSin, 360> t{};
  for (int d = 0; d < 360; ++d) {
    const int quarter = (d + 45) / 90 % 4;
    const double x = (d - 90 * ((d + 45) / 90)) * (std::numbers::pi / 180);
    const double c = CosSeries(x), s = SinSeries(x);
    const CosSin turned[4] = {{c, s}, {-s, c}, {-c, -s}, {s, -c}};
    t[static_cast<std::size_t>(d)] = turned[quarter];
  }
  return t;
}();

// atan(t) for 0 <= t <= 1: brought below tan(pi / 12) by the identity
// atan(t) = pi / 6 + atan((t sqrt3 - 1) / (t + sqrt3)), then by its series.
constexpr double AtanUpToOne(double t) {
  constexpr double kSqrt3 = 1.7320508075688772;
  double base = 0;
  if (t > 0.2679491924311227) {
    t = (t * kSqrt3 - 1) / (t + kSqrt3);
    base = std::numbers::pi / 6;
  }
  double term = t, sum = t;
  for (int n = 1; n < 24; ++n) {
    term *= -t * t;
    sum += term / (2 * n + 1);
  }
  return base + sum;
}

}  // namespace angles_detail

// The cosine and sine of a whole number of degrees, any number.
constexpr double CosOf(int degrees) {
  return angles_detail::kDegrees[static_cast<std::size_t>((degrees % 360 + 360) % 360)].cos;
}
constexpr double SinOf(int degrees) {
  return angles_detail::kDegrees[static_cast<std::size_t>((degrees % 360 + 360) % 360)].sin;
}

// The angle of the point (x, y), in degrees from -180 to 180, as atan2
// gives it: 0 along the positive x, 90 along the positive y.
constexpr double DegreesOf(double y, double x) {
  using angles_detail::AtanUpToOne;
  constexpr double kToDegrees = 180 / std::numbers::pi;
  if (x == 0 && y == 0) return 0;
  const double ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
  double a = ay <= ax ? AtanUpToOne(ay / ax) : std::numbers::pi / 2 - AtanUpToOne(ax / ay);
  if (x < 0) a = std::numbers::pi - a;
  return (y < 0 ? -a : a) * kToDegrees;
}

}  // namespace ripdraw
