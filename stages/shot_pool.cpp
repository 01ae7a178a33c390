/*
 * Holds the untemplated shot helpers: the aim from a point toward the ship's corner, the
 * screen-edge test, the hit test that kills the ship, and the one-cell draw.
 */
#include "stages/shot_pool.h"

#include "game/player.h"

float AngleToward(float dx, float dy, float turn) {
  // For dx = -3, dy = 0, atan gives 0 and the half turn makes it Pi, pointing left; dx = 0, dy = 5
  // gives Pi / 2, down the screen.
  float angle = (dx == 0 ? Pi / 2 : std::atan(dy / dx)) + turn;
  // atan only covers the right half; straight above or on the spot means up.
  if (dx < 0 || (dx == 0 && dy <= 0)) angle += Pi;
  return angle;
}

float AimAngle(float x, float y, float aimOffset, float turn) {
  return AngleToward((PlayerX + aimOffset) - x, (PlayerY + aimOffset) - y, turn);
}

bool OffScreen(float x, float y, float margin) {
  return x > cfg::W || x < -margin || y > cfg::H || y < -margin;
}

bool HitPlayer(int active, float x, float y, const HitBox& box) {
  if (PlayerAlive == 0 || active == 0) return false;
  const float dx = x - PlayerX;
  const float dy = y - PlayerY;
  if (dx < box.dx0 || dx > box.dx1 || dy < box.dy0 || dy > box.dy1) return false;
  PlayerAlive = 0;
  return true;
}

void DrawShotAt(float x, float y, int picture, const CellRect& cell) {
  DrawObject(static_cast<int>(x), static_cast<int>(y), picture, cell.left, cell.top, cell.right,
             cell.bottom);
}
