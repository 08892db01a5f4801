/*
 * Gives the type registry the UI's enums, its sprite asset and its components under fixed text
 * names. RegisterUiTypes is the entry point: it registers the enums, then the sprite and the
 * components, and leaves the layout types to a helper at the end. Fields are not listed here; they
 * come from a type's own description, such as Toggle::Describe or RectOffset::Fields. The code
 * keeps no state of its own, as everything goes into the registry passed in.
 */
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

// Each table pairs a text name with an enumerator. The strings are written by hand, so renaming an
// enumerator in C++ leaves its registered name as it was. An enumerator added to an enum has no
// name here until a pair is added too, and the compiler does not report the gap.
void RegisterUiEnums(TypeRegistry& registry) {
  // Each pair names its enumerator outright, so reordering the enum would leave this table right,
  // yet it would break AnchorFractionX and AnchorFractionFromTop, which compute from the value.
  // MiddleRight is 5, so 5 % 3 = 2 gives 1.0 across and 5 / 3 = 1 gives 0.5 down.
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
  registry.RegisterEnum<ScreenMatchMode>("ScreenMatchMode",
                                         {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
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
  // The enum is nested in Slider and called only Direction there. The registered name carries the
  // owner as well, because a plain string has no class scope to tell one Direction from another;
  // the input, scroll and grid enums below do the same.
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
  registry.RegisterEnum<GridLayoutGroup::Axis>(
      "GridAxis", {{"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}});
  registry.RegisterEnum<GridLayoutGroup::Constraint>(
      "GridConstraint", {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                         {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                         {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
  // Registered under its bare nested name, without the owner's prefix that the slider, input,
  // scroll and grid enums carry.
  registry.RegisterEnum<ContentSizeFitter::FitMode>("FitMode",
                                                    {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                                                     {"MinSize", ContentSizeFitter::FitMode::MinSize},
                                                     {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
}

// Bases come ahead of the types built on them: VerticalLayoutGroup's Describe names
// HorizontalOrVerticalLayoutGroup as its base, and that one is registered two lines earlier. Keep
// to this order when adding a type, so a base is already in the registry when its derived type
// arrives.
void RegisterLayoutTypes(TypeRegistry& registry) {
  // A plain value struct, not a component: it lists its four sides through a static Fields()
  // tuple, where Toggle and VerticalLayoutGroup use a static Describe.
  registry.Register<RectOffset>("RectOffset");
  registry.Register<LayoutGroup>("LayoutGroup");
  registry.Register<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
  registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  registry.Register<GridLayoutGroup>("GridLayoutGroup");
  registry.Register<LayoutElement>("LayoutElement");
  registry.Register<ContentSizeFitter>("ContentSizeFitter");
}

}  // namespace

void RegisterUiTypes(TypeRegistry& registry) {
  // Enums go in first, so their names are already present when the types whose fields may use them
  // are registered.
  RegisterUiEnums(registry);

  registry.Register<Sprite>("Sprite");

  // Read straight into the stored values (fields are read before the
  // component joins its object, so setters that re-lay the rect cannot run);
  // Awake writes the pivot's place into the Transform. The anchored position
  // is written through its getter, which first reads back a direct Transform
  // move (a tween), so a clone lands where the original is now.
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Canvas>("Canvas");
  registry.Register<CanvasScaler>("CanvasScaler");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<GraphicRaycaster>("GraphicRaycaster");
  registry.Register<Mask>("Mask");
  registry.Register<RectMask2D>("RectMask2D");

  registry.Register<Graphic>("Graphic");
  registry.Register<Image>("Image");
  registry.Register<Text>("Text");

  // Controls: their stored values; Awake settles what scene data left (group membership,
  // clamped slider value, filtered input text).
  registry.Register<Selectable>("Selectable");
  registry.Register<Button>("Button");
  registry.Register<ToggleGroup>("ToggleGroup");
  // Toggle's description names Selectable as its base and refers to a ToggleGroup, and both are
  // registered above. Its isOn entry points at the stored member and not at SetIsOn, so reading it
  // raises no change event and turns no other toggle off.
  registry.Register<Toggle>("Toggle");
  registry.Register<Slider>("Slider");
  registry.Register<InputField>("InputField");
  registry.Register<ScrollRect>("ScrollRect");
  // The helper's only call: without it this function would leave the layout components, and
  // RectOffset with them, unregistered.
  RegisterLayoutTypes(registry);
}

}  // namespace engine
