// Where free records wait: far off every view, so drawing one clips it away.
#pragma once

constexpr float FloatParkX = -500, FloatParkY = 2550;  // float records
constexpr int IntParkX = -500, IntParkY = 500;         // the player's int shots and missiles
constexpr float DebrisParkX = 1000, DebrisParkY = 5000;
