/*
 * Parses an input script line by line into InputScriptEntry values. Each line goes through the
 * same stages: JSON syntax, known field names, timing, event name, then the fields that event
 * needs. Frame-timed and time-timed entries share one list in file order, but each kind is checked
 * for order only against its own kind. The first error ends the parse and discards the entries
 * read so far, so a caller gets a whole script or one error text.
 */
#include "engine/input/InputScript.h"

#include "engine/core/serialization/JsonText.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <set>
#include <sstream>

namespace engine {
namespace {

using Json = nlohmann::json;

// Error state for one line. `source` is a reference, so the parser must not outlive the name
// passed to Parse().
struct LineParser {
  const std::string& source;
  int line;
  std::string error;

  bool Fail(const std::string& field, const std::string& what) {
    error = source + ":" + std::to_string(line) + ": " + (field.empty() ? "" : "field '" + field + "': ") + what;
    return false;
  }

  // An absent optional field counts as success and leaves `out` alone, so the caller's default
  // survives.
  bool Number(const Json& obj, const char* field, bool required, float& out) {
    auto it = obj.find(field);
    if (it == obj.end()) return required ? Fail(field, "missing") : true;
    if (!it->is_number()) return Fail(field, "expected a number");
    if (!JsonToFloat(*it, out)) return Fail(field, it->dump() + " is beyond the range of a float");
    return true;
  }
  bool Int(const Json& obj, const char* field, bool required, int& out) {
    auto it = obj.find(field);
    if (it == obj.end()) return required ? Fail(field, "missing") : true;
    // A number written as 1.0 is refused too, since nlohmann stores it as a float.
    if (!it->is_number_integer()) return Fail(field, "expected an integer");
    if (!JsonToInteger(*it, out)) return Fail(field, it->dump() + " is out of range for a 32-bit integer");
    return true;
  }
};

}  // namespace

InputScriptResult InputScript::LoadFromFile(const std::string& path) {
  Result<std::string> text = ReadRegularFile(path, path);
  if (!text) return InputScriptResult::Failure(text.Error());
  return Parse(*text, path);
}

InputScriptResult InputScript::Parse(const std::string& text, const std::string& sourceName) {
  static const std::set<std::string> kKnownFields = {"frame", "time", "event", "finger", "x", "y", "key", "button"};
  constexpr uint64_t kMaxFrame = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  InputScript script;
  std::istringstream lines(text);
  std::string raw;
  int lineNumber = 0;
  uint64_t lastFrame = 0;
  double lastTime = 0.0;
  while (std::getline(lines, raw)) {
    // Skipped lines are counted too, so the number in an error matches the file.
    ++lineNumber;
    // std::getline leaves the '\r' of a CRLF ending in place, so it must count as blank.
    // Indentation before '#' is allowed as well.
    const size_t first = raw.find_first_not_of(" \t\r");
    if (first == std::string::npos || raw[first] == '#') continue;
    LineParser p{sourceName, lineNumber, {}};
    // bail() returns the error that Number() or Int() has already recorded; fail() records one
    // first.
    auto bail = [&] { return InputScriptResult::Failure(p.error); };
    auto fail = [&](const std::string& field, const std::string& what) {
      p.Fail(field, what);
      return bail();
    };

    static const std::string kLine = "line";
    Result<Json> parsed = ParseJsonSafely<Json>(raw, kLine);
    // Six characters go: the four of kLine plus the colon and the space. Fail() puts the real
    // source name and line number in their place.
    if (!parsed) return fail("", parsed.Error().substr(kLine.size() + 2));  // without "line: "
    const Json& obj = *parsed;
    if (!obj.is_object()) return fail("", "expected a JSON object");
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      if (!kKnownFields.count(it.key())) return fail(it.key(), "unknown field");
    }

    InputScriptEntry entry;
    entry.line = lineNumber;
    const bool hasFrame = obj.contains("frame");
    const bool hasTime = obj.contains("time");
    // Equal flags mean that both or neither were given, so one test refuses both cases.
    if (hasFrame == hasTime) return fail("frame", "give exactly one of 'frame' and 'time'");
    if (hasFrame) {
      const Json& f = obj["frame"];
      // The sign is tested only for signed values: 9223372036854775808 is stored as unsigned, and
      // reading it as int64_t would not give its true value. It passes here and gets the range
      // message below instead.
      if (!f.is_number_integer() || (!f.is_number_unsigned() && f.get<int64_t>() < 0)) {
        return fail("frame", "expected a non-negative integer");
      }
      entry.byFrame = true;
      entry.frame = f.get<uint64_t>();
      if (entry.frame > kMaxFrame) {
        return fail("frame", f.dump() + " is out of range 0.." + std::to_string(kMaxFrame));
      }
      // Equal frames are allowed, so several events can fire together.
      if (entry.frame < lastFrame) return fail("frame", "goes back in frame order");
      lastFrame = entry.frame;
    } else {
      const Json& t = obj["time"];
      if (!t.is_number() || t.get<double>() < 0.0) return fail("time", "expected a non-negative number of seconds");
      entry.byFrame = false;
      entry.time = t.get<double>();
      if (entry.time < lastTime) return fail("time", "goes back in time");
      lastTime = entry.time;
    }

    auto ev = obj.find("event");
    if (ev == obj.end()) return fail("event", "missing");
    if (!ev->is_string()) return fail("event", "expected a string");
    const std::string name = ev->get<std::string>();
    InputEvent& e = entry.event;
    bool touch = false;
    bool needsPosition = false;
    bool key = false;
    bool mouseButton = false;
    if (name == "touch_down") {
      e.type = InputEventType::FingerDown, touch = true, needsPosition = true;
    } else if (name == "touch_move") {
      e.type = InputEventType::FingerMove, touch = true, needsPosition = true;
    } else if (name == "touch_up") {
      e.type = InputEventType::FingerUp, touch = true;
    } else if (name == "touch_cancel") {
      e.type = InputEventType::FingerCancel, touch = true;
    } else if (name == "key_down") {
      e.type = InputEventType::KeyDown, key = true;
    } else if (name == "key_up") {
      e.type = InputEventType::KeyUp, key = true;
    } else if (name == "mouse_move") {
      e.type = InputEventType::MouseMove, needsPosition = true;
    } else if (name == "mouse_down") {
      e.type = InputEventType::MouseDown, mouseButton = true;
    } else if (name == "mouse_up") {
      e.type = InputEventType::MouseUp, mouseButton = true;
    } else {
      return fail("event", "unknown event '" + name + "'");
    }

    if (touch) {
      if (!p.Int(obj, "finger", true, e.fingerId)) return bail();
      if (e.fingerId < 0) return fail("finger", "expected a non-negative integer");
    }
    if (touch || needsPosition || mouseButton) {
      const bool hasX = obj.contains("x");
      const bool hasY = obj.contains("y");
      // A position is all or nothing: a touch_up with only x fails because y is missing, and one
      // with neither leaves hasPosition false.
      if (needsPosition || hasX || hasY) {
        if (!p.Number(obj, "x", true, e.position.x) || !p.Number(obj, "y", true, e.position.y)) return bail();
        e.hasPosition = true;
      }
    }
    if (key) {
      auto k = obj.find("key");
      if (k == obj.end()) return fail("key", "missing");
      if (!k->is_string()) return fail("key", "expected a key name");
      auto code = KeyCodeFromName(k->get<std::string>());
      if (!code) return fail("key", "unknown key '" + k->get<std::string>() + "'");
      e.key = *code;
    }
    if (mouseButton) {
      // Optional, so without the field the button stays at InputEvent's default of 0.
      if (!p.Int(obj, "button", false, e.button)) return bail();
      if (e.button < 0 || e.button > 2) return fail("button", "expected 0, 1 or 2");
    }
    script.entries_.push_back(entry);
  }
  return InputScriptResult(std::move(script));
}

}  // namespace engine
