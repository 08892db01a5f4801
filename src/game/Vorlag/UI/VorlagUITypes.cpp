#include "Vorlag/UI/VorlagUITypes.h"

#include "Vorlag/UI/Progress.h"
#include "Vorlag/UI/ProgressGroup.h"
#include "Vorlag/UI/UIProgress.h"
#include "Vorlag/UI/UIProgressLine.h"
#include "Vorlag/UI/UIProgressStaticElements.h"

namespace game {

void RegisterVorlagUITypes(engine::TypeRegistry& registry) {
  registry.RegisterComponent<Progress>("Progress")
      .Field("onValueChanged", &Progress::onValueChanged)
      .OperationWith<float>("Value", [](Progress& p, const float& v) { p.Value(v); });

  registry.RegisterComponent<ProgressGroup>("ProgressGroup")
      .Field("progresses", &ProgressGroup::progresses)
      .Field("onValueChanged", &ProgressGroup::onValueChanged)
      .Operation("OnChildrenValueChanged", &ProgressGroup::OnChildrenValueChanged);

  registry.RegisterComponent<UIProgress>("UIProgress")
      .Field("progressGroup", &UIProgress::progressGroup)
      .Operation("SetValue", &UIProgress::SetValue);

  registry.RegisterComponent<UIProgressLine>("UIProgressLine")
      .Base<UIProgress>()
      .Field("filledImage", &UIProgressLine::filledImage);

  registry.RegisterComponent<UIProgressStaticElements>("UIProgressStaticElements")
      .Base<UIProgress>()
      .Field("elements", &UIProgressStaticElements::elements);
}

}  // namespace game
