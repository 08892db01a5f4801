// UI components from scene data: the designer fields land in the stored
// values, Awake settles what data left (rect placement, slider clamp, toggle
// group, input filter), data-wired calls reach the controls' operations and
// clones of a moved rect keep its place.

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/core/serialization/TestContent.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTypes.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Shared by the tests that call Load. References name an id, either a component's own, as "group"
// and "goldText", or an object's, as "panel" and "fill". The calls chain: Play's click turns Music
// on, and Music's change drives the canvas group, which starts non-interactable. Volume's 12 lies
// beyond its maximum of 10, and Gold's text breaks its own filter and limit, so Awake has values
// to settle. A value changed here has to be changed in the assertions below as well.
constexpr const char* kMenu = R"({"objects": [
  {"id": "canvas", "name": "Canvas", "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 5, "overrideSorting": true}},
    {"type": "CanvasScaler", "fields": {"scaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
                                        "screenMatchMode": "Expand", "matchWidthOrHeight": 0.5}},
    {"type": "GraphicRaycaster"},
    {"type": "CanvasGroup", "id": "group", "fields": {"alpha": 0.25, "interactable": false, "blocksRaycasts": false}}],
   "children": [
    {"id": "panel", "name": "Panel", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                           "anchoredPosition": [20, -30], "sizeDelta": [400, 200]}},
      {"type": "Image", "fields": {"sprite": {"asset": "ui/Coin"}, "color": "#FF000080", "type": "Filled",
                                   "fillAmount": 0.3, "fillMethod": "Horizontal", "raycastTarget": false}},
      {"type": "HorizontalLayoutGroup", "fields": {"padding": {"left": 4, "top": 2}, "spacing": 8,
                                                   "childAlignment": "MiddleCenter", "childControlWidth": true}},
      {"type": "ContentSizeFitter", "fields": {"horizontalFit": "PreferredSize"}},
      {"type": "LayoutElement", "fields": {"preferredWidth": 120, "flexibleHeight": 1}}]},
    {"id": "label", "name": "Label", "components": [
      {"type": "RectTransform"},
      {"type": "Text", "id": "labelText", "fields": {"text": "Level <b>3</b>", "fontSize": 40, "autoSize": true,
                                  "fontSizeMin": 12, "fontSizeMax": 60, "fontMaterial": "Title Outline",
                                  "alignment": "LowerRight", "wordWrap": false, "overflow": "Ellipsis",
                                  "color": [0, 1, 0]}}]},
    {"id": "toggles", "name": "Toggles", "components": [
      {"type": "RectTransform"}, {"type": "ToggleGroup", "id": "toggleGroup", "fields": {"allowSwitchOff": true}},
      {"type": "GridLayoutGroup", "fields": {"cellSize": [64, 32], "spacing": [2, 3], "startCorner": "LowerRight",
                                             "constraint": "FixedColumnCount", "constraintCount": 3}}]},
    {"id": "music", "name": "Music", "components": [
      {"type": "RectTransform"},
      {"type": "Toggle", "id": "musicToggle", "fields": {"isOn": false, "group": {"ref": "toggleGroup"},
        "onValueChanged": [{"target": {"ref": "group"}, "operation": "SetInteractable", "dynamic": true}]}}]},
    {"id": "play", "name": "Play", "components": [
      {"type": "RectTransform"},
      {"type": "Button", "fields": {"interactable": true,
        "onClick": [{"target": {"ref": "musicToggle"}, "operation": "SetIsOn", "bool": true},
                    {"target": {"ref": "labelText"}, "operation": "SetText", "string": "Go"}]}}]},
    {"id": "fill", "name": "Fill", "components": [{"type": "RectTransform"}]},
    {"id": "volume", "name": "Volume", "components": [
      {"type": "RectTransform"},
      {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 12, "wholeNumbers": true,
                                    "direction": "BottomToTop", "fillRect": {"ref": "fill"}}}]},
    {"id": "gold", "name": "Gold", "components": [
      {"type": "RectTransform"}, {"type": "Text", "id": "goldText"},
      {"type": "InputField", "fields": {"text": "12ab3", "contentType": "IntegerNumber", "characterLimit": 2,
                                        "textComponent": {"ref": "goldText"}}}]},
    {"id": "list", "name": "List", "components": [
      {"type": "RectTransform"},
      {"type": "ScrollRect", "fields": {"content": {"ref": "panel"}, "viewport": {"ref": "list"},
                                        "horizontal": false, "movementType": "Clamped", "decelerationRate": 0.5}}]}
  ]}]})";

