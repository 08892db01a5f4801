#pragma once
// A full-screen splash kept across scene changes, shown while an app-open
// advert is up. Reached through its single instance.

#include "Vorlag/Common/PersistentSingleton.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class LoadingSplash final : public PersistentSingleton<LoadingSplash> {
 public:
  static void Describe(engine::TypeBuilder<LoadingSplash>& type);
  void Show();
  void Hide();
};

}  // namespace game
