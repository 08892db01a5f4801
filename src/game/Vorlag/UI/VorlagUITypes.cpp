/*
 * Registers the progress value, its group and the views that draw it under fixed string names.
 * UIProgress goes in ahead of the two views that name it as their base.
 */
#include "Vorlag/UI/VorlagUITypes.h"

#include "Vorlag/UI/Progress.h"
#include "Vorlag/UI/ProgressGroup.h"
#include "Vorlag/UI/UIProgress.h"
#include "Vorlag/UI/UIProgressLine.h"
#include "Vorlag/UI/UIProgressStaticElements.h"

namespace game {

void RegisterVorlagUITypes(engine::TypeRegistry& registry) {
  registry.Register<Progress>("Progress");

  registry.Register<ProgressGroup>("ProgressGroup");

  registry.Register<UIProgress>("UIProgress");

  registry.Register<UIProgressLine>("UIProgressLine");

  registry.Register<UIProgressStaticElements>("UIProgressStaticElements");
}

}  // namespace game