class UiTypesTest : public enginetest::WorldFixture {
 protected:
  // The base set-up comes first, since it provides the world that Load uses. The UI types have to
  // be registered before a scene names them, and the sprite's file has to exist by then too:
  // kMenu's "ui/Coin" resolves to assets/ui/Coin.json.
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterUiTypes(TypeRegistry::Instance());
    content.WriteBuildList({"Menu"});
    content.Write("assets/ui/Coin.json",
                  R"({"type": "Sprite", "fields": {"pixelSize": [64, 32], "pixelsPerUnit": 200}})");
  }
  // Overwrites the Menu scene with the text and loads it. The operation has to be finished when
  // LoadScene returns, so callers read objects straight away. A failed ASSERT leaves only this
  // helper, not the calling test, so the tests' own null checks still matter.
  void Load(const std::string& text) {
    content.Write("scenes/Menu.json", text);
    auto op = world->GetSceneManager().LoadScene("Menu", LoadSceneMode::Single);
    ASSERT_TRUE(op->IsDone());
    ASSERT_FALSE(op->Failed()) << op->Error();
  }
  template <class T>
  T* On(const std::string& name) {
    // Gives null both when no object has the name and when the object lacks a T, so one check
    // covers both.
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
  }
  enginetest::TempContent content;
};

