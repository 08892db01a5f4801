#pragma once
// A text label with a deterministic glyph metric, so layout and auto-size
// give the same numbers on every machine and in headless runs:
//   each character (UTF-8 code point) advances 0.5 x fontSize,
//   each line is 1.25 x fontSize tall.
// Rich-text tags (<color=#hex>, </color>, <b>, <i>, <u>, <s>, <size=..>,
// <alpha=..> and their closers) are removed before measuring when rich text
// is on; an unknown tag is measured as plain characters.
//
// Auto-size picks the largest whole font size from fontSizeMax down to
// fontSizeMin at which the text fits the rect (wrapped to its width when
// word wrap is on; no word may be wider than the rect); when none fits it
// uses fontSizeMin. GetFontSize reads the size in use (the computed one while
// auto-size is on).

#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextOverflow { Overflow, Truncate, Ellipsis };

class Text final : public Graphic {
 public:
  static void Describe(TypeBuilder<Text>& type);
  static constexpr float kAdvancePerFontSize = 0.5f;
  static constexpr float kLineHeightPerFontSize = 1.25f;

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  float GetFontSize() const;
  // The size used when auto-size is off.
  float GetBaseFontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size > 0.0f ? size : 1.0f; }
  bool GetAutoSize() const { return autoSize_; }
  void SetAutoSize(bool on) { autoSize_ = on; }
  float GetFontSizeMin() const { return fontSizeMin_; }
  float GetFontSizeMax() const { return fontSizeMax_; }
  void SetFontSizeRange(float min, float max);

  // The font material by asset name (the renderer looks it up).
  const std::string& GetFontMaterial() const { return fontMaterial_; }
  void SetFontMaterial(std::string name) { fontMaterial_ = std::move(name); }

  bool GetRichText() const { return richText_; }
  void SetRichText(bool on) { richText_ = on; }
  TextAnchor GetAlignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  bool GetWordWrap() const { return wordWrap_; }
  void SetWordWrap(bool on) { wordWrap_ = on; }
  TextOverflow GetOverflow() const { return overflow_; }
  void SetOverflow(TextOverflow o) { overflow_ = o; }

  // The text as shown: tags removed when rich text is on.
  std::string GetVisibleText() const;
  // Widest line, unwrapped, at the size in use.
  float GetPreferredWidth() const override;
  // Lines (wrapped to the rect width when word wrap is on) x line height, at the size in use.
  float GetPreferredHeight() const override;

  static std::string StripRichText(std::string_view text);
  static size_t CodePointCount(std::string_view text);
  // Lines after wrapping at `width` (no wrap when width <= 0); sets `overlong` when a word is wider.
  static std::vector<std::string> WrapLines(const std::string& text, float fontSize, float width, bool& overlong);

 private:
  bool Fits(const std::string& visible, float size, float width, float height) const;
  float RectWidth() const;

  std::string text_;
  float fontSize_ = 36.0f;
  bool autoSize_ = false;
  float fontSizeMin_ = 18.0f;
  float fontSizeMax_ = 72.0f;
  std::string fontMaterial_;
  bool richText_ = true;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wordWrap_ = true;
  TextOverflow overflow_ = TextOverflow::Overflow;
};

}  // namespace engine
