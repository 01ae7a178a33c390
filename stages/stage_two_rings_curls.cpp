// Stage two's rings and curling streams.
#include "game/image_handles.h"
#include "stages/bosses.h"
#include "stages/shot_pool.h"
#include "stages/stage_two_fans_rings.h"
#include "stages/stage_two_pools.h"

namespace {

// A ring pool launches six rings of twelve shots on its cycle timer; record i
// flies 30 i degrees round from the aim, so each ring's first shot is aimed.
struct RingPool {
  std::array<RingShot, RingPoolSize>& shots;
  float ox;  // muzzle from the boss's corner, 130 down
};

constexpr float Deg30 = 0.52359878f;
constexpr int RingSize = 12;
constexpr float RingOriginY = 130;
constexpr float RingAimOffset = 20;
constexpr float RingSpeed = 140;
constexpr int RingWrap = 200;
constexpr int RingTriggers[RingPoolSize / RingSize] = {30, 50, 90, 110, 130, 150};
constexpr float RingMargin = 20;
constexpr HitBox RingBox{10, 30, 20, 30};

const RingPool Rings[2] = {{RingPool0, 140}, {RingPool1, 340}};

void LaunchRing(int n, int i) {
  const RingPool& p = Rings[n];
  LaunchAimedShot(p.shots[i], StageTwoBoss.x + p.ox, StageTwoBoss.y + RingOriginY, RingSpeed,
                  RingAimOffset, static_cast<float>(i) * Deg30);
}

void TickRing(int n) {
  TickShotGroups(Rings[n].shots.data(), RingPoolSize, RingSize, RingTriggers, RingWrap, 0,
                 [n](int i, int) { LaunchRing(n, i); });
}

void MoveRing(int n) { MoveFlyingShots(Rings[n].shots.data(), RingPoolSize, RingMargin, RingBox); }

void DrawRing(int n) {
  DrawAnimatedShots(Rings[n].shots.data(), RingPoolSize, ImageHandles.VAL20241, 20, 20, 24);
}

// A stream leaves down and outward and curls back toward the middle; the
// left one mirrors the right. The curl turns a fixed step per frame, so how
// far a stream bends depends on the frame rate.
struct CurlStream {
  std::array<CurlShot, CurlPoolSize>& shots;
  float ox;         // muzzle from the boss's corner, 30 down
  float side;       // -1 left, +1 right
  const int* body;  // records 0 to 5
  const int* tail;  // record 6
};

constexpr float CurlOriginY = 30;
constexpr float CurlStartAngle = 0.62831853f;  // 36 degrees below the horizontal
constexpr float CurlSpeeds[CurlPoolSize] = {163, 171, 178, 184, 188, 191, 193};
constexpr float CurlTurn = Pi / 140;  // per frame
constexpr float CurlRate = 20;        // curl clock units per second
constexpr float CurlEnd = 17;
constexpr float CurlDone = 18;
constexpr float CurlMargin = 30;
constexpr HitBox CurlBox{0, 30, 10, 30};
constexpr CellRect CurlCell{0, 0, 30, 30};

const CurlStream Streams[2] = {
    {CurlPoolLeft, 185, -1, &ImageHandles.VAL3017A, &ImageHandles.VAL3015A},
    {CurlPoolRight, 285, 1, &ImageHandles.VAL3018A, &ImageHandles.VAL3016A},
};

void FireStream(int n) {
  const CurlStream& c = Streams[n];
  ArmShotLine(c.shots.data(), CurlPoolSize, StageTwoBoss.x + c.ox, StageTwoBoss.y + CurlOriginY,
              CurlSpeeds, [&c](CurlShot& s) {
                s.angle = c.side * CurlStartAngle;
                s.curlTimer = 0;
                s.driftX = 0;
                s.driftY = 0;
              });
}

// Travel, curl, then drift; the drift read is the one the last frame set, so
// nothing drifts on the first frame after a Fire.
void FlyCurl(CurlShot& s, int k, float side) {
  s.y += side * (std::sin(s.angle) * s.speed * FrameSeconds);
  s.x += side * (std::cos(s.angle) * s.speed * FrameSeconds);
  s.curlTimer += CurlRate * FrameSeconds;
  if (s.curlTimer >= 0 && s.curlTimer <= CurlEnd) s.angle += side * CurlTurn;
  if (s.curlTimer >= CurlEnd) s.curlTimer = CurlDone;
  s.y -= s.driftY * FrameSeconds;
  s.driftY = static_cast<float>(16 - 7 * k);
  s.x += side * (s.driftX * FrameSeconds);
  s.driftX = static_cast<float>(16 - 7 * k);
}

// A freed record stays where it stopped, undrawn; the shared hit test passes
// it over, so it cannot kill the ship unseen.
void MoveStream(int n) {
  const float side = Streams[n].side;
  MoveShotLine(Streams[n].shots.data(), CurlPoolSize, CurlMargin, CurlBox, false,
               [side](CurlShot& s, int k) { FlyCurl(s, k, side); });
}

void DrawStream(int n) {
  const CurlStream& c = Streams[n];
  for (int k = 0; k < CurlPoolSize; ++k) {
    const CurlShot& s = c.shots[k];
    if (s.active == 0) continue;
    DrawShotAt(s.x, s.y, k == CurlPoolSize - 1 ? *c.tail : *c.body, CurlCell);
  }
}

}  // namespace

void LaunchRingShot0(int i) { LaunchRing(0, i); }
void LaunchRingShot1(int i) { LaunchRing(1, i); }
void TickRingShots0() { TickRing(0); }
void TickRingShots1() { TickRing(1); }
void MoveRingShots0() { MoveRing(0); }
void MoveRingShots1() { MoveRing(1); }
void DrawRingShots0() { DrawRing(0); }
void DrawRingShots1() { DrawRing(1); }

void FireCurlStreamLeft() { FireStream(0); }
void FireCurlStreamRight() { FireStream(1); }
void MoveCurlStreamLeft() { MoveStream(0); }
void MoveCurlStreamRight() { MoveStream(1); }
void DrawCurlStreamLeft() { DrawStream(0); }
void DrawCurlStreamRight() { DrawStream(1); }