TEST_F(UiTypesTest, CanvasAndRectFieldsLandAndAwakePlacesThePivot) {
  Load(kMenu);
  auto* canvas = On<Canvas>("Canvas");
  auto* scaler = On<CanvasScaler>("Canvas");
  auto* group = On<CanvasGroup>("Canvas");
  ASSERT_TRUE(canvas && scaler && group && On<GraphicRaycaster>("Canvas"));
  EXPECT_EQ(canvas->GetSortingOrder(), 5);
  EXPECT_TRUE(canvas->GetOverrideSorting());
  EXPECT_EQ(scaler->GetScaleMode(), ScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(scaler->GetReferenceResolution(), Vector2(1080, 1920));
  EXPECT_EQ(scaler->GetScreenMatchMode(), ScreenMatchMode::Expand);
  EXPECT_FLOAT_EQ(scaler->GetMatchWidthOrHeight(), 0.5f);
  EXPECT_FLOAT_EQ(group->GetAlpha(), 0.25f);
  EXPECT_FALSE(group->GetInteractable());
  EXPECT_FALSE(group->GetBlocksRaycasts());

  auto* panel = On<RectTransform>("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetAnchorMin(), Vector2(0, 1));
  EXPECT_EQ(panel->GetAnchorMax(), Vector2(0, 1));
  EXPECT_EQ(panel->GetPivot(), Vector2(0, 1));
  EXPECT_EQ(panel->GetSizeDelta(), Vector2(400, 200));
  EXPECT_EQ(panel->GetAnchoredPosition(), Vector2(20, -30));
  // Top-left anchor of the canvas rect (laid out at 1080 x 1920 by the UI pass or not:
  // the Transform and the anchored position agree either way).
  const Rect parent = On<RectTransform>("Canvas")->GetRect();
  const Vector3 local = panel->GetTransform().GetLocalPosition();
  // Anchor and pivot are both (0, 1), so the panel's top-left corner sits 20 right of and 30 below
  // the parent's top-left. For a centred 1080 x 1920 parent that is x = -540 + 20 = -520 and y =
  // 960 - 30 = 930. Taking the corner from the live parent rect keeps the check true at other
  // sizes.
  EXPECT_FLOAT_EQ(local.x, parent.xMin() + 20.0f);
  EXPECT_FLOAT_EQ(local.y, parent.yMax() - 30.0f);
}

TEST_F(UiTypesTest, GraphicAndLayoutFieldsLand) {
  Load(kMenu);
  auto* image = On<Image>("Panel");
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->GetSprite(), nullptr) << "the sprite is named by its asset id";
  EXPECT_EQ(image->GetSprite()->GetName(), "Coin");
  // These come from the sprite file written in SetUp, not from the scene, so they show that the
  // asset was loaded and not just named.
  EXPECT_EQ(image->GetSprite()->GetPixelSize(), Vector2(64, 32));
  EXPECT_FLOAT_EQ(image->GetSprite()->GetPixelsPerUnit(), 200.0f);
  EXPECT_EQ(image->GetType(), ImageType::Filled);
  EXPECT_EQ(image->GetFillMethod(), FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.3f);
  EXPECT_FLOAT_EQ(image->GetColor().r, 1.0f);
  // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502, not an exact half.
  EXPECT_NEAR(image->GetColor().a, 128.0f / 255.0f, 1e-6);
  EXPECT_FALSE(image->GetRaycastTarget());

  auto* text = On<Text>("Label");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "Level <b>3</b>");
  // Auto-size is on for this label, so the fitted size may differ; the data's 40 is the base size.
  EXPECT_FLOAT_EQ(text->GetBaseFontSize(), 40.0f);
  EXPECT_TRUE(text->GetAutoSize());
  EXPECT_FLOAT_EQ(text->GetFontSizeMin(), 12.0f);
  EXPECT_FLOAT_EQ(text->GetFontSizeMax(), 60.0f);
  EXPECT_EQ(text->GetFontMaterial(), "Title Outline");
  EXPECT_EQ(text->GetAlignment(), TextAnchor::LowerRight);
  EXPECT_FALSE(text->GetWordWrap());
  EXPECT_EQ(text->GetOverflow(), TextOverflow::Ellipsis);
  EXPECT_FLOAT_EQ(text->GetColor().g, 1.0f);

  auto* row = On<HorizontalLayoutGroup>("Panel");
  ASSERT_NE(row, nullptr);
  EXPECT_FLOAT_EQ(row->padding.left, 4.0f);
  EXPECT_FLOAT_EQ(row->padding.top, 2.0f);
  EXPECT_FLOAT_EQ(row->spacing, 8.0f);
  EXPECT_EQ(row->childAlignment, TextAnchor::MiddleCenter);
  EXPECT_TRUE(row->childControlWidth);
  EXPECT_EQ(On<ContentSizeFitter>("Panel")->horizontalFit, ContentSizeFitter::FitMode::PreferredSize);
  EXPECT_FLOAT_EQ(On<LayoutElement>("Panel")->preferredWidth, 120.0f);
  EXPECT_FLOAT_EQ(On<LayoutElement>("Panel")->flexibleHeight, 1.0f);
  auto* grid = On<GridLayoutGroup>("Toggles");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->cellSize, Vector2(64, 32));
  EXPECT_EQ(grid->spacing, Vector2(2, 3));
  EXPECT_EQ(grid->startCorner, GridLayoutGroup::Corner::LowerRight);
  EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
  EXPECT_EQ(grid->constraintCount, 3);

  auto* scroll = On<ScrollRect>("List");
  ASSERT_NE(scroll, nullptr);
  // The data names the objects "panel" and "list", and each reference resolves to the
  // RectTransform on that object; the viewport is the scroll rect's own object.
  EXPECT_EQ(scroll->GetContent(), On<RectTransform>("Panel"));
  EXPECT_EQ(scroll->GetViewport(), On<RectTransform>("List"));
  EXPECT_FALSE(scroll->horizontal);
  EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
  EXPECT_FLOAT_EQ(scroll->decelerationRate, 0.5f);
}

