// The five record types of the boss shot pools (and the small enemies'
// shots). A record is live while active is 1; a free one is parked off every
// view.
#pragma once

struct AimedShot {
  int frame;  // animation cell
  float x, y;
  float angle;
  float speed;  // px/s along the angle
  int active;
};

struct AngleShot {
  int frame;
  int timer;  // cycle timer, advanced only by the pool's tick
  float x, y;
  float angle;
  float speed;
  int active;
};

struct RingShot {
  int frame;
  int timer;
  float x, y;
  float angle;
  float speed;
  int active;
};

struct CurlShot {
  int frame;
  float x, y;
  float driftX, driftY;
  float angle;
  float speed;
  float curlTimer;
  int active;
};

struct DropShot {
  int frame;
  int timer;
  float x, y;
  float vx;
  int active;
};
