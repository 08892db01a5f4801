/*
 * Reads the stored text of a configuration value as a bool, integer or double, and writes typed
 * defaults as text. Each typed read parses a trimmed copy afresh, so AsString still returns the
 * original text, blanks included. AsLong tries an exact integer first and then falls back on
 * ParseDouble, which AsDouble also uses. Text that does not parse gives false or 0 rather than an
 * error, so a caller cannot tell it from a real zero.
 */
#include "engine/services/RemoteConfigValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace engine {
namespace {
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool ParseDouble(const std::string& text, double& out) {
  std::string t = Trimmed(text);
  // std::from_chars takes no leading plus sign, so one is dropped: "+5" reads as 5, while "++5"
  // still fails.
  if (!t.empty() && t.front() == '+') t.erase(0, 1);
  if (t.empty()) return false;
  const char* end = t.data() + t.size();
  auto [ptr, error] = std::from_chars(t.data(), end, out);
  // The number must use up the whole text; "12abc" stops after 12, short of the end, and is
  // refused.
  return error == std::errc() && ptr == end;
}
}  // namespace

const char* RemoteValueSourceName(RemoteValueSource source) {
  switch (source) {
    case RemoteValueSource::Static:
      return "Static";
    case RemoteValueSource::Default:
      return "Default";
    case RemoteValueSource::Remote:
      return "Remote";
  }
  return "Unknown";
}

std::string RemoteConfigDefaultText(const RemoteConfigDefault& value) {
  struct Visitor {
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(double v) const { return fmt::format("{}", v); }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, value);
}

const char* RemoteFetchStatusName(RemoteFetchStatus status) {
  switch (status) {
    case RemoteFetchStatus::Success:
      return "Success";
    case RemoteFetchStatus::Failure:
      return "Failure";
    case RemoteFetchStatus::Throttled:
      return "Throttled";
  }
  return "Unknown";
}

bool RemoteConfigValue::AsBool() const {
  std::string t = Trimmed(text_);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes above 127 can be where char is signed.
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return t == "true" || t == "1" || t == "yes" || t == "y" || t == "on";
}

int64_t RemoteConfigValue::AsLong() const {
  std::string t = Trimmed(text_);
  if (!t.empty() && t.front() == '+') t.erase(0, 1);
  int64_t whole = 0;
  const char* end = t.data() + t.size();
  auto [ptr, error] = std::from_chars(t.data(), end, whole);
  // Whole numbers return here without passing through a double, which would round 9007199254740993
  // to 9007199254740992.
  if (!t.empty() && error == std::errc() && ptr == end) return whole;
  double number = 0.0;
  // std::from_chars also accepts "inf" and "nan", which have no integer form, hence the finite
  // check. "-2.9" passes and is cut to -2.
  if (!ParseDouble(text_, number) || !std::isfinite(number)) return 0;
  const double truncated = std::trunc(number);
  // 2^63 itself does not fit; the closed lower bound -2^63 does.
  if (truncated < -9223372036854775808.0 || truncated >= 9223372036854775808.0) return 0;
  return static_cast<int64_t>(truncated);
}

double RemoteConfigValue::AsDouble() const {
  double number = 0.0;
  return ParseDouble(text_, number) ? number : 0.0;
}

}  // namespace engine
