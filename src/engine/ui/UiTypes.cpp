#include "engine/ui/UiTypes.h"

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
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {

void RegisterUiEnums(TypeRegistry& registry) {
  registry.RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                                   {"UpperCenter", TextAnchor::UpperCenter},
                                                   {"UpperRight", TextAnchor::UpperRight},
                                                   {"MiddleLeft", TextAnchor::MiddleLeft},
                                                   {"MiddleCenter", TextAnchor::MiddleCenter},
                                                   {"MiddleRight", TextAnchor::MiddleRight},
                                                   {"LowerLeft", TextAnchor::LowerLeft},
                                                   {"LowerCenter", TextAnchor::LowerCenter},
                                                   {"LowerRight", TextAnchor::LowerRight}});
  registry.RegisterEnum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                   {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                                   {"WorldSpace", RenderMode::WorldSpace}});
  registry.RegisterEnum<ScaleMode>("ScaleMode", {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                                 {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
  registry.RegisterEnum<ScreenMatchMode>("ScreenMatchMode", {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                                             {"Expand", ScreenMatchMode::Expand},
                                                             {"Shrink", ScreenMatchMode::Shrink}});
  registry.RegisterEnum<ImageType>("ImageType", {{"Simple", ImageType::Simple},
                                                 {"Sliced", ImageType::Sliced},
                                                 {"Tiled", ImageType::Tiled},
                                                 {"Filled", ImageType::Filled}});
  registry.RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                   {"Vertical", FillMethod::Vertical},
                                                   {"Radial90", FillMethod::Radial90},
                                                   {"Radial180", FillMethod::Radial180},
                                                   {"Radial360", FillMethod::Radial360}});
  registry.RegisterEnum<TextOverflow>("TextOverflow", {{"Overflow", TextOverflow::Overflow},
                                                       {"Truncate", TextOverflow::Truncate},
                                                       {"Ellipsis", TextOverflow::Ellipsis}});
  registry.RegisterEnum<Slider::Direction>("SliderDirection", {{"LeftToRight", Slider::Direction::LeftToRight},
                                                               {"RightToLeft", Slider::Direction::RightToLeft},
                                                               {"BottomToTop", Slider::Direction::BottomToTop},
                                                               {"TopToBottom", Slider::Direction::TopToBottom}});
  registry.RegisterEnum<InputField::ContentType>("InputContentType",
                                                 {{"Standard", InputField::ContentType::Standard},
                                                  {"IntegerNumber", InputField::ContentType::IntegerNumber},
                                                  {"DecimalNumber", InputField::ContentType::DecimalNumber},
                                                  {"Alphanumeric", InputField::ContentType::Alphanumeric}});
  registry.RegisterEnum<ScrollRect::MovementType>("ScrollMovementType",
                                                  {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                                   {"Elastic", ScrollRect::MovementType::Elastic},
                                                   {"Clamped", ScrollRect::MovementType::Clamped}});
  registry.RegisterEnum<GridLayoutGroup::Corner>("GridCorner", {{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                                                {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                                                {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                                                {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
  registry.RegisterEnum<GridLayoutGroup::Axis>("GridAxis", {{"Horizontal", GridLayoutGroup::Axis::Horizontal},
                                                            {"Vertical", GridLayoutGroup::Axis::Vertical}});
  registry.RegisterEnum<GridLayoutGroup::Constraint>("GridConstraint",
                                                     {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                                                      {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                                                      {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
  registry.RegisterEnum<ContentSizeFitter::FitMode>("FitMode", {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                                                                {"MinSize", ContentSizeFitter::FitMode::MinSize},
                                                                {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
}

void RegisterLayoutTypes(TypeRegistry& registry) {
  registry.RegisterRecord<RectOffset>("RectOffset")
      .Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
  registry.RegisterComponent<LayoutGroup>("LayoutGroup")
      .Field("padding", &LayoutGroup::padding)
      .Field("childAlignment", &LayoutGroup::childAlignment);
  registry.RegisterComponent<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
      .Base<LayoutGroup>()
      .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
  registry.RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
  registry.RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
  registry.RegisterComponent<GridLayoutGroup>("GridLayoutGroup")
      .Base<LayoutGroup>()
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
  registry.RegisterComponent<LayoutElement>("LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight);
  registry.RegisterComponent<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace

void RegisterUiTypes(TypeRegistry& registry) {
  RegisterUiEnums(registry);

  registry.RegisterAsset<Sprite>("Sprite")
      .Field("pixelSize", &Sprite::pixelSize_)
      .Field("pixelsPerUnit", &Sprite::pixelsPerUnit_);

  // Read straight into the stored values (fields are read before the
  // component joins its object, so setters that re-lay the rect cannot run);
  // Awake writes the pivot's place into the Transform. The anchored position
  // is written through its getter, which first reads back a direct Transform
  // move (a tween), so a clone lands where the original is now.
  registry.RegisterComponent<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .FieldWith(
          "anchoredPosition",
          [](RectTransform& rect, const Json& value, LoadContext& ctx) {
            return Codec<Vector2>::Read(value, rect.anchoredPosition_, ctx);
          },
          [](const RectTransform& rect, Json& out, WriteContext& ctx) {
            Codec<Vector2>::Write(out, rect.GetAnchoredPosition(), ctx);
          })
      .Field("sizeDelta", &RectTransform::sizeDelta_);
  registry.RegisterComponent<Canvas>("Canvas")
      .Field("renderMode", &Canvas::renderMode_)
      .Field("sortingOrder", &Canvas::sortingOrder_)
      .Field("overrideSorting", &Canvas::overrideSorting_)
      .Field("planeDistance", &Canvas::planeDistance_)
      .Field("scaleFactor", &Canvas::scaleFactor_)
      .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit_)
      .Field("worldCamera", &Canvas::worldCamera_);
  registry.RegisterComponent<CanvasScaler>("CanvasScaler")
      .Field("scaleMode", &CanvasScaler::scaleMode_)
      .Field("referenceResolution", &CanvasScaler::referenceResolution_)
      .Field("screenMatchMode", &CanvasScaler::matchMode_)
      .Field("matchWidthOrHeight", &CanvasScaler::match_)
      .Field("scaleFactor", &CanvasScaler::scaleFactor_)
      .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit_);
  registry.RegisterComponent<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable_)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_)
      .Operation("SetAlpha", &CanvasGroup::SetAlpha)
      .Operation("SetInteractable", &CanvasGroup::SetInteractable)
      .Operation("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
  registry.RegisterComponent<GraphicRaycaster>("GraphicRaycaster");
  registry.RegisterComponent<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic_);
  registry.RegisterComponent<RectMask2D>("RectMask2D");

  registry.RegisterComponent<Graphic>("Graphic")
      .Field("color", &Graphic::color_)
      .Field("raycastTarget", &Graphic::raycastTarget_)
      .Operation("SetAlpha", &Graphic::SetAlpha);
  registry.RegisterComponent<Image>("Image")
      .Base<Graphic>()
      .Field("sprite", &Image::sprite_)
      .Field("type", &Image::type_)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("fillMethod", &Image::fillMethod_)
      .Field("fillOrigin", &Image::fillOrigin_)
      .Field("fillClockwise", &Image::fillClockwise_)
      .Field("preserveAspect", &Image::preserveAspect_)
      .Operation("SetFillAmount", &Image::SetFillAmount)
      .Operation("SetNativeSize", &Image::SetNativeSize);
  registry.RegisterComponent<Text>("Text")
      .Base<Graphic>()
      .Field("text", &Text::text_)
      .Field("fontSize", &Text::fontSize_)
      .Field("autoSize", &Text::autoSize_)
      .Field("fontSizeMin", &Text::fontSizeMin_)
      .Field("fontSizeMax", &Text::fontSizeMax_)
      .Field("fontMaterial", &Text::fontMaterial_)
      .Field("richText", &Text::richText_)
      .Field("alignment", &Text::alignment_)
      .Field("wordWrap", &Text::wordWrap_)
      .Field("overflow", &Text::overflow_)
      .Operation("SetText", &Text::SetText)
      .Operation("SetFontSize", &Text::SetFontSize)
      .Operation("SetAutoSize", &Text::SetAutoSize)
      .Operation("SetFontMaterial", &Text::SetFontMaterial);

  // Controls: their stored values; Awake settles what scene data left (group membership,
  // clamped slider value, filtered input text).
  registry.RegisterComponent<Selectable>("Selectable")
      .Field("interactable", &Selectable::interactable_)
      .Operation("SetInteractable", &Selectable::SetInteractable);
  registry.RegisterComponent<Button>("Button")
      .Base<Selectable>()
      .Field("onClick", &Button::onClick_)
      .Operation("Press", &Button::Press);
  registry.RegisterComponent<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  registry.RegisterComponent<Toggle>("Toggle")
      .Base<Selectable>()
      .Field("isOn", &Toggle::isOn_)
      .Field("group", &Toggle::group_)
      .Field("onValueChanged", &Toggle::onValueChanged_)
      .Operation("SetIsOn", &Toggle::SetIsOn)
      .Operation("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
  registry.RegisterComponent<Slider>("Slider")
      .Base<Selectable>()
      .Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("value", &Slider::value_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("direction", &Slider::direction_)
      .Field("fillRect", &Slider::fillRect_)
      .Field("onValueChanged", &Slider::onValueChanged_)
      .Operation("SetValue", &Slider::SetValue)
      .Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
      .Operation("SetNormalizedValue", &Slider::SetNormalizedValue);
  registry.RegisterComponent<InputField>("InputField")
      .Base<Selectable>()
      .Field("text", &InputField::text_)
      .Field("contentType", &InputField::contentType_)
      .Field("characterLimit", &InputField::characterLimit_)
      .Field("textComponent", &InputField::textComponent_)
      .Field("onValueChanged", &InputField::onValueChanged_)
      .Field("onEndEdit", &InputField::onEndEdit_)
      .Operation("SetText", &InputField::SetText)
      .Operation("ActivateInputField", &InputField::ActivateInputField)
      .Operation("DeactivateInputField", &InputField::DeactivateInputField)
      .Operation("Submit", &InputField::Submit);
  registry.RegisterComponent<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content_)
      .Field("viewport", &ScrollRect::viewport_)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Operation("StopMovement", &ScrollRect::StopMovement)
      .Operation("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
      .Operation("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
  RegisterLayoutTypes(registry);
}

}  // namespace engine
