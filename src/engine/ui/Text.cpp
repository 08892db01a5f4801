/*
 * Measures and wraps text by counting characters, without real glyph data. Tags are stripped
 * first, then WrapLines splits the visible text, and line counts and widths are scaled by the font
 * size. Auto-size repeats this through Fits for one size after another, and both preferred sizes
 * start from the size it settles on. Results are computed anew on each call, so no cache needs
 * clearing when the text or rect changes.
 */
#include "engine/ui/Text.h"

#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

namespace engine {
namespace {

// Length of a rich-text tag at the start of `text`, 0 when it is not one.
size_t TagLength(std::string_view text) {
  static constexpr std::array<std::string_view, 9> kTags = {"color", "b",     "i",    "u",  "s",
                                                            "size",  "alpha", "mark", "sup"};
  if (text.empty() || text[0] != '<') return 0;
  const size_t close = text.find('>');
  if (close == std::string_view::npos) return 0;
  std::string_view body = text.substr(1, close - 1);
  // Another '<' inside means this one is plain text; in "a < b <i>" the scan moves on and finds
  // <i> by itself.
  if (body.find('<') != std::string_view::npos) return 0;
  if (!body.empty() && body[0] == '/') body.remove_prefix(1);
  const size_t eq = body.find('=');
  // Without '=' the whole body is the name, so "<b>" gives "b" and "<color=#fff>" gives "color".
  // The match is case-sensitive.
  const std::string_view name = body.substr(0, eq);
  for (std::string_view tag : kTags) {
    if (name == tag) return close + 1;
  }
  return 0;
}

}  // namespace

// Keeps 1 <= min <= max, whatever is passed: 0 and -5 give 1 and 1.
void Text::SetFontSizeRange(float min, float max) {
  fontSizeMin_ = std::max(1.0f, min);
  fontSizeMax_ = std::max(fontSizeMin_, max);
}

std::string Text::StripRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t tag = TagLength(text.substr(i));
    if (tag > 0) {
      i += tag;
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

// Skips UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte "é" counts once.
size_t Text::CodePointCount(std::string_view text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Greedy wrap: words join the line until the next one would pass the width. At size 20 a character
// takes 10, so in width 50 "ab cd ef" gives "ab cd" (exactly 50, which still fits) and "ef".
std::vector<std::string> Text::WrapLines(const std::string& text, float fontSize, float width, bool& overlong) {
  overlong = false;
  const float advance = kAdvancePerFontSize * fontSize;
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string raw;
  while (std::getline(in, raw)) {
    if (width <= 0.0f) {
      lines.push_back(raw);
      continue;
    }
    std::string line;
    size_t start = 0;
    // The <= gives an empty line one pass and keeps a trailing space, as an empty last word is
    // joined on. Leading spaces are dropped in wrapping, because an empty line takes the next word
    // without a space.
    while (start <= raw.size()) {
      size_t end = raw.find(' ', start);
      if (end == std::string::npos) end = raw.size();
      const std::string word = raw.substr(start, end - start);
      // An overlong word is only flagged, never split; it gets a line to itself.
      if (static_cast<float>(CodePointCount(word)) * advance > width) overlong = true;
      const std::string candidate = line.empty() ? word : line + " " + word;
      if (!line.empty() && static_cast<float>(CodePointCount(candidate)) * advance > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      start = end + 1;
    }
    lines.push_back(line);
  }
  // getline reports nothing after a final newline, so the empty last line is added here: "a\n"
  // counts as two lines. Empty text still counts as one.
  if (!text.empty() && text.back() == '\n') lines.emplace_back();
  if (lines.empty()) lines.emplace_back();
  return lines;
}

std::string Text::GetVisibleText() const { return richText_ ? StripRichText(text_) : text_; }

float Text::RectWidth() const {
  const RectTransform* rect = GetRectTransform();
  return rect ? rect->GetRect().width : 0.0f;
}

bool Text::Fits(const std::string& visible, float size, float width, float height) const {
  bool overlong = false;
  // Without word wrap the width passed is 0, which never sets overlong, so the widest-line check
  // below does the limiting.
  const auto lines = WrapLines(visible, size, wordWrap_ ? width : 0.0f, overlong);
  if (overlong) return false;
  float widest = 0.0f;
  for (const auto& l : lines) widest = std::max(widest, static_cast<float>(CodePointCount(l)));
  if (widest * kAdvancePerFontSize * size > width) return false;
  return static_cast<float>(lines.size()) * kLineHeightPerFontSize * size <= height;
}

float Text::GetFontSize() const {
  if (!autoSize_) return fontSize_;
  const RectTransform* rect = GetRectTransform();
  if (!rect) return fontSize_;
  const Rect r = rect->GetRect();
  const std::string visible = GetVisibleText();
  // Goes down in whole steps, so the first fit is the largest. With 18..72 it tries 72 to 19 and
  // then returns 18 untested. Each try wraps the whole text again, which makes this getter costly
  // for long text.
  for (float size = std::floor(fontSizeMax_); size > fontSizeMin_; size -= 1.0f) {
    if (Fits(visible, size, r.width, r.height)) return size;
  }
  return fontSizeMin_;
}

float Text::GetPreferredWidth() const {
  const float size = GetFontSize();
  bool overlong = false;
  float widest = 0.0f;
  // Width 0 turns wrapping off, so only real newlines split the text; ten characters at size 20
  // give 100.
  for (const auto& l : WrapLines(GetVisibleText(), size, 0.0f, overlong)) {
    widest = std::max(widest, static_cast<float>(CodePointCount(l)));
  }
  return widest * kAdvancePerFontSize * size;
}

float Text::GetPreferredHeight() const {
  const float size = GetFontSize();
  bool overlong = false;
  const auto lines = WrapLines(GetVisibleText(), size, wordWrap_ ? RectWidth() : 0.0f, overlong);
  // Three lines at size 20 give 3 x 1.25 x 20 = 75.
  return static_cast<float>(lines.size()) * kLineHeightPerFontSize * size;
}

void Text::Describe(TypeBuilder<Text>& type) {
  // Each AtLeast limits the field named just before it; fontSize alone passes the Refuse policy.
  type.Base<Graphic>()
      .Field("text", &Text::text_)
      .Field("fontSize", &Text::fontSize_)
      .AtLeast(1e-3, OutOfRange::Refuse)
      .Field("autoSize", &Text::autoSize_)
      .Field("fontSizeMin", &Text::fontSizeMin_)
      .AtLeast(1.0)
      .Field("fontSizeMax", &Text::fontSizeMax_)
      .AtLeast(1.0)
      .Field("fontMaterial", &Text::fontMaterial_)
      .Field("richText", &Text::richText_)
      .Field("alignment", &Text::alignment_)
      .Field("wordWrap", &Text::wordWrap_)
      .Field("overflow", &Text::overflow_)
      .Operation("SetText", &Text::SetText)
      .Operation("SetFontSize", &Text::SetFontSize)
      .Operation("SetAutoSize", &Text::SetAutoSize)
      .Operation("SetFontMaterial", &Text::SetFontMaterial);
}

}  // namespace engine
