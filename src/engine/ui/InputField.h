#pragma once
// A one-line text entry. Typed text is filtered by the content type (an
// integer field keeps digits and one leading minus) and cut to the
// character limit. OnValueChanged fires on each change of the text;
// OnEndEdit when editing ends (DeactivateInputField or Submit).

#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/core/Event.h"
#include "engine/ui/UiTypes.h"

#include <string>

namespace engine {

class Text;

class InputField final : public Selectable, public IPointerClickHandler {
 public:
  static void Describe(TypeBuilder<InputField>& type);
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

  const std::string& GetText() const { return text_; }
  // Filtered, limited, shown in the text component; notifies when it changed.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  ContentType GetContentType() const { return contentType_; }
  void SetContentType(ContentType type);
  int GetCharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);  // 0: none
  // The integer in the text, when it is one.
  bool TryGetInt(int& value) const;

  Text* GetTextComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* text);

  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Appends typed characters (when focused).
  void Type(const std::string& characters);
  // Ends editing with the current text.
  void Submit();

  Event<std::string>& OnValueChanged() { return onValueChanged_; }
  Event<std::string>& OnEndEdit() { return onEndEdit_; }

  // Text from scene data is filtered and shown in the text component here (no notification).
  void Awake() override;
  void OnPointerClick(PointerEventData& data) override;
  void OnDisable() override;

  std::string Filter(const std::string& text) const;

 private:
  void Store(const std::string& text, bool notify);

  std::string text_;
  ContentType contentType_ = ContentType::Standard;
  int characterLimit_ = 0;
  bool focused_ = false;
  Ref<Text> textComponent_;
  Event<std::string> onValueChanged_;
  Event<std::string> onEndEdit_;
};

}  // namespace engine
