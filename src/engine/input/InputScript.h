#pragma once
// A recorded or hand-written sequence of input for the headless runner and
// tests. File format: JSON lines, one event per line; blank lines and lines
// starting with '#' are skipped. Each event names when it fires, by frame
// number (0 = the first frame) or by unscaled seconds since start, and what:
//
//   {"frame": 10, "event": "touch_down", "finger": 0, "x": 540, "y": 300}
//   {"time": 1.5, "event": "touch_move", "finger": 0, "x": 600, "y": 300}
//   {"time": 1.6, "event": "touch_up", "finger": 0}
//   {"frame": 20, "event": "key_down", "key": "P"}
//
// Events: touch_down, touch_move, touch_up, touch_cancel (finger, x, y;
// x/y optional for up and cancel), key_down, key_up (key by KeyCode name),
// mouse_move (x, y), mouse_down, mouse_up (button 0-2, default 0; x, y optional).
// Frame-timed events must not go back in frame order, time-timed ones not
// back in time; an unknown field is an error (it is usually a typo), and so
// is a number the event cannot hold (a finger beyond 32 bits, a position
// beyond a float, a frame beyond 2^63 - 1).

#include "engine/core/Result.h"
#include "engine/input/InputEvent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct InputScriptEntry {
  bool byFrame = true;
  uint64_t frame = 0;
  double time = 0.0;
  int line = 0;
  InputEvent event;
};

class InputScript;
// The script, or the error text ("file:line: field 'x': expected a number").
using InputScriptResult = Result<InputScript>;

class InputScript {
 public:
  // Only a regular file is read (a folder or a device is an error).
  static InputScriptResult LoadFromFile(const std::string& path);
  // `sourceName` prefixes error texts (usually the file path).
  static InputScriptResult Parse(const std::string& text, const std::string& sourceName);

  const std::vector<InputScriptEntry>& Entries() const { return entries_; }
  void Add(const InputScriptEntry& entry) { entries_.push_back(entry); }
  bool Empty() const { return entries_.empty(); }

 private:
  std::vector<InputScriptEntry> entries_;
};

}  // namespace engine
