/*
 * Exercises widgets on the fixture's canvas, partly through setters and partly through simulated
 * fingers. A rect at position {0, 0} is centred on screen point (500, 1000), where most taps land.
 * Pointer input is followed by a frame before its effect is asserted. Expected text sizes count
 * each character as half the font size wide and each line as 1.25 times the font size high.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class WidgetTest : public UiFixture {};

TEST_F(WidgetTest, TextPreferredWidthIgnoresRichTextTags) {
  auto* text = Rect("label", nullptr, {0, 0}, {300, 100})->GetGameObject().AddComponent<Text>();
  text->SetFontSize(20);
  text->SetText("<color=#FFD700>1.234</color> gold");
  EXPECT_EQ(text->GetVisibleText(), "1.234 gold");
  EXPECT_FLOAT_EQ(text->GetPreferredWidth(), 10 * 0.5f * 20);
  text->SetRichText(false);
  // With rich text off the tags count as well: 15 + 5 + 8 + 5 = 33 characters, so 330 instead of
  // 100.
  EXPECT_FLOAT_EQ(text->GetPreferredWidth(), 33 * 0.5f * 20);
  text->SetRichText(true);
  text->SetText("a <wave>b</wave>");  // not a known tag: measured as written
  EXPECT_EQ(text->GetVisibleText(), "a <wave>b</wave>");
  text->SetText("two\nlines here");
  // The longest line sets the width: "lines here" has 10 characters, 10 wide each at size 20.
  EXPECT_FLOAT_EQ(text->GetPreferredWidth(), 10 * 10.0f);
  EXPECT_FLOAT_EQ(text->GetPreferredHeight(), 2 * 1.25f * 20);
}

TEST_F(WidgetTest, AutoSizeFindsTheLargestFittingSize) {
  auto* text = Rect("label", nullptr, {0, 0}, {200, 60})->GetGameObject().AddComponent<Text>();
  text->SetWordWrap(false);
  text->SetFontSize(40);
  text->SetAutoSize(true);
  text->SetFontSizeRange(10, 40);
  text->SetText("<b>12345678</b>");  // 8 chars: 4 x size <= 200 -> 50; height 1.25 x size <= 60 -> 48
  // Both limits, 50 by width and 48 by height, lie above the range's maximum, so the 40 wins.
  EXPECT_FLOAT_EQ(text->GetFontSize(), 40.0f);
  text->SetText("1234567890123456");  // 8 x size <= 200 -> 25
  EXPECT_FLOAT_EQ(text->GetFontSize(), 25.0f);
  EXPECT_FLOAT_EQ(text->GetPreferredWidth(), 200.0f);
  text->SetText(std::string(100, 'x'));
  EXPECT_FLOAT_EQ(text->GetFontSize(), 10.0f);  // nothing fits: the minimum
  text->SetAutoSize(false);
  // Fitting left the base size alone, so it is back once auto-size is off.
  EXPECT_FLOAT_EQ(text->GetFontSize(), 40.0f);

  text->SetAutoSize(true);
  text->SetWordWrap(true);
  text->SetText("aaaa bbbb cccc dddd");  // wraps into lines
  const float size = text->GetFontSize();
  bool overlong = false;
  const auto lines = Text::WrapLines(text->GetVisibleText(), size, 200.0f, overlong);
  EXPECT_FALSE(overlong);
  EXPECT_LE(lines.size() * 1.25f * size, 60.0f);
  // One size larger has to overflow, or the fit was not the largest. At 24 the text takes two
  // lines, 2 x 1.25 x 24 = 60; at 25 two lines need 62.5.
  EXPECT_GT(Text::WrapLines(text->GetVisibleText(), size + 1, 200.0f, overlong).size() * 1.25f * (size + 1), 60.0f);
}

TEST_F(WidgetTest, ButtonHandlersCanBeReplacedAtRunTime) {
  auto* button = Img("b", nullptr, {0, 0}, {100, 100})->GetGameObject().AddComponent<Button>();
  std::vector<std::string> calls;
  button->OnClick().AddListener([&] { calls.push_back("wired"); });
  Tap({500, 1000});
  button->OnClick().RemoveAllListeners();
  button->OnClick().AddListener([&] { calls.push_back("equip"); });
  Tap({500, 1000});
  // The second tap adds only "equip", so the removed listener did not run again.
  EXPECT_EQ(calls, (std::vector<std::string>{"wired", "equip"}));
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndGroupKeepsOneOn) {
  auto* a = Img("a", nullptr, {0, 0}, {100, 100})->GetGameObject().AddComponent<Toggle>();
  auto* b = Img("b", nullptr, {0, 300}, {100, 100})->GetGameObject().AddComponent<Toggle>();
  std::vector<bool> changes;
  a->OnValueChanged().AddListener([&](bool on) { changes.push_back(on); });
  Tap({500, 1000});
  EXPECT_TRUE(a->GetIsOn());
  Tap({500, 1000});
  EXPECT_FALSE(a->GetIsOn());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  // Turned on silently, this toggle enters the group already on, and the later tap on the other
  // one has something to switch off.
  a->SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes.size(), 2u);

  auto* group = canvasRect->GetGameObject().AddComponent<ToggleGroup>();
  a->SetGroup(group);
  b->SetGroup(group);
  Tap({500, 1300});
  EXPECT_TRUE(b->GetIsOn());
  EXPECT_FALSE(a->GetIsOn());
  Tap({500, 1300});  // the last one on stays on
  EXPECT_TRUE(b->GetIsOn());
}

TEST_F(WidgetTest, SliderClampsRoundsAndFollowsThePointer) {
  RectTransform* rect = Rect("slider", nullptr, {0, 0}, {400, 40});
  rect->GetGameObject().AddComponent<Image>();
  auto* slider = rect->GetGameObject().AddComponent<Slider>();
  RectTransform* fill = Rect("fill", rect, {0, 0}, {0, 0});
  slider->SetFillRect(fill);
  std::vector<float> values;
  slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });
  slider->SetRange(0, 10);
  slider->SetValue(4.4f);
  slider->SetValue(4.4f);  // unchanged: no event
  slider->SetValue(12.0f);
  // 4.4 is reported once and 12 arrives clamped to 10; SetRange adds no event of its own.
  EXPECT_EQ(values, (std::vector<float>{4.4f, 10.0f}));
  slider->SetWholeNumbers(true);
  slider->SetValue(3.6f);
  EXPECT_EQ(slider->GetValue(), 4.0f);
  EXPECT_NEAR(fill->GetAnchorMax().x, 0.4f, 1e-6f);

  input.PressFinger(0, {400, 1000});  // a quarter along the 300..700 track
  Frame();
  // (400 - 300) / 400 x 10 = 2.5, which rounds up to 3; the later move gives 0.875 x 10 = 8.75, so
  // 9.
  EXPECT_EQ(slider->GetValue(), 3.0f);
  input.MoveFinger(0, {650, 1000});
  Frame();
  EXPECT_EQ(slider->GetValue(), 9.0f);
}

TEST_F(WidgetTest, IntegerInputFieldFiltersAndReportsEndEdit) {
  auto* field = Img("field", nullptr, {0, 0}, {300, 80})->GetGameObject().AddComponent<InputField>();
  field->SetContentType(InputField::ContentType::IntegerNumber);
  field->SetCharacterLimit(4);
  std::vector<std::string> changed;
  std::vector<std::string> ended;
  field->OnValueChanged().AddListener([&](const std::string& s) { changed.push_back(s); });
  field->OnEndEdit().AddListener([&](const std::string& s) { ended.push_back(s); });
  Tap({500, 1000});
  EXPECT_TRUE(field->IsFocused());
  field->Type("-1a2");
  field->Type("345");
  // The letter is dropped and the minus counts toward the limit of 4, so of "345" only the 3 fits
  // after "-12".
  EXPECT_EQ(field->GetText(), "-123");
  int value = 0;
  ASSERT_TRUE(field->TryGetInt(value));
  EXPECT_EQ(value, -123);
  field->Submit();
  EXPECT_FALSE(field->IsFocused());
  // One change event per Type call, not per character.
  EXPECT_EQ(changed, (std::vector<std::string>{"-12", "-123"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"-123"}));
  field->SetText("-");
  EXPECT_FALSE(field->TryGetInt(value));
}

TEST_F(WidgetTest, ScrollRectDragsClampsAndStops) {
  RectTransform* view = Rect("view", nullptr, {0, 0}, {400, 400});
  view->GetGameObject().AddComponent<Image>();
  auto* scroll = view->GetGameObject().AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  RectTransform* content = Rect("content", view, {0, 0}, {400, 1000}, {0.5f, 1});
  content->SetPivot({0.5f, 1});
  scroll->SetContent(content);
  // The content is 1000 high in a 400 view, so its offset runs from 0 at the top (normalized 1) to
  // 600 at the bottom (normalized 0).
  EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1.0f, 1e-5f);

  input.PressFinger(0, {500, 1000});
  Frame();
  for (int y = 1020; y <= 1200; y += 20) {
    input.MoveFinger(0, {500, static_cast<float>(y)});
    Frame();
  }
  // The drag counts from where it began (the first move past the threshold, y 1020).
  EXPECT_NEAR(content->GetAnchoredPosition().y, 180.0f, 1e-3f);
  input.ReleaseFinger(0);
  Frame();
  EXPECT_GT(scroll->GetVelocity().y, 0.0f);
  Frame();
  const float afterRelease = content->GetAnchoredPosition().y;
  EXPECT_GT(afterRelease, 180.0f);  // inertia carries on
  scroll->StopMovement();
  Frame();
  EXPECT_EQ(content->GetAnchoredPosition().y, afterRelease);

  scroll->SetVerticalNormalizedPosition(0.0f);  // bottom of the content in view
  EXPECT_NEAR(content->GetAnchoredPosition().y, 600.0f, 1e-3f);
  // 5000 a second would carry the content about 83 further in one frame.
  scroll->SetVelocity({0, 5000});
  Frame();
  EXPECT_NEAR(content->GetAnchoredPosition().y, 600.0f, 1e-3f);  // clamped
}

TEST_F(WidgetTest, ImageNativeSizeFromSpritePixels) {
  Sprite sprite("coin", {128, 64}, 200.0f);
  Image* image = Img("coin", nullptr, {0, 0}, {10, 10});
  image->SetSprite(&sprite);
  image->GetRectTransform()->SetAnchors({0, 0}, {1, 0});
  image->SetNativeSize();
  // The anchors spanned the canvas width, which would have added 1000 to the size; SetNativeSize
  // collapses them onto the minimum. At 200 pixels per unit, the 128 x 64 pixels then come to 64 x
  // 32.
  EXPECT_EQ(image->GetRectTransform()->GetAnchorMax(), Vector2(0, 0));
  EXPECT_EQ(image->GetRectTransform()->GetRect().size(), Vector2(64, 32));
  image->SetFillAmount(1.5f);
  EXPECT_EQ(image->GetFillAmount(), 1.0f);
}

}  // namespace
