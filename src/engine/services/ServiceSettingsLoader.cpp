/*
 * Turns a JSON document into ServiceSettings, starting from the defaults and overwriting a field
 * only where the document holds a good value. LoadServiceSettings reads and parses the file, then
 * hands the tree to ParseServiceSettings, which passes one SettingsReader through the sections.
 * That reader keeps the first error of the whole walk, and its typed readers leave their outputs
 * alone once it is set, so section code can call them in a row without testing each. The error is
 * looked at once at the end; if there is one, the half-filled settings are dropped and a failure
 * is returned.
 */
#include "engine/services/ServiceSettingsLoader.h"

#include "engine/core/Log.h"
#include "engine/core/serialization/JsonText.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

namespace engine {
namespace {

using Json = nlohmann::json;

// Walks the document keeping the dotted path of the field in hand, so that the
// first bad field can be named; later fields are skipped once one has failed.
class SettingsReader {
 public:
  explicit SettingsReader(std::string source) : source_(std::move(source)) {}

  const std::string& Error() const { return error_; }
  bool Failed() const { return !error_.empty(); }

  // Null when the member is absent (or something already failed).
  const Json* Member(const Json& object, const std::string& /*path*/, const char* key) {
    // Reporting a failure as an absent member is what silences the rest of the walk: the typed
    // readers all return early on null.
    if (Failed()) return nullptr;
    auto found = object.find(key);
    // The pointer leads into the caller's document, so it is good only while that document lives
    // unchanged.
    return found == object.end() ? nullptr : &*found;
  }

  // Gate for a section: callers skip its fields when this returns false, either because the node
  // is no object or because something failed earlier.
  bool IsObject(const Json& node, const std::string& path, std::initializer_list<const char*> known) {
    if (Failed()) return false;
    if (!node.is_object()) return Fail(path, "expected an object");
    // Holds strings rather than the raw pointers, so that the lookup below compares text and not
    // addresses.
    const std::set<std::string> names(known.begin(), known.end());
    for (const auto& item : node.items()) {
      // An unknown name does not fail the section. A misspelt "widht" under "screen" is logged as
      // 'screen.widht', and the real width keeps its default.
      if (!names.count(item.key())) {
        Log::Warning("{}: unknown field '{}' ignored", source_, Join(path, item.key()));
      }
    }
    return true;
  }

  // Both bounds are inclusive. `out` is written only after all the tests have passed, so an absent
  // or bad member leaves the caller's default in place.
  void Number(const Json& object, const std::string& path, const char* key, double& out, double min, double max) {
    const Json* node = Member(object, path, key);
    if (!node) return;
    // The type test must come first, because get<double>() throws on a node that is not a number.
    // The finite test is needed too: a NaN compares false with both bounds and would otherwise
    // pass.
    if (!node->is_number() || !std::isfinite(node->get<double>()) || node->get<double>() < min ||
        node->get<double>() > max) {
      Fail(Join(path, key), fmt::format("expected a number in [{}, {}], got {}", min, max, node->dump()));
      return;
    }
    out = node->get<double>();
  }

  // `min` and `max` lie within a float's range, so the narrowing is exact enough.
  void Float(const Json& object, const std::string& path, const char* key, float& out, double min, double max) {
    // Starts from the present value, so when Number writes nothing the float is given back
    // unchanged.
    double value = out;
    Number(object, path, key, value, min, max);
    out = static_cast<float>(value);
  }

  void Integer(const Json& object, const std::string& path, const char* key, int& out, int min, int max) {
    const Json* node = Member(object, path, key);
    if (!node) return;
    // A value written as 3.0 is stored as floating point and refused although it is whole. The
    // range is compared in 64 bits before the narrowing below, so 3000000000 is an error and not a
    // wrapped int.
    if (!node->is_number_integer() || node->get<int64_t>() < min || node->get<int64_t>() > max) {
      Fail(Join(path, key), fmt::format("expected an integer in [{}, {}], got {}", min, max, node->dump()));
      return;
    }
    out = static_cast<int>(node->get<int64_t>());
  }