TEST_F(UiTypesTest, ControlsSettleWhatDataLeftAtAwake) {
  Load(kMenu);
  auto* slider = On<Slider>("Volume");
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->GetValue(), 10.0f) << "a value beyond the range is clamped";
  EXPECT_EQ(slider->GetDirection(), Slider::Direction::BottomToTop);
  EXPECT_EQ(slider->GetFillRect(), On<RectTransform>("Fill"));
  // The clamped value fills the whole range, 10 / 10 = 1, and with BottomToTop that fraction is
  // the y of the anchor maximum. Unclamped, 12 would give 1.2.
  EXPECT_EQ(On<RectTransform>("Fill")->GetAnchorMax(), Vector2(1, 1)) << "the fill rect follows the value";

  auto* input = On<InputField>("Gold");
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->GetContentType(), InputField::ContentType::IntegerNumber);
  // The letters go and at most two characters stay: "12ab3" gives "123" and then "12". Cutting
  // first would give the same result, so this input does not tell the order of the two steps
  // apart.
  EXPECT_EQ(input->GetText(), "12") << "filtered and cut to the character limit";
  EXPECT_EQ(input->GetTextComponent(), On<Text>("Gold"));
  EXPECT_EQ(On<Text>("Gold")->GetText(), "12");

  auto* toggle = On<Toggle>("Music");
  auto* group = On<ToggleGroup>("Toggles");
  ASSERT_TRUE(toggle && group);
  EXPECT_TRUE(group->allowSwitchOff);
  EXPECT_EQ(toggle->GetGroup(), group);
  // The group lists toggles that are on, and this one loads off, so it has to be switched on
  // before its membership can be seen. The wired change call runs as well and makes the canvas
  // group interactable.
  toggle->SetIsOn(true);
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggle}) << "the data-given group took the toggle in";
}

// Follows one click through two data-wired calls. The first passes a fixed true to the toggle,
// whose own change event is marked dynamic and hands its new value, not a stored one, to the
// canvas group. The second puts a fixed string in the label.
TEST_F(UiTypesTest, ADataWiredClickReachesTheToggleAndTheText) {
  Load(kMenu);
  auto* button = On<Button>("Play");
  ASSERT_NE(button, nullptr);
  // Starts false, so the true expected after the click can only come from the toggle's event.
  EXPECT_FALSE(On<CanvasGroup>("Canvas")->GetInteractable());
  LogCapture capture(LogLevel::Warning);
  // Fires the event directly, with no pointer or raycast, so the canvas group's blocked input
  // plays no part in the outcome.
  button->OnClick().Invoke();
  EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
  EXPECT_TRUE(On<Toggle>("Music")->GetIsOn());
  EXPECT_TRUE(On<CanvasGroup>("Canvas")->GetInteractable()) << "the toggle's change passes its value on";
  EXPECT_EQ(On<Text>("Label")->GetText(), "Go");
}

TEST_F(UiTypesTest, ACloneOfAMovedRectKeepsItsPlace) {
  Load(kMenu);
  auto* panel = On<RectTransform>("Panel");
  ASSERT_NE(panel, nullptr);
  Vector3 local = panel->GetTransform().GetLocalPosition();
  local.x += 50.0f;  // what a local-x tween does
  panel->GetTransform().SetLocalPosition(local);
  GameObject* clone = Instantiate(panel->GetGameObject(), &On<RectTransform>("Canvas")->GetTransform());
  ASSERT_NE(clone, nullptr);
  auto* copy = clone->GetComponent<RectTransform>();
  ASSERT_NE(copy, nullptr);
  // The move made through the Transform shows up in the anchored position, 20 + 50 = 70, while y
  // stays at -30. A clone placed from the data's 20 would jump back by 50.
  EXPECT_EQ(copy->GetAnchoredPosition(), Vector2(70, -30));
  EXPECT_FLOAT_EQ(copy->GetTransform().GetLocalPosition().x, local.x);
}

// A bad enum name has to fail the whole load with a message that leads to the spot, instead of
// falling back to a default.
TEST_F(UiTypesTest, AnUnknownEnumNameFailsTheLoadNamingTheField) {
  content.WriteBuildList({"Menu"});
  // The outer "type" picks the component, Image; the one inside fields is the image's own field,
  // and Stretched is the value that has to be refused.
  content.Write("scenes/Menu.json", R"({"objects": [{"name": "Bad", "components": [
      {"type": "RectTransform"}, {"type": "Image", "fields": {"type": "Stretched"}}]}]})");
  LogCapture capture(LogLevel::Error);
  // Load is not used here because it asserts success.
  auto op = world->GetSceneManager().LoadScene("Menu", LoadSceneMode::Single);
  ASSERT_TRUE(op->Failed());
  EXPECT_NE(op->Error().find("field 'type'"), std::string::npos) << op->Error();
  EXPECT_NE(op->Error().find("Stretched"), std::string::npos) << op->Error();
  // A failed load leaves no object behind, though the RectTransform on Bad was valid.
  EXPECT_EQ(GameObject::Find("Bad"), nullptr);
}

}  // namespace
