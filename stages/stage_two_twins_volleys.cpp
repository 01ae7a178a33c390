// Stage two's twins and volleys: pairs side by side under the boss, and
// small volleys from one muzzle that fan out sideways as they fall.
#include <cstddef>

#include "game/image_handles.h"
#include "stages/falling_pool.h"
#include "stages/stage_two_arcs_volleys.h"
#include "stages/stage_two_pools.h"

namespace {

constexpr HitBox TwinBox{0, 20, 0, 20};
constexpr int VolleyCellCount = 16;

// A pair's launch writes the x of both shots and its own height. Pairs 8 and
// 9 sit at or past the wrap and never leave.
const FallingPool Twins[2] = {
    {TwinPool0.data(), TwinPoolSize, 2, 150, {10, 20, 30, 70, 80, 90, 130, 140, 150, 160}, true,
     false, {150, 310}, {130, 130}, {0, 0}, 280, TwinBox, &ImageHandles.VAL405,
     {{120, 0, 160, 40}}, 1, &StageTwoBoss},
    {TwinPool1.data(), TwinPoolSize, 2, 150, {10, 20, 30, 70, 80, 90, 130, 140, 150, 160}, true,
     false, {150, 310}, {130, 130}, {-120, 120}, 250, TwinBox, &ImageHandles.VAL405,
     {{80, 0, 120, 40}, {160, 0, 200, 40}}, 2, &StageTwoBoss},
};

// A volley is one group fired at once from its muzzle (mx, my); its drift is
// dealt in slices between the shots' falls.
template <std::size_t N>
FallingPool Volley(std::array<DropShot, N>& pool, float mx, float my, const float (&drifts)[N],
                   float fall) {
  FallingPool p{pool.data(), static_cast<int>(N), static_cast<int>(N), 0, {}, false, false,
                {}, {}, {}, fall, HitBox{14, 30, 24, 30}, &ImageHandles.VAL1, {{0, 0, 16, 16}},
                1, &StageTwoBoss, VolleyCellCount, true};
  for (std::size_t k = 0; k < N; ++k) {
    p.xs[k] = mx;
    p.ys[k] = my;
    p.drifts[k] = drifts[k];
  }
  return p;
}

const FallingPool Volleys[9] = {
    Volley(VolleyPool0, 242, 200, {-30, 30}, 140),
    Volley(VolleyPool1, 212, 110, {-30, 30}, 140),
    Volley(VolleyPool2, 272, 110, {-30, 30}, 140),
    Volley(VolleyPool3, 242, 200, {-39, 0, 39}, 120),
    Volley(VolleyPool4, 192, 150, {-39, 0, 39}, 120),
    Volley(VolleyPool5, 292, 150, {-39, 0, 39}, 120),
    Volley(VolleyPool6, 162, 110, {-39, 0, 39}, 120),
    Volley(VolleyPool7, 322, 110, {-39, 0, 39}, 120),
    Volley(VolleyPool8, 242, 200, {-28, 28, -80, 80}, 110),
};

}  // namespace

void LaunchTwinShot0(int i, int base) { LaunchFalling(Twins[0], i, base); }
void LaunchTwinShot1(int i, int base) { LaunchFalling(Twins[1], i, base); }
void TickTwinShots0() { TickFalling(Twins[0]); }
void TickTwinShots1() { TickFalling(Twins[1]); }
void MoveTwinShots0() { MoveFalling(Twins[0]); }
void MoveTwinShots1() { MoveFalling(Twins[1]); }
void DrawTwinShots0() { DrawFalling(Twins[0]); }
void DrawTwinShots1() { DrawFalling(Twins[1]); }

void FireVolley0() { FireFalling(Volleys[0]); }
void FireVolley1() { FireFalling(Volleys[1]); }
void FireVolley2() { FireFalling(Volleys[2]); }
void FireVolley3() { FireFalling(Volleys[3]); }
void FireVolley4() { FireFalling(Volleys[4]); }
void FireVolley5() { FireFalling(Volleys[5]); }
void FireVolley6() { FireFalling(Volleys[6]); }
void FireVolley7() { FireFalling(Volleys[7]); }
void FireVolley8() { FireFalling(Volleys[8]); }
void MoveVolley0() { MoveFalling(Volleys[0]); }
void MoveVolley1() { MoveFalling(Volleys[1]); }
void MoveVolley2() { MoveFalling(Volleys[2]); }
void MoveVolley3() { MoveFalling(Volleys[3]); }
void MoveVolley4() { MoveFalling(Volleys[4]); }
void MoveVolley5() { MoveFalling(Volleys[5]); }
void MoveVolley6() { MoveFalling(Volleys[6]); }
void MoveVolley7() { MoveFalling(Volleys[7]); }
void MoveVolley8() { MoveFalling(Volleys[8]); }
void DrawVolley0() { DrawFalling(Volleys[0]); }
void DrawVolley1() { DrawFalling(Volleys[1]); }
void DrawVolley2() { DrawFalling(Volleys[2]); }
void DrawVolley3() { DrawFalling(Volleys[3]); }
void DrawVolley4() { DrawFalling(Volleys[4]); }
void DrawVolley5() { DrawFalling(Volleys[5]); }
void DrawVolley6() { DrawFalling(Volleys[6]); }
void DrawVolley7() { DrawFalling(Volleys[7]); }
void DrawVolley8() { DrawFalling(Volleys[8]); }
