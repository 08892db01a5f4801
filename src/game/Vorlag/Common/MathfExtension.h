#pragma once
// Min and max of doubles; the second operand wins a tie, an empty list gives 0.

#include <vector>

namespace game {

struct MathfExtension {
  static double Min(double a, double b) { return a < b ? a : b; }
  static double Max(double a, double b) { return a > b ? a : b; }
  static double Min(const std::vector<double>& values) {
    if (values.empty()) return 0.0;
    double m = values.front();
    for (double v : values) m = Min(m, v);
    return m;
  }
  static double Max(const std::vector<double>& values) {
    if (values.empty()) return 0.0;
    double m = values.front();
    for (double v : values) m = Max(m, v);
    return m;
  }
};

}  // namespace game
