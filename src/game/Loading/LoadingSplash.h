#pragma once
// A full-screen splash kept across scene changes, shown while an app-open
// advert is up. Reached through its single instance.

#include "Vorlag/Common/PersistentSingleton.h"

namespace game {

class LoadingSplash final : public PersistentSingleton<LoadingSplash> {
 public:
  void Show();
  void Hide();
};

}  // namespace game