  void Unsigned(const Json& object, const std::string& path, const char* key, uint64_t& out) {
    const Json* node = Member(object, path, key);
    if (!node) return;
    // The JSON parser stores non-negative integers as unsigned, but a document built in code may
    // hold a signed one, so a signed value of 0 or more is accepted as well.
    if (!node->is_number_unsigned() && !(node->is_number_integer() && node->get<int64_t>() >= 0)) {
      Fail(Join(path, key), fmt::format("expected a non-negative integer, got {}", node->dump()));
      return;
    }
    out = node->get<uint64_t>();
  }

  void Bool(const Json& object, const std::string& path, const char* key, bool& out) {
    const Json* node = Member(object, path, key);
    if (!node) return;
    if (!node->is_boolean()) {
      Fail(Join(path, key), fmt::format("expected true or false, got {}", node->dump()));
      return;
    }
    out = node->get<bool>();
  }

  void Text(const Json& object, const std::string& path, const char* key, std::string& out) {
    const Json* node = Member(object, path, key);
    if (!node) return;
    if (!node->is_string()) {
      Fail(Join(path, key), fmt::format("expected a text, got {}", node->dump()));
      return;
    }
    out = node->get<std::string>();
  }

  // One of `choices` (text); returns the index chosen or -1 when absent or bad.
  int Choice(const Json& object, const std::string& path, const char* key, std::initializer_list<const char*> choices) {
    const Json* node = Member(object, path, key);
    if (!node) return -1;
    // Collects the quoted choices during the search, ready for the error message if none matches.
    std::string all;
    int index = 0;
    for (const char* choice : choices) {
      // The result is a position in `choices`, so a caller's lookup table must list its entries in
      // the same order.
      if (node->is_string() && node->get<std::string>() == choice) return index;
      all += (index++ ? ", " : "") + std::string("\"") + choice + "\"";
    }
    // Reached for a value that is not a text as well as for an unknown word.
    Fail(Join(path, key), fmt::format("expected one of {}, got {}", all, node->dump()));
    return -1;
  }

  // Reads one simulated answer. Each of its four members is optional and keeps its default on its
  // own; `allowThrottled` adds "throttled" to the accepted outcomes.
  void Response(const Json& object, const std::string& path, const char* key, ServiceResponseSettings& out,
                bool allowThrottled) {
    const Json* node = Member(object, path, key);
    if (!node) return;
    const std::string here = Join(path, key);
    if (!IsObject(*node, here, {"outcome", "latencySeconds", "errorCode", "message"})) return;
    const int choice = allowThrottled
                           ? Choice(*node, here, "outcome", {"success", "failure", "never", "error", "throttled"})
                           : Choice(*node, here, "outcome", {"success", "failure", "never", "error"});
    // Indexed by the position Choice returns. "error" (3) is a second word for Failure, and slot 4
    // can be reached only when "throttled" was among the choices.
    constexpr ServiceOutcome outcomes[] = {ServiceOutcome::Success, ServiceOutcome::Failure, ServiceOutcome::Never,
                                           ServiceOutcome::Failure, ServiceOutcome::Throttled};
    if (choice >= 0) out.outcome = outcomes[choice];
    Number(*node, here, "latencySeconds", out.latencySeconds, 0.0, 86400.0);
    // The full int range is allowed, so negative error codes can be given.
    Integer(*node, here, "errorCode", out.errorCode, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    Text(*node, here, "message", out.message);
  }

  // Keeps the first message only. It returns false so that a bool reader can report and leave in
  // one statement. A width of 0 gives "services.json: field 'screen.width': expected an integer in
  // [1, 100000], got 0" when the source is services.json.
  bool Fail(const std::string& path, const std::string& what) {
    if (error_.empty()) {
      error_ = fmt::format("{}: field '{}': {}", source_, path.empty() ? "(root)" : path, what);
    }
    return false;
  }

  // The root has an empty path, so "appVersion" gets no leading dot, while "screen" and "safeArea"
  // give "screen.safeArea".
  static std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }

 private:
  std::string source_;
  // Empty means that nothing has failed; once set it is not cleared.
  std::string error_;
};

// Overlays one format's JSON on settings that already hold that format's defaults.
void ReadFormat(SettingsReader& r, const Json& node, const std::string& path, AdFormatSettings& s) {
  if (!r.IsObject(node, path,
                  {"fillRate", "loadLatencySeconds", "showLatencySeconds", "displaySeconds", "refreshSeconds",
                   "neverAnswers", "failNextLoads", "loadFailureCode", "failNextShows", "showFailureCode",
                   "revenuePerImpression", "currency", "precision", "servingNetwork", "reward", "clickThrough"})) {
    return;
  }
  constexpr int kMaxInt = std::numeric_limits<int>::max();
  constexpr int kMinInt = std::numeric_limits<int>::min();
  r.Number(node, path, "fillRate", s.fillRate, 0.0, 1.0);
  r.Number(node, path, "loadLatencySeconds", s.loadLatencySeconds, 0.0, 86400.0);
  r.Number(node, path, "showLatencySeconds", s.showLatencySeconds, 0.0, 86400.0);
  r.Number(node, path, "displaySeconds", s.displaySeconds, 0.0, 86400.0);
  r.Number(node, path, "refreshSeconds", s.refreshSeconds, 1.0, 86400.0);
  r.Bool(node, path, "neverAnswers", s.neverAnswers);
  // The failNext counts start at 0, while the failure codes may be any int, negative ones
  // included.
  r.Integer(node, path, "failNextLoads", s.failNextLoads, 0, kMaxInt);
  r.Integer(node, path, "loadFailureCode", s.loadFailureCode, kMinInt, kMaxInt);
  r.Integer(node, path, "failNextShows", s.failNextShows, 0, kMaxInt);
  r.Integer(node, path, "showFailureCode", s.showFailureCode, kMinInt, kMaxInt);
  r.Number(node, path, "revenuePerImpression", s.revenuePerImpression, 0.0, 1e6);
  r.Text(node, path, "currency", s.currency);
  const int precision = r.Choice(node, path, "precision", {"unknown", "estimated", "publisher_provided", "precise"});
  // Must repeat the words above in the same order: index 2, for example, gives
  // "publisher_provided".
  constexpr const char* precisions[] = {"unknown", "estimated", "publisher_provided", "precise"};
  if (precision >= 0) s.precision = precisions[precision];
  r.Text(node, path, "servingNetwork", s.servingNetwork);
  r.Bool(node, path, "clickThrough", s.clickThrough);
  // The reward is a nested object in the JSON but is stored in plain fields of the format's
  // settings.
  if (const Json* reward = r.Member(node, path, "reward")) {
    const std::string here = SettingsReader::Join(path, "reward");
    if (!r.IsObject(*reward, here, {"label", "amount", "timing"})) return;
    r.Text(*reward, here, "label", s.rewardLabel);
    r.Integer(*reward, here, "amount", s.rewardAmount, 0, kMaxInt);
    const int timing = r.Choice(*reward, here, "timing", {"before_close", "after_close", "never"});
    // Same order as the choices above, so "after_close" (1) gives AfterClose.
    constexpr RewardTiming timings[] = {RewardTiming::BeforeClose, RewardTiming::AfterClose, RewardTiming::Never};
    if (timing >= 0) s.rewardTiming = timings[timing];
  }
}

// `s.formats` must already hold the formats this network serves, since its keys decide which names
// are accepted below.
void ReadNetwork(SettingsReader& r, const Json& root, const char* key, AdNetworkSettings& s) {
  const Json* node = r.Member(root, "", key);
  if (!node) return;
  const std::string path = key;
  if (!r.IsObject(*node, path, {"sdkKey", "seed", "units", "initialize", "adaptiveBannerHeightDp", "formats"})) {
    return;
  }
  r.Text(*node, path, "sdkKey", s.sdkKey);
  r.Unsigned(*node, path, "seed", s.seed);
  r.Response(*node, path, "initialize", s.initialize, false);
  r.Number(*node, path, "adaptiveBannerHeightDp", s.adaptiveBannerHeightDp, 1.0, 1000.0);
  // Both members are objects keyed by format name, so they share the key checks and differ only in
  // what each value holds.
  for (const char* group : {"units", "formats"}) {
    const Json* members = r.Member(*node, path, group);
    if (!members) continue;
    const std::string here = SettingsReader::Join(path, group);
    if (!members->is_object()) {
      r.Fail(here, "expected an object");
      return;
    }
    for (const auto& item : members->items()) {
      AdFormat format;
      const std::string field = SettingsReader::Join(here, item.key());
      // The parse runs first because it sets `format`. The lookup then refuses a format the
      // network lacks, which the operator[] further down would otherwise add to the map.
      if (!ParseAdFormatKey(item.key(), format) || !s.formats.count(format)) {
        r.Fail(field, "not a format this network serves");
        return;
      }
      // Wrapped in a string to compare the text, not the pointers.
      if (std::string(group) == "units") {
        if (!item.value().is_string()) {
          r.Fail(field, fmt::format("expected a unit id text, got {}", item.value().dump()));
          return;
        }
        s.unitIds[format] = item.value().get<std::string>();
      } else {
        ReadFormat(r, item.value(), field, s.formats[format]);
      }
      // This loop walks the items directly rather than through Member, so it has to look for a
      // failure itself in order to stop.
      if (r.Failed()) return;
    }
  }
}

// The order of reading matters: width and height come first because they bound the visible frame
// and the safe area.
void ReadScreen(SettingsReader& r, const Json& root, ScreenSettings& s) {
  const Json* node = r.Member(root, "", "screen");
  if (!node ||
      !r.IsObject(*node, "screen", {"width", "height", "dpi", "orientation", "safeArea", "visibleFrameHeight"})) {
    return;
  }
  r.Integer(*node, "screen", "width", s.width, 1, 100000);
  r.Integer(*node, "screen", "height", s.height, 1, 100000);
  r.Float(*node, "screen", "dpi", s.dpi, 1.0, 10000.0);
  const int orientation = r.Choice(*node, "screen", "orientation",
                                   {"portrait", "portrait_upside_down", "landscape_left", "landscape_right"});
  // The cast relies on ScreenOrientation numbering its values from 0 in the order of the words
  // above.
  if (orientation >= 0) s.orientation = static_cast<ScreenOrientation>(orientation);
  // When the field is absent the visible frame follows the height just read, not the default of
  // the struct.
  s.visibleFrameHeight = s.height;
  r.Integer(*node, "screen", "visibleFrameHeight", s.visibleFrameHeight, 0, s.height);
  if (const Json* area = r.Member(*node, "screen", "safeArea")) {
    if (!r.IsObject(*area, "screen.safeArea", {"x", "y", "width", "height"})) return;
    r.Float(*area, "screen.safeArea", "x", s.safeArea.x, 0.0, s.width);
    r.Float(*area, "screen.safeArea", "y", s.safeArea.y, 0.0, s.height);
    // The origin is read before the size so that the rectangle's far edge is bounded by the
    // screen: with a width of 1000 and x at 100, a given width may be at most 900.
    r.Float(*area, "screen.safeArea", "width", s.safeArea.width, 0.0, s.width - s.safeArea.x);
    r.Float(*area, "screen.safeArea", "height", s.safeArea.height, 0.0, s.height - s.safeArea.y);
  } else if (!r.Failed()) {
    // Without a safe area the whole screen counts as one. The failure test is needed because
    // Member also returns null after an error.
    s.safeArea = PixelRect{0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
  }
}

}  // namespace

// `sourceName` only labels messages. `baseFolder` is where a relative values file is looked up;
// when it is empty the path stays as written.
ServiceSettingsResult ParseServiceSettings(const nlohmann::json& root, const std::string& sourceName,
                                           const std::string& baseFolder) {
  ServiceSettings s;
  SettingsReader r(sourceName);
  if (r.IsObject(root, "",
                 {"adNetworkA", "adNetworkB", "analytics", "remoteConfig", "storeReview", "screen", "appVersion",
                  "writeAdJournal"})) {
    ReadNetwork(r, root, "adNetworkA", s.adNetworkA);
    ReadNetwork(r, root, "adNetworkB", s.adNetworkB);
    if (const Json* node = r.Member(root, "", "analytics")) {
      if (r.IsObject(*node, "analytics", {"dependencyCheck", "failureStatus", "writeFile"})) {
        r.Response(*node, "analytics", "dependencyCheck", s.analytics.dependencyCheck, false);
        const int status =
            r.Choice(*node, "analytics", "failureStatus",
                     {"UnavailableDisabled", "UnavailableMissing", "UnavailableUpdateRequired", "UnavailableOther"});
        // The status is kept as its own word, so this table repeats the choices in order.
        constexpr const char* names[] = {"UnavailableDisabled", "UnavailableMissing", "UnavailableUpdateRequired",
                                         "UnavailableOther"};
        if (status >= 0) s.analytics.failureStatus = names[status];
        r.Bool(*node, "analytics", "writeFile", s.analytics.writeFile);
      }
    }
    if (const Json* node = r.Member(root, "", "remoteConfig")) {
      if (r.IsObject(*node, "remoteConfig", {"valuesFile", "setDefaults", "fetch", "activate", "throttleSeconds"})) {
        r.Text(*node, "remoteConfig", "valuesFile", s.remoteConfig.valuesFile);
        r.Response(*node, "remoteConfig", "setDefaults", s.remoteConfig.setDefaults, false);
        // The only answer in these settings that may be "throttled".
        r.Response(*node, "remoteConfig", "fetch", s.remoteConfig.fetch, true);
        r.Response(*node, "remoteConfig", "activate", s.remoteConfig.activate, false);
        r.Number(*node, "remoteConfig", "throttleSeconds", s.remoteConfig.throttleSeconds, 0.0, 1e7);
      }
    }
    if (const Json* node = r.Member(root, "", "storeReview")) {
      if (r.IsObject(*node, "storeReview", {"request", "launch"})) {
        r.Response(*node, "storeReview", "request", s.storeReview.request, false);
        r.Response(*node, "storeReview", "launch", s.storeReview.launch, false);
      }
    }
    ReadScreen(r, root, s.screen);
    r.Text(root, "", "appVersion", s.appVersion);
    r.Bool(root, "", "writeAdJournal", s.writeAdJournal);
  }
  if (r.Failed()) {
    Log::Error("{}", r.Error());
    return ServiceSettingsResult::Failure(r.Error());
  }
  // A reference, so that the new path lands in the settings being returned.
  std::string& values = s.remoteConfig.valuesFile;
  if (!values.empty() && !baseFolder.empty() && std::filesystem::path(values).is_relative()) {
    // Worked out on the text alone, without touching the disk: folder "config" and file
    // "../values.json" give "values.json".
    values = (std::filesystem::path(baseFolder) / values).lexically_normal().string();
  }
  return ServiceSettingsResult(std::move(s));
}

ServiceSettingsResult LoadServiceSettings(const std::string& path) {
  std::error_code ec;
  // exists() follows links and is false for a link whose target is gone. The second test sends
  // such a link on to the read below instead of quietly choosing the defaults.
  if (!std::filesystem::exists(path, ec) && !std::filesystem::is_symlink(path, ec)) {
    Log::Warning("Service settings '{}' not found; the services run on their defaults", path);
    ServiceSettings defaults;
    return ServiceSettingsResult(std::move(defaults));
  }
  // Logs and wraps an error found here. ParseServiceSettings logs its own, so its result is
  // returned as it is.
  auto fail = [](const std::string& error) {
    Log::Error("{}", error);
    return ServiceSettingsResult::Failure(error);
  };
  Result<std::string> text = ReadRegularFile(path, path);
  if (!text) return fail(text.Error());
  Result<Json> root = ParseJsonSafely<Json>(*text, path);
  if (!root) return fail(root.Error());
  // JSON accessors and path functions may throw; the catch turns that into an ordinary failure, so
  // callers have one kind of error to handle.
  try {
    // For a bare file name the parent path is empty, and a relative values file is then left as
    // written.
    return ParseServiceSettings(*root, path, std::filesystem::path(path).parent_path().string());
  } catch (const std::exception& e) {
    return fail(path + ": damaged: " + e.what());
  }
}

}  // namespace engine
