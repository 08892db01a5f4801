/*
 * Holds a line of edited text and keeps it valid for its content type and limit. Setters and typed
 * input pass through Store, which filters, updates the text component and then notifies. Focus
 * gates typing, and leaving focus is what reports the end of an edit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <cctype>
#include <charconv>

namespace engine {

std::string InputField::Filter(const std::string& text) const {
  std::string out;
  bool dot = false;
  for (char c : text) {
    // The character tests need an unsigned value; a negative char would be undefined behaviour for
    // them.
    const auto u = static_cast<unsigned char>(c);
    switch (contentType_) {
      case ContentType::Standard:
        out.push_back(c);
        break;
      case ContentType::IntegerNumber:
        // The minus is judged against the output, not the input: "a-5" gives "-5", while "5-5"
        // gives "55".
        if (std::isdigit(u) || (c == '-' && out.empty())) out.push_back(c);
        break;
      case ContentType::DecimalNumber:
        if (std::isdigit(u) || (c == '-' && out.empty())) {
          // Later dots are dropped and the digits after them stay, so "1.2.3" becomes "1.23".
          out.push_back(c);
        } else if (c == '.' && !dot) {
          dot = true;
          out.push_back(c);
        }
        break;
      case ContentType::Alphanumeric:
        if (std::isalnum(u)) out.push_back(c);
        break;
    }
  }
  // The limit counts code points, not bytes, and applies after filtering, so rejected characters
  // use up none of it.
  if (characterLimit_ > 0 && Text::CodePointCount(out) > static_cast<size_t>(characterLimit_)) {
    size_t kept = 0;
    size_t i = 0;
    for (; i < out.size(); ++i) {
      // UTF-8 continuation bytes are skipped, so the cut lands on the first byte of a character.
      // With limit 2, "aéb" stops at byte 3 and keeps "aé" whole.
      if ((static_cast<unsigned char>(out[i]) & 0xC0) != 0x80) {
        if (kept == static_cast<size_t>(characterLimit_)) break;
        ++kept;
      }
    }
    out.resize(i);
  }
  return out;
}

void InputField::Store(const std::string& text, bool notify) {
  const std::string filtered = Filter(text);
  // Comparing the filtered text means that input which is wholly rejected causes no notification.
  if (filtered == text_) return;
  text_ = filtered;
  if (Text* t = textComponent_.Get()) t->SetText(text_);
  if (notify) onValueChanged_.Invoke(text_);
}

void InputField::Awake() {
  // Loaded text bypasses Store, and Store would return early for text that is already valid,
  // leaving the text component without it.
  text_ = Filter(text_);
  if (Text* t = textComponent_.Get()) t->SetText(text_);
}

void InputField::SetText(const std::string& text) { Store(text, true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Store(text, false); }

void InputField::SetContentType(ContentType type) {
  contentType_ = type;
  // Filters the current text again under the new type: "12.5" turned into an integer field becomes
  // "125" and notifies.
  Store(text_, true);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  Store(text_, true);
}

bool InputField::TryGetInt(int& value) const {
  if (text_.empty()) return false;
  const char* begin = text_.data();
  const char* end = begin + text_.size();
  int parsed = 0;
  auto [ptr, ec] = std::from_chars(begin, end, parsed);
  // The whole text must parse, so "", "-", "1.5" and numbers too large for int fail and leave the
  // output untouched.
  if (ec != std::errc() || ptr != end) return false;
  value = parsed;
  return true;
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = Ref<Text>(text);
  if (text) text->SetText(text_);
}

void InputField::ActivateInputField() {
  if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that calls back in here returns at once and the edit
  // ends just once.
  focused_ = false;
  onEndEdit_.Invoke(text_);
}

void InputField::Type(const std::string& characters) {
  if (focused_) SetText(text_ + characters);
}

void InputField::Submit() {
  if (focused_) {
    DeactivateInputField();
  } else {
    // Without focus there is no edit to close, but listeners still get the text.
    onEndEdit_.Invoke(text_);
  }
}

void InputField::OnPointerClick(PointerEventData& /*data*/) { ActivateInputField(); }

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Describe(TypeBuilder<InputField>& type) {
  type.Base<Selectable>()
      .Field("text", &InputField::text_)
      .Field("contentType", &InputField::contentType_)
      .Field("characterLimit", &InputField::characterLimit_)
      .AtLeast(0)
      .Field("textComponent", &InputField::textComponent_)
      .Field("onValueChanged", &InputField::onValueChanged_)
      .Field("onEndEdit", &InputField::onEndEdit_)
      .Operation("SetText", &InputField::SetText)
      .Operation("ActivateInputField", &InputField::ActivateInputField)
      .Operation("DeactivateInputField", &InputField::DeactivateInputField)
      .Operation("Submit", &InputField::Submit);
}

}  // namespace engine
