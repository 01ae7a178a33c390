// A new game in play for the player's tests, and keys held through the
// headless platform as the window's messages would leave them.
#pragma once

#include <algorithm>
#include <initializer_list>

#include "engine/input.h"
#include "engine/present.h"
#include "game/game_keys.h"
#include "game/game_state.h"
#include "game/player.h"
#include "game/title.h"
#include "game/world_reset.h"
#include "platform/platform.h"
#include "tests/test_support.h"

namespace player_setup {

using test_support::DispatchAll;

// A fresh headless platform with every key up and no transition running
// (keys read 0 during one).
inline void Start() {
  plat::StartHeadless({1800000000});
  plat::SetWindowProcedure(WindowProc);
  SetKeyHandler(HandleGameKey);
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

// A new game in keyboard control, past the clock that lights the flame.
inline void StartGame() {
  Start();
  std::fill(std::begin(PlayerKeyStates), std::end(PlayerKeyStates), 0);
  ResetBackgroundsAndPlayer();
  ResetSharedObjects();
  PlayMode = 1;
  ControlKeyboard = 1;
  ControlMouse = 0;
  NoDeathOption = 0;
  StageClock = 100;
}

}  // namespace player_setup
