// Keys held through the headless platform, as the window's messages would
// leave them for the player's key states.
#pragma once

#include <initializer_list>

#include "engine/input.h"
#include "engine/present.h"
#include "platform/platform.h"

namespace held_keys {

inline void DispatchAll() {
  plat::Message msg;
  while (plat::PeekMessage(msg)) {
    if (msg.message == plat::WM_QUIT) break;
    plat::DispatchMessage(msg);
  }
}

// A fresh headless platform with every key up and no transition running
// (keys read 0 during one).
inline void Start() {
  plat::StartHeadless({1800000000});
  plat::SetWindowProcedure(WindowProc);
  TransitionState = {0, 0, 0, 0};
  LastKey = 0;
  LeftButtonHeld = RightButtonHeld = 0;
}

inline void Press(std::initializer_list<int> keys) {
  for (int vk : keys) plat::InjectKey(vk, true);
  DispatchAll();
}

inline void Release(std::initializer_list<int> keys) {
  for (int vk : keys) plat::InjectKey(vk, false);
  DispatchAll();
}

}  // namespace held_keys
